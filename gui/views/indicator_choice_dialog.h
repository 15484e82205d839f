#pragma once

#include <QDialog>
#include <optional>

#include "gui/services/app_context.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

// "选择指标": a system indicator from the catalogue, or a formula of the user's own (typed or
// built with "辅助输入"); the range shows the chosen indicator's default range.
class Tf_selfsh_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_selfsh_set(AppContext& ctx, QWidget* parent = nullptr);

    // The code or the checked formula on "确定", nothing on "取消".
    std::optional<QString> run();
    // What "确定" hands back: the code (text before the first blank) or the trimmed formula.
    QString chosen() const;

    QRadioButton* rb_xtzb;   // "系统已有指标"
    QRadioButton* rb_zdyzb;  // "用户自定义指标"
    QListWidget* lb_xtzb;
    QLineEdit* e_zdyzb;
    QPushButton* b_fzsr;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void b_okClick();

private:
    void choice_changed();
    void show_range();

    AppContext& ctx_;
};

}  // namespace duzuvad::gui
