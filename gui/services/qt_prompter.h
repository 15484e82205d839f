#pragma once

#include <QPointer>
#include <QWidget>

#include "gui/services/prompter.h"

namespace duzuvad::gui {

// Message boxes and file dialogs of the desktop.
class QtPrompter : public Prompter {
public:
    // Boxes are centred over the parent when one is set.
    void set_parent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    Answer ask(const QString& title, const QString& text, Buttons buttons) override;
    QString open_file(const FileRequest& request) override;
    QString save_file(const FileRequest& request) override;

    // "文本文件(*.txt)|*.txt" → "文本文件(*.txt) (*.txt)", pairs joined by ";;".
    static QString qt_filter(const QString& filter);

private:
    QPointer<QWidget> parent_;
};

}  // namespace duzuvad::gui
