/*
 * Charts, for one chosen value of the window's series, the omission before each draw where it came
 * and its current omission. One chart shows these as a line and the other shows the change between
 * neighbouring points. fill_values lists the series' range in the combo box and resets the value
 * to the range's low end. read_value checks a picked or typed value, and rebuild recomputes
 * points_ and labels_ and moves the scroll bar to the end. redraw paints the window of at most 36
 * points that starts at the scroll bar's value. quiet_ is raised while the combo box is refilled,
 * and a chart view that is resized repaints through eventFilter.
 */
#include "gui/analysis/value_omission_page.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "engine/data/number_text.h"
#include "gui/analysis/count_chart.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {
namespace {

// A wider range is typed rather than listed.
constexpr std::int64_t kMostListed = 1000;

// The Ignored size policy lets the two stretch factors of 1 share the height evenly. 400x150 is
// the smallest size a chart can get, and the object name repeats the field's name.
ChartAxesView* chart_view(const char* name) {
    auto* view = new ChartAxesView;
    view->setObjectName(QString::fromLatin1(name));
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setMinimumSize(400, 150);
    return view;
}

}  // namespace

ValueOmissionPage::ValueOmissionPage(Tf_zbpxz& window) : AnalysisPage(window) {
    cb_dgqzylzs = new QComboBox;
    cb_dgqzylzs->setObjectName(QStringLiteral("cb_dgqzylzs"));
    cb_dgqzylzs->setEditable(true);
    cb_dgqzylzs->setMinimumWidth(90);
    i_dgqzylzs = chart_view("i_dgqzylzs");
    i_dgqzylzs_zf = chart_view("i_dgqzylzs_zf");
    // Resize events of both charts reach eventFilter, which repaints a chart whose image no longer
    // fits it.
    for (ChartAxesView* view : {i_dgqzylzs, i_dgqzylzs_zf})
        view->installEventFilter(this);
    sb_dgqzylzs = new QScrollBar(Qt::Horizontal);
    sb_dgqzylzs->setObjectName(QStringLiteral("sb_dgqzylzs"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("取值：")));
    controls->addWidget(cb_dgqzylzs);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addWidget(i_dgqzylzs, 1);
    layout->addWidget(i_dgqzylzs_zf, 1);
    layout->addWidget(sb_dgqzylzs);
    connect(cb_dgqzylzs, &QComboBox::activated, this, &ValueOmissionPage::read_value);
    connect(cb_dgqzylzs->lineEdit(), &QLineEdit::editingFinished, this,
            &ValueOmissionPage::read_value);
    connect(sb_dgqzylzs, &QScrollBar::valueChanged, this, &ValueOmissionPage::redraw);
    // Runs once here so that the combo box and both charts match the window's series before the
    // page is first shown.
    series_changed();
}

void ValueOmissionPage::fill_values() {
    const AnalysisSeries& s = w_.series();
    ++quiet_;
    cb_dgqzylzs->clear();
    // The width is computed in 64-bit so high − low + 1 cannot overflow. For example, low 1 and
    // high 33 give 33 items. A range wider than 1000 leaves the list empty, and the value must
    // then be typed.
    if (std::int64_t{s.high} - s.low + 1 <= kMostListed)
        for (std::int64_t v = s.low; v <= s.high; ++v)
            cb_dgqzylzs->addItem(QString::number(v));
    // Every change of series moves the value back to the low end, so a value outside the new range
    // is never kept.
    value_ = s.low;
    cb_dgqzylzs->setCurrentText(QString::number(value_));
    --quiet_;
}

void ValueOmissionPage::series_changed() {
    fill_values();
    rebuild();
}

void ValueOmissionPage::page_shown(bool /*fresh*/) {
    redraw();
}

