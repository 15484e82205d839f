/*
 * Shows the omission chart of one main or special number. The upper half shows the omissions and
 * the lower half their swings, for up to 36 consecutive entries, and "指标剖析" hands the omission
 * series to the analysis service. rebuild() refills the number list and recomputes the entries.
 * set_first() and the paging buttons then move the 1-based first shown entry and redraw. The
 * quiet_ flag mutes the signal handlers while the code sets the combo box or scroll bar itself, so
 * those changes do not rebuild or move the chart again.
 */
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "engine/data/draw_record.h"
#include "engine/workspace.h"
#include "gui/services/analysis_opener.h"
#include "gui/services/app_context.h"
#include "gui/views/number_chart_page.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

namespace {

// Entries per chart half; also the x range and the step of the page buttons.
constexpr int kShownEntries = 36;

}  // namespace

OmissionChartPage::OmissionChartPage(Tf_fxd& window, bool special)
    : NumberChartPage(window, special ? QStringLiteral("i_fhylzs") : QStringLiteral("i_dgqzylzs")),
      special_(special) {
    numbers_ = new QComboBox;
    numbers_->setObjectName(special ? QStringLiteral("cb_fhylzs") : QStringLiteral("cb_dgqzylzs"));
    analyse_ = new QPushButton(QStringLiteral("指标剖析"));
    controls_->addWidget(new QLabel(special ? QStringLiteral("副号") : QStringLiteral("主号")));
    controls_->addWidget(numbers_);
    // The special page replaces the scroll bar with page and single-step buttons; the main page
    // scrolls with the bar, 10 entries per page step.
    if (special) {
        b_prevpage = new QPushButton(QStringLiteral("上一页"));
        b_nextpage = new QPushButton(QStringLiteral("下一页"));
        b_prev = new QPushButton(QStringLiteral("上一条"));
        b_next = new QPushButton(QStringLiteral("下一条"));
        for (QPushButton* b : {b_prevpage, b_nextpage, b_prev, b_next})
            controls_->addWidget(b);
        connect(b_prevpage, &QPushButton::clicked, this, [this] { move_by(-1, true); });
        connect(b_nextpage, &QPushButton::clicked, this, [this] { move_by(1, true); });
        connect(b_prev, &QPushButton::clicked, this, [this] { move_by(-1, false); });
        connect(b_next, &QPushButton::clicked, this, [this] { move_by(1, false); });
        sb_->hide();
    } else {
        sb_->setObjectName(QStringLiteral("sb_dgqzylzs_h"));
        sb_->setPageStep(10);
        // Ignored while quiet_, so setValue inside rebuild or set_first does not call set_first
        // again.
        connect(sb_, &QScrollBar::valueChanged, this, [this](int v) {
            if (!quiet_) set_first(v);
        });
    }
    controls_->addWidget(analyse_);
    controls_->addStretch();
    // A user's change of number rebuilds the entries and redraws; the changes rebuild makes itself
    // are skipped through quiet_.
    connect(numbers_, &QComboBox::currentIndexChanged, this, [this] {
        if (quiet_) return;
        rebuild();
        redraw();
    });
    connect(analyse_, &QPushButton::clicked, this, &OmissionChartPage::analyse);
}

int OmissionChartPage::number() const {
    return numbers_->currentData().toInt();
}

void OmissionChartPage::rebuild() {
    // The list follows the type's numbers.
    const CurrentType& t = type();
    const int low = special_ ? t.cur_spec_from : t.cur_zh_from;
    const int high = special_ ? t.cur_spec_to : t.cur_zh_to;
    quiet_ = true;
    // Keeps the chosen number across a refill. On the first fill it defaults to low, and a number
    // no longer listed gives findData -1, which falls back to index 0.
    const int chosen = numbers_->count() ? number() : low;
    numbers_->clear();
    // A special page of a type whose cur_fhgs is not above 0 gets an empty list, so entries_
    // becomes empty.
    if (!special_ || t.cur_fhgs > 0)
        for (int n = low; n <= high; ++n)
            numbers_->addItem(QString::number(n), n);
    numbers_->setCurrentIndex(std::max(0, numbers_->findData(chosen)));
    entries_ =
        numbers_->count() ? omission_entries(t, history(), number(), special_) : OmissionEntries{};
    const int count = static_cast<int>(entries_.entries.size());
    first_ = first_shown_entry(count);
    // The range is at least 1..1, so an empty series still has a valid bar value.
    sb_->setRange(1, std::max(count, 1));
    sb_->setValue(first_);
    quiet_ = false;
}

void OmissionChartPage::set_first(int first) {
    first_ = first;
    // quiet_ stops the bar's valueChanged from calling set_first again.
    quiet_ = true;
    sb_->setValue(first);
    quiet_ = false;
    redraw();
}

// Page moves clamp to 1..count (at least 1), so they stop at the ends; single steps that leave
// 1..count are ignored. Example: first_ 30, count 50, next page gives 66, clamped to 50.
void OmissionChartPage::move_by(int step, bool page) {
    const int count = static_cast<int>(entries_.entries.size());
    const int to = first_ + step * (page ? kShownEntries : 1);
    if (page)
        set_first(std::clamp(to, 1, std::max(count, 1)));
    else if (to >= 1 && to <= count)
        set_first(to);
}

