/*
 * Builds and drives a statistics window. A range bar chooses either the latest N draws or a span
 * of issues. Each recount passes that range to compute_statistics_area, together with the
 * workspace's current draw, partitions, cold-hot settings and stored draws, and the result is
 * shown on a figures page and in a bar chart tab. Figure rows are created once in
 * build_figures_page and recorded in bars_ in creation order, and show_figures depends on that
 * order by index. Each non-spontaneous show refills the issue lists and recounts, and
 * range_from_controls restores the last accepted value whenever range text is not a number.
 */
#include "gui/views/statistics_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "engine/data/number_text.h"
#include "gui/main/cold_hot_dialog.h"
#include "gui/views/statistics_bar_chart.h"

namespace duzuvad::gui {
namespace {

// Fixed width of the cell that holds each bar. The bar is a child label inside the cell and its
// width is set per figure, so the cell keeps the column width steady whatever the bar's length.
constexpr int kBarSpace = 72;
const QColor kMainBar(220, 40, 40);
const QColor kSpecialBar(40, 70, 220);
const QColor kDrawBar(30, 150, 60);

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// Label, percentage and bar in columns column..column + 2 of the grid.
FigureRow add_figure(QGridLayout* grid, int row, const QColor& colour, bool with_bar = true) {
    FigureRow f;
    f.label = new QLabel;
    grid->addWidget(f.label, row, 0);
    // Difference rows stop here. Their percent and bar stay nullptr, and show_figure checks both
    // before using them.
    if (!with_bar) return f;
    f.percent = new QLabel;
    f.percent->setMinimumWidth(40);
    f.percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(f.percent, row, 1);
    auto* space = new QWidget;
    space->setFixedSize(kBarSpace, 12);
    // The bar is parented to the fixed-size cell rather than placed in the grid, so changing its
    // width does not resize the grid column.
    f.bar = new QLabel(space);
    f.bar->setAutoFillBackground(true);
    QPalette p = f.bar->palette();
    p.setColor(QPalette::Window, colour);
    f.bar->setPalette(p);
    // The bar starts zero pixels wide, 10 px high and 1 px down inside the 12 px cell; show_figure
    // sets its width later.
    f.bar->setGeometry(0, 1, 0, 10);
    grid->addWidget(space, row, 2);
    return f;
}

void show_figure(const FigureRow& row, const StatisticsFigure& f) {
    row.label->setText(text_of(f.text));
    if (row.percent) row.percent->setText(text_of(f.percent));
    if (row.bar) {
        // Negative bar values clamp to width 0 and hide the bar. For example, f.bar = -3 gives
        // width 0 and no visible bar, while f.bar = 40 gives a visible 40 px bar.
        row.bar->setFixedWidth(std::max(f.bar, 0));
        row.bar->setVisible(f.bar > 0);
    }
}

// Returns the box and hands its grid back through the reference, so callers keep adding rows to
// the newest box through one variable.
QGroupBox* group_box(const QString& title, QGridLayout*& grid) {
    auto* box = new QGroupBox(title);
    grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // Column 3 takes the spare width, which keeps the label, percentage and bar in columns 0..2
    // compact.
    grid->setColumnStretch(3, 1);
    return box;
}

}  // namespace

// The cold-hot dialog is parented to this window. The figures page sits in a frameless, resizable
// scroll area as the first tab, and the bar chart is the second tab.
Tf_tjq::Tf_tjq(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("统计区"));
    f_coldhotset = new Tf_coldhotset(ctx_, this);

