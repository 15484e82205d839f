#pragma once

#include <QDialog>
#include <functional>

#include "engine/filter/filter_conditions.h"
#include "gui/services/prompter.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace duzuvad::gui {

class ChoiceCriteriaBox;

// "取值选择" for long ranges: a check list of the values 0..2000 of which only from..to can be
// checked, with the criteria of the cell dialog plus "除6余数" to "除9余数" and "尾数".
class Tf_getchoiceextend_plus : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLastValue = 2000;

    explicit Tf_getchoiceextend_plus(Prompter& prompter, QWidget* parent = nullptr);
    // Without a prompter a criterion's message shows in the dialog's own status line.
    explicit Tf_getchoiceextend_plus(QWidget* parent = nullptr);

    // Offers from..to, clears the criteria and checks `chosen`; `current` is the condition's
    // value at the newest draw.
    void prepare(int from, int to, const ValueList& chosen, int current = 0);
    ValueList selected() const;
    void set_checked(int v, bool on);
    bool is_checked(int v) const;

    // "过滤助手": shows the condition's indicator over the history; unset, it says it is missing.
    std::function<void()> filter_helper;

    QListWidget* clb_values;
    ChoiceCriteriaBox* criteria_box;
    QPushButton* b_bytj;
    QPushButton* b_glzs;
    QLabel* l_message;

public Q_SLOTS:
    void select_all();
    void select_none();
    void invert();
    void reset();
    void choose_by_criteria();

private:
    void say(const QString& text);

    Prompter* prompter_ = nullptr;
    int from_ = 0;
    int to_ = 0;
    int current_ = 0;
};

}  // namespace duzuvad::gui
