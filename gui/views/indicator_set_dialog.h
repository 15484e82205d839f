#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "gui/services/app_context.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace duzuvad::gui {

// "指标组合设置": the entries of an indicator set, each a code, a blank and the column's name
// (a name alone after a blank is a column without values).
class Tf_zbzh_set : public QDialog {
    Q_OBJECT
public:
    Tf_zbzh_set(AppContext& ctx, const std::vector<std::string>& entries,
                QWidget* parent = nullptr);

    std::vector<std::string> entries() const;

    QLineEdit* e_zbdm;  // "指标代码："
    QLineEdit* e_zbmc;  // "指标命名："
    QPushButton* b_fzsr;
    QListWidget* lb_zbzh;
    QPushButton* b_add;
    QPushButton* b_insert;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void b_fzsrClick();
    void b_addClick();
    void b_insertClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_clearClick();

private:
    // The entry the edits describe, or an empty string after a message.
    QString typed_entry();
    bool room_for_one_more();
    void entry_chosen();

    AppContext& ctx_;
};

}  // namespace duzuvad::gui
