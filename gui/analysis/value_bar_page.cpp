/*
 * Provides the shared base of the value bar pages. It creates the four paging buttons and the
 * three order choices but does not lay them out. It keeps first_, the index of the first bar
 * shown, clamped through paged() against the subclass's bar_count(). The subclass supplies redraw,
 * reorder and bar_count. It must call set_chart before any paint, and it reads typed issue ranges
 * through typed_range.
 */
#include "gui/analysis/value_bar_page.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/data/number_text.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

// The object name is read as Latin-1 and the visible text as UTF-8.
QPushButton* named_button(const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QRadioButton* named_radio(const char* name, const char* text) {
    auto* b = new QRadioButton(QString::fromUtf8(text));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// bars_per_view is both the step of "上一页"/"下一页" and the number of slots the chart draws.
ValueBarPage::ValueBarPage(Tf_zbpxz& window, int bars_per_view)
    : AnalysisPage(window), bars_per_view_(bars_per_view) {
    b_prevpage = named_button("b_prevpage", "上一页");
    b_nextpage = named_button("b_nextpage", "下一页");
    b_prev = named_button("b_prev", "上一条");
    b_next = named_button("b_next", "下一条");
    rb_regular = named_radio("rb_regular", "常规显示");
    rb_asc = named_radio("rb_asc", "升序显示");
    rb_desc = named_radio("rb_desc", "降序显示");
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* b : {rb_regular, rb_asc, rb_desc})
        orders->addButton(b);
    // Checked before any toggled connection, so no reorder call runs while the derived page is
    // still being built.
    rb_regular->setChecked(true);

    connect(b_prevpage, &QPushButton::clicked, this, [this] { move(-bars_per_view_); });
    connect(b_nextpage, &QPushButton::clicked, this, [this] { move(bars_per_view_); });
    connect(b_prev, &QPushButton::clicked, this, [this] { move(-1); });
    connect(b_next, &QPushButton::clicked, this, [this] { move(1); });
    // toggled fires for the button losing the check too; only the newly checked one triggers
    // reorder.
    for (QRadioButton* b : {rb_regular, rb_asc, rb_desc})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) reorder();
        });
}

// paint dereferences chart_, so this must come first; the event filter repaints the bars on
// resizes.
void ValueBarPage::set_chart(ChartAxesView* chart) {
    chart_ = chart;
    chart_->installEventFilter(this);
}

BarOrder ValueBarPage::order() const {
    return rb_asc->isChecked()    ? BarOrder::ascending
           : rb_desc->isChecked() ? BarOrder::descending
                                  : BarOrder::value;
}

// The step is clamped by paged() before the view is repainted.
void ValueBarPage::move(std::int64_t step) {
    first_ = paged(first_, step, bar_count());
    redraw();
}

// default_table_range yields draw indices; when first exceeds last there are no draws, and both
// boxes are emptied.
void ValueBarPage::show_default_range(QLineEdit* from, QLineEdit* to) {
    const AnalysisSeries& s = w_.series();
    const auto [first, last] = default_table_range(s);
    from->setText(first <= last ? QString::number(s.issues[static_cast<std::size_t>(first)])
                                : QString());
    to->setText(first <= last ? QString::number(s.issues[static_cast<std::size_t>(last)])
                              : QString());
}

// Both texts are parsed before either is reported, and only the first one that isn't a number gets
// a message. An issue not found maps to draw 0 for `from` and to the last draw for `to`; with 120
// draws that is 119. The pair is not reordered, so a can exceed b.
std::optional<std::pair<int, int>> ValueBarPage::typed_range(QLineEdit* from, QLineEdit* to) {
    const AnalysisSeries& s = w_.series();
    const auto first = parse_whole_number(from->text().toStdString());
    const auto last = parse_whole_number(to->text().toStdString());
    for (const auto& [value, edit] : {std::pair{first, from}, std::pair{last, to}})
        if (!value) {
            w_.context().prompter.message(
                QString::fromStdString(not_a_number_message(edit->text().toStdString())));
            return std::nullopt;
        }
    int a = index_of_issue(s, *first);
    int b = index_of_issue(s, *last);
    if (a < 0) a = 0;
    if (b < 0) b = s.count() - 1;
    return std::pair{a, b};
}

// A zero step only clamps first_, for example from 80 back to 29 when 30 bars remain.
void ValueBarPage::keep_first() {
    first_ = paged(first_, 0, bar_count());
}

void ValueBarPage::paint(const std::vector<ValueBar>& bars) {
    if (chart_->image().size() != chart_->size()) chart_->set_image_size(chart_->size());
    paint_value_bars(*chart_, title_, bars, bars_per_view_);
}

// Repaints only when the chart's image no longer matches its size, then lets AnalysisPage see the
// event too.
bool ValueBarPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart_ && event->type() == QEvent::Resize &&
        chart_->image().size() != chart_->size())
        redraw();
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
