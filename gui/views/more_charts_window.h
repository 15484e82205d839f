#pragma once

#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The page of further charts and field trends.
class Tf_moredb : public QWidget {
    Q_OBJECT
public:
    explicit Tf_moredb(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("更多图表"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
