#pragma once

#include <QCoreApplication>

namespace duzuvad::gui {

// Loads Qt's own Chinese texts (standard buttons, file dialogs, edit menus): from a
// "translations" folder beside the executable (an installed copy) or from Qt's own folder.
// False when neither holds them; the program then shows Qt's texts in English.
bool install_qt_chinese(QCoreApplication& app);

}  // namespace duzuvad::gui
