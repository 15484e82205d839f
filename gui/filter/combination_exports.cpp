// Conditions handed over by the analysis windows: a self-set or tail group or a custom indicator.
#include "gui/filter/combination_window.h"

#include <QLineEdit>
#include <QTabWidget>

#include "engine/trends/matrix_analysis.h"
#include "gui/filter/filter_helper.h"
#include "gui/filter/formula_value.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/value_list_dialog.h"

namespace duzuvad::gui {

bool Tf_zh::addforselfcond() {
    // The dialog gets the current type's cur_zh_to and cur_zhgs and a filter helper. If the add is
    // refused, its message is shown and nothing else changes.
    Tf_selfcond dialog(ctx_.prompter, ctx_.ws.cur.cur_zh_to, ctx_.ws.cur.cur_zhgs, this);
    dialog.use_filter_helper(ctx_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const EditOutcome r =
        conditions_.add_self_set(dialog.group(), dialog.counts(), dialog.tolerant());
    if (!r.done) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    // The self-set condition is switched on only after a successful add. The confirmation quotes
    // the line of the newest self set.
    conditions_.self_enabled = true;
    show_conditions();
    ctx_.prompter.message(QStringLiteral("过滤条件设置结果是：") +
                          QString::fromStdString(conditions_.self_sets().back().line) +
                          QStringLiteral("。现已成功导出到超强组号的自设条件中"));
    return true;
}

bool Tf_zh::addforselfzb(const QString& formula, int from, int to) {
    // A blank formula returns false without a message. The formula's value at the newest draw is
    // computed before any dialog, and an error there stops everything.
    if (formula.trimmed().isEmpty()) return false;
    const FormulaValue current = formula_value_at_newest(ctx_.ws, formula);
    if (!current.error.isEmpty()) {
        ctx_.prompter.message(current.error);
        return false;
    }
    Tf_getchoiceextend_plus dialog(ctx_.prompter, this);
    // The dialog gets the range from..to, no preset values and the current value. Its helper is
    // built from the formula.
    dialog.prepare(from, to, {}, current.value);
    dialog.filter_helper = value_helper(ctx_.analysis, &dialog, formula, formula, from, to);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Tolerance is asked after the values are chosen, and any answer but yes means not tolerant.
    const bool tolerant =
        ctx_.prompter.ask(QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"),
                          Prompter::Buttons::yes_no) == Prompter::Answer::yes;
    const EditOutcome r =
        conditions_.custom.add(formula.toStdString(), dialog.selected(), tolerant);
    if (!r.done) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    conditions_.custom_enabled = true;
    page_selfzb->start_formula(QString());
    show_conditions();
    ctx_.prompter.message(QStringLiteral("过滤条件设置结果是：") +
                          QString::fromStdString(conditions_.custom.entries().back().line) +
                          QStringLiteral("。现已成功导出到超强组号的自定义指标条件中"));
    return true;
}

bool Tf_zh::add_matrix_group(const std::vector<int>& numbers, const ValueList& counts,
                             bool tolerant) {
    // Same path as addforselfcond, but the numbers come in from the matrix analysis and the
    // message comes from group_exported_message.
    const EditOutcome r = conditions_.add_self_set(numbers, counts, tolerant);
    if (!r.done) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    conditions_.self_enabled = true;
    show_conditions();
    ctx_.prompter.message(
        QString::fromStdString(group_exported_message(conditions_.self_sets().back().line)));
    return true;
}

bool Tf_zh::add_matrix_tail_group(const std::vector<int>& digits, const ValueList& counts,
                                  bool tolerant, bool once) {
    // tolerant and once go straight to add_tail.
    const EditOutcome r = conditions_.add_tail(digits, counts, tolerant, once);
    if (!r.done) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    conditions_.tail_enabled = true;
    show_conditions();
    ctx_.prompter.message(
        QString::fromStdString(group_exported_message(conditions_.tails().back().line)));
    return true;
}

bool Tf_zh::add_matrix_lines(const std::string& code, const ValueList& values, bool tolerant,
                             const std::string& typed, const MatrixOrder& order,
                             const std::string& done) {
    CustomList& custom = conditions_.custom;
    const EditOutcome r = custom.add(code, values, tolerant);
    if (!r.done) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return false;
    }
    // An order that cannot be stored takes the entry back: the code would read another order.
    if (const std::string error = ctx_.ws.set_filter_matrix(order); !error.empty()) {
        custom.remove(custom.size());
        ctx_.prompter.message(QString::fromStdString(error));
        return false;
    }
    // The stored line is rebuilt from the typed values. For example, tolerant with typed "3 5"
    // gives code + "  容错  取值: 3 5". The entries are copied, the last one is edited and the list is
    // loaded back.
    std::vector<CustomEntry> entries = custom.entries();
    entries.back().line = code + (tolerant ? "  容错" : "") + "  取值: " + typed;
    custom.load(std::move(entries));
    conditions_.custom_enabled = true;
    show_conditions();
    ctx_.prompter.message(QString::fromStdString(done));
    return true;
}

bool Tf_zh::open_custom_formula(const QString& code, const MatrixOrder& order) {
    const CustomList& custom = conditions_.custom;
    // A full list stops here, before the matrix order is touched.
    if (custom.size() >= custom.capacity()) {
        ctx_.prompter.message(QString::fromStdString(custom_capacity_hint(custom.capacity())));
        return false;
    }
    if (const std::string error = ctx_.ws.set_filter_matrix(order); !error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        return false;
    }
    // The main tab and its custom page are brought forward, and the page then starts the given
    // code.
    pc_zh->setCurrentWidget(ts_main);
    pc_main->setCurrentWidget(page_selfzb);
    page_selfzb->start_formula(code);
    return true;
}

}  // namespace duzuvad::gui
