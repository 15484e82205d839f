#pragma once

#include <QDialog>

#include "engine/analysis/analysis_components.h"

class QListWidget;
class QPushButton;

namespace duzuvad::gui {

// "组件": which components the characteristic table shows, in which order.
class Tf_zj1 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_zj1(const tzbpxz_zj1& current, QWidget* parent = nullptr);

    // The used list laid out again, as "关闭" (or closing the window) leaves it.
    tzbpxz_zj1 components() const;

    QListWidget* lb_using;
    QListWidget* lb_usable;
    QPushButton* b_add;     // "<<"
    QPushButton* b_remove;  // ">>"
    QPushButton* b_close;   // "关闭"

private:
    static void move_selected(QListWidget* from, QListWidget* to);
};

}  // namespace duzuvad::gui
