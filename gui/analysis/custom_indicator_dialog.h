#pragma once

#include <QDialog>
#include <optional>

#include "engine/formula/custom_indicator_store.h"
#include "gui/services/app_context.h"

class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// "添加自定义指标" / "修改自定义指标": a formula and its name; "确定" takes only a formula that
// passes the pre-check.
class Tf_addselfzb : public QDialog {
    Q_OBJECT
public:
    explicit Tf_addselfzb(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the dialog modally with this title and these texts; the trimmed pair on "确定".
    static std::optional<CustomIndicator> ask(AppContext& ctx, const QString& title,
                                              const CustomIndicator& shown,
                                              QWidget* parent = nullptr);

    QLineEdit* Edit1;  // "自定义指标公式："
    QLineEdit* Edit2;  // "自定义指标命名："
    QPushButton* b_fzsr;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void b_fzsrClick();
    void b_okClick();

private:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
