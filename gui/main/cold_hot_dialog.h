#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "gui/services/app_context.h"
#include "gui/services/settings_store.h"

namespace duzuvad::gui {

// "冷热号设置": how many recent draws count, and how often a number must come to be cold or hot.
// One dialog serves both areas.
class Tf_coldhotset : public QDialog {
    Q_OBJECT
public:
    explicit Tf_coldhotset(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the area's values, and on "确定" stores them in the workspace and the settings. True
    // when new values were stored; the caller then classifies the numbers again.
    bool edit(ColdHotArea area);

    QLineEdit* e_qsfield;
    QLineEdit* e_cold;
    QLineEdit* e_hot;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void b_okClick();

private:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
