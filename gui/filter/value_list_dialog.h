#pragma once

#include <QDialog>

#include "engine/filter/filter_conditions.h"

class QListWidget;

namespace duzuvad::gui {

// "取值选择" for long ranges: a check list of the values 0..2000 of which only from..to can be
// checked.
class Tf_getchoiceextend_plus : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLastValue = 2000;

    explicit Tf_getchoiceextend_plus(QWidget* parent = nullptr);

    void prepare(int from, int to, const ValueList& chosen);
    ValueList selected() const;
    void set_checked(int v, bool on);

    QListWidget* clb_values;

public Q_SLOTS:
    void select_all();
    void select_none();
    void invert();

private:
    int from_ = 0;
    int to_ = 0;
};

}  // namespace duzuvad::gui
