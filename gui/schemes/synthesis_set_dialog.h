#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "engine/schemes/scheme_synthesis.h"

namespace duzuvad::gui {

// "方案组合设置": which of the ten schemes take part in "方案综合", and in which order. Closing it
// in any way keeps what the lists show.
class Tf_fazh_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fazh_set(const SchemeSelection& current, QWidget* parent = nullptr);

    // The used list in order.
    SchemeSelection selection() const;

    QListWidget* lb_using;
    QListWidget* lb_usable;
    QPushButton* b_use;    // "<<"
    QPushButton* b_unuse;  // ">>"
    QPushButton* b_close;  // "关闭"

public Q_SLOTS:
    void useClick();
    void unuseClick();
    // Escape and the title bar's close answer OK too.
    void reject() override;
};

}  // namespace duzuvad::gui
