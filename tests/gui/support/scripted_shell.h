#pragma once

#include <QStringList>

#include "gui/services/shell.h"

namespace duzuvad::gui::test {

// Records what the program asked the desktop to open; starts nothing.
class ScriptedShell : public Shell {
public:
    bool open_document(const QString& path) override;
    bool open_web_page(const QString& address) override;
    bool start_tool(Tool tool) override;

    QStringList opened;  // "document:<path>", "web:<address>", "tool:calculator", "tool:notepad"
    bool tools_found = true;
};

}  // namespace duzuvad::gui::test
