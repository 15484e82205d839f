#pragma once

#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The analysis of one indicator: signal chart, characteristic table and statistics.
class Tf_zbpxz : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zbpxz(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("指标剖析"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
