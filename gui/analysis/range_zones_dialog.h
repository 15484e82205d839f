#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

class Prompter;

// "取值范围及分区": the analysis range and the zones it splits into.
class Tf_fqfw : public QDialog {
    Q_OBJECT
public:
    Tf_fqfw(Prompter& prompter, std::int32_t low, std::int32_t high, QWidget* parent = nullptr);

    // The range last read by "应用" (the opening range until then).
    std::int32_t low() const { return low_; }
    std::int32_t high() const { return high_; }

    QLineEdit* me_from;
    QLineEdit* me_to;
    QPushButton* b_apply;   // "应用"
    QRadioButton* rb_cyfq;  // "显示常用分区"
    QRadioButton* rb_zdfq;  // "显示指定分区"
    QComboBox* cb_zd_fq;
    QPlainTextEdit* m_fqfw;
    QPushButton* b_close;  // "关闭"

public Q_SLOTS:
    // Reads the range (and the zone count) and lists the zones; a faulty input is refused with
    // its message and changes nothing.
    void b_applyClick();

private:
    Prompter& prompter_;
    std::int32_t low_;
    std::int32_t high_;
};

}  // namespace duzuvad::gui
