// The special side's menus: the predict area, the back-area and paired result files and edits,
// and the special pages' condition files.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>

#include "engine/data/lottery_type.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/pairing.h"
#include "engine/filter/prize_check.h"
#include "engine/filter/result_files.h"
#include "engine/filter/result_list.h"
#include "engine/filter/special_filter.h"
#include "gui/filter/combination_editor.h"
#include "gui/filter/special_area_page.h"
#include "gui/filter/special_condition_panel.h"

namespace duzuvad::gui {
namespace {

// This filter is in "caption|pattern" form and is shared by the open and save prompts for both
// result lists.
const QString kResultFilter = QStringLiteral("组号结果文件(*.txt)|*.txt");

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char('-'));
}

}  // namespace

// The entry of the selected grid row (row 0 is the header), 0 when none is selected.
int SpecialAreaPage::selected_row(const QTableWidget* grid, int count) const {
    // currentRow() is -1 with no selection and 0 on the header, so both map to 0. Rows past count
    // also give 0. Otherwise the row equals the 1-based entry number.
    const int row = grid->currentRow();
    return row >= 1 && row <= count ? row : 0;
}

QString SpecialAreaPage::open_results(const QString& title) {
    return ctx_.prompter.open_file(
        {title, kResultFilter, QString::fromStdString(ctx_.ws.app_dir.string()), {}});
}

QString SpecialAreaPage::save_results_name(const QString& title) {
    QString file = ctx_.prompter.save_file(
        {title, kResultFilter, QString::fromStdString(ctx_.ws.app_dir.string()), {}});
    // This tests containment, not the suffix: "res" becomes "res.txt", but "a.txt.bak" is kept as
    // typed.
    if (!file.isEmpty() && !file.contains(QStringLiteral(".txt"))) file += QStringLiteral(".txt");
    return file;
}

void SpecialAreaPage::add_blue_to_predict() {
    const int row = lb_bluefilter->currentRow();
    // The list widget has no header row, so its 0-based row indexes items directly. It is refused
    // unless the results are single numbers (per_result 1).
    if (row < 0 || row >= special_.count() || special_.per_result != 1) {
        ctx_.prompter.message(text_of(kPickResultMessage));
        return;
    }
    // The predict draw gets no main numbers and just this one special number.
    put_predict_draw(ctx_.ws.s_dm, {}, {special_.items[static_cast<std::size_t>(row)].first},
                     ctx_.ws.cur.cur_zhgs);
}

// Without a selection the first pair goes; with no pairs at all there is nothing to put.
void SpecialAreaPage::add_back_to_predict() {
    // When special_ holds single numbers rather than pairs, it counts as having no pairs here.
    const int count = special_.per_result == 2 ? special_.count() : 0;
    if (count == 0) {
        ctx_.prompter.message(text_of(kPickResultMessage));
        return;
    }
    // selected_row gives 0 for no selection, which max turns into entry 1, the first pair.
    const int i = std::max(1, selected_row(sg_fqresult, count));
    const SpecialResult& r = special_.items[static_cast<std::size_t>(i - 1)];
    put_predict_draw(ctx_.ws.s_dm, {}, {r.first, r.second}, ctx_.ws.cur.cur_zhgs);
}

void SpecialAreaPage::add_paired_to_predict() {
    const int i = selected_row(sg_sqzh, paired_.count());
    if (i == 0) {
        ctx_.prompter.message(text_of(kPickResultMessage));
        return;
    }
    const PairedEntry& e = paired_.items[static_cast<std::size_t>(i - 1)];
    std::vector<int> special;
    // Only the first special_count slots of the fixed special array are in use.
    for (int s = 0; s < e.special_count; ++s)
        special.push_back(e.special[static_cast<std::size_t>(s)]);
    put_predict_draw(ctx_.ws.s_dm, e.main.numbers(), special, ctx_.ws.cur.cur_zhgs);
}

void SpecialAreaPage::clear_predict() {
    clear_predict_draw(ctx_.ws.s_dm);
}

void SpecialAreaPage::save_back_results() {
    const QString file = save_results_name(QStringLiteral("保存副区组号结果"));
    if (file.isEmpty()) return;
    const std::string error = write_special_results(file.toStdString(), special_);
    // Nothing is shown on success; only a non-empty error string is reported.
    if (!error.empty()) ctx_.prompter.message(text_of(error));
}

void SpecialAreaPage::load_back_results() {
    const QString file = open_results(QStringLiteral(" 打开副区组号结果存储文件"));
    if (file.isEmpty()) return;
    const LoadOutcome r = read_special_results(
        file.toStdString(), NumberRange{ctx_.ws.cur.cur_spec_from, ctx_.ws.cur.cur_spec_to},
        special_);
    // Any message is shown whether or not the load succeeded. The grid is redrawn either way,
    // because special_ is passed in to be filled.
    if (!r.message.empty()) ctx_.prompter.message(text_of(r.message));
    show_back();
}

