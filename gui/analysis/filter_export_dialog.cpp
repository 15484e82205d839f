/*
 * Collects a value range and optional parity, prime and rise choices, then hands them to submit
 * together with one of two export lists. prepare sets the range and the button captions, clears
 * every checkbox and records the list of the second button, disabling that button when there is
 * none. choice turns the widgets into an ExportChoice and stops with a message at the first bound
 * that does not parse. export_to closes the dialog only when submit accepts.
 */
#include "gui/analysis/filter_export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/data/number_text.h"
#include "gui/services/prompter.h"

namespace duzuvad::gui {

Tf_filter_zbpxz::Tf_filter_zbpxz(Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(QStringLiteral("过滤设置"));
    me_qzfwfrom = new QLineEdit;
    me_qzfwfrom->setObjectName(QStringLiteral("me_qzfwfrom"));
    me_qzfwto = new QLineEdit;
    me_qzfwto->setObjectName(QStringLiteral("me_qzfwto"));
    for (QLineEdit* e : {me_qzfwfrom, me_qzfwto})
        e->setMaximumWidth(90);
    auto* range = new QHBoxLayout;
    range->addWidget(me_qzfwfrom);
    range->addWidget(new QLabel(QStringLiteral("<=取值范围<=")));
    range->addWidget(me_qzfwto);
    range->addStretch();

    auto* choices = new QGridLayout;
    // Builds one grid row: a checkbox that drives two radio buttons in their own exclusive group,
    // with the first one checked. Each pair has its own QButtonGroup, so the three pairs do not
    // exclude one another.
    auto pair = [this, choices](int row, QCheckBox*& box, const QString& caption, QRadioButton*& a,
                                const QString& a_text, QRadioButton*& b, const QString& b_text) {
        box = new QCheckBox(caption);
        a = new QRadioButton(a_text);
        b = new QRadioButton(b_text);
        auto* group = new QButtonGroup(this);
        group->addButton(a);
        group->addButton(b);
        a->setChecked(true);
        choices->addWidget(box, row, 0);
        choices->addWidget(a, row, 1);
        choices->addWidget(b, row, 2);
        // Enabling follows toggled only, so the radios keep their initial enabled state until the
        // box first changes state.
        connect(box, &QCheckBox::toggled, a, &QWidget::setEnabled);
        connect(box, &QCheckBox::toggled, b, &QWidget::setEnabled);
    };
    pair(0, cb_jo, QStringLiteral("奇偶"), rb_js, QStringLiteral("奇数"), rb_os,
         QStringLiteral("偶数"));
    pair(1, cb_zh, QStringLiteral("质合"), rb_zs, QStringLiteral("质数"), rb_hs,
         QStringLiteral("合数"));
    pair(2, cb_sj, QStringLiteral("升降"), rb_s, QStringLiteral("升"), rb_j, QStringLiteral("降"));
    // cb_rc has no radio pair; it only sets tolerant.
    cb_rc = new QCheckBox(QStringLiteral("是否容错"));
    choices->addWidget(cb_rc, 3, 0);

    // The captions of both export buttons are set by prepare.
    b_zhexport = new QPushButton;
    b_zhexport->setObjectName(QStringLiteral("b_zhexport"));
    b_specexport = new QPushButton;
    b_specexport->setObjectName(QStringLiteral("b_specexport"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_zhexport, b_specexport, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    connect(b_zhexport, &QPushButton::clicked, this, [this] { export_to(ExportList::main); });
    connect(b_specexport, &QPushButton::clicked, this, [this] {
        // Without a special list the button is disabled and a click does nothing.
        if (special_) export_to(*special_);
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Starts the dialog with range 0 … 0, every box cleared and no second list.
    prepare(0, 0, {}, {}, std::nullopt);
}

void Tf_filter_zbpxz::prepare(std::int32_t low, std::int32_t high, const QString& zh_label,
                              const QString& spec_label, std::optional<ExportList> special) {
    me_qzfwfrom->setText(QString::number(low));
    me_qzfwto->setText(QString::number(high));
    // Each box ends unchecked, with its radios disabled.
    for (QCheckBox* box : {cb_jo, cb_zh, cb_sj, cb_rc}) {
        box->setChecked(true);  // so that unticking always runs the enabling
        box->setChecked(false);
    }
    b_zhexport->setText(QStringLiteral("导出到") + zh_label + QStringLiteral("过滤"));
    b_specexport->setText(QStringLiteral("导出到") + spec_label + QStringLiteral("过滤"));
    special_ = special;
    b_specexport->setEnabled(special.has_value());
}

std::optional<ExportChoice> Tf_filter_zbpxz::choice() {
    ExportChoice c;
    // A bound that fails to parse takes the focus and nothing is returned, even if the other bound
    // was valid. A bound that parses is written into c.
    for (auto [edit, bound] : {std::pair{me_qzfwfrom, &c.from}, std::pair{me_qzfwto, &c.to}}) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty()) continue;  // the engine says a bound is missing
        const std::optional<int> v = parse_whole_number(text.toStdString());
        if (!v) {
            prompter_.message(QString::fromStdString(not_a_number_message(text.toStdString())));
            edit->setFocus();
            return std::nullopt;
        }
        *bound = *v;
    }
    // An unchecked box leaves its field of c unset. A checked box picks the first radio's value or
    // the second's.
    if (cb_jo->isChecked()) c.parity = rb_js->isChecked() ? ParityChoice::odd : ParityChoice::even;
    if (cb_zh->isChecked())
        c.prime = rb_zs->isChecked() ? PrimeChoice::prime : PrimeChoice::composite;
    if (cb_sj->isChecked()) c.rise = rb_s->isChecked() ? RiseChoice::up : RiseChoice::down;
    c.tolerant = cb_rc->isChecked();
    return c;
}

void Tf_filter_zbpxz::export_to(ExportList list) {
    const std::optional<ExportChoice> c = choice();
    // An invalid bound or an unset submit leaves the dialog open.
    if (!c || !submit) return;
    // When submit returns false the dialog stays open for another try.
    if (submit(list, *c)) accept();
}

}  // namespace duzuvad::gui
