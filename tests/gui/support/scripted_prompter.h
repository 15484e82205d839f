#pragma once

#include <QList>
#include <QStringList>

#include "gui/services/prompter.h"

namespace duzuvad::gui::test {

// Answers message boxes and file dialogs from queues and records everything it was shown.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString kind;  // "message", "ask", "open", "save"
        QString title;
        QString text;  // the message, or the file dialog's filter
    };

    void message(const QString& text) override;
    Answer ask(const QString& title, const QString& text, Buttons buttons) override;
    QString open_file(const FileRequest& request) override;
    QString save_file(const FileRequest& request) override;

    // The texts of every plain message, in order.
    QStringList messages() const;
    bool showed(const QString& text) const;

    QList<Answer> answers;  // taken in order by ask(); when empty it declines
    QStringList files;      // taken in order by the file dialogs; when empty they are cancelled
    QList<Shown> shown;
};

}  // namespace duzuvad::gui::test
