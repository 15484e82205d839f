#pragma once

#include <QDialog>

#include "gui/main/app_context.h"

namespace duzuvad::gui {

// The draw database window: the history of the current type, edited, imported and exported.
class Tf_gxsjq : public QDialog {
    Q_OBJECT
public:
    explicit Tf_gxsjq(AppContext& ctx, QWidget* parent = nullptr) : QDialog(parent), ctx_(ctx) {
        setWindowTitle(
            QStringLiteral("更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）"));
    }

protected:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
