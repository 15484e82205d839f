/*
 * Builds the three special-side pages (blue filter, back-area filter, pairing) into host widgets
 * supplied by the caller. It wires their buttons and context menus to this object's slots. The
 * blue and back pages share one special_ result: it holds single numbers when per_result is 1 and
 * pairs when it is 2. That is why the filter runs redraw both views. The pairing page builds
 * paired_ from the main result store and special_. Any check of prize levels stays valid only
 * until paired_ changes.
 */
#include "gui/filter/special_area_page.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/filter/filter_run.h"
#include "engine/filter/pairing.h"
#include "engine/filter/prize_check.h"
#include "engine/filter/result_list.h"
#include "engine/filter/special_filter.h"
#include "gui/filter/result_grid.h"
#include "gui/filter/special_condition_panel.h"

namespace duzuvad::gui {
namespace {

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// The run buttons and the result view sit beside the conditions.
QVBoxLayout* split_page(QWidget* page, QWidget* conditions) {
    // The page gets a horizontal layout with conditions and side column in a 3:2 stretch. The side
    // column is handed back for the caller to fill.
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(conditions, 3);
    auto* side = new QVBoxLayout;
    l->addLayout(side, 2);
    return side;
}

}  // namespace

SpecialAreaPage::SpecialAreaPage(AppContext& ctx, const ResultStore& main, QWidget* blue,
                                 QWidget* back, QWidget* pairing)
    : QObject(blue), ctx_(ctx), main_(main) {
    build_blue(blue);
    build_back(back);
    build_pairing(pairing);
    // refresh_type touches cb_spec_add, both panels and both grids, so it has to come after all
    // three build calls.
    refresh_type();
}

// "保存条件" and "载入条件" of a page's own condition file.
void SpecialAreaPage::add_condition_file_buttons(QVBoxLayout* side, bool blue) {
    auto* files = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("保存条件"));
    auto* load = new QPushButton(QStringLiteral("载入条件"));
    const QString area = blue ? QStringLiteral("blue") : QStringLiteral("fqgl");
    // The resulting names are "b_blue_savecond" / "b_blue_loadcond" and "b_fqgl_savecond" /
    // "b_fqgl_loadcond". That way the same button pair can be found by name on each page.
    save->setObjectName(QStringLiteral("b_%1_savecond").arg(area));
    load->setObjectName(QStringLiteral("b_%1_loadcond").arg(area));
    files->addWidget(save);
    files->addWidget(load);
    side->addLayout(files);
    // The captured flag lets one pair of slots serve both pages.
    connect(save, &QPushButton::clicked, this,
            [this, blue] { save_special_conditions_file(blue); });
    connect(load, &QPushButton::clicked, this,
            [this, blue] { load_special_conditions_file(blue); });
}

void SpecialAreaPage::build_blue(QWidget* page) {
    blue_panel = new SpecialConditionPanel(ctx_, blue_conditions_);
    QVBoxLayout* side = split_page(page, blue_panel);
    auto* run = new QHBoxLayout;
    b_bluefilter = new QPushButton(QStringLiteral("开始过滤 "));
    b_bluereset = new QPushButton(QStringLiteral("重置"));
    run->addWidget(b_bluefilter);
    run->addWidget(b_bluereset);
    side->addLayout(run);
    add_condition_file_buttons(side, true);
    lb_bluefilter = new QListWidget;
    lb_bluefilter->setObjectName(QStringLiteral("lb_bluefilter"));
    // The custom policy makes a right click emit customContextMenuRequested, which the lambda
    // below turns into the menu popup.
    lb_bluefilter->setContextMenuPolicy(Qt::CustomContextMenu);
    side->addWidget(lb_bluefilter, 1);
    l_bluefilter = new QLabel;
    side->addWidget(l_bluefilter);
    auto* edit = new QHBoxLayout;
    cb_spec_add = new QComboBox;
    b_spec_add = new QPushButton(QStringLiteral("添加"));
    b_spec_delete = new QPushButton(QStringLiteral("删除"));
    edit->addWidget(cb_spec_add);
    edit->addWidget(b_spec_add);
    edit->addWidget(b_spec_delete);
    side->addLayout(edit);

    pm_lhgl_result = new QMenu(page);
    pm_lhgl_result->addAction(QStringLiteral("加到预测区"), this,
                              &SpecialAreaPage::add_blue_to_predict);
    pm_lhgl_result->addAction(QStringLiteral("清除预测区"), this, &SpecialAreaPage::clear_predict);
    connect(lb_bluefilter, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The point comes in viewport coordinates and is mapped to global coordinates before the
        // popup.
        pm_lhgl_result->popup(lb_bluefilter->viewport()->mapToGlobal(at));
    });
    connect(b_bluefilter, &QPushButton::clicked, this, &SpecialAreaPage::run_blue);
    connect(b_bluereset, &QPushButton::clicked, this, &SpecialAreaPage::reset_blue);
    connect(b_spec_add, &QPushButton::clicked, this, &SpecialAreaPage::add_blue_number);
    connect(b_spec_delete, &QPushButton::clicked, this, &SpecialAreaPage::delete_blue_number);
}

