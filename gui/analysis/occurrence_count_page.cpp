/*
 * Counts how often each value occurs among the series' draws and shows the counts as bars,
 * kBarsPerView at a time. The draws are either the last N, or all, picked in a list, or a typed
 * issue range. recount reads the chosen range, fills counts_ through occurrence_counts and calls
 * reorder. reorder sorts the bars by the base page's order, keeps first_ in range and redraws the
 * visible slice. The list and the scroll bar mirror each other's index, and quiet_ stops the echo
 * between them.
 */
#include "gui/analysis/occurrence_count_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/data/number_text.h"
#include "engine/trends/statistics_area.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {
namespace {

// The list holds 5 … 300 (296 items, index i meaning i + 5 draws) and then a last item for all
// draws, so 100 sits at index 95.
constexpr int kFewestDraws = 5;
constexpr int kMostDraws = 300;
constexpr int kDefaultDraws = 100;

}  // namespace

OccurrenceCountPage::OccurrenceCountPage(Tf_zbpxz& window) : ValueBarPage(window, kBarsPerView) {
    rb_tjt_near = named_radio("rb_tjt_near", "近N期统计");
    combo_tjt_nearqs = new QComboBox;
    combo_tjt_nearqs->setObjectName(QStringLiteral("combo_tjt_nearqs"));
    for (int n = kFewestDraws; n <= kMostDraws; ++n)
        combo_tjt_nearqs->addItem(QString::number(n));
    combo_tjt_nearqs->addItem(QStringLiteral("所有"));
    combo_tjt_nearqs->setCurrentText(QString::number(kDefaultDraws));
    sb_tjt = new QScrollBar(Qt::Horizontal);
    sb_tjt->setObjectName(QStringLiteral("sb_tjt"));
    // The scroll bar spans the same indices as the list, 0 … 296, so one step moves one list item.
    sb_tjt->setRange(0, combo_tjt_nearqs->count() - 1);
    sb_tjt->setValue(combo_tjt_nearqs->currentIndex());
    sb_tjt->setMinimumWidth(120);
    rb_tjt_custom = named_radio("rb_tjt_custom", "自定义");
    me_from = new QLineEdit;
    me_from->setObjectName(QStringLiteral("me_from"));
    me_to = new QLineEdit;
    me_to->setObjectName(QStringLiteral("me_to"));
    for (QLineEdit* e : {me_from, me_to})
        e->setMaximumWidth(80);
    b_tjt_count = named_button("b_tjt_count", "统计");
    rb_counts = named_radio("rb_counts", "显示次数");
    rb_percent = named_radio("rb_percent", "显示百分比例");
    i_tjt = new ChartAxesView;
    i_tjt->setObjectName(QStringLiteral("i_tjt"));
    i_tjt->setMinimumSize(400, 240);
    set_chart(i_tjt);

    auto* ranges = new QButtonGroup(this);
    ranges->addButton(rb_tjt_near);
    ranges->addButton(rb_tjt_custom);
    rb_tjt_near->setChecked(true);
    auto* shows = new QButtonGroup(this);
    shows->addButton(rb_counts);
    shows->addButton(rb_percent);
    rb_counts->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(rb_tjt_near);
    top->addWidget(new QLabel(QStringLiteral("近")));
    top->addWidget(combo_tjt_nearqs);
    top->addWidget(new QLabel(QStringLiteral("期统计")));
    top->addWidget(sb_tjt);
    top->addSpacing(12);
    top->addWidget(rb_tjt_custom);
    top->addWidget(me_from);
    top->addWidget(new QLabel(QStringLiteral("到")));
    top->addWidget(me_to);
    top->addWidget(b_tjt_count);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{b_prevpage, b_nextpage, b_prev, b_next})
        bottom->addWidget(w);
    bottom->addSpacing(12);
    for (QWidget* w :
         std::initializer_list<QWidget*>{rb_regular, rb_asc, rb_desc, rb_counts, rb_percent})
        bottom->addWidget(w);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(i_tjt, 1);
    layout->addLayout(bottom);

    // quiet_ keeps the scroll bar's valueChanged from setting the list back while the bar follows
    // the list. Picking a count also selects the near-N range before counting.
    connect(combo_tjt_nearqs, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (quiet_) return;
        ++quiet_;
        sb_tjt->setValue(i);
        --quiet_;
        rb_tjt_near->setChecked(true);
        recount();
    });
    connect(sb_tjt, &QScrollBar::valueChanged, this, [this](int v) {
        if (quiet_) return;
        combo_tjt_nearqs->setCurrentIndex(v);  // counts through the list's signal
    });
    // Only switching to the near range counts here. Toggling off does nothing, because the custom
    // range counts when its button is pressed.
    connect(rb_tjt_near, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !quiet_) recount();
    });
    // The custom range is selected first so that recount reads the typed issues.
    connect(b_tjt_count, &QPushButton::clicked, this, [this] {
        rb_tjt_custom->setChecked(true);
        recount();
    });
    // rb_counts toggles whenever either display choice is picked, so this one connection covers
    // both. The bars are only relabelled, not recounted.
    connect(rb_counts, &QRadioButton::toggled, this, &OccurrenceCountPage::redraw);
    // Fills the typed range with its defaults. Counting waits until the page is active.
    series_changed();
}

