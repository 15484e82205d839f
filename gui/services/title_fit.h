#pragma once

#include <QObject>
#include <QWidget>

namespace duzuvad::gui {

// The width a window needs for its title to show whole in the title bar, with the bar's icon
// and buttons beside it.
int width_for_title(const QWidget& window);

// Widens every dialog and progress window as it is shown so its title is not cut ("选择期号..."),
// whatever the size its layout asked for. Installed once on the application.
class TitleFit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace duzuvad::gui
