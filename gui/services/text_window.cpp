/*
 * Shows a text file read-only in a fixed-pitch dialog that deletes itself when closed. show_file
 * reuses an open window with the same title among the parent's children, or creates a new one, and
 * then calls load. load decodes the file from GBK and keeps its path for 另存为. Copy, save and print
 * all work on the text shown in the window. Printing first asks choose_printer, so a test can skip
 * the print dialog.
 */
#include "gui/services/text_window.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QVBoxLayout>
#include <string>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad::gui {

TextWindow::TextWindow(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    // With WA_DeleteOnClose the window frees itself when it closes, so nothing except the parent
    // owns it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The reports line their columns up with blanks.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Appending the window's own font families lets characters missing from the fixed font fall
    // back to the window's font.
    fixed.setFamilies(fixed.families() << font().families());
    m_text->setFont(fixed);

    b_copy = new QPushButton(QStringLiteral("复制"));
    b_saveas = new QPushButton(QStringLiteral("另存为"));
    b_print = new QPushButton(QStringLiteral("打印"));
    b_close = new QPushButton(QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_copy, b_saveas, b_print, b_close}) {
        // Without auto-default, pressing Enter does not click any of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(720, 520);

    choose_printer = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("打印"));
        return dialog.exec() == QDialog::Accepted;
    };
    connect(b_copy, &QPushButton::clicked, this, &TextWindow::b_copyClick);
    connect(b_saveas, &QPushButton::clicked, this, &TextWindow::b_saveasClick);
    connect(b_print, &QPushButton::clicked, this, &TextWindow::b_printClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::close);
}

TextWindow* TextWindow::show_file(Prompter& prompter, QWidget* parent, const QString& title,
                                  const std::filesystem::path& file) {
    TextWindow* window = nullptr;
    // Without a parent nothing is searched and a new window is made each time; when several
    // windows match, the last one found is reused.
    for (TextWindow* open : parent ? parent->findChildren<TextWindow*>() : QList<TextWindow*>())
        if (open->windowTitle() == title) window = open;
    const bool created = window == nullptr;
    if (created) {
        window = new TextWindow(prompter, parent);
        window->setWindowTitle(title);
    }
    if (!window->load(file)) {
        prompter.message(QStringLiteral("无法读取文件：") + QString::fromStdString(file.string()));
        // Only a window created by this call is deleted; an already open window keeps its previous
        // text, because load changes nothing on failure.
        if (created) delete window;
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool TextWindow::load(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) return false;
    QString text = QString::fromStdString(gbk_to_utf8(*bytes));
    // Converts CRLF to LF, so the shown text, and what copy and save take from it, has plain line
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    file_ = file;
    return true;
}

void TextWindow::b_copyClick() {
    const QString selected = m_text->textCursor().selectedText();
    // Qt marks line ends in a selection with U+2029.
    QString copied = selected.isEmpty() ? m_text->toPlainText() : selected;
    copied.replace(QChar(0x2029), QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(copied);
}

void TextWindow::b_saveasClick() {
    const QString folder = QString::fromStdString(file_.parent_path().string());
    QString name =
        prompter_.save_file({QStringLiteral("另存为"), QStringLiteral("文本文件(*.txt)|*.txt"),
                             folder, QString::fromStdString(file_.filename().string())});
    if (name.isEmpty()) return;
    // A name such as "report" becomes "report.txt", while "A.TXT" is kept as it is.
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) name += QStringLiteral(".txt");
    const std::string error =
        write_file_atomically(std::filesystem::path(name.toStdU16String()),
                              lines_to_gbk_text(m_text->toPlainText().toStdString()));
    if (!error.empty())
        prompter_.message(QStringLiteral("无法写入文件：") + QString::fromStdString(error));
}

void TextWindow::b_printClick() {
    QPrinter printer;
    printer.setDocName(windowTitle());
    // If the printer choice is refused, nothing is printed.
    if (!choose_printer(printer)) return;
    m_text->print(&printer);
}

}  // namespace duzuvad::gui
