#pragma once

#include <QStringList>

#include "gui/services/shell.h"

namespace duzuvad::gui {

// The desktop's own programs: the default application of a file or address, and the platform's
// calculator and text editor for the 工具 menu.
class QtShell : public Shell {
public:
    bool open_document(const QString& path) override;
    bool open_web_page(const QString& address) override;
    bool start_tool(Tool tool) override;

    // The programs tried for a tool, in order of preference.
    static QStringList tool_candidates(Tool tool);
};

}  // namespace duzuvad::gui
