#pragma once

#include <QDialog>

#include "engine/filter/condition_check.h"

class QRadioButton;

namespace duzuvad::gui {

// "选择": which judged lines the condition check report shows.
class Tf_condchoice : public QDialog {
    Q_OBJECT
public:
    explicit Tf_condchoice(QWidget* parent = nullptr);
    // The chosen mode after "确定"; closed otherwise.
    CheckDisplay mode() const;

    QRadioButton* rb_all;
    QRadioButton* rb_right;
    QRadioButton* rb_wrong;
};

}  // namespace duzuvad::gui