void OccurrenceCountPage::series_changed() {
    show_default_range(me_from, me_to);
    first_ = 0;
    if (w_.is_active(this)) recount();
}

void OccurrenceCountPage::page_shown(bool /*fresh*/) {
    recount();
}

// In custom mode, typed_range yields nothing unless both issues are numbers. recount then returns
// false and leaves counts_, the title and the bars as they were. Otherwise the typed issues are
// clamped to the series. In near mode the last list item passes 0 to last_draws, and any other
// item passes its number, e.g. "100" passes 100.
bool OccurrenceCountPage::recount() {
    const AnalysisSeries& s = w_.series();
    std::pair<int, int> range;
    if (rb_tjt_custom->isChecked()) {
        const auto typed = typed_range(me_from, me_to);
        if (!typed) return false;
        range = clamp_draw_range(s, typed->first, typed->second);
        title_ = QStringLiteral("%1期至%2期统计")
                     .arg(me_from->text().trimmed(), me_to->text().trimmed());
    } else {
        const bool all = combo_tjt_nearqs->currentIndex() == combo_tjt_nearqs->count() - 1;
        range = last_draws(s, all ? 0 : combo_tjt_nearqs->currentText().toInt());
        title_ = all ? QStringLiteral("所有期统计")
                     : QStringLiteral("近%1期统计").arg(combo_tjt_nearqs->currentText());
    }
    title_ = QString::fromStdString(s.caption) + title_;
    counts_ = occurrence_counts(s, range.first, range.second);
    // reorder runs here, not just redraw, so the new counts are sorted by the current order before
    // painting.
    reorder();
    return true;
}

// keep_first holds first_ within the new bar count before the slice is painted.
void OccurrenceCountPage::reorder() {
    ordered_ = ordered_counts(counts_.bars, order());
    keep_first();
    redraw();
}

std::int64_t OccurrenceCountPage::bar_count() const {
    return static_cast<std::int64_t>(ordered_.size());
}

// Paints at most kBarsPerView bars starting at first_. With 50 bars and first_ 30, bars 30 … 49
// are shown. Percent labels divide each count by counts_.draws.
void OccurrenceCountPage::redraw() {
    std::vector<ValueBar> bars;
    const bool percent = rb_percent->isChecked();
    for (std::int64_t i = first_;
         i < static_cast<std::int64_t>(ordered_.size()) && i < first_ + kBarsPerView; ++i) {
        const ValueCount& c = ordered_[static_cast<std::size_t>(i)];
        bars.push_back({c.value, c.count,
                        percent ? QString::fromStdString(percent_text(c.count, counts_.draws))
                                : QString::number(c.count),
                        false});
    }
    paint(bars);
}

}  // namespace duzuvad::gui
