#pragma once

#include <QRect>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/trends/matrix_analysis.h"
#include "engine/trends/matrix_order.h"
#include "gui/views/trend_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace duzuvad::gui {

class ImageCanvas;
class Tf_jzset;
class Tf_hns_save;
class Tf_selfhns;

// "行列式": a page of small matrices, one per draw, with the selection matrix after the last,
// the order's design and the three exports to the combination filter.
class MatrixPage : public TrendPage {
    Q_OBJECT
public:
    explicit MatrixPage(Tf_fxd& window);

    void refresh() override;
    void reset() override { placed_ = false; }

    const MatrixOrder& order() const { return order_; }
    // Makes the order current, shown as item `list_index` of cb_sort (kCustomSlot: the last,
    // "自定义行列式"), and redraws.
    static constexpr int kCustomSlot = -1;
    void set_order(const MatrixOrder& order, int list_index);
    bool tails() const { return tails_; }
    const MatrixPicks& picks() const { return picks_; }
    int first() const { return first_; }  // store position of the first matrix
    // Where matrix k (from 0) and its cell i lie on the image; the selection matrix's rectangle.
    QRect matrix_rect(int k) const;
    QRect cell_rect(int k, int i) const;
    QRect selection_rect() const { return select_rect_; }

    // Called with each dialog before it opens (tests answer them here).
    std::function<void(Tf_jzset&)> jzset_hook;
    std::function<void(Tf_hns_save&)> hns_save_hook;
    std::function<void(Tf_selfhns&)> selfhns_hook;

    ImageCanvas* i_hns;
    // "行列式操作"
    QRadioButton* rb_66;
    QRadioButton* rb_75;
    QRadioButton* rb_57;
    QRadioButton* rb_49;
    QRadioButton* rb_94;
    QRadioButton* rb_312;
    QRadioButton* rb_123;
    QRadioButton* rb_selfsize;
    QComboBox* cb_selfsize_col;
    QComboBox* cb_selfsize_row;
    QLineEdit* e_hns_c;
    QLineEdit* e_hns_r;
    QLineEdit* e_hns_qm;
    QCheckBox* cb_hns_wh;
    QCheckBox* cb_onlyone;
    QRadioButton* rb_xs_zh;
    QRadioButton* rb_xs_fh;
    QRadioButton* rb_xs_zfh;
    QComboBox* cb_hns_showqs;
    QComboBox* cb_hns_x_count;
    QLineEdit* e_hnsqs;
    QPushButton* b_hns_go;
    QPushButton* b_hns_prevpage;
    QPushButton* b_hns_nextpage;
    QPushButton* b_hns_prev;
    QPushButton* b_hns_next;
    QComboBox* cb_sort;
    QPushButton* b_hns_random;
    QPushButton* b_hns_set;
    QPushButton* b_hns_save;
    QPushButton* b_hns_load;
    QPushButton* b_hns_design;
    // The filter pages.
    QTabWidget* pc_hns_filter;
    QLabel* l_hns_note;
    std::array<QCheckBox*, kMatrixExportLines> cb_r{};  // cb_r1 … cb_r11
    std::array<QCheckBox*, kMatrixExportLines> cb_c{};  // cb_c1 … cb_c11
    QLineEdit* e_chgs;
    QCheckBox* cb_hns_rc;
    QPushButton* b_dcfilter;
    QPushButton* b_hns_filter1_zs;  // "过滤助手"
    QLineEdit* e_hns_filter2_n;
    QLineEdit* e_hns_filter2_h;
    QComboBox* cb_hns_filter2_kind;
    QLineEdit* e_hns_filter2;
    QCheckBox* cb_hns_filter2_rc;
    QPushButton* b_hns_filter2_dc;
    QPushButton* b_hns_filter2_zs;
    QLineEdit* e_hns_filter3_n;
    QLineEdit* e_hns_filter3_h;
    QComboBox* cb_hns_filter3_kind;
    QPushButton* b_hns_filter3_tofilter;
    QPushButton* b_hns_filter3_zs;

public Q_SLOTS:
    void b_hns_goClick();
    void move_by(int step);
    void b_hns_randomClick();
    void b_hns_setClick();
    void b_hns_saveClick();
    void b_hns_loadClick();
    void b_hns_designClick();
    void cb_sortChange(int index);
    void b_dcfilterClick();
    void b_hns_filter2_dcClick();
    void b_hns_filter3_tofilterClick();
    void filter1_helper();
    void filter2_helper();
    void filter3_helper();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout {
        int per_page = 14;
        int per_row = 7;
        int cell = 1;
        int width = 1;   // of a matrix
        int height = 1;  // of a matrix
        int gap_x = 0;
        int gap_y = 0;
    };

    QWidget* build_controls();
    QWidget* build_filter_pages();
    void size_chosen();
    void tails_toggled(bool on);
    void show_changed();
    void filter_page_shown();
    // A regular order of the size, as the size buttons set it.
    void use_regular(int cols, int rows);
    void show_order_fields();
    void read_order_list();
    void place_at_end();
    void clamp_first();
    void draw();
    void paint_matrix(QPainter& p, QPoint origin, const MatrixHits& hits) const;
    Layout layout_for(QSize image) const;
    DrawView history() const;
    MatrixShow show() const;
    MatrixLinePick line_pick() const;
    // The 列/行 edits of a filter page; false when they were refused (said).
    bool read_lines(QLineEdit* cols, QLineEdit* rows, int& c, int& r);
    void say(const std::string& text);

    MatrixOrder order_;
    bool tails_ = false;
    MatrixPicks picks_{};
    int first_ = 1;
    bool placed_ = false;
    Layout layout_;
    QRect select_rect_;
    std::vector<std::string> order_names_;
    std::mt19937 random_;
    int quiet_ = 0;
};

}  // namespace duzuvad::gui
