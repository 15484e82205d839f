// The draw database window through its controls: typing, changing, deleting and clearing draws,
// importing and exporting text files, and how the grid shows the history.
#include <QDir>
#include <QHeaderView>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "engine/data/file_io.h"
#include "gui/filter/combination_editor.h"
#include "gui/maintenance/draw_database_window.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// Expected prompter texts, compared exactly, so spacing and punctuation matter.
const QString kSevenDigits = QStringLiteral("期数必须是七位比如2009001");
const QString kStored = QStringLiteral("数据库中已经存在此期的记录");

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with two draws.
void prepare(AppFixture& f) {
    // Two draws of the shipped lottery type are written to history 0 before the workspace opens.
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 8, 15, 22, 30, 1, 12})});
    QVERIFY(f.ws.open());
}

// Records are numbered from 1 to record_count, and field 0 of each is the issue.
std::vector<int> issues(const t_s_dm& store) {
    std::vector<int> out;
    for (int n = 1; n <= store.record_count(); ++n)
        out.push_back(store.record(n)[0]);
    return out;
}

// Field 0 is the issue, 1 to 5 the main numbers, and 6 and 7 the specials, so the first eight
// fields make the whole draw.
std::vector<int> draw_of(const t_s_dm& store, int n) {
    const DrawRecord& r = store.record(n);
    return std::vector<int>(r.begin(), r.begin() + 8);
}

// The history as the next start reads it.
t_s_dm reloaded(const AppFixture& f) {
    // A second store loads the file afresh, so checks on it see what was written to disk, not what
    // the window's store holds in memory.
    t_s_dm again;
    again.set_file_name(f.ws.history_path(0));
    again.load();
    return again;
}

// Names a file in the fixture's temporary directory.
QString file_in(const AppFixture& f, const char* name) {
    return QString::fromStdString((f.temp.path() / name).string());
}

// Binary mode keeps "\r\n" exactly as written, with no newline translation on any platform.
void write_text(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

}  // namespace

// Each _data slot feeds rows to the slot of the same name, which QTest runs once per row.
class DrawDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridShowsTheHistory();
    void addTypedDraw_data();
    void addTypedDraw();
    void modifySelectedDraw_data();
    void modifySelectedDraw();
    void deleteTheOnlyDraw();
    void clearAsksFirst();
    void exportThenImportBothWays();
    void importWithoutSpecialNumbers();
    void badImportChangesNothing_data();
    void badImportChangesNothing();
    void failedSaveIsReported();
    void doubleClickOnTheGroupShowsPictorialEntry();
};

