#pragma once

#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The indicator list: choose an indicator and open its analysis.
class Tf_zbpx : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zbpx(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("指标管理"));
    }

    // Opens the analysis of one indicator as its single-indicator inputs would (filled later).
    virtual void open_single_indicator(const QString& code, const QString& name, int from, int to) {
        Q_UNUSED(code);
        Q_UNUSED(name);
        Q_UNUSED(from);
        Q_UNUSED(to);
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
