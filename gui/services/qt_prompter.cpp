/*
 * Implements the prompter with Qt's desktop dialogs: message and ask use QMessageBox, and the file
 * requests use QFileDialog. Every box and dialog is parented to parent_, which is a QPointer, so
 * it becomes null once that widget is destroyed. A file request first goes through qt_filter,
 * which converts the filter text, and start_path, which builds the starting location, before it
 * reaches the dialog.
 */
#include "gui/services/qt_prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace duzuvad::gui {

void QtPrompter::message(const QString& text) {
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), text);
}

Prompter::Answer QtPrompter::ask(const QString& title, const QString& text, Buttons buttons) {
    // The switch covers every Buttons value, so shown is always set before the box is built.
    QMessageBox::StandardButtons shown;
    switch (buttons) {
        case Buttons::ok:
            shown = QMessageBox::Ok;
            break;
        case Buttons::ok_cancel:
            shown = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::yes_no:
            shown = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::yes_no_cancel:
            shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    QMessageBox box(QMessageBox::Question, title, text, shown, parent_);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::ok;
        case QMessageBox::Yes:
            return Answer::yes;
        case QMessageBox::No:
            return Answer::no;
        default:
            // Cancel, or a box closed without pressing a button, ends up here; a yes/no box has no
            // Cancel answer, so it reports No.
            return buttons == Buttons::yes_no ? Answer::no : Answer::cancel;
    }
}

QString QtPrompter::qt_filter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Reads the parts two at a time as a description and a pattern; an odd trailing part is
    // dropped, e.g. "A|*.a|B" gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i].trimmed() + QStringLiteral(" (") + parts[i + 1].trimmed() +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

namespace {

QString start_path(const Prompter::FileRequest& r) {
    // Without a proposed name the dialog opens on the folder itself; with one it opens on
    // folder/name, so that name is filled in.
    if (r.file_name.isEmpty()) return r.folder;
    return QDir(r.folder).filePath(r.file_name);
}

}  // namespace

QString QtPrompter::open_file(const FileRequest& request) {
    return QFileDialog::getOpenFileName(parent_, request.title, start_path(request),
                                        qt_filter(request.filter));
}

QString QtPrompter::save_file(const FileRequest& request) {
    return QFileDialog::getSaveFileName(parent_, request.title, start_path(request),
                                        qt_filter(request.filter));
}

}  // namespace duzuvad::gui