    pc_tjq = new QTabWidget;
    ts_tjsj = build_figures_page();
    ts_hmtjjzd = new StatisticsBarChart;
    auto* scroll = new QScrollArea;
    scroll->setWidget(ts_tjsj);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pc_tjq->addTab(scroll, QStringLiteral("统计数据"));
    pc_tjq->addTab(ts_hmtjjzd, QStringLiteral("号码统计柱状图"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_range_bar());
    layout->addWidget(pc_tjq, 1);
    // Runs after the range bar exists, so the enabled state matches the default near choice.
    couple_range_controls();
}

QWidget* Tf_tjq::build_range_bar() {
    rb_near = new QRadioButton(QStringLiteral("近"));
    rb_zdy = new QRadioButton(QStringLiteral("自定义"));
    rb_near->setChecked(true);
    // The button group makes the two radio buttons exclusive, and near starts checked.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(rb_near);
    kinds->addButton(rb_zdy);

    combo_fxtj_nearqs = new QComboBox;
    combo_fxtj_nearqs->setEditable(true);
    // NoInsert keeps typed counts out of the list; the typed value is read back through
    // currentText.
    combo_fxtj_nearqs->setInsertPolicy(QComboBox::NoInsert);
    for (const char* n : {"5", "10", "15", "20", "25", "30", "40", "50", "60", "70", "80", "90",
                          "100", "150", "200", "250", "300"})
        combo_fxtj_nearqs->addItem(QString::fromLatin1(n));
    combo_fxtj_nearqs->addItem(QStringLiteral("所有"));
    // Matches the initial last_near_ of 100, which is the value restored when a typed count is
    // refused.
    combo_fxtj_nearqs->setCurrentText(QStringLiteral("100"));
    combo_fxtj_nearqs->setMinimumWidth(70);
    sb_fxtj = new QScrollBar(Qt::Horizontal);
    sb_fxtj->setFixedWidth(160);
    cb_fxtj_from = new QComboBox;
    cb_fxtj_to = new QComboBox;
    for (QComboBox* c : {cb_fxtj_from, cb_fxtj_to}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(95);
    }
    l_tjq = new QLabel;
    l_tjq->setMinimumWidth(70);
    b_kstj = new QPushButton(QStringLiteral("开始统计"));

    l_coldhot = new QLabel;
    l_f_coldhot = new QLabel;
    for (QLabel* l : {l_coldhot, l_f_coldhot}) {
        l->setWordWrap(true);
        // Every number of an area may be listed: room for two lines.
        l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    b_coldhot = new QPushButton(QStringLiteral("主号冷热号设置 "));
    b_f_coldhot = new QPushButton(QStringLiteral("副号冷热设置 "));

    auto* range = new QHBoxLayout;
    range->addWidget(rb_near);
    range->addWidget(combo_fxtj_nearqs);
    range->addWidget(new QLabel(QStringLiteral("期")));
    range->addWidget(sb_fxtj);
    range->addSpacing(16);
    range->addWidget(rb_zdy);
    range->addWidget(cb_fxtj_from);
    range->addWidget(new QLabel(QStringLiteral("至")));
    range->addWidget(cb_fxtj_to);
    range->addWidget(l_tjq);
    range->addSpacing(16);
    range->addWidget(b_kstj);
    range->addStretch();

    auto* heat = new QGridLayout;
    heat->addWidget(l_coldhot, 0, 0);
    heat->addWidget(b_coldhot, 0, 1);
    heat->addWidget(l_f_coldhot, 1, 0);
    heat->addWidget(b_f_coldhot, 1, 1);
    heat->setColumnStretch(0, 1);

    auto* box = new QGroupBox(QStringLiteral("统计范围"));
    auto* v = new QVBoxLayout(box);
    v->addLayout(range);
    v->addLayout(heat);

    connect(rb_near, &QRadioButton::clicked, this, &Tf_tjq::rb_nearClick);
    connect(rb_zdy, &QRadioButton::clicked, this, &Tf_tjq::rb_zdyClick);
    connect(sb_fxtj, &QScrollBar::valueChanged, this, &Tf_tjq::sb_fxtjChange);
    // Picking from the list and finishing an edit (Return or focus loss) both run the same
    // handler, so a typed count recounts just like a chosen one.
    connect(combo_fxtj_nearqs, &QComboBox::activated, this, &Tf_tjq::combo_fxtj_nearqsChange);
    connect(combo_fxtj_nearqs->lineEdit(), &QLineEdit::editingFinished, this,
            &Tf_tjq::combo_fxtj_nearqsChange);
    connect(cb_fxtj_from, &QComboBox::activated, this, &Tf_tjq::cb_fxtj_fromChange);
    connect(cb_fxtj_from->lineEdit(), &QLineEdit::editingFinished, this,
            &Tf_tjq::cb_fxtj_fromChange);
    connect(cb_fxtj_to, &QComboBox::activated, this, &Tf_tjq::cb_fxtj_toChange);
    connect(cb_fxtj_to->lineEdit(), &QLineEdit::editingFinished, this, &Tf_tjq::cb_fxtj_toChange);
    connect(b_kstj, &QPushButton::clicked, this, &Tf_tjq::b_kstjClick);
    connect(b_coldhot, &QPushButton::clicked, this, &Tf_tjq::b_coldhotClick);
    connect(b_f_coldhot, &QPushButton::clicked, this, &Tf_tjq::b_f_coldhotClick);
    return box;
}

// Creation order here is a contract. bars_ receives 9 main share rows, then 5 main remainder rows,
// then 9 special rows, then 5 special remainder rows, then the distribution rows. show_figures
// addresses the main shares at bars_[0..8] and the special rows at bars_[14..22].
QWidget* Tf_tjq::build_figures_page() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    QGridLayout* g = nullptr;

    // Main area shares.
    QGroupBox* shares = group_box(QStringLiteral("主区奇偶、大小、分区"), g);
    QLabel** main_labels[] = {&l_jsgs,  &l_osgs,  &l_jogsc, &l_dsgs, &l_xsgs,
                              &l_dxgsc, &l_xsqgs, &l_zsqgs, &l_dsqgs};
    for (int i = 0; i < 9; ++i) {
        // Rows 2 and 5 hold the odd-even and big-small differences, which are shown as text only,
        // with no percentage or bar.
        const bool difference = i == 2 || i == 5;
        const FigureRow row = add_figure(g, i, kMainBar, !difference);
        *main_labels[i] = row.label;
        bars_.emplace_back(row.label, row);
    }
    grid->addWidget(shares, 0, 0);

    // The divisor combo sits in row 0 across the three figure columns, and five figure rows follow
    // in rows 1..5. show_remainder_rows hides any row the chosen divisor does not use. The lambda
    // reassigns g, so afterwards g points at this box's grid.
    auto remainder_box = [&](const QString& title, QComboBox*& choice,
                             std::array<FigureRow, 5>& rows, const QColor& colour) {
        QGroupBox* box = group_box(title, g);
        choice = new QComboBox;
        choice->addItems(
            {QStringLiteral("除三余数"), QStringLiteral("除四余数"), QStringLiteral("除五余数")});
        choice->setFixedWidth(110);
        g->addWidget(choice, 0, 0, 1, 3, Qt::AlignLeft);
        for (int r = 0; r < 5; ++r) {
            rows[static_cast<std::size_t>(r)] = add_figure(g, r + 1, colour);
            bars_.emplace_back(rows[static_cast<std::size_t>(r)].label,
                               rows[static_cast<std::size_t>(r)]);
        }
        // Row 6 absorbs extra height, so the figure rows stay packed at the top.
        g->setRowStretch(6, 1);
        return box;
    };
    grid->addWidget(remainder_box(QStringLiteral("主区余数"), cb_ys, ys_rows, kMainBar), 0, 1);

    QGroupBox* special = group_box(QStringLiteral("副区奇偶、大小、质合"), g);
    QLabel** special_labels[] = {&l_bluejsgs, &l_blueosgs, &l_bluejogsc, &l_bluedsgs, &l_bluexsgs,
                                 &l_bluedxc,  &l_bluezsgs, &l_bluehsgs,  &l_bluezhc};
    for (int i = 0; i < 9; ++i) {
        // Indexes 2, 5 and 8 hold the odd-even, big-small and prime-composite differences, which
        // are text only.
        const bool difference = i % 3 == 2;
        const FigureRow row = add_figure(g, i, kSpecialBar, !difference);
        *special_labels[i] = row.label;
        bars_.emplace_back(row.label, row);
    }
    grid->addWidget(special, 0, 2);
    grid->addWidget(remainder_box(QStringLiteral("副区余数"), cb_blueys, blueys_rows, kSpecialBar),
                    0, 3);

    // Distributions per draw.
    auto distribution = [&](const QString& title, int rows, std::vector<FigureRow>& out,
                            QLabel*& average) {
        QGroupBox* box = group_box(title, g);
        for (int r = 0; r < rows; ++r) {
            out.push_back(add_figure(g, r, kDrawBar));
            bars_.emplace_back(out.back().label, out.back());
        }
        average = new QLabel;
        // The average line goes below the last figure row, spanning the label, percentage and bar
        // columns; the row after it stretches.
        g->addWidget(average, rows, 0, 1, 3);
        g->setRowStretch(rows + 1, 1);
        return box;
    };
    // The row counts 5, 7, 7 and 6 set how many figures each distribution can show, and show_rows
    // fills at most that many.
    grid->addWidget(distribution(QStringLiteral("尾数个数分布"), 5, ws_rows, l_pjws), 1, 0);
    grid->addWidget(distribution(QStringLiteral("质数个数分布"), 7, zs_rows, l_pjzs), 1, 1);
    grid->addWidget(distribution(QStringLiteral("重号个数分布"), 7, ch_rows, l_pjch), 1, 2);
    grid->addWidget(distribution(QStringLiteral("连号组数分布"), 6, lh_rows, l_pjlh), 1, 3);

    // Averages and extremes, a column per quantity.
    QGroupBox* extremes = group_box(QStringLiteral("偏度、散度、和值、间距"), g);
    QLabel** extreme_labels[] = {&l_pjpd, &l_maxpd, &l_minpd, &l_pjsd, &l_maxsd, &l_minsd,
                                 &l_pjhz, &l_maxhz, &l_minhz, &l_pjjj, &l_maxjj, &l_minjj};
    // Label i goes to row i % 3 and column i / 3, so each column holds the average, max and min of
    // one quantity. For example, i = 7 (l_maxhz) lands in row 1, column 2.
    for (int i = 0; i < 12; ++i) {
        *extreme_labels[i] = new QLabel;
        (*extreme_labels[i])->setMinimumWidth(120);
        g->addWidget(*extreme_labels[i], i % 3, i / 3);
    }
    // group_box stretched column 3, which here holds the gap labels, so that stretch moves to the
    // empty column 4.
    g->setColumnStretch(3, 0);
    g->setColumnStretch(4, 1);
    grid->addWidget(extremes, 2, 0, 1, 2);

    QGroupBox* seven = group_box(QStringLiteral("七区球数"), g);
    QLineEdit** edits[] = {&e_1to5,   &e_6to10,  &e_11to15, &e_16to20,
                           &e_21to25, &e_26to30, &e_31to35};
    // Seven caption-and-edit pairs fill two rows of up to four pairs. Zone z goes to row z / 4 and
    // columns (z % 4) * 2 and (z % 4) * 2 + 1, so z = 5 sits in row 1, columns 2 and 3.
    for (int z = 0; z < 7; ++z) {
        seven_zone_captions[static_cast<std::size_t>(z)] = new QLabel;
        *edits[z] = new QLineEdit;
        (*edits[z])->setReadOnly(true);
        (*edits[z])->setFixedWidth(50);
        g->addWidget(seven_zone_captions[static_cast<std::size_t>(z)], z / 4, (z % 4) * 2);
        g->addWidget(*edits[z], z / 4, (z % 4) * 2 + 1);
    }
    // Column 3 holds an edit here, so its stretch is removed and the empty column 8 takes the
    // slack.
    g->setColumnStretch(3, 0);
    g->setColumnStretch(8, 1);
    grid->addWidget(seven, 2, 2, 1, 2);
    grid->setRowStretch(3, 1);

    // These are connected after the combos were filled, so adding their items does not start a
    // recount.
    connect(cb_ys, &QComboBox::currentIndexChanged, this, &Tf_tjq::cb_ysChange);
    connect(cb_blueys, &QComboBox::currentIndexChanged, this, &Tf_tjq::cb_blueysChange);
    // area_ is still default at this point; the call applies the first divisor's row visibility
    // before any figures exist.
    show_remainder_rows();
    return page;
}

// Linear search over bars_. It yields nullptr both for an unknown label and for a difference row,
// whose bar was never created.
QLabel* Tf_tjq::bar_of(const QLabel* label) const {
    for (const auto& [l, row] : bars_)
        if (l == label) return row.bar;
    return nullptr;
}

void Tf_tjq::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only a
    // programmatic show reloads the issue lists, switches to the bar chart tab and recounts.
    if (event->spontaneous()) return;
    fill_issue_lists();
    pc_tjq->setCurrentWidget(ts_hmtjjzd);
    b_kstjClick();
}

