#pragma once

#include <QString>

namespace duzuvad::gui {

// Every message box and file dialog of the program goes through this, so tests can answer them.
class Prompter {
public:
    enum class Buttons { ok, ok_cancel, yes_no, yes_no_cancel };
    enum class Answer { ok, cancel, yes, no };

    // A file dialog as the windows describe it; the filter is "description|pattern" pairs joined
    // by "|" ("文本文件(*.txt)|*.txt").
    struct FileRequest {
        QString title;
        QString filter;
        QString folder;
        QString file_name;  // proposed name, may be empty
    };

    virtual ~Prompter() = default;

    // A plain message under the program's title with an OK button.
    virtual void message(const QString& text) = 0;
    // A message box with its own title and buttons.
    virtual Answer ask(const QString& title, const QString& text, Buttons buttons) = 0;
    // The chosen file, or an empty string when the dialog was cancelled.
    virtual QString open_file(const FileRequest& request) = 0;
    virtual QString save_file(const FileRequest& request) = 0;
};

}  // namespace duzuvad::gui
