/*
 * Builds the group box of selection criteria and reads it back as a ChoiceCriteria. The rows are
 * parity and prime, the optional tail digits, and remainders by 3..5 or by 3..9. Then come the
 * amplitude and range bounds, and last the two-draw mean bounds with the current-value label and
 * the select button. criteria() copies the checked choices and all bound texts. uncheck and clear
 * reset the box through checks() and bounds(), and set_current turns on or off the criteria that
 * need a current value.
 */
#include "gui/filter/choice_criteria_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace duzuvad::gui {
namespace {

// The default tail digits, which clear() puts back.
const QString kAllDigits = QStringLiteral("0 1 2 3 4 5 6 7 8 9");

QCheckBox* named_check(const QString& caption, const QString& name) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

// A bound box takes a real number only, so a stray letter cannot end the selection.
QLineEdit* bound_edit(const QString& name, QObject* parent) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(48);
    // The pattern is an optional minus, up to six digits, then optionally a point and up to three
    // decimals. For example, "-12.5" is accepted and "1.2345" is not. Empty text also matches. The
    // validator is parented to the box, so it goes away with it.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,6}(\\.[0-9]{0,3})?")), parent));
    return e;
}

QHBoxLayout* line(QVBoxLayout* rows) {
    auto* l = new QHBoxLayout;
    l->setSpacing(4);
    rows->addLayout(l);
    return l;
}

void add_bounds(QHBoxLayout* l, QCheckBox* box, QLineEdit* from, QLineEdit* to) {
    l->addWidget(box);
    l->addWidget(from);
    l->addWidget(new QLabel(QStringLiteral("至")));
    l->addWidget(to);
    l->addSpacing(10);
}

std::string text_of(const QLineEdit* e) {
    return e->text().toStdString();
}

}  // namespace

ChoiceCriteriaBox::ChoiceCriteriaBox(bool extended, QWidget* parent) : QGroupBox(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);

    QHBoxLayout* first = line(rows);
    cb_jo = named_check(QStringLiteral("奇偶"), QStringLiteral("cb_jo"));
    combo_jo = new QComboBox;
    combo_jo->addItems({QStringLiteral("奇数"), QStringLiteral("偶数")});
    cb_zh = named_check(QStringLiteral("质合"), QStringLiteral("cb_zh"));
    combo_zh = new QComboBox;
    combo_zh->addItems({QStringLiteral("质数"), QStringLiteral("合数")});
    for (QWidget* w : std::initializer_list<QWidget*>{cb_jo, combo_jo, cb_zh, combo_zh})
        first->addWidget(w);
    if (extended) {
        first->addSpacing(10);
        cb_ws = named_check(QStringLiteral("尾数"), QStringLiteral("cb_ws"));
        e_ws = new QLineEdit(kAllDigits);
        e_ws->setObjectName(QStringLiteral("e_ws"));
        // The width fits the whole default digit list plus some padding.
        e_ws->setMinimumWidth(e_ws->fontMetrics().horizontalAdvance(kAllDigits) + 16);
        first->addWidget(cb_ws);
        first->addWidget(e_ws);
    }
    first->addStretch();

    // Extended builds seven remainder rows (3..9); otherwise it builds three (3..5). The boxes are
    // named like cb_c4ys for a row and cb_c4y2 for a remainder.
    for (int m = 3; m <= (extended ? 9 : 5); ++m) {
        QHBoxLayout* l = line(rows);
        // operator[] creates the entry, and the map keeps the rows in ascending m.
        Remainders& r = remainders[m];
        r.box = named_check(QStringLiteral("除%1余数").arg(m), QStringLiteral("cb_c%1ys").arg(m));
        l->addWidget(r.box);
        for (int rest = 0; rest < m; ++rest) {
            r.rests.push_back(
                named_check(QString::number(rest), QStringLiteral("cb_c%1y%2").arg(m).arg(rest)));
            l->addWidget(r.rests.back());
        }
        l->addStretch();
    }

    QHBoxLayout* spans = line(rows);
    cb_zf = named_check(QStringLiteral("振幅"), QStringLiteral("cb_zf"));
    e_zffrom = bound_edit(QStringLiteral("e_zffrom"), this);
    e_zfto = bound_edit(QStringLiteral("e_zfto"), this);
    cb_range = named_check(QStringLiteral("取值范围"), QStringLiteral("cb_range"));
    e_rangefrom = bound_edit(QStringLiteral("e_rangefrom"), this);
    e_rangeto = bound_edit(QStringLiteral("e_rangeto"), this);
    add_bounds(spans, cb_zf, e_zffrom, e_zfto);
    add_bounds(spans, cb_range, e_rangefrom, e_rangeto);
    spans->addStretch();

    QHBoxLayout* last = line(rows);
    cb_ejjz = named_check(QStringLiteral("二期均值"), QStringLiteral("cb_ejjz"));
    e_ejjzfrom = bound_edit(QStringLiteral("e_ejjzfrom"), this);
    e_ejjzto = bound_edit(QStringLiteral("e_ejjzto"), this);
    add_bounds(last, cb_ejjz, e_ejjzfrom, e_ejjzto);
    l_current = new QLabel;
    l_current->setObjectName(QStringLiteral("l_current"));
    last->addWidget(l_current);
    last->addStretch();
    b_bytj = new QPushButton(QStringLiteral("按条件选择"));
    b_bytj->setObjectName(QStringLiteral("b_bytj"));
    last->addWidget(b_bytj);
    // The box starts with no current value, so amplitude and mean are disabled and the label is
    // blank.
    set_current(0, true);
}