void SpecialAreaPage::build_back(QWidget* page) {
    back_panel = new SpecialConditionPanel(ctx_, back_conditions_);
    QVBoxLayout* side = split_page(page, back_panel);
    auto* run = new QHBoxLayout;
    b_fqgl_start = new QPushButton(QStringLiteral("开始过滤 "));
    b_fqgl_reset = new QPushButton(QStringLiteral("重置"));
    b_fqgl_result = new QPushButton(QStringLiteral("结果处理"));
    run->addWidget(b_fqgl_start);
    run->addWidget(b_fqgl_reset);
    run->addWidget(b_fqgl_result);
    side->addLayout(run);
    add_condition_file_buttons(side, false);
    sg_fqresult = new_result_grid(QStringLiteral("sg_fqresult"));
    sg_fqresult->setContextMenuPolicy(Qt::CustomContextMenu);
    side->addWidget(sg_fqresult, 1);
    l_fqgl_tzresult = new QLabel;
    side->addWidget(l_fqgl_tzresult);

    pm_fqgl_result = new QMenu(page);
    pm_fqgl_result->addAction(QStringLiteral("加到预测区"), this,
                              &SpecialAreaPage::add_back_to_predict);
    pm_fqgl_result->addAction(QStringLiteral("清除预测区"), this, &SpecialAreaPage::clear_predict);
    pm_fqgl_result->addAction(QStringLiteral("保存组号"), this,
                              &SpecialAreaPage::save_back_results);
    pm_fqgl_result->addAction(QStringLiteral("载入组号"), this,
                              &SpecialAreaPage::load_back_results);
    pm_fqgl_result->addAction(QStringLiteral("添加组号"), this,
                              [this] { edit_back_result(false); });
    pm_fqgl_result->addAction(QStringLiteral("删除组号"), this,
                              &SpecialAreaPage::delete_back_result);
    pm_fqgl_result->addAction(QStringLiteral("修改组号"), this, [this] { edit_back_result(true); });
    connect(sg_fqresult, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pm_fqgl_result->popup(sg_fqresult->viewport()->mapToGlobal(at));
    });
    connect(b_fqgl_result, &QPushButton::clicked, this,
            [this] { pm_fqgl_result->popup(QCursor::pos()); });
    connect(b_fqgl_start, &QPushButton::clicked, this, &SpecialAreaPage::run_back);
    connect(b_fqgl_reset, &QPushButton::clicked, this, &SpecialAreaPage::reset_back);
}