void DrawDatabaseTest::gridShowsTheHistory() {
    AppFixture f;
    prepare(f);
    // An extra record with kPredictIssue is appended, and the cursor is put on record 1, before
    // the window opens.
    f.ws.s_dm.append();
    f.ws.s_dm.set_field(0, kPredictIssue);
    f.ws.s_dm.go_to(1);
    Tf_gxsjq w(f.ctx);
    w.show();
    QCOMPARE(w.windowTitle(),
             QStringLiteral("更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）"));
    QCOMPARE(w.l_zh->text(), QStringLiteral("主号"));
    QCOMPARE(w.l_spec->text(), QStringLiteral("副号"));
    // In these Qt masks each 0 allows one digit, the dashes are fixed, and _ shows the unfilled
    // places: five two-digit main numbers and two specials.
    QCOMPARE(w.e_zh->inputMask(), QStringLiteral("00-00-00-00-00;_"));
    QCOMPARE(w.e_spec->inputMask(), QStringLiteral("00-00;_"));
    QCOMPARE(f.ws.s_dm.rec_no(), 1);  // the shared cursor is put back

    const DrawTableModel& m = *w.grid_model;
    QStringList headings;
    for (int c = 0; c < m.columnCount(); ++c)
        headings << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings.join(QLatin1Char(' ')),
             QStringLiteral("期数 主号1 主号2 主号3 主号4 主号5 副号1 副号2"));
    // Three rows: the two draws and the predict record.
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("2009001"));
    // Numbers are zero-padded to two digits.
    QCOMPARE(m.index(0, 2).data().toString(), QStringLiteral("05"));
    QCOMPARE(m.index(2, 0).data().toString(), QStringLiteral("预测区"));
    // The last draw is selected, in the first number column.
    QCOMPARE(w.sg_sjk->currentIndex(), m.index(2, 1));
    // selected_record is 1-based, so row 2 is record 3.
    QCOMPARE(w.selected_record(), 3);

    // One special number: headed by its label alone.
    CurrentType ssq = f.ws.cur;
    ssq.cur_zhgs = 6;
    ssq.cur_fhgs = 1;
    ssq.zh_label = "红号";
    ssq.spec_label = "蓝号";
    DrawTableModel ssq_model(f.ws.s_dm);
    ssq_model.reset(ssq);
    QStringList ssq_headings;
    for (int c = 0; c < ssq_model.columnCount(); ++c)
        ssq_headings << ssq_model.headerData(c, Qt::Horizontal).toString();
    // Main headings are numbered, while a single special column carries the bare label.
    QCOMPARE(ssq_headings.join(QLatin1Char(' ')),
             QStringLiteral("期数 红号1 红号2 红号3 红号4 红号5 红号6 蓝号"));

    // Colours: header, issue column, number cells; every number column as wide as " 红号一 ".
    w.sg_sjk->clearSelection();
    // Clearing the selection keeps the selection colour out of the sampled pixels.
    const QImage image = w.sg_sjk->grab().toImage();
    const QHeaderView* header = w.sg_sjk->horizontalHeader();
    // Sample points are offset by the frame width, so they fall inside the header and cells rather
    // than on the frame.
    const int x0 = w.sg_sjk->frameWidth();
    // Two pixels below the header and frame lands inside the first data row.
    const int y_row0 = header->height() + w.sg_sjk->frameWidth() + 2;
    // The header is sampled with the frame width used for y as well, which puts the point one
    // pixel into the header.
    QCOMPARE(image.pixelColor(x0 + 2, x0 + 1), QColor(255, 203, 179));
    QCOMPARE(image.pixelColor(x0 + 2, y_row0), QColor(251, 232, 210));
    // Moving past the width of section 0 reaches the first number column.
    QCOMPARE(image.pixelColor(x0 + header->sectionSize(0) + 2, y_row0), QColor(206, 255, 255));
    // Every number column shares one width, taken from this sample text whatever labels the type
    // uses.
    const int number_width = w.sg_sjk->fontMetrics().horizontalAdvance(QStringLiteral(" 红号一 "));
    for (int c = 1; c < m.columnCount(); ++c)
        QCOMPARE(w.sg_sjk->columnWidth(c), number_width);
}

void DrawDatabaseTest::addTypedDraw_data() {
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("main");  // typed digits; the box's mask adds the dashes
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("cleared");
    // "3011220601" types 30, 11, 22, 06, 01, and "0907" types 09, 07. The draw is stored as 1, 6,
    // 11, 22, 30 and 7, 9.
    QTest::newRow("new draw") << QStringLiteral("2009003") << QStringLiteral("3011220601")
                              << QStringLiteral("0907") << QString() << 3 << true;
    // A stored issue is refused, yet the boxes are cleared.
    QTest::newRow("stored issue") << QStringLiteral("2009002") << QStringLiteral("0102030405")
                                  << QStringLiteral("0102") << kStored << 2 << true;
    // A six-digit issue is refused, and the boxes keep what was typed.
    QTest::newRow("six-digit issue") << QStringLiteral("200903") << QStringLiteral("0102030405")
                                     << QStringLiteral("0102") << kSevenDigits << 2 << false;
    QTest::newRow("no special numbers") << QStringLiteral("2009003") << QStringLiteral("0102030405")
                                        << QString() << QStringLiteral("请输入副号") << 2 << false;
    // 36 exceeds the main range of 1 to 35.
    QTest::newRow("number out of range")
        << QStringLiteral("2009003") << QStringLiteral("0102030436") << QStringLiteral("0102")
        << QStringLiteral("主号号码36超出取值范围1-35") << 2 << false;
}

