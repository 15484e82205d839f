#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "gui/services/prompter.h"

namespace duzuvad::gui {

// The program's own read-only text window: what a window writes to a text file for the user to
// read (condition summary, check report, print file) is shown here rather than handed to whatever
// the desktop opens text with, which may be nothing or may not read GBK.
class TextWindow : public QDialog {
    Q_OBJECT
public:
    TextWindow(Prompter& prompter, QWidget* parent = nullptr);

    // Opens (or brings up again) the window titled title among parent's children, showing file.
    // Null, with the reason shown, when the file cannot be read.
    static TextWindow* show_file(Prompter& prompter, QWidget* parent, const QString& title,
                                 const std::filesystem::path& file);

    // Reads file (GBK) into the window; false when it cannot be read.
    bool load(const std::filesystem::path& file);
    QString text() const { return m_text->toPlainText(); }

    // Asks for the printer; the print dialog by default, replaced in tests.
    std::function<bool(QPrinter&)> choose_printer;

    QPlainTextEdit* m_text;
    QPushButton* b_copy;
    QPushButton* b_saveas;
    QPushButton* b_print;
    QPushButton* b_close;

public Q_SLOTS:
    void b_copyClick();
    void b_saveasClick();
    void b_printClick();

private:
    Prompter& prompter_;
    std::filesystem::path file_;
};

}  // namespace duzuvad::gui
