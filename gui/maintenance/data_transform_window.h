#pragma once

#include <QDialog>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The data transformation window: recodes the main numbers of the history in memory.
class Tf_bh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_bh(AppContext& ctx, QWidget* parent = nullptr) : QDialog(parent), ctx_(ctx) {
        setWindowTitle(QStringLiteral("数据变换"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