void DrawDatabaseTest::addTypedDraw() {
    QFETCH(QString, issue);
    QFETCH(QString, main);
    QFETCH(QString, special);
    QFETCH(QString, message);
    QFETCH(int, draws);
    QFETCH(bool, cleared);
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    // keyClicks types through each box's mask as a user would, so the mask inserts the dashes.
    QTest::keyClicks(w.e_qs, issue);
    QTest::keyClicks(w.e_zh, main);
    QTest::keyClicks(w.e_spec, special);
    QTest::mouseClick(w.Button2, Qt::LeftButton);

    // The prompter records each message shown. A valid draw produces none.
    QCOMPARE(f.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.ws.s_dm.record_count(), draws);
    // Reloading from disk checks that the draw was saved, not only held in memory.
    QCOMPARE(reloaded(f).record_count(), draws);
    QCOMPARE(w.grid_model->rowCount(), draws);
    // cleared says whether the issue box is empty afterwards.
    QCOMPARE(w.e_qs->text().isEmpty(), cleared);
    if (message.isEmpty()) {
        // Stored with each area in ascending order, and shown as the last row.
        QCOMPARE(draw_of(reloaded(f), 3), (std::vector<int>{2009003, 1, 6, 11, 22, 30, 7, 9}));
        // The new draw is the third row and becomes current.
        QCOMPARE(w.sg_sjk->currentIndex().row(), 2);
        QCOMPARE(w.grid_model->index(2, 1).data().toString(), QStringLiteral("01"));
    }
}

void DrawDatabaseTest::modifySelectedDraw_data() {
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::vector<int>>("first");  // record 1 afterwards
    // Record 1 as prepared, which is expected whenever the change is refused.
    const std::vector<int> unchanged{2009001, 1, 5, 12, 23, 35, 2, 11};
    // Only the main numbers change; the issue and the specials stay.
    QTest::newRow("new numbers") << QStringLiteral("2009001") << QStringLiteral("02-04-06-08-10")
                                 << QString() << std::vector<int>{2009001, 2, 4, 6, 8, 10, 2, 11};
    // Taking another draw's issue is refused with kStored.
    QTest::newRow("issue of another draw")
        << QStringLiteral("2009002") << QStringLiteral("02-04-06-08-10") << kStored << unchanged;
    QTest::newRow("six-digit issue") << QStringLiteral("200900") << QStringLiteral("02-04-06-08-10")
                                     << kSevenDigits << unchanged;
}

