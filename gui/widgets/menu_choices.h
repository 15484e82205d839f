#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <functional>
#include <vector>

namespace duzuvad::gui {

// The display modes of the ball tables' pop-up menus, in their order.
QStringList display_mode_names();

// "慢速", "中速", "快速", "特快": the scroll speeds of the pop-up menus.
QStringList speed_names();

// Checkable actions in one exclusive group on `menu`, the one at `checked` ticked; `chosen` gets
// the index of a triggered one.
std::vector<QAction*> add_choices(QMenu* menu, const QStringList& texts, int checked,
                                  std::function<void(int)> chosen = {});

}  // namespace duzuvad::gui
