#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "engine/analysis/indicator_analysis.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

class Prompter;

// "过滤设置": the values of a range kept by rise, parity and prime choices, exported to a
// custom-indicator list of the combination filter.
class Tf_filter_zbpxz : public QDialog {
    Q_OBJECT
public:
    explicit Tf_filter_zbpxz(Prompter& prompter, QWidget* parent = nullptr);

    // The range, the button captions and the list of the second button (disabled without one);
    // every choice starts cleared.
    void prepare(std::int32_t low, std::int32_t high, const QString& zh_label,
                 const QString& spec_label, std::optional<ExportList> special);

    // The typed choice; nothing (and a message shown) when a bound is not a number.
    std::optional<ExportChoice> choice();

    // Called with the chosen list and choice; the dialog closes when it returns true.
    std::function<bool(ExportList, const ExportChoice&)> submit;

    QLineEdit* me_qzfwfrom;
    QLineEdit* me_qzfwto;
    QCheckBox* cb_jo;  // "奇偶"
    QRadioButton* rb_js;
    QRadioButton* rb_os;
    QCheckBox* cb_zh;  // "质合"
    QRadioButton* rb_zs;
    QRadioButton* rb_hs;
    QCheckBox* cb_sj;  // "升降"
    QRadioButton* rb_s;
    QRadioButton* rb_j;
    QCheckBox* cb_rc;  // "是否容错"
    QPushButton* b_zhexport;
    QPushButton* b_specexport;
    QPushButton* b_cancel;

private:
    void export_to(ExportList list);

    Prompter& prompter_;
    std::optional<ExportList> special_;
};

}  // namespace duzuvad::gui
