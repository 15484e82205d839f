/*
 * Shows the draw history s_dm through DrawTableModel in a fixed-size grid and edits it in several
 * ways: typed entry, a modify dialog, deletion, clearing, text import and export, and online
 * update. Each action calls an engine function on s_dm, reports its error text through the
 * prompter or a status line, then calls refresh_grid. refresh_grid rebuilds the model for the
 * current type, resizes grid and window, selects the last row and restores the record position
 * s_dm had. FormShow runs on every show and sets masks and labels from the current type before
 * refreshing. Online update needs both windows given by set_online_update.
 */
#include "gui/maintenance/draw_database_window.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/maintenance/draw_editing.h"
#include "engine/maintenance/draw_text.h"
#include "gui/filter/combination_editor.h"
#include "gui/maintenance/draw_grid_style.h"
#include "gui/maintenance/draw_table_model.h"
#include "gui/maintenance/edit_mask.h"
#include "gui/maintenance/notice_window.h"
#include "gui/maintenance/picture_entry_window.h"
#include "gui/services/wait_message.h"

namespace duzuvad::gui {

namespace {

// "已导入3期" with the draws passed over because they were stored already.
QString imported_text(const QString& what, int added, int skipped) {
    // Example: what "已导入", added 3, skipped 2 gives "已导入3期，2期已存在". With skipped 0 the second part
    // is left out.
    QString text = what + QString::number(added) + QStringLiteral("期");
    if (skipped > 0)
        text += QStringLiteral("，") + QString::number(skipped) + QStringLiteral("期已存在");
    return text;
}

}  // namespace
namespace {

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

std::filesystem::path path_of(const QString& file) {
    // Built from UTF-16 so a file name with Chinese characters is not narrowed to a byte encoding.
    return std::filesystem::path(file.toStdU16String());
}

// Draw files are GBK, but one saved as UTF-8 with its mark is read as such.
std::string file_text(const std::string& bytes) {
    static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    // A file starting with the three UTF-8 mark bytes has them stripped and is used as is. Any
    // other file is converted from GBK.
    if (std::string_view(bytes).substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return bytes.substr(kUtf8Mark.size());
    return gbk_to_utf8(bytes);
}

}  // namespace

Tf_gxsjq::Tf_gxsjq(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(
        QStringLiteral("更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    grid_model = new DrawTableModel(ctx_.ws.s_dm, this);
    sg_sjk = new QTableView;
    sg_sjk->setHorizontalHeader(new DrawGridHeader(sg_sjk));
    sg_sjk->setModel(grid_model);
    sg_sjk->setItemDelegate(new DrawCellDelegate(sg_sjk));
    sg_sjk->verticalHeader()->hide();
    sg_sjk->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_sjk->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_sjk->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_sjk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg_sjk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sg_sjk->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Font height plus 8 is used for the rows and the header, and size_grid uses it to fix the
    // grid at 20 rows.
    const int row_height = sg_sjk->fontMetrics().height() + 8;
    sg_sjk->verticalHeader()->setDefaultSectionSize(row_height);
    sg_sjk->horizontalHeader()->setFixedHeight(row_height);

    group_add = new QGroupBox(QStringLiteral("数据添加"));
    e_qs = new QLineEdit;
    e_qs->setInputMask(qt_input_mask("!9999999;1;_"));
    l_zh = new QLabel;
    e_zh = new QLineEdit;
    l_spec = new QLabel;
    e_spec = new QLineEdit;
    // Wide enough for seven two-digit numbers joined by dashes, plus 24 pixels. All three boxes
    // share this width.
    const int box_width =
        e_zh->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00-00-00-00-00")) + 24;
    for (QLineEdit* box : {e_qs, e_zh, e_spec})
        box->setFixedWidth(box_width);
    Button2 = new QPushButton(QStringLiteral("添加"));
    b_picadd = new QPushButton(QStringLiteral("图形化添加"));
    // Hidden until the add group is double-clicked; see eventFilter.
    b_picadd->hide();
    auto* add_layout = new QVBoxLayout(group_add);
    add_layout->addWidget(new QLabel(QStringLiteral("期数:")));
    add_layout->addWidget(e_qs);
    add_layout->addWidget(l_zh);
    add_layout->addWidget(e_zh);
    add_layout->addWidget(l_spec);
    add_layout->addWidget(e_spec);
    add_layout->addSpacing(8);
    add_layout->addWidget(Button2);
    add_layout->addWidget(b_picadd);
    add_layout->addStretch();
    group_add->installEventFilter(this);

    b_adddr = new QPushButton(QStringLiteral("追加导入"));
    Button1 = new QPushButton(QStringLiteral("在线更新"));
    b_overlapdr = new QPushButton(QStringLiteral("覆盖导入"));
    b_dc = new QPushButton(QStringLiteral("导出"));
    Button4 = new QPushButton(QStringLiteral("清空"));
    b_modify = new QPushButton(QStringLiteral("修改"));
    b_delete = new QPushButton(QStringLiteral("删除"));
    // Two rows, so the buttons stay within the width of a grid of few columns.
    auto* buttons = new QGridLayout;
    // Row placed/4, column placed%4: the first four buttons fill row 0 and the last three take
    // columns 0–2 of row 1.
    int placed = 0;
    for (QPushButton* b : {b_adddr, Button1, b_overlapdr, b_dc, Button4, b_modify, b_delete}) {
        // With auto-default off, Enter in a line edit does not press whichever button last had
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b, placed / 4, placed % 4);
        ++placed;
    }
    Button2->setAutoDefault(false);
    b_picadd->setAutoDefault(false);

    l_status = new QLabel;
    l_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* left = new QVBoxLayout;
    left->addWidget(sg_sjk);
    left->addLayout(buttons);
    left->addWidget(l_status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(group_add);
    // The window follows the layout's size hint, which size_grid changes whenever the column count
    // changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both child dialogs are created once and reused for every modify and picture entry.
    f_xgzh = new Tf_xgzh(this);
    f_addsj = new Tf_addsj(ctx_, this);

    connect(Button2, &QPushButton::clicked, this, &Tf_gxsjq::Button2Click);
    connect(b_picadd, &QPushButton::clicked, this, &Tf_gxsjq::b_picaddClick);
    connect(b_adddr, &QPushButton::clicked, this, &Tf_gxsjq::b_adddrClick);
    // Both import buttons share one slot, which tells them apart with sender().
    connect(b_overlapdr, &QPushButton::clicked, this, &Tf_gxsjq::b_adddrClick);
    connect(Button1, &QPushButton::clicked, this, &Tf_gxsjq::Button1Click);
    connect(b_dc, &QPushButton::clicked, this, &Tf_gxsjq::b_dcClick);
    connect(Button4, &QPushButton::clicked, this, &Tf_gxsjq::Button4Click);
    connect(b_modify, &QPushButton::clicked, this, &Tf_gxsjq::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_gxsjq::b_deleteClick);
}

Tf_gxsjq::~Tf_gxsjq() = default;

void Tf_gxsjq::set_online_update(Tf_informdownload* notice, Tf_showpic* wait) {
    notice_ = notice;
    wait_ = wait;
}

void Tf_gxsjq::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tf_gxsjq::FormShow() {
    const CurrentType& cur = ctx_.ws.cur;
    e_zh->setInputMask(qt_input_mask(number_mask(cur.cur_zhgs)));
    e_spec->setInputMask(qt_input_mask(number_mask(cur.cur_fhgs)));
    l_zh->setText(text_of(cur.zh_label));
    l_spec->setText(text_of(cur.spec_label));
    // Types without special numbers hide the special label and box.
    l_spec->setVisible(cur.cur_fhgs > 0);
    e_spec->setVisible(cur.cur_fhgs > 0);
    refresh_grid();
}

bool Tf_gxsjq::eventFilter(QObject* watched, QEvent* event) {
    if (watched == group_add && event->type() == QEvent::MouseButtonDblClick) b_picadd->show();
    return QDialog::eventFilter(watched, event);
}

void Tf_gxsjq::size_grid() {
    const QFontMetrics fm = sg_sjk->fontMetrics();
    // Column widths come from sample text: number columns fit " 红号一 ", and the issue column fits a
    // seven-digit issue plus 8 pixels.
    const int number_width = fm.horizontalAdvance(QStringLiteral(" 红号一 "));
    const int issue_width = fm.horizontalAdvance(QStringLiteral(" 2009001 ")) + 8;
    int width = 0;
    for (int c = 0; c < grid_model->columnCount(); ++c) {
        const int w = c == 0 ? issue_width : number_width;
        sg_sjk->setColumnWidth(c, w);
        width += w;
    }
    // Width is the sum of the columns plus the always-on vertical scroll bar and the frame on both
    // sides. Height is 20 rows.
    width += sg_sjk->verticalScrollBar()->sizeHint().width() + 2 * sg_sjk->frameWidth();
    sg_sjk->setFixedSize(width, 20 * sg_sjk->verticalHeader()->defaultSectionSize());
    // The window takes its new size now, not at the next turn of the event loop.
    layout()->activate();
}

void Tf_gxsjq::refresh_grid() {
    t_s_dm& s_dm = ctx_.ws.s_dm;
    // The record position is saved because reset and the selection below may move it. It is
    // restored only if still in range: after the last record is deleted, kept can exceed
    // record_count and the position is left alone.
    const int kept = s_dm.rec_no();
    grid_model->reset(ctx_.ws.cur);
    size_grid();
    const int rows = grid_model->rowCount();
    if (rows > 0) {
        // Selects the last draw, in column 1 when the model has more than one column, and scrolls
        // it into view.
        const QModelIndex last = grid_model->index(rows - 1, grid_model->columnCount() > 1 ? 1 : 0);
        sg_sjk->setCurrentIndex(last);
        sg_sjk->scrollTo(last);
    }
    sg_sjk->setFocus();
    if (kept >= 1 && kept <= s_dm.record_count()) s_dm.go_to(kept);
}

int Tf_gxsjq::selected_record() const {
    const QModelIndex current = sg_sjk->currentIndex();
    // 0 means nothing chosen: the current index must be valid and its row actually selected. Grid
    // rows map to 1-based record numbers, so row 0 is record 1.
    if (!current.isValid() || !sg_sjk->selectionModel()->isRowSelected(current.row())) return 0;
    const int n = current.row() + 1;
    // A row beyond record_count also gives 0.
    return n <= ctx_.ws.s_dm.record_count() ? n : 0;
}

bool Tf_gxsjq::report_save(bool saved) {
    // Takes s_dm's last_error to explain a failed save. The flag is returned so callers can test
    // it in one expression.
    if (!saved)
        ctx_.prompter.message(QStringLiteral("无法保存历史数据：") +
                              text_of(ctx_.ws.s_dm.last_error()));
    return saved;
}

void Tf_gxsjq::Button2Click() {
    t_s_dm& s_dm = ctx_.ws.s_dm;
    // The count before the call lets the slot see whether a draw was stored even when an error
    // text comes back.
    const int before = s_dm.record_count();
    const TypedDraw typed{typed_text(*e_qs).toStdString(), typed_text(*e_zh).toStdString(),
                          typed_text(*e_spec).toStdString()};
    const std::string error = add_typed_draw(s_dm, typed, ctx_.ws.cur);
    if (!error.empty()) ctx_.prompter.message(text_of(error));
    // Read before the boxes are cleared below, so the status names the issue just typed.
    if (s_dm.record_count() > before)
        l_status->setText(QStringLiteral("已添加第") + typed_text(*e_qs) + QStringLiteral("期"));
    // A draw the user must correct stays in the boxes; a stored one (or a known issue) clears them.
    if (error.empty() || error == kIssueAlreadyStored || s_dm.record_count() != before) {
        for (QLineEdit* box : {e_qs, e_zh, e_spec})
            box->clear();
        refresh_grid();
    }
}

void Tf_gxsjq::b_modifyClick() {
    const int n = selected_record();
    if (n == 0) {
        ctx_.prompter.message(QStringLiteral("请先在上边的列表中选择一期需要修改的号码"));
        return;
    }
    t_s_dm& s_dm = ctx_.ws.s_dm;
    const CurrentType& cur = ctx_.ws.cur;
    // Makes record n current before reading it and before modify_draw acts on it.
    s_dm.go_to(n);
    const TypedDraw shown = typed_draw_of(s_dm.record(n), cur);
    f_xgzh->set_areas(text_of(cur.zh_label), number_mask(cur.cur_zhgs), text_of(cur.spec_label),
                      number_mask(cur.cur_fhgs));
    f_xgzh->setWindowTitle(QStringLiteral("修改开奖号"));
    f_xgzh->show_boxes(true, cur.cur_fhgs > 0);
    f_xgzh->set_values(text_of(shown.issue), text_of(shown.main_numbers),
                       text_of(shown.special_numbers));
    // Cancelling the dialog leaves the record untouched.
    if (f_xgzh->exec() != QDialog::Accepted) return;
    const TypedDraw typed{f_xgzh->issue().toStdString(), f_xgzh->main_numbers().toStdString(),
                          f_xgzh->special_numbers().toStdString()};
    // A copy kept so a change made despite an error can be detected below.
    const DrawRecord before = s_dm.record(n);
    const std::string error = modify_draw(s_dm, n, typed, cur);
    if (!error.empty()) ctx_.prompter.message(text_of(error));
    // A refused draw changes nothing; one kept in memory after a failed save is shown.
    if (error.empty()) {
        f_xgzh->clear_boxes();
        // The issue is read back from field 0 of the stored record, so a changed issue number is
        // what is shown.
        l_status->setText(QStringLiteral("已修改第") + QString::number(s_dm.record(n)[0]) +
                          QStringLiteral("期"));
    }
    if (error.empty() || s_dm.record(n) != before) refresh_grid();
}

void Tf_gxsjq::b_deleteClick() {
    const int n = selected_record();
    if (n == 0) {
        ctx_.prompter.message(QStringLiteral("请先在上边的列表中选择一期需要删除的号码"));
        return;
    }
    if (ctx_.prompter.ask(QStringLiteral("删除"), QStringLiteral("是否删除当前记录？"),
                          Prompter::Buttons::yes_no) != Prompter::Answer::yes)
        return;
    // Deletion acts on the current record, so n is made current first. The issue is read now
    // because the record is gone afterwards.
    ctx_.ws.s_dm.go_to(n);
    const int issue = ctx_.ws.s_dm.field(0);
    if (report_save(ctx_.ws.s_dm.delete_current(true)))
        l_status->setText(QStringLiteral("已删除第") + QString::number(issue) +
                          QStringLiteral("期"));
    // Refreshed whether or not the save succeeded; the status line only changes on success.
    refresh_grid();
}

void Tf_gxsjq::Button4Click() {
    // Only an explicit "no" cancels here, whereas deletion goes ahead only on an explicit "yes".
    if (ctx_.prompter.ask(QStringLiteral("确认"),
                          QStringLiteral("清空数据库后，数据库里的数据都将被删除，是否继续?"),
                          Prompter::Buttons::yes_no) == Prompter::Answer::no)
        return;
    if (report_save(ctx_.ws.s_dm.clear(true))) l_status->setText(QStringLiteral("已清空数据库"));
    refresh_grid();
}

void Tf_gxsjq::b_adddrClick() {
    import_file(sender() == b_overlapdr);
}

void Tf_gxsjq::import_file(bool replace) {
    const QString file = ctx_.prompter.open_file(
        {replace ? QStringLiteral(" 覆盖方式导入文件") : QStringLiteral(" 追加方式导入文件"),
         QStringLiteral(" 所要导入的文件(*.txt)|*.txt"), QDir::currentPath(), QString()});
    if (file.isEmpty()) return;
    const CurrentType& cur = ctx_.ws.cur;
    // Whether the file's lines carry special numbers; the answer is passed to the parser.
    const bool with_special =
        ctx_.prompter.ask(QStringLiteral("选择"),
                          QStringLiteral("是否有") + text_of(cur.spec_label) + QStringLiteral("?"),
                          Prompter::Buttons::yes_no) == Prompter::Answer::yes;
    const std::optional<std::string> bytes = read_file_bytes(path_of(file));
    if (!bytes) {
        ctx_.prompter.message(QStringLiteral("无法读取文件：") + file);
        return;
    }
    // The whole file is checked first: one bad line and nothing is imported.
    const ParsedDraws parsed = parse_draw_text(file_text(*bytes), {cur, with_special});
    if (!parsed.errors.empty()) {
        ctx_.prompter.message(text_of(describe_errors(parsed.errors)) +
                              QStringLiteral("\n没有导入任何数据"));
        return;
    }
    // A file without draws (or starting with an empty line) must not empty the history.
    if (parsed.draws.empty()) {
        ctx_.prompter.message(QStringLiteral("文件中没有开奖数据"));
        return;
    }
    // replace comes from the button: overlay import replaces the history, append import adds to
    // it. Added and skipped counts come back for the status line.
    const ImportOutcome outcome = import_draws(ctx_.ws.s_dm, parsed.draws, replace);
    if (!outcome.error.empty())
        ctx_.prompter.message(QStringLiteral("无法保存历史数据：") + text_of(outcome.error));
    else
        l_status->setText(
            imported_text(replace ? QStringLiteral("已覆盖导入") : QStringLiteral("已导入"),
                          outcome.added, outcome.skipped));
    // Refreshed after a save error as well as after success.
    refresh_grid();
}

void Tf_gxsjq::b_dcClick() {
    QString file = ctx_.prompter.save_file({QStringLiteral("导出到文本文件"),
                                            QStringLiteral("文本文件(*.txt)|*.txt"),
                                            QDir::currentPath(), QString()});
    if (file.isEmpty()) return;
    // Appends the extension when missing: "draws" becomes "draws.txt", while "A.TXT" is kept.
    if (!file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) file += QStringLiteral(".txt");
    const CurrentType& cur = ctx_.ws.cur;
    const bool with_special =
        ctx_.prompter.ask(QStringLiteral("选择"),
                          QStringLiteral("是否有") + text_of(cur.spec_label) + QStringLiteral("？"),
                          Prompter::Buttons::yes_no) == Prompter::Answer::yes;
    // write_file_atomically returns an empty string on success, otherwise the error text shown
    // below.
    const std::string error =
        write_file_atomically(path_of(file), format_draw_text(ctx_.ws.s_dm, {cur, with_special}));
    if (!error.empty()) {
        ctx_.prompter.message(QStringLiteral("无法写入文件：") + text_of(error));
        return;
    }
    l_status->setText(QStringLiteral("已导出") + QString::number(ctx_.ws.s_dm.record_count()) +
                      QStringLiteral("期到") + QDir::toNativeSeparators(file));
}

void Tf_gxsjq::Button1Click() {
    // Until set_online_update has supplied both windows, the button does nothing.
    if (!notice_ || !wait_) return;
    wait_->show_text(QStringLiteral("在线更新中，请稍候."));
    // Runs while the wait window shows. The outcome is read afterwards from last_update.
    notice_->update_from_notice();
    wait_->hide();
    // The grid is refreshed before reporting, whatever the status.
    refresh_grid();
    using Status = Tf_informdownload::UpdateReport::Status;
    const Tf_informdownload::UpdateReport& report = notice_->last_update();
    switch (report.status) {
        case Status::updated:
            l_status->setText(imported_text(QStringLiteral("在线更新完成，已导入"), report.added,
                                            report.skipped));
            break;
        case Status::other_type:
            // Online update only serves the type in row 0 of the table; its name is shown.
            ctx_.prompter.message(QStringLiteral("在线更新只提供") +
                                  text_of(ctx_.ws.types.cpstyles[0].name) +
                                  QStringLiteral("的数据"));
            break;
        case Status::no_address:
            ctx_.prompter.message(
                QStringLiteral("尚未设置公告页地址，无法在线更新。\n请在“组件”菜单的“设置”页下方填"
                               "写“公告页地址”并保存。"));
            break;
        case Status::fetch_failed:
            ctx_.prompter.message(QStringLiteral("在线更新失败：") + report.error);
            break;
    }
}

void Tf_gxsjq::b_picaddClick() {
    f_addsj->e_qs->clear();
    f_addsj->setWindowTitle(QStringLiteral("添加开奖数据"));
    f_addsj->exec();
    // Refreshed after the picture entry dialog closes, whatever its result.
    refresh_grid();
}

}  // namespace duzuvad::gui