void DrawDatabaseTest::modifySelectedDraw() {
    QFETCH(QString, issue);
    QFETCH(QString, main);
    QFETCH(QString, message);
    QFETCH(std::vector<int>, first);
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    // Selecting row 0 makes record 1 the draw the change dialog edits.
    w.sg_sjk->selectRow(0);

    QString shown;
    // Queued before the click, because the click returns only after the dialog has run, and the
    // lambda must find it open.
    QTimer::singleShot(0, &w, [&] {
        Tf_xgzh& d = *w.f_xgzh;
        QVERIFY(d.isVisible());
        // The title and boxes are read before any edit, which captures what the dialog was filled
        // with.
        shown = d.windowTitle() + QLatin1Char(' ') + d.e_qs->text() + QLatin1Char(' ') +
                d.e_zh->text() + QLatin1Char(' ') + d.e_spec->text();
        QVERIFY(!d.e_qs->isHidden());
        QVERIFY(!d.e_spec->isHidden());
        QCOMPARE(d.l_spec->text(), QStringLiteral("副号"));
        // setText bypasses typing, so the main numbers are given with their dashes.
        d.e_qs->setText(issue);
        d.e_zh->setText(main);
        QTest::mouseClick(d.b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_modify, Qt::LeftButton);
    // The dialog opened with record 1's issue and numbers, in the masks' formats.
    QCOMPARE(shown, QStringLiteral("修改开奖号 2009001 01-05-12-23-35 02-11"));
    QCOMPARE(f.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Memory and disk must agree.
    QCOMPARE(draw_of(f.ws.s_dm, 1), first);
    QCOMPARE(draw_of(reloaded(f), 1), first);
    // two_digit gives 02 after a change and 01 when the change is refused.
    QCOMPARE(w.grid_model->index(0, 1).data().toString(),
             QString::fromStdString(two_digit(first[1])));
}

void DrawDatabaseTest::deleteTheOnlyDraw() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11})});
    QVERIFY(f.ws.open());
    Tf_gxsjq w(f.ctx);
    w.show();

    // answers queues the prompter's replies. "no" keeps the only draw.
    f.prompter.answers = {Prompter::Answer::no};
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    QCOMPARE(f.ws.s_dm.record_count(), 1);
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("删除"));
    QCOMPARE(f.prompter.shown.last().text, QStringLiteral("是否删除当前记录？"));

    // With "yes" the draw goes; the history file remains but is empty.
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    QCOMPARE(f.ws.s_dm.record_count(), 0);
    QCOMPARE(std::filesystem::file_size(f.ws.history_path(0)), std::uintmax_t(0));
    QCOMPARE(w.grid_model->rowCount(), 0);

    // Nothing left to delete or change.
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    QTest::mouseClick(w.b_modify, Qt::LeftButton);
    // With no records left, both buttons report that a draw must be chosen first, and no
    // confirmation is shown.
    QCOMPARE(f.prompter.messages(),
             (QStringList{QStringLiteral("请先在上边的列表中选择一期需要删除的号码"),
                          QStringLiteral("请先在上边的列表中选择一期需要修改的号码")}));
}

void DrawDatabaseTest::clearAsksFirst() {
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    // "no" leaves both draws in place.
    f.prompter.answers = {Prompter::Answer::no};
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(f.ws.s_dm.record_count(), 2);
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("确认"));
    QCOMPARE(f.prompter.shown.last().text,
             QStringLiteral("清空数据库后，数据库里的数据都将被删除，是否继续?"));

    // "yes" empties memory, the file and the grid.
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(f.ws.s_dm.record_count(), 0);
    QCOMPARE(reloaded(f).record_count(), 0);
    QCOMPARE(w.grid_model->rowCount(), 0);
}