void ValueOmissionPage::read_value() {
    // Any signal raised while fill_values rewrites the box is dropped here.
    if (quiet_ > 0) return;
    const std::string text = cb_dgqzylzs->currentText().toStdString();
    const std::optional<int> v = parse_whole_number(text);
    const AnalysisSeries& s = w_.series();
    if (!v) {
        w_.context().prompter.message(QString::fromStdString(not_a_number_message(text)));
    } else if (*v < s.low || *v > s.high) {
        w_.context().prompter.message(
            QStringLiteral("取值必须在%1到%2之间").arg(s.low).arg(s.high));
    } else {
        // Entering the value already shown does not rebuild.
        if (*v != value_) {
            value_ = *v;
            rebuild();
        }
        return;
    }
    // A rejected entry puts the last accepted value back in the box. For example, typing 50 when
    // the range is 1..33 shows the range message and restores value_. The blocker keeps this
    // restore from coming back into read_value.
    const QSignalBlocker block(cb_dgqzylzs);
    cb_dgqzylzs->setCurrentText(QString::number(value_));
}

void ValueOmissionPage::rebuild() {
    const AnalysisSeries& s = w_.series();
    points_.clear();
    labels_.clear();
    // An empty series leaves points_ empty, so both charts draw no line.
    if (s.count() > 0) {
        // s.count() − 1 is passed as the index of the last draw. Each occurrence's label is the
        // issue of its own draw.
        const SingleValueOmissions found = single_value_omissions(s.values, value_, s.count() - 1);
        for (const ValueOccurrence& at : found.occurrences) {
            points_.push_back(at.omission);
            labels_.push_back(QString::number(s.issues[static_cast<std::size_t>(at.draw)]));
        }
        // The current omission is always the last point and is labelled with the newest issue, so
        // a value that never came still gives one point.
        points_.push_back(found.current);
        labels_.push_back(QString::number(s.issues.back()));
    }
    const int count = static_cast<int>(points_.size());
    {
        // The last 36 points first.
        const QSignalBlocker block(sb_dgqzylzs);
        // The range is 0..count − 36. With 50 points it is 0..14, and value 14 shows points
        // 14..49. With 36 points or fewer it is 0..0. The blocker keeps setValue from redrawing;
        // the single redraw comes after.
        sb_dgqzylzs->setRange(0, std::max(count - kShownPoints, 0));
        sb_dgqzylzs->setValue(sb_dgqzylzs->maximum());
    }
    redraw();
}

void ValueOmissionPage::redraw() {
    const QString caption = QString::fromStdString(w_.series().caption);
    const int first = sb_dgqzylzs->value();
    // n is how many points remain from first, capped at 36. For example, 20 points with first 0
    // give n = 20.
    const int n = std::clamp(static_cast<int>(points_.size()) - first, 0, kShownPoints);
    std::vector<std::int64_t> ys;
    std::vector<std::int64_t> changes;
    std::vector<QString> labels;
    for (int k = first; k < first + n; ++k) {
        const auto at = static_cast<std::size_t>(k);
        ys.push_back(points_[at]);
        // A change is the absolute difference from the point before, even when that point lies
        // left of the window. Only point 0 has no predecessor and gets 0.
        changes.push_back(k > 0 ? std::llabs(points_[at] - points_[at - 1]) : 0);
        labels.push_back(labels_[at]);
    }
    const std::pair<ChartAxesView*, const std::vector<std::int64_t>*> charts[] = {
        {i_dgqzylzs, &ys}, {i_dgqzylzs_zf, &changes}};
    const QString titles[] = {caption + QStringLiteral("的遗漏走势"),
                              caption + QStringLiteral("的遗漏振幅走势")};
    for (int c = 0; c < 2; ++c) {
        ChartAxesView* view = charts[c].first;
        const std::vector<std::int64_t>& values = *charts[c].second;
        // The image is resized to match the widget before anything is drawn on it.
        if (view->image().size() != view->size()) view->set_image_size(view->size());
        // most is the top of the y axis. An empty window uses 1.
        const std::int64_t most =
            values.empty() ? 1 : *std::max_element(values.begin(), values.end());
        const QRect band(0, 0, view->image().width(), view->image().height());
        view->axes() = band_axes(band, 0, most, kShownPoints, labels);
        QPainter& p = view->begin(titles[c]);
        draw_line(p, view->axes(), values, Qt::black, true);
        view->finish();
    }
}

bool ValueOmissionPage::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<ChartAxesView*>(watched);
    // Only a resize that leaves a chart's image a different size from the widget triggers a
    // repaint. The event still goes on to the base class filter.
    if (view && event->type() == QEvent::Resize && view->image().size() != view->size()) redraw();
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
