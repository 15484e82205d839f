/*
 * Installs on a widget an event filter that runs a callback on each left-button release and
 * consumes that event; other events pass on. The filter is a child of the widget and is deleted
 * with it.
 */
#include "gui/filter/memo_click.h"

#include <QEvent>
#include <QMouseEvent>

namespace duzuvad::gui {
namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

void open_on_click(QWidget* memo, std::function<void()> action) {
    memo->installEventFilter(new ClickFilter(memo, std::move(action)));
}

}  // namespace duzuvad::gui
