/*
 * Supplies the names of the display modes and speeds, and builds exclusive groups of checkable
 * menu actions.
 */
#include "gui/widgets/menu_choices.h"

#include <QActionGroup>

namespace duzuvad::gui {

QStringList display_mode_names() {
    return {QStringLiteral("球+数字"), QStringLiteral("球"), QStringLiteral("方块+数字"),
            QStringLiteral("方块")};
}

QStringList speed_names() {
    return {QStringLiteral("慢速"), QStringLiteral("中速"), QStringLiteral("快速"),
            QStringLiteral("特快")};
}

std::vector<QAction*> add_choices(QMenu* menu, const QStringList& texts, int checked,
                                  std::function<void(int)> chosen) {
    // The group is parented to the menu so it is deleted with it, and its exclusivity unticks the
    // other actions when one is triggered.
    auto* group = new QActionGroup(menu);
    std::vector<QAction*> actions;
    for (int i = 0; i < texts.size(); ++i) {
        QAction* a = menu->addAction(texts[i]);
        a->setCheckable(true);
        a->setChecked(i == checked);
        group->addAction(a);
        // i is captured by value, so each action reports its own index; without a callback the
        // actions only tick.
        if (chosen) QObject::connect(a, &QAction::triggered, menu, [chosen, i] { chosen(i); });
        actions.push_back(a);
    }
    return actions;
}

}  // namespace duzuvad::gui
