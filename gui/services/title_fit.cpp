#include "gui/services/title_fit.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>

namespace duzuvad::gui {

namespace {

// Title bars draw in a bolder, often larger face than the window's text, and hold an icon and
// three buttons; this leaves room for both on common desktops.
constexpr int kTitleBarExtra = 160;
constexpr double kTitleFontScale = 1.25;

}  // namespace

int width_for_title(const QWidget& window) {
    const QFontMetrics metrics(window.font());
    return static_cast<int>(metrics.horizontalAdvance(window.windowTitle()) * kTitleFontScale) +
           kTitleBarExtra;
}

bool TitleFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && !dialog->windowTitle().isEmpty()) {
            const int needed = width_for_title(*dialog);
            if (dialog->width() < needed) {
                // A fixed-size layout would undo a plain resize.
                if (QLayout* layout = dialog->layout();
                    layout && layout->sizeConstraint() == QLayout::SetFixedSize)
                    layout->setSizeConstraint(QLayout::SetMinimumSize);
                if (dialog->maximumWidth() < needed) dialog->setMaximumWidth(needed);
                dialog->setMinimumWidth(needed);
                dialog->resize(needed, dialog->height());
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
