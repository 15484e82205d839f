/*
 * A statistics page that counts, over a chosen run of draws, how the series' values fall into
 * items of a chosen ItemKind (parity, prime, zone or remainder). It draws the counts as a bar
 * chart with a memo below. Range and item choices go through rebuild, which recounts into counts_
 * and then redraws. The count-or-percent choice only redraws from counts_. quiet_ blocks rebuilds
 * while the page sets its own widgets, and an event filter redraws when the chart is resized.
 */
#include "gui/analysis/item_count_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/trends/omission_table.h"
#include "engine/trends/statistics_area.h"
#include "gui/analysis/count_chart.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/range_zones_dialog.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {
namespace {

// The near-N choice runs from 5 to 300 draws, 100 at start. Combo index i stands for i +
// kFewestDraws draws.
constexpr int kFewestDraws = 5;
constexpr int kMostDraws = 300;
constexpr int kDefaultDraws = 100;

// Lists from to to inclusive and selects shown. For example, 2, 35, 3 gives 34 entries with index
// 1 selected.
QComboBox* numbers_box(int from, int to, int shown) {
    auto* box = new QComboBox;
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n));
    box->setCurrentText(QString::number(shown));
    return box;
}

}  // namespace

ItemCountPage::ItemCountPage(Tf_zbpxz& window) : AnalysisPage(window) {
    rb_fxtj_near = new QRadioButton(QStringLiteral("近"));
    combo_fxtj_nearqs = numbers_box(kFewestDraws, kMostDraws, kDefaultDraws);
    combo_fxtj_nearqs->setObjectName(QStringLiteral("combo_fxtj_nearqs"));
    // "所有" is appended after the 296 numbers 5 to 300, so it sits at index 296.
    combo_fxtj_nearqs->addItem(QStringLiteral("所有"));
    sb_fxtj = new QScrollBar(Qt::Horizontal);
    sb_fxtj->setObjectName(QStringLiteral("sb_fxtj"));
    // Same range as the combo's numbers, so the bar's value equals the combo index plus
    // kFewestDraws.
    sb_fxtj->setRange(kFewestDraws, kMostDraws);
    sb_fxtj->setValue(kDefaultDraws);
    sb_fxtj->setMinimumWidth(160);
    rb_fxtj_custom = new QRadioButton(QStringLiteral("自定义"));
    cb_fxtj_from = new QComboBox;
    cb_fxtj_from->setObjectName(QStringLiteral("cb_fxtj_from"));
    cb_fxtj_to = new QComboBox;
    cb_fxtj_to->setObjectName(QStringLiteral("cb_fxtj_to"));
    auto* ranges = new QButtonGroup(this);
    ranges->addButton(rb_fxtj_near);
    ranges->addButton(rb_fxtj_custom);
    rb_fxtj_near->setChecked(true);

    rb_fxtj_jo = new QRadioButton(QStringLiteral("奇偶"));
    rb_fxtj_zh = new QRadioButton(QStringLiteral("质合"));
    rb_fxtj_fq = new QRadioButton(QStringLiteral("分区"));
    combo_fq = numbers_box(2, 35, 3);
    combo_fq->setObjectName(QStringLiteral("combo_fq"));
    rb_fxtj_ys = new QRadioButton(QStringLiteral("除"));
    combo_ys = numbers_box(2, 35, 3);
    combo_ys->setObjectName(QStringLiteral("combo_ys"));
    auto* items = new QButtonGroup(this);
    for (QRadioButton* b : {rb_fxtj_jo, rb_fxtj_zh, rb_fxtj_fq, rb_fxtj_ys})
        items->addButton(b);
    rb_fxtj_jo->setChecked(true);

    rb_fxtj_cs = new QRadioButton(QStringLiteral("显示次数"));
    rb_fxtj_bfb = new QRadioButton(QStringLiteral("显示百分比例"));
    auto* shows = new QButtonGroup(this);
    shows->addButton(rb_fxtj_cs);
    shows->addButton(rb_fxtj_bfb);
    rb_fxtj_cs->setChecked(true);
    b_fxtj_fqfw = new QPushButton(QStringLiteral("分区及范围"));

    i_fxtj = new ChartAxesView;
    i_fxtj->setObjectName(QStringLiteral("i_fxtj"));
    // An Ignored size policy lets the layout size the chart freely; the event filter then matches
    // the image to each new size.
    i_fxtj->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_fxtj->setMinimumSize(400, 220);
    i_fxtj->installEventFilter(this);
    m_fxtj = new QPlainTextEdit;
    m_fxtj->setObjectName(QStringLiteral("m_fxtj"));
    m_fxtj->setReadOnly(true);
    m_fxtj->setMaximumHeight(60);

    auto* range_row = new QHBoxLayout;
    range_row->addWidget(rb_fxtj_near);
    range_row->addWidget(combo_fxtj_nearqs);
    range_row->addWidget(new QLabel(QStringLiteral("期统计")));
    range_row->addWidget(sb_fxtj);
    range_row->addSpacing(12);
    range_row->addWidget(rb_fxtj_custom);
    range_row->addWidget(cb_fxtj_from);
    range_row->addWidget(new QLabel(QStringLiteral("到")));
    range_row->addWidget(cb_fxtj_to);
    range_row->addStretch();
    auto* item_row = new QHBoxLayout;
    item_row->addWidget(rb_fxtj_jo);
    item_row->addWidget(rb_fxtj_zh);
    item_row->addWidget(rb_fxtj_fq);
    item_row->addWidget(combo_fq);
    item_row->addWidget(rb_fxtj_ys);
    item_row->addWidget(combo_ys);
    item_row->addWidget(new QLabel(QStringLiteral("余数")));
    auto* item_box = new QGroupBox(QStringLiteral("分项选择"));
    item_box->setLayout(item_row);
    auto* second_row = new QHBoxLayout;
    second_row->addWidget(item_box);
    second_row->addWidget(rb_fxtj_cs);
    second_row->addWidget(rb_fxtj_bfb);
    second_row->addWidget(b_fxtj_fqfw);
    second_row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(range_row);
    layout->addLayout(second_row);
    layout->addWidget(i_fxtj, 1);
    layout->addWidget(m_fxtj);

    // Rebuilds only while quiet_ is zero, that is, when the user rather than the page changed a
    // widget.
    auto changed = [this] {
        if (quiet_ == 0) rebuild();
    };
    // buttonToggled fires for the button turning off and for the one turning on; reacting to "on"
    // alone rebuilds once per switch.
    connect(ranges, &QButtonGroup::buttonToggled, this, [changed](QAbstractButton*, bool on) {
        if (on) changed();
    });
    connect(items, &QButtonGroup::buttonToggled, this, [changed](QAbstractButton*, bool on) {
        if (on) changed();
    });
    connect(shows, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) redraw();
    });
    connect(combo_fxtj_nearqs, &QComboBox::currentIndexChanged, this, [this, changed](int index) {
        // The scroll bar follows the count; "所有" leaves it where it is.
        if (index < sb_fxtj->maximum() - kFewestDraws + 1) {
            // quiet_ stops the bar's valueChanged from setting the combo back. Index 95 sets the
            // bar to 100; index 296 ("所有") is not below 300 - 5 + 1 = 296, so the bar stays.
            ++quiet_;
            sb_fxtj->setValue(index + kFewestDraws);
            --quiet_;
        }
        changed();
    });
    connect(sb_fxtj, &QScrollBar::valueChanged, this, [this](int n) {
        // Moving the bar selects the matching combo entry, whose own handler then recounts.
        if (quiet_ == 0) combo_fxtj_nearqs->setCurrentIndex(n - kFewestDraws);
    });
    for (QComboBox* box : {cb_fxtj_from, cb_fxtj_to, combo_fq, combo_ys})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    connect(b_fxtj_fqfw, &QPushButton::clicked, this, &ItemCountPage::b_fxtj_fqfwClick);
    series_changed();
}

