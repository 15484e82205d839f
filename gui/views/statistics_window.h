#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "engine/trends/statistics_area.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

class StatisticsBarChart;
class Tf_coldhotset;

// One figure of the window: its text, its percentage and its bar.
struct FigureRow {
    QLabel* label = nullptr;
    QLabel* percent = nullptr;
    QLabel* bar = nullptr;
};

// "统计区": number counts and omissions over the last draws or a range of issues, the shares,
// distributions and extremes of both areas, and the current cold, warm and hot numbers.
class Tf_tjq : public QWidget {
    Q_OBJECT
public:
    explicit Tf_tjq(AppContext& ctx, QWidget* parent = nullptr);

    // The figures of the last recount.
    const StatisticsArea& statistics() const { return area_; }
    // The bar of a figure label, or nullptr.
    QLabel* bar_of(const QLabel* label) const;

    QRadioButton* rb_near;
    QRadioButton* rb_zdy;
    QComboBox* combo_fxtj_nearqs;
    QScrollBar* sb_fxtj;
    QComboBox* cb_fxtj_from;
    QComboBox* cb_fxtj_to;
    QLabel* l_tjq;
    QPushButton* b_kstj;
    QLabel* l_coldhot;
    QLabel* l_f_coldhot;
    QPushButton* b_coldhot;
    QPushButton* b_f_coldhot;
    Tf_coldhotset* f_coldhotset;

    QTabWidget* pc_tjq;
    QWidget* ts_tjsj;
    StatisticsBarChart* ts_hmtjjzd;

    QLabel *l_jsgs, *l_osgs, *l_jogsc, *l_dsgs, *l_xsgs, *l_dxgsc, *l_xsqgs, *l_zsqgs, *l_dsqgs;
    QLabel *l_bluejsgs, *l_blueosgs, *l_bluejogsc, *l_bluedsgs, *l_bluexsgs, *l_bluedxc,
        *l_bluezsgs, *l_bluehsgs, *l_bluezhc;
    QComboBox* cb_ys;
    QComboBox* cb_blueys;
    std::array<FigureRow, 5> ys_rows;
    std::array<FigureRow, 5> blueys_rows;
    std::vector<FigureRow> ws_rows, zs_rows, ch_rows, lh_rows;  // tails, primes, repeats, runs
    QLabel *l_pjws, *l_pjzs, *l_pjch, *l_pjlh;
    QLabel *l_pjpd, *l_maxpd, *l_minpd, *l_pjsd, *l_maxsd, *l_minsd, *l_pjhz, *l_maxhz, *l_minhz,
        *l_pjjj, *l_maxjj, *l_minjj;
    QLineEdit *e_1to5, *e_6to10, *e_11to15, *e_16to20, *e_21to25, *e_26to30, *e_31to35;
    std::array<QLabel*, 7> seven_zone_captions{};

public Q_SLOTS:
    void b_kstjClick();
    void rb_nearClick();
    void rb_zdyClick();
    void sb_fxtjChange();
    void combo_fxtj_nearqsChange();
    void cb_fxtj_fromChange();
    void cb_fxtj_toChange();
    void cb_ysChange();
    void cb_blueysChange();
    void b_coldhotClick();
    void b_f_coldhotClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* build_range_bar();
    QWidget* build_figures_page();
    void fill_issue_lists();
    void couple_range_controls();
    void update_draw_count();
    // The range the controls describe; nothing (after the message) when a list holds no number.
    std::optional<StatisticsRange> range_from_controls();
    void show_figures();
    void show_remainder_rows();

    AppContext& ctx_;
    StatisticsArea area_;
    std::vector<std::pair<QLabel*, FigureRow>> bars_;
    int last_near_ = 100;
    std::int32_t last_from_ = 0;
    std::int32_t last_to_ = 0;
};

}  // namespace duzuvad::gui
