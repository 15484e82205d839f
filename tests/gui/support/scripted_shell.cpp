/*
 * Records each request in opened with a kind prefix; documents and web pages always report
 * success, tools report tools_found.
 */
#include "tests/gui/support/scripted_shell.h"

namespace duzuvad::gui::test {

bool ScriptedShell::open_document(const QString& path) {
    opened << QStringLiteral("document:") + path;
    return true;
}

bool ScriptedShell::open_web_page(const QString& address) {
    opened << QStringLiteral("web:") + address;
    return true;
}

bool ScriptedShell::start_tool(Tool tool) {
    opened << (tool == Tool::calculator ? QStringLiteral("tool:calculator")
                                        : QStringLiteral("tool:notepad"));
    return tools_found;
}

}  // namespace duzuvad::gui::test