// The lists' and the scroll bar's signals are blocked while refilling, so clearing and setting
// values runs no handler and no recount; the blockers release when the method returns.
void Tf_tjq::fill_issue_lists() {
    const t_s_dm& store = ctx_.ws.s_dm;
    const QSignalBlocker block_from(cb_fxtj_from);
    const QSignalBlocker block_to(cb_fxtj_to);
    const QSignalBlocker block_bar(sb_fxtj);
    cb_fxtj_from->clear();
    cb_fxtj_to->clear();
    // Records are numbered from 1, and field 0 of each record is taken as its issue number.
    for (int n = 1; n <= store.record_count(); ++n) {
        const QString issue = QString::number(store.record(n)[0]);
        cb_fxtj_from->addItem(issue);
        cb_fxtj_to->addItem(issue);
    }
    const auto [from, to] = default_custom_issues(store.view());
    // With no records both texts stay empty, and range_from_controls then treats the lists as an
    // empty range.
    cb_fxtj_from->setCurrentText(store.record_count() ? QString::number(from) : QString());
    cb_fxtj_to->setCurrentText(store.record_count() ? QString::number(to) : QString());
    last_from_ = from;
    last_to_ = to;

    const int draws = store.last_drawn();
    // With no draws the range is 0..0; otherwise it is 1..draws.
    sb_fxtj->setRange(draws > 0 ? 1 : 0, draws);
    const QString near = combo_fxtj_nearqs->currentText();
    // The bar keeps the last accepted count but does not go past the data. For example, last_near_
    // = 100 with 60 draws puts the bar at 60, and the all choice puts it at the maximum.
    sb_fxtj->setValue(near == QStringLiteral("所有") ? draws : std::min(last_near_, draws));
    // Captions come from the 7-zone split of the workspace partitions, zones 1..7.
    for (int z = 0; z < 7; ++z)
        seven_zone_captions[static_cast<std::size_t>(z)]->setText(
            QStringLiteral("%1-%2:")
                .arg(ctx_.ws.partitions.low(7, z + 1))
                .arg(ctx_.ws.partitions.high(7, z + 1)));
    if (rb_zdy->isChecked()) update_draw_count();
}

