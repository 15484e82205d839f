/*
 * Fakes the prompter: every call is recorded in shown with its kind, and replies are taken from
 * the front of the answers and files queues.
 */
#include "tests/gui/support/scripted_prompter.h"

namespace duzuvad::gui::test {

void ScriptedPrompter::message(const QString& text) {
    shown << Shown{QStringLiteral("message"), QString(), text};
}

Prompter::Answer ScriptedPrompter::ask(const QString& title, const QString& text, Buttons buttons) {
    shown << Shown{QStringLiteral("ask"), title, text};
    if (!answers.isEmpty()) return answers.takeFirst();
    // With nothing queued it declines: no for a yes-no question, cancel for any other buttons.
    return buttons == Buttons::yes_no ? Answer::no : Answer::cancel;
}

QString ScriptedPrompter::open_file(const FileRequest& request) {
    shown << Shown{QStringLiteral("open"), request.title, request.filter};
    // An empty queue yields an empty path, which callers see as a cancelled dialog.
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompter::save_file(const FileRequest& request) {
    shown << Shown{QStringLiteral("save"), request.title, request.filter};
    return files.isEmpty() ? QString() : files.takeFirst();
}

QStringList ScriptedPrompter::messages() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == QStringLiteral("message")) out << s.text;
    return out;
}

// Matches the text field of any kind, so for file dialogs it compares the filter, never the title.
bool ScriptedPrompter::showed(const QString& text) const {
    for (const Shown& s : shown)
        if (s.text == text) return true;
    return false;
}

}  // namespace duzuvad::gui::test