// quiet_ covers clearing and refilling both boxes, so the index changes they emit don't rebuild
// from half-filled boxes; the caller rebuilds afterwards.
void ItemCountPage::fill_issues() {
    ++quiet_;
    QStringList issues;
    for (std::int32_t issue : w_.series().issues)
        issues << QString::fromStdString(issue_text(issue));
    for (QComboBox* box : {cb_fxtj_from, cb_fxtj_to}) {
        box->clear();
        box->addItems(issues);
    }
    // The starting from and to indices come from default_table_range for this series.
    const auto [from, to] = default_table_range(w_.series());
    cb_fxtj_from->setCurrentIndex(from);
    cb_fxtj_to->setCurrentIndex(to);
    --quiet_;
}

// The constructor calls this too, so the page starts with filled boxes and counts.
void ItemCountPage::series_changed() {
    fill_issues();
    rebuild();
}

// redraw also matches the image to the chart's current size before painting from the kept counts.
void ItemCountPage::page_shown(bool /*fresh*/) {
    redraw();
}

// Returns indices into the series, both inclusive. The custom choice returns the two combo
// indices. Near-N takes the last n draws, clamped at 0: with 80 draws (last 79) and n 100 the
// range is 0 to 79. "所有" takes n as all draws.
std::pair<int, int> ItemCountPage::draws() const {
    const int last = w_.series().count() - 1;
    if (rb_fxtj_custom->isChecked())
        return {cb_fxtj_from->currentIndex(), cb_fxtj_to->currentIndex()};
    const bool all = combo_fxtj_nearqs->currentIndex() == combo_fxtj_nearqs->count() - 1;
    const int n = all ? last + 1 : combo_fxtj_nearqs->currentIndex() + kFewestDraws;
    return {std::max(last - n + 1, 0), last};
}

