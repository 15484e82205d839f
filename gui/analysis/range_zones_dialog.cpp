/*
 * Dialog that takes an analysis range from low to high and lists how it splits into zones, either
 * the common zones or a chosen count. b_applyClick is the one path to a result: the apply button,
 * either radio button and, while the chosen-count button is on, a pick in the count box all run
 * it. It checks both bounds, their order and the count before changing anything, then stores the
 * range for low() and high() and fills the read-only memo from zone_memo.
 */
#include "gui/analysis/range_zones_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/number_text.h"
#include "gui/services/prompter.h"

namespace duzuvad::gui {
namespace {

// The box lists 2 to kMostZones; a typed count above that is still accepted up to kMostTypedZones.
constexpr int kMostZones = 50;
// A larger count lists nothing a user can read, and a huge one would exhaust the memory.
constexpr int kMostTypedZones = 1000;

}  // namespace

Tf_fqfw::Tf_fqfw(Prompter& prompter, std::int32_t low, std::int32_t high, QWidget* parent)
    : QDialog(parent), prompter_(prompter), low_(low), high_(high) {
    setWindowTitle(QStringLiteral("取值范围及分区"));
    me_from = new QLineEdit(QString::number(low));
    me_from->setObjectName(QStringLiteral("me_from"));
    me_to = new QLineEdit(QString::number(high));
    me_to->setObjectName(QStringLiteral("me_to"));
    for (QLineEdit* e : {me_from, me_to})
        e->setMaximumWidth(90);
    b_apply = new QPushButton(QStringLiteral("应用"));
    rb_cyfq = new QRadioButton(QStringLiteral("显示常用分区"));
    rb_zdfq = new QRadioButton(QStringLiteral("显示指定分区"));
    auto* shows = new QButtonGroup(this);
    shows->addButton(rb_cyfq);
    shows->addButton(rb_zdfq);
    // Common zones are the default, so the count box is not read until the other button is chosen.
    rb_cyfq->setChecked(true);
    cb_zd_fq = new QComboBox;
    cb_zd_fq->setObjectName(QStringLiteral("cb_zd_fq"));
    cb_zd_fq->setEditable(true);
    for (int n = 2; n <= kMostZones; ++n)
        cb_zd_fq->addItem(QString::number(n));
    cb_zd_fq->setCurrentText(QStringLiteral("16"));
    m_fqfw = new QPlainTextEdit;
    m_fqfw->setObjectName(QStringLiteral("m_fqfw"));
    m_fqfw->setReadOnly(true);
    b_close = new QPushButton(QStringLiteral("关闭"));

    auto* range = new QHBoxLayout;
    range->addWidget(me_from);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<=")));
    range->addWidget(me_to);
    range->addWidget(b_apply);
    range->addStretch();
    auto* zones = new QHBoxLayout;
    zones->addWidget(rb_cyfq);
    zones->addWidget(rb_zdfq);
    zones->addWidget(cb_zd_fq);
    zones->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(zones);
    layout->addWidget(m_fqfw, 1);
    layout->addWidget(b_close, 0, Qt::AlignRight);
    resize(520, 420);

    connect(b_apply, &QPushButton::clicked, this, &Tf_fqfw::b_applyClick);
    connect(rb_cyfq, &QRadioButton::clicked, this, &Tf_fqfw::b_applyClick);
    connect(rb_zdfq, &QRadioButton::clicked, this, &Tf_fqfw::b_applyClick);
    // A picked count relists only when counts are in use; with common zones it changes nothing.
    connect(cb_zd_fq, &QComboBox::activated, this, [this] {
        if (rb_zdfq->isChecked()) b_applyClick();
    });
    // Closing accepts the dialog; the range it reports is the one the last successful apply
    // stored.
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_fqfw::b_applyClick() {
    // Each bound is parsed in turn; the first that is not a whole number is reported, gets the
    // focus, and stops the apply.
    std::optional<int> bounds[2];
    QLineEdit* edits[2] = {me_from, me_to};
    for (int i = 0; i < 2; ++i) {
        const QString text = edits[i]->text();
        bounds[i] = parse_whole_number(text.toStdString());
        if (!bounds[i]) {
            prompter_.message(QString::fromStdString(not_a_number_message(text.toStdString())));
            edits[i]->setFocus();
            return;
        }
    }
    // Equal bounds pass, giving a range of a single value.
    if (*bounds[0] > *bounds[1]) {
        prompter_.message(QStringLiteral("取值最小值不能大于最大值"));
        return;
    }
    // parts stays empty while common zones are chosen, and zone_memo then receives no count.
    std::optional<int> parts;
    if (rb_zdfq->isChecked()) {
        const QString text = cb_zd_fq->currentText();
        parts = parse_whole_number(text.toStdString());
        if (!parts) {
            prompter_.message(QString::fromStdString(not_a_number_message(text.toStdString())));
            return;
        }
        // Counts from 1 to kMostTypedZones pass; 0, negatives and anything larger are refused with
        // their own message.
        if (*parts < 1) {
            prompter_.message(QStringLiteral("分区数不能小于1"));
            return;
        }
        if (*parts > kMostTypedZones) {
            prompter_.message(QStringLiteral("分区数不能大于%1").arg(kMostTypedZones));
            return;
        }
    }
    // The range is stored only after every check passed, so a refused apply leaves low(), high()
    // and the memo as they were.
    low_ = *bounds[0];
    high_ = *bounds[1];
    QStringList lines;
    for (const std::string& line : zone_memo(low_, high_, parts))
        lines << QString::fromStdString(line);
    m_fqfw->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace duzuvad::gui