void SpecialAreaPage::build_pairing(QWidget* page) {
    auto* pl = new QVBoxLayout(page);
    pl->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    cb_sqzh_style = new QComboBox;
    cb_sqzh_style->addItems(
        {QStringLiteral("顺序匹配"), QStringLiteral("随机匹配"), QStringLiteral("全组合匹配")});
    b_kszh = new QPushButton(QStringLiteral("开始匹配"));
    // The box starts at 10 and its mask holds up to five digits. random_pairs_clicked falls back
    // to 10 when the text does not parse.
    me_zh_jxzh = new QLineEdit(QStringLiteral("10"));
    me_zh_jxzh->setInputMask(QStringLiteral("99999;"));
    me_zh_jxzh->setMaximumWidth(60);
    b_zh_jxhm = new QPushButton(QStringLiteral("机选组号"));
    b_sqgl_result = new QPushButton(QStringLiteral("结果处理"));
    Button14 = new QPushButton(QStringLiteral("对奖"));
    b_zh_print = new QPushButton(QStringLiteral("打印"));
    // Widgets are added to the toolbar row in this list's order.
    for (QWidget* w : std::initializer_list<QWidget*>{cb_sqzh_style, b_kszh, me_zh_jxzh, b_zh_jxhm,
                                                      b_sqgl_result, Button14, b_zh_print})
        row->addWidget(w);
    row->addStretch();
    pl->addLayout(row);
    sg_sqzh = new_result_grid(QStringLiteral("sg_sqzh"));
    sg_sqzh->setContextMenuPolicy(Qt::CustomContextMenu);
    pl->addWidget(sg_sqzh, 1);
    l_sqzh_zs = new QLabel;
    pl->addWidget(l_sqzh_zs);
    m_reward = new QPlainTextEdit;
    m_reward->setObjectName(QStringLiteral("m_reward"));
    m_reward->setReadOnly(true);
    // The memo is capped at three text lines plus 12 pixels of frame.
    m_reward->setMaximumHeight(m_reward->fontMetrics().lineSpacing() * 3 + 12);
    pl->addWidget(m_reward);

    pm_sqgl = new QMenu(page);
    pm_sqgl->addAction(QStringLiteral("加到预测区"), this, &SpecialAreaPage::add_paired_to_predict);
    pm_sqgl->addAction(QStringLiteral("清除预测区"), this, &SpecialAreaPage::clear_predict);
    pm_sqgl->addAction(QStringLiteral("保存组号"), this, &SpecialAreaPage::save_paired_results);
    pm_sqgl->addAction(QStringLiteral("载入组号"), this, &SpecialAreaPage::load_paired_results);
    pm_sqgl->addAction(QStringLiteral("添加组号"), this, [this] { edit_paired_result(false); });
    pm_sqgl->addAction(QStringLiteral("删除组号"), this, &SpecialAreaPage::delete_paired_result);
    pm_sqgl->addAction(QStringLiteral("修改组号"), this, [this] { edit_paired_result(true); });
    connect(sg_sqzh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_sqgl->popup(sg_sqzh->viewport()->mapToGlobal(at)); });
    connect(b_sqgl_result, &QPushButton::clicked, this, [this] { pm_sqgl->popup(QCursor::pos()); });
    connect(b_kszh, &QPushButton::clicked, this, &SpecialAreaPage::pair);
    connect(b_zh_jxhm, &QPushButton::clicked, this, &SpecialAreaPage::random_pairs_clicked);
    connect(Button14, &QPushButton::clicked, this, &SpecialAreaPage::check_paired_prize_clicked);
    connect(b_zh_print, &QPushButton::clicked, this, &SpecialAreaPage::b_zh_printClick);
}

void SpecialAreaPage::refresh_type() {
    cb_spec_add->clear();
    // Combo item i holds the number i+1, which add_blue_number relies on when it adds
    // currentIndex()+1.
    for (int n = 1; n <= ctx_.ws.cur.cur_spec_to; ++n)
        cb_spec_add->addItem(two_digit(n));
    blue_panel->show_conditions();
    back_panel->show_conditions();
    show_blue();
    show_back();
    show_paired();
}

void SpecialAreaPage::show_blue() {
    lb_bluefilter->clear();
    // While special_ holds pairs, the blue list stays empty.
    if (special_.per_result != 1) return;
    for (const SpecialResult& r : special_.items)
        lb_bluefilter->addItem(two_digit(r.first));
}

void SpecialAreaPage::show_back() {
    std::vector<QStringList> rows;
    if (special_.per_result == 2)
        for (int i = 1; i <= special_.count(); ++i) {
            const SpecialResult& r = special_.items[static_cast<std::size_t>(i - 1)];
            rows.push_back({text_of(result_row_label(i)), two_digit(r.first), two_digit(r.second)});
        }
    const QStringList header{QStringLiteral("序号"), QStringLiteral("副号一"),
                             QStringLiteral("副号二")};
    fill_result_grid(sg_fqresult, header, rows);
    // Two number columns are sized after the row label.
    size_result_columns(sg_fqresult, header, 2, static_cast<int>(rows.size()));
    // The total shows the count of drawn rows, which is 0 while special_ holds single numbers.
    l_fqgl_tzresult->setText(text_of(result_total_label(static_cast<int>(rows.size()))));
}

void SpecialAreaPage::show_paired() {
    const CurrentType& cur = ctx_.ws.cur;
    const QString zh = text_of(cur.zh_label), special = text_of(cur.spec_label);
    QStringList header{QStringLiteral("序号")};
    for (int i = 1; i <= cur.cur_zhgs; ++i)
        header << zh + QString::number(i);
    // A single special number gets the bare caption. Several continue the main numbering: with 5
    // main and 2 special numbers the headers run zh1..zh5, spec6, spec7.
    if (cur.cur_fhgs == 1)
        header << special;
    else
        for (int i = 1; i <= cur.cur_fhgs; ++i)
            header << special + QString::number(cur.cur_zhgs + i);
    header << QStringLiteral("中奖情况");
    std::vector<QStringList> rows;
    for (int i = 1; i <= paired_.count(); ++i) {
        const PairedEntry& e = paired_.items[static_cast<std::size_t>(i - 1)];
        QStringList row{text_of(result_row_label(i))};
        for (int n : e.main.numbers())
            row << two_digit(n);
        for (int s = 0; s < e.special_count; ++s)
            row << two_digit(e.special[static_cast<std::size_t>(s)]);
        // The header always has the "中奖情况" column, but rows fill it only after a check.
        if (paired_checked_) row << text_of(paired_level_text(e.level));
        rows.push_back(row);
    }
    fill_result_grid(sg_sqzh, header, rows);
    // The column count passed is every main and special number column.
    size_result_columns(sg_sqzh, header, cur.cur_zhgs + cur.cur_fhgs, paired_.count());
    l_sqzh_zs->setText(text_of(result_total_label(paired_.count())));
}