// Only one range kind is editable at a time: near enables the count combo and the scroll bar, and
// custom enables the two issue lists.
void Tf_tjq::couple_range_controls() {
    const bool near = rb_near->isChecked();
    combo_fxtj_nearqs->setEnabled(near);
    sb_fxtj->setEnabled(near);
    cb_fxtj_from->setEnabled(!near);
    cb_fxtj_to->setEnabled(!near);
}

void Tf_tjq::update_draw_count() {
    // Counts from last_from_ and last_to_, the last accepted issues, not from the current text of
    // the lists.
    const StatisticsSpan span = resolve_statistics_range(
        ctx_.ws.s_dm.view(), StatisticsRange::between(last_from_, last_to_));
    l_tjq->setText(QStringLiteral("共%1期").arg(span.draws));
}

std::optional<StatisticsRange> Tf_tjq::range_from_controls() {
    // Reports the bad text, puts back the last accepted value and returns no range, so callers
    // stop without recounting.
    auto refuse = [&](QComboBox* box, const QString& keep) {
        ctx_.prompter.message(text_of(not_a_number_message(box->currentText().toStdString())));
        box->setCurrentText(keep);
        return std::nullopt;
    };
    if (rb_near->isChecked()) {
        const QString text = combo_fxtj_nearqs->currentText().trimmed();
        if (text == QStringLiteral("所有")) return StatisticsRange::recent_all();
        const std::optional<int> n = parse_whole_number(text.toStdString());
        // Zero is accepted; negative or non-numeric text is refused.
        if (!n || *n < 0) return refuse(combo_fxtj_nearqs, QString::number(last_near_));
        // Stored only after validation, so a refused edit can be restored from this value.
        last_near_ = *n;
        return StatisticsRange::recent(*n);
    }
    for (auto [box, last] :
         {std::pair{cb_fxtj_from, &last_from_}, std::pair{cb_fxtj_to, &last_to_}}) {
        // An empty store has no issue to choose: the range is then empty.
        if (box->count() == 0 && box->currentText().isEmpty()) {
            *last = 0;
            continue;
        }
        const std::optional<int> issue = parse_whole_number(box->currentText().toStdString());
        // If the to list is refused, a from value accepted earlier in this loop stays stored in
        // last_from_.
        if (!issue) return refuse(box, QString::number(*last));
        *last = *issue;
    }
    return StatisticsRange::between(last_from_, last_to_);
}