std::vector<QCheckBox*> ChoiceCriteriaBox::checks() const {
    std::vector<QCheckBox*> out{cb_jo, cb_zh, cb_zf, cb_range, cb_ejjz};
    // cb_ws exists only in the extended box.
    if (cb_ws) out.push_back(cb_ws);
    for (const auto& [m, r] : remainders) {
        out.push_back(r.box);
        out.insert(out.end(), r.rests.begin(), r.rests.end());
    }
    return out;
}

std::vector<QLineEdit*> ChoiceCriteriaBox::bounds() const {
    return {e_zffrom, e_zfto, e_rangefrom, e_rangeto, e_ejjzfrom, e_ejjzto};
}

ChoiceCriteria ChoiceCriteriaBox::criteria() const {
    ChoiceCriteria c;
    // Index 0 means odd or prime. An unticked criterion leaves the field at its default.
    if (cb_jo->isChecked()) c.odd = combo_jo->currentIndex() == 0;
    if (cb_zh->isChecked()) c.prime = combo_zh->currentIndex() == 0;
    for (const auto& [m, r] : remainders) {
        if (!r.box->isChecked()) continue;
        // A ticked row with no remainder ticked still creates an empty set for m.
        std::set<int>& rests = c.remainders[m];
        for (int rest = 0; rest < m; ++rest)
            if (r.rests[static_cast<std::size_t>(rest)]->isChecked()) rests.insert(rest);
    }
    if (cb_ws && cb_ws->isChecked()) c.tail_digits = e_ws->text().toStdString();
    // A disabled box counts as off even when ticked, because set_current disables it without
    // unchecking it. The bound texts are copied raw whether or not their box is ticked.
    c.amplitude = cb_zf->isEnabled() && cb_zf->isChecked();
    c.amplitude_low = text_of(e_zffrom);
    c.amplitude_high = text_of(e_zfto);
    // Range does not depend on a current value, so only its tick matters.
    c.range = cb_range->isChecked();
    c.range_low = text_of(e_rangefrom);
    c.range_high = text_of(e_rangeto);
    c.mean = cb_ejjz->isEnabled() && cb_ejjz->isChecked();
    c.mean_low = text_of(e_ejjzfrom);
    c.mean_high = text_of(e_ejjzto);
    return c;
}

void ChoiceCriteriaBox::uncheck() {
    for (QCheckBox* c : checks())
        c->setChecked(false);
}

void ChoiceCriteriaBox::clear() {
    uncheck();
    for (QLineEdit* e : bounds())
        e->clear();
    combo_jo->setCurrentIndex(0);
    combo_zh->setCurrentIndex(0);
    // e_ws exists only in the extended box.
    if (e_ws) e_ws->setText(kAllDigits);
}

// With has_current false, the six amplitude and mean widgets are disabled, the label is blanked
// and current is ignored.
void ChoiceCriteriaBox::set_current(int current, bool has_current) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cb_zf, e_zffrom, e_zfto, cb_ejjz, e_ejjzfrom, e_ejjzto})
        w->setEnabled(has_current);
    l_current->setText(has_current ? QStringLiteral("当前值：%1").arg(current) : QString());
}

}  // namespace duzuvad::gui