void DrawDatabaseTest::exportThenImportBothWays() {
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();

    // ".txt" is added to a name without it.
    f.prompter.files = {file_in(f, "draws")};
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.b_dc, Qt::LeftButton);
    QCOMPARE(f.prompter.shown[0].title, QStringLiteral("导出到文本文件"));
    // The filter text is passed in this "description|pattern" form.
    QCOMPARE(f.prompter.shown[0].text, QStringLiteral("文本文件(*.txt)|*.txt"));
    QCOMPARE(f.prompter.shown[1].text, QStringLiteral("是否有副号？"));
    const QString exported = file_in(f, "draws.txt");
    // Each number is written as two digits followed by a space, and each line ends in "\r\n".
    QCOMPARE(read_file_bytes(exported.toStdString()).value_or(std::string()),
             std::string("2009001 01 05 12 23 35 02 11 \r\n2009002 03 08 15 22 30 01 12 \r\n"));
    QCOMPARE(w.l_status->text(),
             QStringLiteral("已导出2期到") + QDir::toNativeSeparators(exported));

    // Appending the same file adds nothing.
    f.prompter.shown.clear();
    // Re-importing the exported file in append mode finds both issues already stored.
    f.prompter.files = {exported};
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.b_adddr, Qt::LeftButton);
    // These titles and texts start with a space, and they are compared exactly.
    QCOMPARE(f.prompter.shown[0].title, QStringLiteral(" 追加方式导入文件"));
    QCOMPARE(f.prompter.shown[0].text, QStringLiteral(" 所要导入的文件(*.txt)|*.txt"));
    QCOMPARE(f.prompter.shown[1].title, QStringLiteral("选择"));
    QCOMPARE(f.prompter.shown[1].text, QStringLiteral("是否有副号?"));
    QCOMPARE(issues(f.ws.s_dm), (std::vector<int>{2009001, 2009002}));
    QCOMPARE(w.l_status->text(), QStringLiteral("已导入0期，2期已存在"));

    // Appending a file with one known and two new draws adds the new ones, in issue order.
    const QString more = file_in(f, "more.txt");
    // The file lists 2009004 before 2009003 and repeats 2009002.
    write_text(more,
               "2009004 01 02 03 04 05 01 02\r\n2009002 03 08 15 22 30 01 12\r\n"
               "2009003 06 07 08 09 10 03 04\r\n");
    f.prompter.files = {more};
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.b_adddr, Qt::LeftButton);
    // The two new draws are stored in issue order. The known one is counted as existing and is not
    // duplicated.
    QCOMPARE(issues(reloaded(f)), (std::vector<int>{2009001, 2009002, 2009003, 2009004}));
    QCOMPARE(w.l_status->text(), QStringLiteral("已导入2期，1期已存在"));

    // Replacing makes the history the file's draws.
    f.prompter.shown.clear();
    // Replace mode with the exported file drops 2009003 and 2009004.
    f.prompter.files = {exported};
    f.prompter.answers = {Prompter::Answer::yes};
    QTest::mouseClick(w.b_overlapdr, Qt::LeftButton);
    QCOMPARE(f.prompter.shown[0].title, QStringLiteral(" 覆盖方式导入文件"));
    QCOMPARE(issues(reloaded(f)), (std::vector<int>{2009001, 2009002}));
    QCOMPARE(draw_of(f.ws.s_dm, 2), (std::vector<int>{2009002, 3, 8, 15, 22, 30, 1, 12}));
    QCOMPARE(w.grid_model->rowCount(), 2);
    QCOMPARE(w.l_status->text(), QStringLiteral("已覆盖导入2期"));
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/draw_database_status.png")));
    // No message was shown during the whole sequence.
    QCOMPARE(f.prompter.messages(), QStringList());
}

void DrawDatabaseTest::importWithoutSpecialNumbers() {
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    const QString file = file_in(f, "main_only.txt");
    // Extra words follow the main numbers on the same line.
    write_text(file, "2009003 04 09 16 25 33 extra words\r\n");
    f.prompter.files = {file};
    // Answering no to the question about special numbers makes the import read only the main
    // numbers.
    f.prompter.answers = {Prompter::Answer::no};
    QTest::mouseClick(w.b_adddr, Qt::LeftButton);
    // The specials of a main-only import are stored as 1 and 0.
    QCOMPARE(draw_of(reloaded(f), 3), (std::vector<int>{2009003, 4, 9, 16, 25, 33, 1, 0}));

    // Export without the special numbers writes the main numbers only.
    f.prompter.files = {file_in(f, "out.txt")};
    f.prompter.answers = {Prompter::Answer::no};
    QTest::mouseClick(w.b_dc, Qt::LeftButton);
    // Twenty-three characters cover the issue, a space and five numbers of three characters each:
    // 7 + 1 + 15 = 23.
    QCOMPARE(read_file_bytes((f.temp.path() / "out.txt")).value_or(std::string()).substr(0, 23),
             std::string("2009001 01 05 12 23 35 "));
}