// An invalid range leaves area_ and every shown figure unchanged. Otherwise the whole area is
// recounted, and both the figures page and the bar chart are refreshed from it.
void Tf_tjq::b_kstjClick() {
    const std::optional<StatisticsRange> range = range_from_controls();
    if (!range) return;
    const Workspace& ws = ctx_.ws;
    area_ = compute_statistics_area(ws.cur, ws.partitions, ws.coldhot, ws.s_dm.view(), *range);
    show_figures();
    ts_hmtjjzd->set_statistics(area_.main_numbers, area_.special_numbers);
}

void Tf_tjq::show_figures() {
    const MainStatistics& m = area_.main;
    const StatisticsFigure* main_figures[] = {&m.odd,      &m.even,     &m.odd_even_difference,
                                              &m.big,      &m.small,    &m.big_small_difference,
                                              &m.zones[0], &m.zones[1], &m.zones[2]};
    const SpecialStatistics& s = area_.special;
    const StatisticsFigure* special_figures[] = {
        &s.odd,   &s.even,      &s.odd_even_difference,
        &s.big,   &s.small,     &s.big_small_difference,
        &s.prime, &s.composite, &s.prime_composite_difference};
    for (int i = 0; i < 9; ++i) {
        // bars_[0..8] are the main share rows and bars_[14..22] the special ones, after the five
        // main remainder rows at 9..13. Adding or moving rows in build_figures_page shifts these
        // indexes.
        show_figure(bars_[static_cast<std::size_t>(i)].second, *main_figures[i]);
        show_figure(bars_[static_cast<std::size_t>(14 + i)].second, *special_figures[i]);
    }
    const auto show_rows = [](const std::vector<FigureRow>& rows,
                              const std::vector<StatisticsFigure>& figures) {
        // Stops at the shorter of rows and figures, so any surplus rows keep their earlier text.
        for (std::size_t k = 0; k < rows.size() && k < figures.size(); ++k)
            show_figure(rows[k], figures[k]);
    };
    show_rows(ws_rows, m.tails);
    show_rows(zs_rows, m.primes);
    show_rows(ch_rows, m.repeats);
    show_rows(lh_rows, m.runs);
    const std::pair<QLabel*, const StatisticsFigure*> plain[] = {
        {l_pjws, &m.tail_average}, {l_pjzs, &m.prime_average},  {l_pjch, &m.repeat_average},
        {l_pjlh, &m.run_average},  {l_pjpd, &m.skew_average},   {l_maxpd, &m.skew_max},
        {l_minpd, &m.skew_min},    {l_pjsd, &m.spread_average}, {l_maxsd, &m.spread_max},
        {l_minsd, &m.spread_min},  {l_pjhz, &m.sum_average},    {l_maxhz, &m.sum_max},
        {l_minhz, &m.sum_min},     {l_pjjj, &m.gap_average},    {l_maxjj, &m.gap_max},
        {l_minjj, &m.gap_min}};
    // These labels show only the figure's text; its percentage and bar are not used.
    for (const auto& [label, figure] : plain)
        label->setText(text_of(figure->text));
    QLineEdit* edits[] = {e_1to5, e_6to10, e_11to15, e_16to20, e_21to25, e_26to30, e_31to35};
    for (std::size_t z = 0; z < 7; ++z)
        edits[z]->setText(QString::number(m.seven_zones[z]));
    l_coldhot->setText(text_of(area_.coldhot_line));
    l_f_coldhot->setText(text_of(area_.f_coldhot_line));
    // The remainder rows read from area_, so they are refreshed after each recount.
    show_remainder_rows();
}