void OmissionChartPage::analyse() {
    AnalysisSeries series;
    for (const OmissionEntry& e : entries_.entries) {
        series.issues.push_back(e.issue);
        series.values.push_back(e.omission);
    }
    // An empty series gets one zero point at issue 0, so the analysis always receives at least one
    // value.
    if (series.values.empty()) {
        series.issues.push_back(0);
        series.values.push_back(0);
    }
    series.low = 0;
    series.high = entries_.largest;
    series.caption = ((special_ ? QStringLiteral("副区号码") : QStringLiteral("主区号码")) +
                      QString::number(number()) + QStringLiteral("的遗漏"))
                         .toStdString();
    if (w_.ctx.analysis) w_.ctx.analysis->show_series(std::move(series), &w_);
}

// Draws both halves on one image. The first pass starts the image through begin(title); the second
// pass reuses that painter and draws its own axes and title with DrawAxes.
void OmissionChartPage::draw() {
    const int height = image_->image().height();
    QPainter* p = nullptr;
    for (bool swings : {false, true}) {
        tcoordinate& a = image_->axes();
        // The axes are reset for each half, so no setting of the upper half carries over.
        a = tcoordinate{};
        // Ten label steps of s give a y range of 0..10*s, scaled to the largest omission.
        const int s = omission_axis_step(entries_.largest);
        a.origin_x = 30;
        // The upper origin sits 35 px above the middle and the lower one 35 px above the bottom;
        // each half is height/2 - 60 px tall.
        a.origin_y = swings ? height - 35 : height / 2 - 35;
        a.x_length = static_cast<float>(image_->image().width() - 60);
        a.y_length = static_cast<float>(height / 2 - 60);
        a.x_min = 1;
        a.x_max = kShownEntries;
        a.x_minor_step = 1;
        a.x_label_step = 1;
        a.y_min = 0;
        a.y_max = 10 * s;
        a.y_minor_step = s;
        a.y_label_step = s;
        for (int k = 1; k <= 10; ++k)
            a.y_label(k) = QString::number(k * s);
        a.y_label_count = 10;
        a.minor_tick_length = 5;
        a.label_tick_length = 10;
        const QFontMetrics m(image_->font());
        a.y_label_width = m.horizontalAdvance(QString::number(10 * s));
        a.y_label_height = m.height();
        const QString title = QString::number(number()) + (swings ? QStringLiteral("的遗漏振幅走势")
                                                                  : QStringLiteral("的遗漏走势"));
        if (!p) {
            p = &image_->begin(title);
        } else {
            p->setPen(Qt::black);
            a.DrawAxes(*p, title);
        }
        draw_half(p, swings, a.origin_y);
    }
}

void OmissionChartPage::draw_half(QPainter* p, bool swings, int origin_y) {
    tcoordinate& a = image_->axes();
    const int s = omission_axis_step(entries_.largest);
    // A dashed purple line at 5*s, half the y range, converted to pixels through y_scale. Example:
    // s 2 and y_scale 10 put it 100 px above the origin.
    const int dashed = origin_y - static_cast<int>(std::lround(5 * s * a.y_scale));
    p->setPen(QPen(QColor(128, 0, 128), 1, Qt::DashLine));
    p->drawLine(a.origin_x, dashed, a.origin_x + static_cast<int>(a.x_length), dashed);
    const QFontMetrics m(image_->font());
    const int text_height = m.boundingRect(QStringLiteral("100")).height();
    const int count = static_cast<int>(entries_.entries.size());
    QPoint before;
    // Shows entries first_ to first_+35 and stops at count. first_ is 1-based, hence the index
    // first_ - 1 + i.
    for (int i = 0; i < kShownEntries && first_ + i <= count; ++i) {
        const OmissionEntry& e = entries_.entries[static_cast<std::size_t>(first_ - 1 + i)];
        const int value = swings ? e.swing : e.omission;
        // The predicted entry is passed to DrawPoint with the last argument true and labelled
        // "预测区" below the axis.
        const QPoint at = a.DrawPoint(*p, i + 1, value, 5, e.issue == kPredictIssue);
        p->setPen(Qt::black);
        if (i > 0) p->drawLine(before, at);
        const QString text = QString::number(value);
        p->drawText(at.x() - m.horizontalAdvance(text) / 2, at.y() - 5 - text_height / 4, text);
        // The issue in two lines under the axis.
        const QString issue =
            e.issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(e.issue);
        // Splits the issue after four characters, the head on the first line and the rest 15 px
        // lower; for example 2008001 gives "2008" and "001".
        const QString head = issue.left(4);
        const QString rest = issue.mid(4);
        p->drawText(at.x() - m.horizontalAdvance(head) / 2, origin_y + 5 + m.ascent(), head);
        p->drawText(at.x() - m.horizontalAdvance(rest) / 2, origin_y + 20 + m.ascent(), rest);
        before = at;
    }
}

}  // namespace duzuvad::gui
