#pragma once

#include <QGroupBox>
#include <map>
#include <vector>

#include "engine/filter/choice_criteria.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// The criteria of "按条件选择", shared by both value dialogs; the check list's box adds
// "除6余数" to "除9余数" and "尾数".
class ChoiceCriteriaBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ChoiceCriteriaBox(bool extended, QWidget* parent = nullptr);

    ChoiceCriteria criteria() const;
    // Unchecks every criterion ("重置"); clear() also empties the bounds (on show).
    void uncheck();
    void clear();
    // Number choice has no current value, so the criteria measured from it are off.
    void set_current(int current, bool has_current);

    // "除m余数" and its remainder boxes 0..m−1.
    struct Remainders {
        QCheckBox* box = nullptr;
        std::vector<QCheckBox*> rests;
    };

    QCheckBox* cb_jo;
    QComboBox* combo_jo;
    QCheckBox* cb_zh;
    QComboBox* combo_zh;
    std::map<int, Remainders> remainders;
    QCheckBox* cb_ws = nullptr;  // "尾数", check list only
    QLineEdit* e_ws = nullptr;
    QCheckBox* cb_zf;
    QLineEdit* e_zffrom;
    QLineEdit* e_zfto;
    QCheckBox* cb_range;
    QLineEdit* e_rangefrom;
    QLineEdit* e_rangeto;
    QCheckBox* cb_ejjz;
    QLineEdit* e_ejjzfrom;
    QLineEdit* e_ejjzto;
    QLabel* l_current;
    QPushButton* b_bytj;

private:
    std::vector<QCheckBox*> checks() const;
    std::vector<QLineEdit*> bounds() const;
};

}  // namespace duzuvad::gui