// For each area, the combo index selects which remainder set to show, and kStatisticsDivisors at
// that index gives how many rows are visible. For example, if that entry is 4, rows 0..3 show and
// row 4 is hidden.
void Tf_tjq::show_remainder_rows() {
    for (auto [choice, rows, figures] :
         {std::tuple{cb_ys, &ys_rows, &area_.main.remainders},
          std::tuple{cb_blueys, &blueys_rows, &area_.special.remainders}}) {
        // currentIndex is -1 for an empty combo; clamping to 0 keeps the index usable.
        const std::size_t divisor = static_cast<std::size_t>(std::max(choice->currentIndex(), 0));
        const auto& shown = (*figures)[divisor];
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const FigureRow& row = (*rows)[r];
            const bool visible = r < static_cast<std::size_t>(kStatisticsDivisors[divisor]);
            // A visible row with no matching figure keeps its old text.
            if (visible && r < shown.size()) show_figure(row, shown[r]);
            // Hides the bar's whole fixed-width cell, not only the bar. Remainder rows are always
            // created with a bar, so row.bar is not null here.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{row.label, row.percent, row.bar->parentWidget()})
                w->setVisible(visible);
        }
    }
}

void Tf_tjq::rb_nearClick() {
    couple_range_controls();
    // The issue count describes only a custom range, so it is cleared when switching to near.
    l_tjq->clear();
    b_kstjClick();
}

