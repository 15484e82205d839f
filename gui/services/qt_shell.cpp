/*
 * Implements the shell with Qt: documents and addresses go to QDesktopServices, and the tool
 * programs are chosen per platform. tool_candidates lists the program names for a tool, and
 * start_tool launches the first candidate that starts; on macOS it passes the first name to open
 * -a instead.
 */
#include "gui/services/qt_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace duzuvad::gui {

bool QtShell::open_document(const QString& path) {
    const QFileInfo info(path);
    // A missing file is refused here and is never handed to the desktop.
    if (!info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool QtShell::open_web_page(const QString& address) {
    // fromUserInput lets an address typed without a scheme still open as a web address.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    return url.isValid() && QDesktopServices::openUrl(url);
}

QStringList QtShell::tool_candidates(Tool tool) {
#if defined(Q_OS_WIN)
    return {tool == Tool::calculator ? QStringLiteral("calc.exe") : QStringLiteral("notepad.exe")};
#elif defined(Q_OS_MACOS)
    return {tool == Tool::calculator ? QStringLiteral("Calculator") : QStringLiteral("TextEdit")};
#else
    // On other systems several common programs are tried, because which one is installed varies
    // from desktop to desktop.
    if (tool == Tool::calculator)
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
                QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return {QStringLiteral("gnome-text-editor"),
            QStringLiteral("gedit"),
            QStringLiteral("kate"),
            QStringLiteral("kwrite"),
            QStringLiteral("mousepad"),
            QStringLiteral("pluma"),
            QStringLiteral("xed"),
            QStringLiteral("leafpad")};
#endif
}

bool QtShell::start_tool(Tool tool) {
#if defined(Q_OS_MACOS)
    // open -a finds the application by name, so only the first candidate is used, and the result
    // says only whether open itself started.
    return QProcess::startDetached(QStringLiteral("open"),
                                   {QStringLiteral("-a"), tool_candidates(tool).front()});
#else
    for (const QString& name : tool_candidates(tool)) {
        const QString program = QStandardPaths::findExecutable(name);
        // findExecutable searches PATH; a name that is not found or fails to start moves the loop
        // on to the next candidate.
        if (!program.isEmpty() && QProcess::startDetached(program, {})) return true;
    }
    return false;
#endif
}

}  // namespace duzuvad::gui
