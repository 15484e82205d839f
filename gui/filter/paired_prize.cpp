// The paired page's "对奖" and "打印".
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>

#include "engine/filter/prize_check.h"
#include "engine/filter/result_files.h"
#include "engine/filter/result_list.h"
#include "gui/filter/reward_dialog.h"
#include "gui/filter/special_area_page.h"
#include "gui/services/text_window.h"

namespace duzuvad::gui {

// Sets every paired entry's level back to 0 and empties the prize memo. Later displays then stop
// treating the page as prize-checked.
void SpecialAreaPage::forget_paired_prize() {
    paired_checked_ = false;
    for (PairedEntry& e : paired_.items)
        e.level = 0;
    m_reward->clear();
}

// Typed numbers are checked as an edited entry's are: a level against a malformed draw would
// mean nothing.
void SpecialAreaPage::check_paired_prize_clicked() {
    const CurrentType& cur = ctx_.ws.cur;
    Tf_checkreward dialog(ctx_.ws.s_dm, cur, sg_sqzh);
    if (reward_hook) reward_hook(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // The main numbers must be cur_zhgs numbers in 1..cur_zh_to. On failure the parser's message
    // is shown, and no levels or memo change.
    const TypedCombination main = parse_typed_combination(
        dialog.main_numbers().toStdString(), cur.cur_zhgs, NumberRange{1, cur.cur_zh_to});
    if (!main.combination) {
        ctx_.prompter.message(QString::fromStdString(main.message));
        return;
    }
    DrawNumbers draw{main.combination->numbers(), {}};
    // The special count is limited to 0..2, so cur_fhgs 3 asks for 2 specials. At 0 or below no
    // specials are parsed and draw.special stays empty.
    const int specials = std::clamp(cur.cur_fhgs, 0, 2);
    if (specials > 0) {
        const TypedCombination special =
            parse_typed_combination(dialog.special_numbers().toStdString(), specials,
                                    NumberRange{cur.cur_spec_from, cur.cur_spec_to});
        if (!special.combination) {
            ctx_.prompter.message(QString::fromStdString(special.message));
            return;
        }
        draw.special = special.combination->numbers();
    }
    // Levels are set first, then the checked flag, then the memo. show_paired runs last so the
    // grid redraws with the new levels.
    check_paired_prize(paired_, draw);
    paired_checked_ = true;
    m_reward->setPlainText(QString::fromStdString(paired_prize_memo(paired_)));
    show_paired();
}

// Like the main list's print: the file goes to the data folder and opens in the text editor.
void SpecialAreaPage::b_zh_printClick() {
    const std::filesystem::path file = ctx_.ws.app_dir / "temppadnote.txt";
    const std::string error = write_print_file(
        file, paired_.count(),
        [this](int i) {
            // The writer passes a 1-based index. Each line is the main numbers followed by the
            // entry's first special_count specials.
            const PairedEntry& e = paired_.items[static_cast<std::size_t>(i - 1)];
            std::vector<int> numbers = e.main.numbers();
            numbers.insert(numbers.end(), e.special.begin(), e.special.begin() + e.special_count);
            return numbers;
        },
        false);
    // A failed write shows its error, and no window opens.
    if (!error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        return;
    }
    TextWindow::show_file(ctx_.prompter, b_zh_print->parentWidget(), QStringLiteral("打印"), file);
}

}  // namespace duzuvad::gui