// Typed numbers are checked and kept ascending, as for the main results.
void SpecialAreaPage::edit_back_result(bool modify) {
    const int count = special_.per_result == 2 ? special_.count() : 0;
    const int i = selected_row(sg_fqresult, count);
    if (modify && i == 0) {
        ctx_.prompter.message(text_of(kPickResultToModifyMessage));
        return;
    }
    const CurrentType& cur = ctx_.ws.cur;
    Tf_xgzh editor(sg_fqresult);
    editor.setWindowTitle(modify ? QStringLiteral("修改副区组号") : QStringLiteral("添加组号"));
    // The two back numbers are both typed into the editor's first box, under the special caption.
    // That is why main_numbers() is what gets parsed below.
    editor.set_areas(text_of(cur.spec_label), number_mask(2), text_of(cur.spec_label),
                     number_mask(2));
    editor.show_boxes(false, false);
    if (modify) {
        const SpecialResult& r = special_.items[static_cast<std::size_t>(i - 1)];
        editor.set_values({}, joined({r.first, r.second}), {});
    }
    // The hook runs after prefilling and before exec, so it sees the dialog as the user would.
    if (editor_hook) editor_hook(editor);
    if (editor.exec() != QDialog::Accepted) return;
    // Exactly 2 numbers within the type's special range are asked for. A failed parse leaves
    // special_ untouched.
    const TypedCombination typed = parse_typed_combination(
        editor.main_numbers().toStdString(), 2, NumberRange{cur.cur_spec_from, cur.cur_spec_to});
    if (!typed.combination) {
        ctx_.prompter.message(text_of(typed.message));
        return;
    }
    const SpecialResult r{typed.combination->n[0], typed.combination->n[1]};
    // A single-number blue list (or empty results) is thrown away and replaced by an empty
    // two-per-result list before the new pair goes in.
    if (count == 0) special_ = SpecialResults{2, {}};
    if (modify)
        special_.items[static_cast<std::size_t>(i - 1)] = r;
    else
        special_.items.push_back(r);
    show_back();
}

void SpecialAreaPage::delete_back_result() {
    const int count = special_.per_result == 2 ? special_.count() : 0;
    const int i = selected_row(sg_fqresult, count);
    if (i == 0) {
        ctx_.prompter.message(text_of(kPickResultToDeleteMessage));
        return;
    }
    // The index is 1-based, the same convention delete_blue_number uses.
    remove_special_result(special_, i);
    show_back();
}

void SpecialAreaPage::save_paired_results() {
    const QString file = save_results_name(QStringLiteral("保存组号结果"));
    if (file.isEmpty()) return;
    const std::string error = write_paired_results(file.toStdString(), paired_);
    if (!error.empty()) ctx_.prompter.message(text_of(error));
}

void SpecialAreaPage::load_paired_results() {
    const QString file = open_results(QStringLiteral(" 打开组号结果存储文件"));
    if (file.isEmpty()) return;
    const LoadOutcome r = read_paired_results(file.toStdString(), ctx_.ws.cur, paired_);
    if (!r.message.empty()) ctx_.prompter.message(text_of(r.message));
    // Shown prize levels are dropped only when the load reports success. The grid is redrawn in
    // either case.
    if (r.ok) forget_paired_prize();
    show_paired();
}

