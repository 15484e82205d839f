#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "engine/analysis/chart_series.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// "田野走势图修改": the rows of one field-trend layout, "第一行：" … "第十行：", as many shown as
// the layout has.
class Tf_tyzsd_modify : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tyzsd_modify(QWidget* parent = nullptr);

    // The layout's rows (2 … 10).
    void set_rows(const FieldLayout& rows);
    FieldLayout rows() const;

    // "确认修改": stores the rows; the dialog closes when it returns true.
    std::function<bool(const FieldLayout&)> submit;

    std::array<QLineEdit*, 10> e_rows{};
    std::array<QLabel*, 10> l_rows{};
    QPushButton* b_ok;      // "确认修改"
    QPushButton* b_cancel;  // "取消"

public Q_SLOTS:
    void b_okClick();

private:
    int count_ = 0;
};

}  // namespace duzuvad::gui
