#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/filter/filter_conditions.h"
#include "gui/services/prompter.h"

class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace duzuvad::gui {

struct AppContext;

// A group of numbers (or tail digits) with how many of them a combination must hold: the shared
// body of "自设条件" and "尾数设置".
class GroupDialog : public QDialog {
    Q_OBJECT
public:
    // The members first..last as checkable items; occurrence counts 0..max_count.
    GroupDialog(Prompter& prompter, int first, int last, int columns, int max_count,
                QWidget* parent = nullptr);

    void set_group(const std::vector<int>& members, const ValueList& counts, bool tolerant);
    std::vector<int> group() const;
    const ValueList& counts() const { return counts_; }
    void set_counts(const ValueList& counts);
    bool tolerant() const;
    void check(int member, bool on);
    // "过滤助手" then shows the group's count at every draw in an analysis window over this
    // dialog; until this is called it says the helper is missing.
    void use_filter_helper(AppContext& ctx);

    QListWidget* clb_group;
    QLineEdit* e_choosegs;
    QPushButton* b_choosegs;
    QCheckBox* cb_rc;
    QPushButton* b_ok;

protected:
    // The refusal of "确定", empty when the group may be taken.
    virtual std::string refusal() const = 0;
    // The helper's series of the checked group over the history; empty_group_message when
    // nothing is checked.
    virtual AnalysisSeries helper_series(const DrawView& history, int main_count) const = 0;
    virtual QString empty_group_message() const = 0;
    // "过滤助手" of this dialog and of its counts dialog `over`.
    void show_helper(QWidget* over);
    void add_button(const char* caption, const std::function<void()>& action);

    Prompter& prompter_;
    int first_;
    int max_count_;
    ValueList counts_;
    QHBoxLayout* buttons_;
    QVBoxLayout* layout_;
    AppContext* ctx_ = nullptr;
};

// "自设条件": numbers 1..N in six columns with the quick choices by remainder.
class Tf_selfcond : public GroupDialog {
    Q_OBJECT
public:
    Tf_selfcond(Prompter& prompter, int top, int count, QWidget* parent = nullptr);
    QComboBox* cb_quickchoose;

protected:
    std::string refusal() const override;
    AnalysisSeries helper_series(const DrawView& history, int main_count) const override;
    QString empty_group_message() const override;
};

// "尾数设置": tail digits 0..9; "相同尾数仅计算一次" starts checked.
class Tf_wsset : public GroupDialog {
    Q_OBJECT
public:
    Tf_wsset(Prompter& prompter, int count, QWidget* parent = nullptr);
    QCheckBox* cb_onlyone;

protected:
    std::string refusal() const override;
    AnalysisSeries helper_series(const DrawView& history, int main_count) const override;
    QString empty_group_message() const override;
};

}  // namespace duzuvad::gui
