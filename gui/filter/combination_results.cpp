// The main result menu of the combination window: save, load, edit, prize check, predict area.
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "engine/data/draw_record.h"
#include "engine/data/lottery_type.h"
#include "engine/filter/prize_check.h"
#include "engine/filter/result_files.h"
#include "engine/filter/result_list.h"
#include "gui/filter/combination_editor.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/issue_dialog.h"
#include "gui/filter/removal_dialog.h"
#include "gui/services/text_window.h"

namespace duzuvad::gui {
namespace {

// File filter shared by the save and open dialogs, so both list the same result files.
const QString kResultFilter = QStringLiteral("组号结果文件(*.txt)|*.txt");
// Shown by n_returntoysjgClick when the workspace's transform_style is 0.
constexpr const char* kNotTransformedMessage = "当前是原始开奖数据，投注结果无需恢复";
// Shown by n_returntoysjgClick when mapped_back_ is already set.
constexpr const char* kAlreadyMappedBackMessage = "投注结果已经恢复到原始号码，不能重复恢复";

// Turns the engine's std::string messages into QString for the prompter; fromStdString reads the
// bytes as UTF-8.
QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// One menu serves both the result button and the grid's right click, so every entry acts on
// whichever row selected_result reports when it is chosen.
void Tf_zh::build_result_menu() {
    pm_result = new QMenu(this);
    pm_result->addAction(QStringLiteral("保存组号"), this, &Tf_zh::save_results);
    pm_result->addAction(QStringLiteral("载入组号"), this, &Tf_zh::load_results);
    pm_result->addAction(QStringLiteral("加到预测区"), this, &Tf_zh::add_to_predict);
    pm_result->addAction(QStringLiteral("清除预测区"), this, &Tf_zh::clear_predict);
    // Add and modify share edit_result; the flag decides whether the selected result is loaded
    // into the editor and replaced, or a new one is appended.
    pm_result->addAction(QStringLiteral("添加组号"), this, [this] { edit_result(false); });
    pm_result->addAction(QStringLiteral("删除组号"), this, &Tf_zh::delete_result);
    pm_result->addAction(QStringLiteral("修改组号"), this, [this] { edit_result(true); });
    pm_result->addAction(QStringLiteral("滤除组号"), this, &Tf_zh::remove_listed_results);
    pm_result->addAction(QStringLiteral("打印投注结果"), this, &Tf_zh::print_results);
    pm_result->addAction(QStringLiteral("恢复到原始投注结果"), this, &Tf_zh::n_returntoysjgClick);
    pm_result->addAction(QStringLiteral("对奖"), this, &Tf_zh::check_prize);
    connect(b_result, &QPushButton::clicked, this, [this] { pm_result->popup(QCursor::pos()); });
    // The grid's own menu: a right click selects the row under the mouse and offers the same items.
    sg_zqresult->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position this signal gives for a table is in viewport coordinates, so it is mapped from
    // the viewport, not the table, to put the menu under the mouse.
    connect(sg_zqresult, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pm_result->popup(sg_zqresult->viewport()->mapToGlobal(at));
    });
}

// Grid row 0 never maps to a result. result_index turns the page and row into a 1-based store
// index, and any index past store_.count() also yields 0.
int Tf_zh::selected_result() const {
    const QModelIndex at = sg_zqresult->currentIndex();
    if (!at.isValid() || at.row() < 1) return 0;
    const int i = result_index(current_page(), at.row());
    return i <= store_.count() ? i : 0;
}

void Tf_zh::save_results() {
    QString file = ctx_.prompter.save_file({QStringLiteral("保存组号结果"),
                                            kResultFilter,
                                            QString::fromStdString(ctx_.ws.app_dir.string()),
                                            {}});
    if (file.isEmpty()) return;
    // A name with no ".txt" anywhere in it gets the suffix: "run1" becomes "run1.txt", while
    // "run1.txt" is kept as typed.
    if (!file.contains(QStringLiteral(".txt"))) file += QStringLiteral(".txt");
    // write_main_results reports failure only as a non-empty message; nothing else changes either
    // way.
    const std::string error = write_main_results(file.toStdString(), store_);
    if (!error.empty()) ctx_.prompter.message(text_of(error));
}

void Tf_zh::load_results() {
    const QString file = ctx_.prompter.open_file({QStringLiteral(" 打开组号结果存储文件"),
                                                  kResultFilter,
                                                  QString::fromStdString(ctx_.ws.app_dir.string()),
                                                  {}});
    if (file.isEmpty()) return;
    // Results are read straight into store_ as groups of cur_zhgs numbers within 1..cur_zh_to.
    const LoadOutcome r = read_main_results(file.toStdString(), ctx_.ws.cur.cur_zhgs,
                                            NumberRange{1, ctx_.ws.cur.cur_zh_to}, store_);
    // A successful load can also carry a message, so the message is shown before ok is checked.
    if (!r.message.empty()) ctx_.prompter.message(text_of(r.message));
    if (!r.ok) return;
    // Loaded numbers have no prize check and count as not yet mapped back, so both flags start
    // over.
    store_.prize_checked = false;
    mapped_back_ = false;
    show_page(1);
    set_status(QStringLiteral("超强组号  已得到符合条件的红号组有%1个").arg(store_.count()));
}

void Tf_zh::add_to_predict() {
    const int i = selected_result();
    // 0 means no row is selected; the predict area is left as it was.
    if (i == 0) {
        ctx_.prompter.message(text_of(kPickResultMessage));
        return;
    }
    // The selected result's numbers go into the predict draw held in s_dm, sized by cur_zhgs.
    put_predict_draw(ctx_.ws.s_dm, store_.at(i).numbers(), {1, 2}, ctx_.ws.cur.cur_zhgs);
}

void Tf_zh::clear_predict() {
    clear_predict_draw(ctx_.ws.s_dm);
}

void Tf_zh::delete_result() {
    const int i = selected_result();
    if (i == 0) {
        ctx_.prompter.message(text_of(kPickResultToDeleteMessage));
        return;
    }
    store_.remove(i);
    // The view stays on the current page while that page still exists. With 3 pages and page 3
    // shown, a deletion that leaves 2 pages moves the view to page 2, and an empty list still
    // shows page 1.
    show_page(std::min(current_page(), std::max(1, result_page_count(store_.count()))));
}

// Typed numbers are checked and kept ascending, as every other part expects of a result.
void Tf_zh::edit_result(bool modify) {
    // When adding, a missing selection does not matter; only modify needs it.
    const int i = selected_result();
    if (modify && i == 0) {
        ctx_.prompter.message(text_of(kPickResultToModifyMessage));
        return;
    }
    const CurrentType& cur = ctx_.ws.cur;
    Tf_xgzh editor(this);
    editor.setWindowTitle(modify ? QStringLiteral("修改组号") : QStringLiteral("添加组号"));
    editor.set_areas(text_of(cur.zh_label), number_mask(cur.cur_zhgs), text_of(cur.spec_label),
                     number_mask(cur.cur_fhgs));
    editor.show_boxes(false, false);
    if (modify) {
        QStringList parts;
        // The current numbers are shown zero-padded and joined by dashes, e.g. 3, 17 and 25 as
        // "03-17-25".
        for (int n : store_.at(i).numbers())
            parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        editor.set_values({}, parts.join(QLatin1Char('-')), {});
    }
    // editor_hook sees the editor after it is filled and before exec.
    if (editor_hook) editor_hook(editor);
    if (editor.exec() != QDialog::Accepted) return;
    // Only the main-number text is parsed. If parsing fails, the parser's message is shown and the
    // store is left untouched.
    const TypedCombination typed = parse_typed_combination(
        editor.main_numbers().toStdString(), cur.cur_zhgs, NumberRange{1, cur.cur_zh_to});
    if (!typed.combination) {
        ctx_.prompter.message(text_of(typed.message));
        return;
    }
    if (modify)
        store_.set(i, *typed.combination, 0);
    else
        store_.append(*typed.combination);
    // A modified result stays on its page. An added one is appended at the end, so the last page
    // is shown.
    show_page(modify ? current_page() : std::max(1, result_page_count(store_.count())));
}

void Tf_zh::check_prize() {
    Tf_qh dialog(ctx_.ws.s_dm, this);
    if (issue_hook) issue_hook(dialog);
    // chosen_record() of 0 means no issue was picked, which is handled like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen_record() == 0) return;
    // show_page below replaces this status once the check is done.
    set_status(QStringLiteral("正在对奖中，请稍候..."));
    const DrawNumbers draw = draw_numbers(ctx_.ws.s_dm.record(dialog.chosen_record()), ctx_.ws.cur);
    // Only the chosen draw's main numbers are compared here.
    check_main_prize(store_, draw.main);
    // Marks the hit counts as current; a load, a removal or a new run clears the flag again.
    store_.prize_checked = true;
    show_page(1);
}

void Tf_zh::remove_listed_results() {
    Tf_zq_lczh dialog(ctx_.prompter, QString::fromStdString(ctx_.ws.app_dir.string()),
                      ctx_.ws.cur.cur_zhgs, this);
    if (removal_hook) removal_hook(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // The list is parsed as groups of cur_zhgs numbers; a non-empty message aborts before store_
    // is touched.
    const RemovalList list =
        parse_removal_list(dialog.m_lczh->toPlainText().toStdString(), ctx_.ws.cur.cur_zhgs);
    if (!list.message.empty()) {
        ctx_.prompter.message(text_of(list.message));
        return;
    }
    remove_listed(store_, list);
    // The remaining results no longer match an earlier prize check.
    store_.prize_checked = false;
    show_page(1);
}

// The print file goes to the data folder: the process's working folder may not be writable.
void Tf_zh::print_results() {
    // A fixed name under app_dir, so each print overwrites the previous file.
    const std::filesystem::path file = ctx_.ws.app_dir / "temppadnote.txt";
    const std::string error = write_print_file(
        file, store_.count(), [this](int i) { return store_.at(i).numbers(); }, true);
    if (!error.empty()) {
        ctx_.prompter.message(text_of(error));
        return;
    }
    TextWindow::show_file(ctx_.prompter, this, QStringLiteral("打印"), file);
}

}  // namespace duzuvad::gui

namespace duzuvad::gui {

// Only recoded results can be mapped back, and only once: real numbers put through the list
// again would come out as other numbers.
void Tf_zh::n_returntoysjgClick() {
    if (ctx_.ws.transform_style == 0) {
        ctx_.prompter.message(text_of(kNotTransformedMessage));
        return;
    }
    if (mapped_back_) {
        ctx_.prompter.message(text_of(kAlreadyMappedBackMessage));
        return;
    }
    // The list built from s_dm3 for numbers 1..top is what map_results_back uses to turn each
    // recoded number into its real one.
    const int top = ctx_.ws.cur.cur_zh_to;
    const std::string error = map_results_back(store_, recency_list_of(ctx_.ws.s_dm3, top), top);
    if (!error.empty()) {
        ctx_.prompter.message(text_of(error));
        return;
    }
    // Set only after a successful mapping, so a failed mapping can be tried again.
    mapped_back_ = true;
    show_page(current_page());
}

}  // namespace duzuvad::gui
