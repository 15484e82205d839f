#include "gui/filter/special_area_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/filter/filter_run.h"
#include "engine/filter/pairing.h"
#include "engine/filter/special_filter.h"

namespace duzuvad::gui {
namespace {

QString two_digits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

SpecialAreaPage::SpecialAreaPage(AppContext& ctx, const ResultStore& main, QWidget* blue,
                                 QWidget* back, QWidget* pairing)
    : QObject(blue), ctx_(ctx), main_(main) {
    auto* bl = new QVBoxLayout(blue);
    b_bluefilter = new QPushButton(QStringLiteral("开始过滤 "));
    lb_bluefilter = new QListWidget;
    l_bluefilter = new QLabel;
    bl->addWidget(b_bluefilter);
    bl->addWidget(lb_bluefilter, 1);
    bl->addWidget(l_bluefilter);
    connect(b_bluefilter, &QPushButton::clicked, this, &SpecialAreaPage::run_blue);

    auto* fl = new QVBoxLayout(back);
    b_fqgl_start = new QPushButton(QStringLiteral("开始过滤 "));
    sg_fqresult = new QListWidget;
    fl->addWidget(b_fqgl_start);
    fl->addWidget(sg_fqresult, 1);
    connect(b_fqgl_start, &QPushButton::clicked, this, &SpecialAreaPage::run_back);

    auto* pl = new QVBoxLayout(pairing);
    auto* row = new QHBoxLayout;
    cb_sqzh_style = new QComboBox;
    cb_sqzh_style->addItems(
        {QStringLiteral("顺序匹配"), QStringLiteral("随机匹配"), QStringLiteral("全组合匹配")});
    b_kszh = new QPushButton(QStringLiteral("开始匹配"));
    me_zh_jxzh = new QLineEdit(QStringLiteral("10"));
    me_zh_jxzh->setInputMask(QStringLiteral("99999;"));
    me_zh_jxzh->setMaximumWidth(60);
    b_zh_jxhm = new QPushButton(QStringLiteral("机选组号"));
    row->addWidget(cb_sqzh_style);
    row->addWidget(b_kszh);
    row->addWidget(me_zh_jxzh);
    row->addWidget(b_zh_jxhm);
    row->addStretch();
    pl->addLayout(row);
    sg_sqzh = new QListWidget;
    pl->addWidget(sg_sqzh, 1);
    connect(b_kszh, &QPushButton::clicked, this, &SpecialAreaPage::pair);
    connect(b_zh_jxhm, &QPushButton::clicked, this, &SpecialAreaPage::random_pairs_clicked);
}

void SpecialAreaPage::show_special(QListWidget* list) {
    list->clear();
    for (const SpecialResult& r : special_.items)
        list->addItem(special_.per_result == 1
                          ? two_digits(r.first)
                          : two_digits(r.first) + QLatin1Char(' ') + two_digits(r.second));
}

void SpecialAreaPage::run_blue() {
    const SpecialOutcome r = run_blue_filter(ctx_.ws, blue_conditions_, special_);
    if (!r.ran) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return;
    }
    show_special(lb_bluefilter);
    l_bluefilter->setText(QString::fromStdString(r.message));
}

void SpecialAreaPage::run_back() {
    const SpecialOutcome r = run_back_filter(ctx_.ws, back_conditions_, special_);
    if (!r.ran) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return;
    }
    show_special(sg_fqresult);
    Q_EMIT status_changed(QString::fromStdString(r.message));
}

void SpecialAreaPage::show_paired() {
    sg_sqzh->clear();
    for (const PairedEntry& e : paired_.items) {
        QStringList parts;
        for (int n : e.main.numbers())
            parts << two_digits(n);
        parts << QStringLiteral("+");
        for (int i = 0; i < e.special_count; ++i)
            parts << two_digits(e.special[static_cast<std::size_t>(i)]);
        sg_sqzh->addItem(parts.join(QLatin1Char(' ')));
    }
}

// A refused pairing leaves the paired entries as they were.
void SpecialAreaPage::pair() {
    PairedResults next;
    const PairingOutcome r =
        pair_results(main_, special_, static_cast<PairingStyle>(cb_sqzh_style->currentIndex()),
                     ctx_.ws.cur, default_random(), next);
    if (!r.ok) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return;
    }
    paired_ = std::move(next);
    show_paired();
    Q_EMIT status_changed(QString::fromStdString(r.message));
}

void SpecialAreaPage::random_pairs_clicked() {
    bool ok = false;
    const int n = me_zh_jxzh->text().trimmed().toInt(&ok);
    PairedResults next;
    const PairingOutcome r = random_pairs(ctx_.ws.cur, ok ? n : 10, default_random(), next);
    if (!r.ok) {
        ctx_.prompter.message(QString::fromStdString(r.message));
        return;
    }
    paired_ = std::move(next);
    show_paired();
    Q_EMIT status_changed(QString::fromStdString(r.message));
}

}  // namespace duzuvad::gui