void SpecialAreaPage::edit_paired_result(bool modify) {
    const int i = selected_row(sg_sqzh, paired_.count());
    if (modify && i == 0) {
        ctx_.prompter.message(text_of(kPickResultToModifyMessage));
        return;
    }
    const CurrentType& cur = ctx_.ws.cur;
    // k is the main count. s is the special count clamped to 0..2, matching the reward dialog's
    // boxes.
    const int k = cur.cur_zhgs, s = std::clamp(cur.cur_fhgs, 0, 2);
    Tf_xgzh editor(sg_sqzh);
    editor.setWindowTitle(modify ? QStringLiteral("修改") : QStringLiteral("添加组号"));
    editor.set_areas(text_of(cur.zh_label), number_mask(k), text_of(cur.spec_label),
                     number_mask(s));
    editor.show_boxes(false, s > 0);
    if (modify) {
        const PairedEntry& e = paired_.items[static_cast<std::size_t>(i - 1)];
        std::vector<int> special(e.special.begin(), e.special.begin() + e.special_count);
        editor.set_values({}, joined(e.main.numbers()), joined(special));
    }
    if (editor_hook) editor_hook(editor);
    if (editor.exec() != QDialog::Accepted) return;
    const TypedCombination main = parse_typed_combination(editor.main_numbers().toStdString(), k,
                                                          NumberRange{1, cur.cur_zh_to});
    if (!main.combination) {
        ctx_.prompter.message(text_of(main.message));
        return;
    }
    PairedEntry e;
    e.main = *main.combination;
    // With no special numbers for the type, the entry keeps whatever special fields PairedEntry
    // starts with.
    if (s > 0) {
        const TypedCombination special =
            parse_typed_combination(editor.special_numbers().toStdString(), s,
                                    NumberRange{cur.cur_spec_from, cur.cur_spec_to});
        if (!special.combination) {
            ctx_.prompter.message(text_of(special.message));
            return;
        }
        e.special_count = s;
        for (int j = 0; j < s; ++j)
            e.special[static_cast<std::size_t>(j)] =
                special.combination->n[static_cast<std::size_t>(j)];
    }
    // A modify replaces the entry in place. An add past kMaxPairedEntries is refused with a
    // message. Either way the prize levels are forgotten and the grid is redrawn.
    if (modify)
        paired_.items[static_cast<std::size_t>(i - 1)] = e;
    else if (paired_.count() < kMaxPairedEntries)
        paired_.items.push_back(e);
    else
        ctx_.prompter.message(text_of(kPairingLimitMessage));
    forget_paired_prize();
    show_paired();
}

void SpecialAreaPage::delete_paired_result() {
    const int i = selected_row(sg_sqzh, paired_.count());
    if (i == 0) {
        ctx_.prompter.message(text_of(kPickResultToDeleteMessage));
        return;
    }
    // The entry is erased by its 1-based number, and the later entries move up one row.
    paired_.items.erase(paired_.items.begin() + (i - 1));
    // The other entries keep their levels; the counts follow.
    if (paired_checked_) m_reward->setPlainText(text_of(paired_prize_memo(paired_)));
    show_paired();
}

void SpecialAreaPage::save_special_conditions_file(bool blue) {
    SpecialConditionPanel* panel = blue ? blue_panel : back_panel;
    // The panel's controls are read into the conditions before they are written, so unapplied
    // edits are saved too.
    panel->take_controls();
    const QString special = text_of(ctx_.ws.cur.spec_label);
    // Blue conditions use ".lzh" and back conditions use ".fzh". The extension fills both %1
    // places of the filter, and the same pair is used by the loader.
    const char* ext = blue ? ".lzh" : ".fzh";
    const QString filter =
        special + QStringLiteral("过滤条件格式文件(*%1)|*%1").arg(QLatin1String(ext));
    const QString file =
        ctx_.prompter.save_file({QStringLiteral("保存") + special + QStringLiteral("过滤条件"),
                                 filter,
                                 QString::fromStdString((ctx_.ws.app_dir / "save").string()),
                                 {}});
    if (file.isEmpty()) return;
    const ConditionFileResult r =
        save_special_conditions(with_condition_extension(file.toStdString(), ext),
                                blue ? blue_conditions_ : back_conditions_,
                                NumberSpan{ctx_.ws.cur.cur_spec_from, ctx_.ws.cur.cur_spec_to});
    // Only failures are reported when saving, whereas the loader below shows any message it gets.
    if (!r.ok) ctx_.prompter.message(text_of(r.message));
}

void SpecialAreaPage::load_special_conditions_file(bool blue) {
    const QString special = text_of(ctx_.ws.cur.spec_label);
    const char* ext = blue ? ".lzh" : ".fzh";
    const QString filter =
        special + QStringLiteral("过滤条件格式文件(*%1)|*%1").arg(QLatin1String(ext));
    const QString file = ctx_.prompter.open_file(
        {QStringLiteral("打开") + special + QStringLiteral("过滤条件存储文件"),
         filter,
         QString::fromStdString((ctx_.ws.app_dir / "save").string()),
         {}});
    if (file.isEmpty()) return;
    const ConditionFileResult r =
        load_special_conditions(file.toStdString(), blue ? blue_conditions_ : back_conditions_,
                                NumberSpan{ctx_.ws.cur.cur_spec_from, ctx_.ws.cur.cur_spec_to});
    if (!r.message.empty()) ctx_.prompter.message(text_of(r.message));
    SpecialConditionPanel* panel = blue ? blue_panel : back_panel;
    if (r.ok && !blue) panel->clear_skew();  // the file has no place for it: the load resets it
    // The panel is redrawn even after a failed load, so it mirrors whatever state
    // load_special_conditions left behind.
    panel->show_conditions();
}

}  // namespace duzuvad::gui