void DrawDatabaseTest::badImportChangesNothing_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    const QString bad_line = QStringLiteral(
        "2009005 01 02 03 04 05 01 02\r\n2009006 01 02 03 04 36 01 02\r\n2009007 01 02 03 04 "
        "05 01 02\r\n");
    // The message names the line, and nothing is imported even though the other lines are valid.
    const QString bad_message = QStringLiteral("第2行：号码36超出取值范围1-35\n没有导入任何数据");
    QTest::newRow("append, number out of range") << false << bad_line << bad_message;
    QTest::newRow("replace, number out of range") << true << bad_line << bad_message;
    QTest::newRow("replace, letters")
        << true
        << QStringLiteral(
               "2009005 01 02 03 04 05 01 02\r\n"
               "2009006 01 02 03 04 05 0x 02\r\n")
        << QStringLiteral("第2行：号码不是数字：0x\n没有导入任何数据");
    // A blank first line gives "文件中没有开奖数据", although a valid draw follows it.
    QTest::newRow("replace, empty first line")
        << true << QStringLiteral("\r\n2009005 01 02 03 04 05 01 02\r\n")
        << QStringLiteral("文件中没有开奖数据");
}

void DrawDatabaseTest::badImportChangesNothing() {
    QFETCH(bool, replace);
    QFETCH(QString, content);
    QFETCH(QString, message);
    AppFixture f;
    prepare(f);
    // The file's bytes are kept so the check afterwards can confirm, byte for byte, that nothing
    // was written.
    const std::string before = read_file_bytes(f.ws.history_path(0)).value_or(std::string());
    Tf_gxsjq w(f.ctx);
    w.show();
    const QString file = file_in(f, "bad.txt");
    write_text(file, content.toStdString());
    f.prompter.files = {file};
    f.prompter.answers = {Prompter::Answer::yes};
    // The row's flag picks append or replace.
    QTest::mouseClick(replace ? w.b_overlapdr : w.b_adddr, Qt::LeftButton);
    QCOMPARE(f.prompter.messages(), QStringList{message});
    // Memory keeps both draws.
    QCOMPARE(issues(f.ws.s_dm), (std::vector<int>{2009001, 2009002}));
    QCOMPARE(read_file_bytes(f.ws.history_path(0)).value_or(std::string()), before);
}

void DrawDatabaseTest::failedSaveIsReported() {
    AppFixture f;
    prepare(f);
    // A history file below a plain file cannot be written, even by root.
    std::ofstream(f.dir() / "blocker") << "x";
    // The store is pointed at a path under that plain file after the workspace has opened, so
    // every save fails.
    f.ws.s_dm.set_file_name(f.dir() / "blocker" / "basedata0.rec");
    Tf_gxsjq w(f.ctx);
    w.show();
    // setText skips typing, so the values are given with the mask's dashes.
    w.e_qs->setText(QStringLiteral("2009003"));
    w.e_zh->setText(QStringLiteral("01-02-03-04-05"));
    w.e_spec->setText(QStringLiteral("01-02"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    // Exactly one message, starting with the failure text; its tail is not checked.
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].startsWith(QStringLiteral("无法保存历史数据：")));
    // The draw stays in memory and in the grid, so it can still be exported.
    QCOMPARE(w.grid_model->rowCount(), 3);

    f.prompter.answers = {Prompter::Answer::yes};
    // Clearing after a "yes" also tries to save, and it fails with a second message.
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(f.prompter.messages().size(), 2);
    QVERIFY(f.prompter.messages()[1].startsWith(QStringLiteral("无法保存历史数据：")));
}

void DrawDatabaseTest::doubleClickOnTheGroupShowsPictorialEntry() {
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    // The pictorial entry button starts hidden.
    QVERIFY(w.b_picadd->isHidden());
    // The double click lands 3 px in from the group box's left and bottom edges.
    QTest::mouseDClick(w.group_add, Qt::LeftButton, {}, QPoint(3, w.group_add->height() - 3));
    QVERIFY(w.b_picadd->isVisible());
    QCOMPARE(w.b_picadd->text(), QStringLiteral("图形化添加"));
}

QTEST_MAIN(DrawDatabaseTest)
#include "test_draw_database.moc"
