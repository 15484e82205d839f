#pragma once

#include <QString>

namespace duzuvad::gui {

// The desktop's "open": documents with their own program, web pages in the browser, and the
// small tool programs of the 工具 menu. Each returns false when nothing could be started.
class Shell {
public:
    enum class Tool { calculator, notepad };

    virtual ~Shell() = default;
    virtual bool open_document(const QString& path) = 0;
    virtual bool open_web_page(const QString& address) = 0;
    virtual bool start_tool(Tool tool) = 0;
};

}  // namespace duzuvad::gui
