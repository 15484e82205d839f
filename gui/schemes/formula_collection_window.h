#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "已收集公式": a list of formulas kept while the program runs, edited by hand and saved to or
// loaded from a formula set file. Not modal: the user keeps it open beside the schemes.
class Tf_collectgs : public QWidget {
    Q_OBJECT
public:
    explicit Tf_collectgs(AppContext& ctx, QWidget* parent = nullptr);

    // The one collection of `owner` (a scheme window), made on first use.
    static Tf_collectgs& of(AppContext& ctx, QWidget* owner);

    // "收集当前公式": appends a formula (trimmed) and shows the window.
    void collect(const QString& formula);
    QStringList formulas() const;

    QListWidget* l_gs;
    QLineEdit* e_add;
    QPushButton* b_add;     // "添加"
    QPushButton* b_modify;  // "修改"
    QPushButton* b_delete;  // "删除"
    QPushButton* b_clear;   // "清空"
    QPushButton* b_save;    // "保存"
    QPushButton* b_load;    // "载入"

public Q_SLOTS:
    void l_gsClick(QListWidgetItem* item);
    void b_addClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_clearClick();
    void b_saveClick();
    void b_loadClick();

private:
    void show_count();

    AppContext& ctx_;
};

}  // namespace duzuvad::gui
