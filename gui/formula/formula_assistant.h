#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <optional>
#include <string_view>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "辅助输入": builds a formula in `e_fzsr` from the catalogue's series lists, the operators and
// the saved custom indicators, each inserted by a double-click (or Enter) on its list entry.
class Tf_fzsr : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fzsr(AppContext& ctx, QWidget* parent = nullptr);

    // One formula from the user, as every caller asks for it: an empty box, the dialog shown
    // modally, the checked text on "确定", nothing on "取消".
    static std::optional<QString> ask(AppContext& ctx, QWidget* parent = nullptr);
    // The same on this dialog, which keeps its saved list between showings.
    std::optional<QString> run();

    // A list entry: the expression, blanks up to the name column, the name.
    static QString entry_text(std::string_view expression, std::string_view name);
    // What a list entry inserts: its text up to the first blank.
    static QString entry_expression(const QString& entry);

    QLineEdit* e_fzsr;
    QTabWidget* PageControl1;
    QListWidget* lb_cg;     // "常规"
    QListWidget* lb_hzxl;   // "和值系列"
    QListWidget* lb_zfxl;   // "振幅系列"
    QListWidget* ListBox1;  // "遗漏系列"
    QListWidget* ListBox6;  // "线和线差"
    QListWidget* ListBox7;  // "运算符及函数"
    QListWidget* lb_save;   // "保存的自定义指标"
    QListWidget* lb_ylzf;   // "遗漏振幅"
    QListWidget* ListBox2;  // "振幅遗漏"
    QListWidget* lb_lhxl;   // "副区系列"
    QListWidget* ListBox3;  // "尾数系列"
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    // Reloads the saved custom indicators when their file exists.
    void FormShow();
    // Appends the selected entry's expression of the list to the formula box.
    void lb_cgDblClick(QListWidget* list);
    void b_okClick();
    void b_cancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place_column_heads();

    AppContext& ctx_;
    QLabel* l_expression_head_;
};

}  // namespace duzuvad::gui
