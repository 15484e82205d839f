#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/filter/filter_conditions.h"
#include "engine/trends/indicator_combos.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;
class QPushButton;

namespace duzuvad::gui {

// What the filter says once it took the patterns chosen in "形态取值".
inline constexpr const char* kPatternExportedMessage =
    "指标组合形态设置现已成功导出到超强组号的自定义指标中";

// One common combination: its name and its codes typed in one edit.
class Tf_regularzbzh : public QDialog {
    Q_OBJECT
public:
    Tf_regularzbzh(AppContext& ctx, const CommonCombination& start, QWidget* parent = nullptr);

    CommonCombination combination() const;

    QLineEdit* e_name;   // "指标组合命名："
    QLineEdit* e_codes;  // "指标组合代码设置(多个指标间请以空格隔开)："
    QPushButton* b_fzsr;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    // "辅助输入": the assistant's formula is added after the codes typed so far.
    void b_fzsrClick();
    void b_okClick();

private:
    AppContext& ctx_;
};

// "常用指标组合设置": the list of common combinations of one file, written back on OK.
class Tf_regularzbzhset : public QDialog {
    Q_OBJECT
public:
    Tf_regularzbzhset(AppContext& ctx, std::filesystem::path file,
                      std::vector<CommonCombination> combinations, QWidget* parent = nullptr);

    const std::vector<CommonCombination>& combinations() const { return combinations_; }
    // Called with the add or change dialog before it opens (tests fill it in here).
    std::function<void(Tf_regularzbzh&)> editor_hook;

    QListWidget* lb_regular;
    QPushButton* b_add;
    QPushButton* b_delete;
    QPushButton* b_modify;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void b_addClick();
    void b_deleteClick();
    void b_modifyClick();
    // Writes the list to its file; a file that cannot be written keeps the dialog open.
    void b_okClick();

private:
    bool edit(CommonCombination& combination);
    void show_list(int current);

    AppContext& ctx_;
    std::filesystem::path file_;
    std::vector<CommonCombination> combinations_;
};

// "形态取值": which patterns of a pattern code the filter keeps.
class Tf_xtqz : public QDialog {
    Q_OBJECT
public:
    // `expression` is the code as a formula, `caption` what its analysis is called.
    Tf_xtqz(AppContext& ctx, const std::vector<std::string>& names, QString expression,
            QString caption, QWidget* parent = nullptr);

    ValueList chosen() const;
    bool tolerant() const;

    QTableWidget* clb_xtqz;  // the pattern names, checkable, three columns
    QCheckBox* cb_rc;        // "容错"
    QPushButton* b_ok;
    QPushButton* b_return;
    QPushButton* b_none;
    QPushButton* b_all;
    QPushButton* b_invert;
    QPushButton* b_helper;  // "过滤助手"

public Q_SLOTS:
    void b_okClick();
    void b_noneClick();
    void b_allClick();
    void b_invertClick();
    void b_helperClick();

    // The entries in pattern order.
    std::vector<QTableWidgetItem*> items() const;

private:
    AppContext& ctx_;
    QString expression_;
    QString caption_;
};

}  // namespace duzuvad::gui
