#pragma once

#include "gui/services/prompter.h"

namespace duzuvad::gui {

// Answers for a run without a person at the screen (--screenshot): messages go to standard
// error, questions are declined and file dialogs cancelled.
class UnattendedPrompter : public Prompter {
public:
    void message(const QString& text) override;
    Answer ask(const QString& title, const QString& text, Buttons buttons) override;
    QString open_file(const FileRequest& request) override;
    QString save_file(const FileRequest& request) override;
};

}  // namespace duzuvad::gui