// Parity is the default and each later check overrides it; n stays 0 except for zones and
// remainders, where it is the chosen number.
void ItemCountPage::rebuild() {
    ItemKind kind = ItemKind::parity;
    int n = 0;
    if (rb_fxtj_zh->isChecked()) kind = ItemKind::prime;
    if (rb_fxtj_fq->isChecked()) {
        kind = ItemKind::zone;
        n = combo_fq->currentText().toInt();
    }
    if (rb_fxtj_ys->isChecked()) {
        kind = ItemKind::remainder;
        n = combo_ys->currentText().toInt();
    }
    const auto [from, to] = draws();
    // Counts are kept in counts_, so switching between counts and percentages can redraw without
    // recounting.
    counts_ = item_counts(w_.series(), from, to, kind, n);
    m_fxtj->setPlainText(QString::fromStdString(counts_.memo));
    redraw();
}

void ItemCountPage::redraw() {
    // The image is resized only when the widget's size differs from it.
    if (i_fxtj->image().size() != i_fxtj->size()) i_fxtj->set_image_size(i_fxtj->size());
    const bool percent = rb_fxtj_bfb->isChecked();
    std::vector<std::int64_t> heights;
    std::vector<QString> texts;
    std::vector<QString> labels;
    for (std::size_t k = 0; k < counts_.counts.size(); ++k) {
        const std::int64_t c = counts_.counts[k];
        // Percent bars stand on a scale of 0 … 100.
        heights.push_back(percent ? (counts_.draws > 0 ? c * 100 / counts_.draws : 0) : c);
        texts.push_back(percent ? QString::fromStdString(percent_text(c, counts_.draws))
                                : QString::number(c));
        labels.push_back(QString::fromStdString(counts_.labels[k]));
    }
    // The scale's top is 100 for percentages, otherwise the tallest bar, and never below 1, so an
    // empty or all-zero chart still has a scale. For example, 12 of 40 draws makes a percent bar
    // 12 * 100 / 40 = 30 high.
    const std::int64_t most =
        percent ? 100 : (heights.empty() ? 1 : *std::max_element(heights.begin(), heights.end()));
    const QRect band(0, 0, i_fxtj->image().width(), i_fxtj->image().height());
    i_fxtj->axes() = band_axes(band, 0, std::max<std::int64_t>(most, 1),
                               static_cast<int>(heights.size()), labels, 1);
    QPainter& p =
        i_fxtj->begin(QString::fromStdString(w_.series().caption) + QStringLiteral("分项统计"));
    draw_bars(p, i_fxtj->axes(), heights, texts, QColor(0, 128, 192));
    i_fxtj->finish();
}

// The dialog starts from the series' current low and high. Whatever range it ends with goes to the
// window through set_range, and the page then recounts.
void ItemCountPage::b_fxtj_fqfwClick() {
    Tf_fqfw dialog(w_.context().prompter, w_.series().low, w_.series().high, this);
    dialog.exec();
    w_.set_range(dialog.low(), dialog.high());
    rebuild();
}

// Redraws on a resize of the chart only when the image no longer matches it, then passes the event
// on unchanged.
bool ItemCountPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_fxtj && event->type() == QEvent::Resize &&
        i_fxtj->image().size() != i_fxtj->size())
        redraw();
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
