#pragma once

#include <QWidget>

#include "gui/main/app_context.h"

namespace duzuvad::gui {

// The notice pop-up of the online update, and the update itself.
class Tf_informdownload : public QWidget {
    Q_OBJECT
public:
    explicit Tf_informdownload(AppContext& ctx, QWidget* parent = nullptr)
        : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx) {
        setWindowTitle(QStringLiteral("提示"));
    }

    // Fetches the notice page, stores its values and appends the new draws (filled with the
    // online update).
    virtual void update_from_notice() {}
    // Shows the notice at the bottom right of the screen (filled with the online update).
    virtual void show_notice() {}
    // Opens the notice's pages when the program ends, if the notice asks for it (filled with the
    // online update).
    virtual void open_pages_at_exit() {}

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
