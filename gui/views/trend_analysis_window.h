#pragma once

#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The comprehensive trend analysis page: omission tables and charts with the predict draw.
class Tf_fxd : public QWidget {
    Q_OBJECT
public:
    explicit Tf_fxd(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("走势分析"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