void Tf_tjq::rb_zdyClick() {
    couple_range_controls();
    update_draw_count();
    b_kstjClick();
}

// Writes the scroll value into the count combo before recounting, because range_from_controls
// reads the range from that combo's text; the blocker keeps the text change from reaching the
// combo's handlers.
void Tf_tjq::sb_fxtjChange() {
    const QSignalBlocker block(combo_fxtj_nearqs);
    combo_fxtj_nearqs->setCurrentText(QString::number(sb_fxtj->value()));
    b_kstjClick();
}

void Tf_tjq::combo_fxtj_nearqsChange() {
    const QString text = combo_fxtj_nearqs->currentText().trimmed();
    // The scroll bar is blocked so that moving it does not run sb_fxtjChange and recount a second
    // time.
    const QSignalBlocker block(sb_fxtj);
    if (text == QStringLiteral("所有")) {
        sb_fxtj->setValue(sb_fxtj->maximum());
    } else if (const std::optional<int> n = parse_whole_number(text.toStdString())) {
        sb_fxtj->setValue(*n);
    }
    b_kstjClick();
}

void Tf_tjq::cb_fxtj_fromChange() {
    // Validates first, so a bad issue is reported and restored before the count label changes.
    // b_kstjClick then validates the same text again, and it now passes.
    if (!range_from_controls()) return;
    update_draw_count();
    b_kstjClick();
}

// Both lists feed one range, so a change to either takes the same path.
void Tf_tjq::cb_fxtj_toChange() {
    cb_fxtj_fromChange();
}

// The divisor choice only changes which remainder rows show, yet it recounts the whole area.
void Tf_tjq::cb_ysChange() {
    b_kstjClick();
}

void Tf_tjq::cb_blueysChange() {
    b_kstjClick();
}

void Tf_tjq::b_coldhotClick() {
    // Recounts only when the dialog reports a change, so the cold-hot lines reflect the new
    // settings.
    if (f_coldhotset->edit(ColdHotArea::main)) b_kstjClick();
}

void Tf_tjq::b_f_coldhotClick() {
    if (f_coldhotset->edit(ColdHotArea::special)) b_kstjClick();
}

}  // namespace duzuvad::gui