void SpecialAreaPage::run_blue() {
    blue_panel->take_controls();
    // The run writes into the shared special_. When it does not run, only the message is shown and
    // the views are not redrawn.
    const SpecialOutcome r = run_blue_filter(ctx_.ws, blue_conditions_, special_);
    if (!r.ran) {
        ctx_.prompter.message(text_of(r.message));
        return;
    }
    // Both views are redrawn because they read the same special_; the one that does not match
    // per_result comes out empty.
    show_blue();
    show_back();
    // The blue page shows its run message in its own label, while the back page sends it through
    // status_changed.
    l_bluefilter->setText(text_of(r.message));
}

void SpecialAreaPage::run_back() {
    back_panel->take_controls();
    // The back run also takes the panel's skew, which lives outside back_conditions_.
    const SpecialOutcome r =
        run_back_filter(ctx_.ws, back_conditions_, special_, back_panel->skew());
    if (!r.ran) {
        ctx_.prompter.message(text_of(r.message));
        return;
    }
    show_blue();
    show_back();
    Q_EMIT status_changed(text_of(r.message));
}

// "重置" clears the page's conditions and its result.
void SpecialAreaPage::reset_blue() {
    blue_conditions_.reset();
    blue_panel->show_conditions();
    // Clearing special_ also empties the back grid's pairs, since both pages share it.
    special_ = SpecialResults{};
    show_blue();
    l_bluefilter->clear();
}

void SpecialAreaPage::reset_back() {
    back_conditions_.reset();
    back_panel->clear_skew();
    back_panel->show_conditions();
    special_ = SpecialResults{};
    // The cleared result is put into pair mode, so later back edits count it as an empty pair
    // list.
    special_.per_result = 2;
    show_back();
}

void SpecialAreaPage::add_blue_number() {
    // currentIndex() is -1 when the combo is empty, which happens for a type with no special
    // numbers.
    if (cb_spec_add->currentIndex() < 0) return;
    // The shared result is switched to single numbers before the combo's number is added.
    special_.per_result = 1;
    add_special_number(special_, cb_spec_add->currentIndex() + 1);
    show_blue();
}

void SpecialAreaPage::delete_blue_number() {
    // With no selection, currentRow()+1 is 0. That is passed on as-is, and any refusal comes back
    // as the error string.
    const std::string error = remove_special_result(special_, lb_bluefilter->currentRow() + 1);
    if (!error.empty()) {
        ctx_.prompter.message(text_of(error));
        return;
    }
    show_blue();
}

void SpecialAreaPage::pair() {
    PairedResults next;
    // The combo's item order has to match the PairingStyle values, because the index is cast
    // straight to the enum.
    const PairingOutcome r =
        pair_results(main_, special_, static_cast<PairingStyle>(cb_sqzh_style->currentIndex()),
                     ctx_.ws.cur, default_random(), next);
    // pair_results fills a fresh next. take_pairs adopts it only when the outcome is ok.
    take_pairs(r, std::move(next));
}

// A refused pairing leaves the paired entries as they were.
void SpecialAreaPage::take_pairs(const PairingOutcome& r, PairedResults next) {
    if (!r.ok) {
        ctx_.prompter.message(text_of(r.message));
        return;
    }
    // Adopting new entries forgets any earlier prize levels before the grid is redrawn.
    paired_ = std::move(next);
    forget_paired_prize();
    show_paired();
    Q_EMIT status_changed(text_of(r.message));
}

void SpecialAreaPage::random_pairs_clicked() {
    bool ok = false;
    const int n = me_zh_jxzh->text().trimmed().toInt(&ok);
    PairedResults next;
    // Text that does not parse (for example a blank box) falls back to 10 pairs.
    const PairingOutcome r = random_pairs(ctx_.ws.cur, ok ? n : 10, default_random(), next);
    take_pairs(r, std::move(next));
}

}  // namespace duzuvad::gui
