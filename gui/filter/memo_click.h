#pragma once

#include <QWidget>
#include <functional>

namespace duzuvad::gui {

// Runs `action` when the (read-only) memo is clicked with the left button: the number memos
// open the chooser their "..." button opens.
void open_on_click(QWidget* memo, std::function<void()> action);

}  // namespace duzuvad::gui
