/*
 * Gives fixed answers for a run with nobody at the screen. Text goes to standard error, questions
 * are declined, and no file is ever chosen.
 */
#include "gui/services/unattended_prompter.h"

#include <cstdio>

namespace duzuvad::gui {

void UnattendedPrompter::message(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

Prompter::Answer UnattendedPrompter::ask(const QString& title, const QString& text,
                                         Buttons buttons) {
    std::fprintf(stderr, "%s: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
    // A yes/no or yes/no/cancel question is answered no, which declines it; any other set of
    // buttons gets cancel.
    return buttons == Buttons::yes_no || buttons == Buttons::yes_no_cancel ? Answer::no
                                                                           : Answer::cancel;
}

QString UnattendedPrompter::open_file(const FileRequest&) {
    // An empty path stands for a file dialog that was cancelled.
    return {};
}
QString UnattendedPrompter::save_file(const FileRequest&) {
    return {};
}

}  // namespace duzuvad::gui
