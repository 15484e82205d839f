#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "engine/filter/special_conditions.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace duzuvad::gui {

class ListConditionPage;

// The conditions of the "蓝号过滤" or "副区过滤" page, built from the engine's slot table: the
// sub-page "常规条件" with one row per condition (enable box cb_<stem>, then a choice box, a value
// edit with its "..." button or two bound edits, then the tolerance box cb_<stem>rc), the total
// tolerance and, on the back page, the back numbers; and the sub-page "自定义指标".
class SpecialConditionPanel : public QWidget {
    Q_OBJECT
public:
    SpecialConditionPanel(AppContext& ctx, SpecialConditions& conditions,
                          QWidget* parent = nullptr);

    // Writes the model into every control (after a reset or a load).
    void show_conditions();
    // Takes the typed bounds and the total tolerance into the model.
    void take_controls();
    // "副区偏度" is shown but has no slot in the condition file; the page keeps it.
    const SpecialCondition& skew() const { return skew_; }
    void clear_skew();

    QTabWidget* pc_conditions;
    QCheckBox* cb_total;
    QComboBox* combo_total_from;
    QComboBox* combo_total_to;
    ListConditionPage* page_selfzb;
    // Back page only.
    QLineEdit* m_fqkxhm = nullptr;
    QLineEdit* m_fqdm = nullptr;
    QPushButton* b_fqkxhm = nullptr;
    QPushButton* b_fqdm = nullptr;

private:
    struct Row {
        int slot = 0;  // 0: the back page's "副区偏度"
        QString label;
        std::string code;  // back page: the indicator code
        OfferedBound from, to;
        bool check_list = false;
        QCheckBox* enable = nullptr;
        QComboBox* choice = nullptr;
        QLineEdit* values = nullptr;
        QPushButton* choose = nullptr;
        QLineEdit* low = nullptr;
        QLineEdit* high = nullptr;
        QCheckBox* tolerant = nullptr;
    };
    QWidget* build_rows();
    void add_row(Row row, const QString& stem, int kind);
    const SpecialCondition& state(const Row& row) const;
    void enable_clicked(Row& row);
    void choose_clicked(Row& row);
    void show_row(Row& row);
    int current_value(const Row& row) const;
    // The indicator a row's values are chosen for, which its "过滤助手" shows.
    std::string helper_expression(const Row& row) const;
    void choose_numbers(bool bankers);
    void show_numbers();

    AppContext& ctx_;
    SpecialConditions& conditions_;
    SpecialCondition skew_;
    std::vector<Row> rows_;
};

}  // namespace duzuvad::gui
