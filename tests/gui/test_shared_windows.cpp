// Windows every page uses: the read-only text window (GBK reports shown, copied, saved and
// printed) and the title fit of dialogs.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <fstream>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "gui/services/text_window.h"
#include "gui/services/title_fit.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

const QString kReport = QStringLiteral("正确 和值：78，80，\n错误 胆码：1，\n");

std::filesystem::path write_report(const AppFixture& f) {
    const std::filesystem::path file = f.dir() / "database" / "showcond.txt";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << lines_to_gbk_text(kReport.toStdString());
    return file;
}

}  // namespace

class SharedWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsGbkTextReadOnly();
    void copySavePrint();
    void unreadableFileIsSaid();
    void dialogsAreWideEnoughForTheirTitles();
};

void SharedWindowsTest::showsGbkTextReadOnly() {
    AppFixture f;
    QWidget owner;
    const std::filesystem::path file = write_report(f);
    TextWindow* w = TextWindow::show_file(f.prompter, &owner, QStringLiteral("条件对错"), file);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->text(), kReport);
    QVERIFY(w->m_text->isReadOnly());
    QCOMPARE(w->windowTitle(), QStringLiteral("条件对错"));

    // A second report under the same title reuses the window; another title opens its own.
    std::ofstream(file, std::ios::binary) << lines_to_gbk_text("第二份\n");
    QCOMPARE(TextWindow::show_file(f.prompter, &owner, QStringLiteral("条件对错"), file), w);
    QCOMPARE(w->text(), QStringLiteral("第二份\n"));
    TextWindow* other = TextWindow::show_file(f.prompter, &owner, QStringLiteral("显示条件"), file);
    QVERIFY(other && other != w);
}

void SharedWindowsTest::copySavePrint() {
    AppFixture f;
    QWidget owner;
    TextWindow* w =
        TextWindow::show_file(f.prompter, &owner, QStringLiteral("打印"), write_report(f));
    QVERIFY(w);
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w->grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/text_window.png")));

    // Nothing selected: the whole text; a selection: just that.
    w->b_copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
    QTextCursor cursor = w->m_text->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    w->m_text->setTextCursor(cursor);
    w->b_copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("正确"));

    // "另存为" writes the text back as GBK with CR LF; ".txt" is added to a bare name.
    const QString saved = QString::fromStdString((f.dir() / "copy").string());
    f.prompter.files = {saved};
    w->b_saveasClick();
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("另存为"));
    QCOMPARE(read_file_bytes((f.dir() / "copy.txt")).value_or(std::string()),
             lines_to_gbk_text(kReport.toStdString()));
    // Cancelled: nothing written, nothing said.
    const qsizetype shown = f.prompter.messages().size();
    w->b_saveasClick();
    QCOMPARE(f.prompter.messages().size(), shown);

    // Printing goes to the chosen printer; here a PDF file stands in for it.
    const QString pdf = QString::fromStdString((f.dir() / "printed.pdf").string());
    w->choose_printer = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    w->b_print->click();
    QVERIFY(QFileInfo(pdf).size() > 0);
    // A cancelled print dialog prints nothing.
    QFile::remove(pdf);
    w->choose_printer = [](QPrinter&) { return false; };
    w->b_print->click();
    QVERIFY(!QFileInfo::exists(pdf));
}

void SharedWindowsTest::unreadableFileIsSaid() {
    AppFixture f;
    QWidget owner;
    const std::filesystem::path missing = f.dir() / "database" / "missing.txt";
    QVERIFY(!TextWindow::show_file(f.prompter, &owner, QStringLiteral("显示条件"), missing));
    QCOMPARE(f.prompter.messages().last(),
             QStringLiteral("无法读取文件：") + QString::fromStdString(missing.string()));
    QVERIFY(owner.findChildren<TextWindow*>().isEmpty());
}

void SharedWindowsTest::dialogsAreWideEnoughForTheirTitles() {
    TitleFit fit;
    qApp->installEventFilter(&fit);
    // A small dialog, a fixed-size one and a progress window, each titled longer than it is wide.
    QDialog plain;
    plain.setWindowTitle(QStringLiteral("选择期号：请选择一期作为过滤期号的开始"));
    plain.resize(120, 80);
    QDialog fixed;
    fixed.setWindowTitle(QStringLiteral("修改开奖号：请输入新的期号和号码"));
    auto* layout = new QVBoxLayout(&fixed);
    layout->addWidget(new QLabel(QStringLiteral("期数:")));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QProgressDialog progress;
    progress.setWindowTitle(QStringLiteral("正在过滤中，请稍候，完成后将显示过滤结果"));
    for (QDialog* d : std::initializer_list<QDialog*>{&plain, &fixed, &progress}) {
        d->show();
        QApplication::processEvents();
        QVERIFY2(d->width() >= width_for_title(*d), qPrintable(d->windowTitle()));
        QVERIFY(d->width() > QFontMetrics(d->font()).horizontalAdvance(d->windowTitle()));
    }
    // A wide dialog keeps its size.
    QDialog wide;
    wide.setWindowTitle(QStringLiteral("短"));
    wide.resize(600, 300);
    wide.show();
    QCOMPARE(wide.width(), 600);
    qApp->removeEventFilter(&fit);
}

QTEST_MAIN(SharedWindowsTest)
#include "test_shared_windows.moc"
