#pragma once

#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The statistics area page: number frequencies and omissions of a stretch of the history.
class Tf_tjq : public QWidget {
    Q_OBJECT
public:
    explicit Tf_tjq(AppContext& ctx, QWidget* parent = nullptr) : QWidget(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("统计区"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
