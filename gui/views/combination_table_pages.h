#pragma once

#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/trends/indicator_combos.h"
#include "gui/views/combination_table_model.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/trend_page.h"

class QComboBox;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

// "形态图表" (ts_zhxtdb): two or three indicators per draw with the names of their seven
// single-choice patterns. The code edits mirror those of "形态走势".
class PatternTablePage : public TrendPage {
    Q_OBJECT
public:
    explicit PatternTablePage(Tf_fxd& window);

    // Showing the page: the range goes back to the last 100 draws, then the table is built.
    void refresh() override;
    void scroll_step(bool down) override;
    void reset() override;

    const CombinationTableModel& model() const { return *model_; }
    // The codes of the common combinations in the order of cb_zhxtdb_style.
    const std::vector<std::vector<std::string>>& common_codes() const { return common_codes_; }
    // A build longer than this shows its progress; the observer sees the dialog at each step
    // (tests stop builds through it).
    int progress_after_ms;
    std::function<void(QProgressDialog&)> progress_observer;

    QRadioButton* rb_zhxtdb_2zb;
    QRadioButton* rb_zhxtdb_3zb;
    std::array<QLineEdit*, 3> e_zhxtdb_zb{};  // e_zhxtdb_zb1 … e_zhxtdb_zb3
    QPushButton* b_zhxtdb_refresh;            // "更新"
    QComboBox* cb_zhxtdb_style;               // "常用指标组合"
    QComboBox* cb_zhxtdb_startfrom;
    QComboBox* cb_zhxtdb_to;
    FixedColumnsView* sg_zhxtdb;

public Q_SLOTS:
    void b_zhxtdb_refreshClick();
    void cb_zhxtdb_styleChange(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load_common();
    void size_columns(const PatternTable& table);
    void other_page_changed(int index, QWidget* source);
    void range_changed();

    CombinationTableModel* model_;
    std::vector<std::vector<std::string>> common_codes_;
};

// "指标拼图" (ts_zbzhdb): the values of a set of up to 50 indicators per draw. The set lives in a
// *.zbz file, database\zbzh.zbz unless another was created or loaded.
class IndicatorSetPage : public TrendPage {
    Q_OBJECT
public:
    explicit IndicatorSetPage(Tf_fxd& window);

    void refresh() override;
    void scroll_step(bool down) override;
    void reset() override;

    const CombinationTableModel& model() const { return *model_; }
    // The set, and the file it was last read from or written to.
    const std::vector<ZbzEntry>& entries() const { return entries_; }
    const std::filesystem::path& set_file() const { return set_file_; }
    int progress_after_ms;
    std::function<void(QProgressDialog&)> progress_observer;

    QPushButton* b_zbzhdb_refresh;  // "刷新"
    QPushButton* b_zbzhdb_modify;   // "修改"
    QPushButton* b_zbzhdb_create;   // "创建"
    QPushButton* b_zbzhdb_load;     // "载入"
    QPushButton* b_zbzhdb_default;  // "将当前组合设为默认"
    QComboBox* cb_zbzhdb_width;
    QComboBox* cb_zbzhdb_startfrom;
    QComboBox* cb_zbzhdb_to;
    FixedColumnsView* sg_zbzhdb;

public Q_SLOTS:
    void b_zbzhdb_refreshClick();
    void b_zbzhdb_modifyClick();
    void b_zbzhdb_createClick();
    void b_zbzhdb_loadClick();
    void b_zbzhdb_defaultClick();

private:
    void build();
    void size_columns();
    // Reads a set file; false (with a message naming it, nothing replaced) when it cannot be read.
    bool load(const std::filesystem::path& file, bool missing_is_empty);
    // Writes the set; false with a message when it cannot be written.
    bool write(const std::filesystem::path& file);
    void range_changed();

    CombinationTableModel* model_;
    std::vector<ZbzEntry> entries_;
    std::filesystem::path set_file_;
    std::vector<std::string> width_texts_;  // of the last table built
};

}  // namespace duzuvad::gui
