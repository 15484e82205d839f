#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace duzuvad::gui {

// "交集统计": how many formulas of one row named each value, by value and by count.
class Tf_resultjq : public QDialog {
    Q_OBJECT
public:
    explicit Tf_resultjq(QWidget* parent = nullptr);

    void show_counts(const QString& caption, const QString& by_value, const QString& by_count);

    QPlainTextEdit* Memo1;  // "按数字序："
    QPlainTextEdit* Memo2;  // "按公式序："
    QPushButton* b_return;  // "返回"
};

}  // namespace duzuvad::gui
