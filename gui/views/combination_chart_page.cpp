/*
 * Charts a composed indicator code in one image. update_chart asks the subclass for code() and
 * rebuilds the series through combo_chart_data only when the code or the history changed; then
 * draw places the scroll bar and paints one or two halves with draw_half. The shown-count list and
 * the scroll bar pick the window of draws, and at_end_ keeps that window on the latest draws until
 * the user scrolls back. building_ stops a second build while the progress window lets events
 * through. charted_ and charted_code_ record what data_ holds, and checked_expression turns the
 * charted code into a formula for analyse and to_filter.
 */
#include "gui/views/combination_chart_page.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "engine/data/draw_record.h"
#include "engine/workspace.h"
#include "gui/formula/formula_assistant.h"
#include "gui/services/app_context.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// A series that takes longer than this shows its progress and can be stopped.
constexpr int kProgressAfterMs = 200;
// Radius of every plotted point; point labels are lifted above it by this amount plus 3 pixels.
constexpr int kPointRadius = 5;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The left side is a fixed-width panel that subclasses fill through panel_. The right side has the
// image over a row with the shown-count list and the scroll bar, and their object names are built
// from prefix.
CombinationChartPage::CombinationChartPage(Tf_fxd& window, const QString& prefix)
    : TrendPage(window) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* left = new QWidget;
    panel_ = new QVBoxLayout(left);
    panel_->setContentsMargins(0, 0, 0, 0);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    outer->addWidget(left);

    auto* right = new QVBoxLayout;
    image_ = new ChartAxesView;
    image_->setObjectName(QStringLiteral("i_") + prefix);
    // With the Ignored policy the layout sizes the image from the space it has, down to 400×300,
    // instead of from the image's own hint.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->setMinimumSize(400, 300);
    // Tracking sends MouseMove without a button held, which eventFilter turns into cross-hair
    // moves.
    image_->setMouseTracking(true);
    image_->installEventFilter(this);
    right->addWidget(image_, 1);
    auto* bottom = new QHBoxLayout;
    cb_qs_ = new QComboBox;
    cb_qs_->setObjectName(QStringLiteral("cb_") + prefix + QStringLiteral("_qs"));
    // Each item keeps its count as item data, which shown() reads back.
    for (int n : {36, 45, 54, 60, 66})
        cb_qs_->addItem(QStringLiteral("显示%1期").arg(n), n);
    bottom->addWidget(cb_qs_);
    sb_ = new QScrollBar(Qt::Horizontal);
    sb_->setObjectName(QStringLiteral("sb_") + prefix + QStringLiteral("_h"));
    bottom->addWidget(sb_, 1);
    right->addLayout(bottom);
    outer->addLayout(right, 1);

    connect(cb_qs_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
    connect(sb_, &QScrollBar::valueChanged, this, [this](int v) {
        // Only a user-driven change reaches this point, because place_scroll_bar blocks signals.
        // Dragging to the maximum pins the view to the latest draws; any lower value releases it.
        at_end_ = v >= sb_->maximum();
        draw();
    });
}

int CombinationChartPage::shown() const {
    return cb_qs_->currentData().toInt();
}

// Scroll bar values start at 1, so this is a 1-based store position.
int CombinationChartPage::first() const {
    return sb_->value();
}

void CombinationChartPage::refresh() {
    // Marking the series stale makes update_chart rebuild even when the code has not changed.
    stale_ = true;
    update_chart();
}

void CombinationChartPage::scroll_step(bool down) {
    sb_->setValue(sb_->value() + (down ? 1 : -1));
}

void CombinationChartPage::update_chart() {
    // A long build lets events through its progress window: they must not start another.
    if (building_ || w_.quiet()) return;
    const ComposedCode c = code();
    if (!c.ok()) {
        // A code that fails to compose clears the chart before its message is shown.
        charted_ = false;
        draw();
        w_.ctx.prompter.message(q(c.message));
        return;
    }
    // A rebuild happens only for new history, a failed or stopped last build, or a different code.
    // Scrolling and resizing call draw directly and skip this step.
    if (stale_ || !charted_ || c.code != charted_code_) build(c.code);
    draw();
}

bool CombinationChartPage::build(const std::string& code) {
    // Stays false throughout the build, so a stopped or failed build leaves data() null.
    charted_ = false;
    building_ = true;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> progress;
    // The callback's return value tells the engine whether to carry on. No window appears for the
    // first 200 ms. After that, progress is scaled to 0…1000: 250 of 1000 steps shows 250, and a
    // total of 0 shows 0.
    const ComboProgress report = [&](std::int64_t done, std::int64_t total) {
        if (!progress && clock.elapsed() > kProgressAfterMs) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("正在计算指标……"),
                                                         QStringLiteral("停止"), 0, 1000, this);
            progress->setWindowTitle(QStringLiteral("走势分析"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
        }
        if (!progress) return true;
        progress->setValue(total ? static_cast<int>(done * 1000 / total) : 0);
        // This lets the dialog paint and its Stop button work. It is also why update_chart checks
        // building_: events handled here can call it again.
        QApplication::processEvents();
        return !progress->wasCanceled();
    };
    ComboChartData d =
        combo_chart_data(w_.ctx.ws.indicator_context(), w_.ctx.ws.s_dm.view(), code, report);
    // The progress window is closed before the flags are reset.
    progress.reset();
    building_ = false;
    // Counts every build that finished, including stopped and failed ones.
    ++builds_;
    stale_ = false;
    // A stopped build says nothing. data_ keeps its old series, but charted_ stays false, so the
    // next update_chart builds again.
    if (d.stopped) return false;
    if (!d.message.empty()) {
        w_.ctx.prompter.message(q(d.message));
        return false;
    }
    data_ = std::move(d);
    charted_code_ = code;
    charted_ = true;
    return true;
}

void CombinationChartPage::place_scroll_bar() {
    // The largest first position that still fills the window. With 100 draws and 36 shown it is
    // 65, which shows draws 65…100. With fewer draws than shown it is 1.
    const int last_first = std::max(1, w_.ctx.ws.s_dm.view().count - shown() + 1);
    // Without the blocker, setRange and setValue would emit valueChanged, re-enter draw and
    // overwrite at_end_.
    const QSignalBlocker quiet(sb_);
    sb_->setRange(1, last_first);
    sb_->setPageStep(shown());
    // setRange keeps the value inside the new range. at_end_ also moves it to the last window, so
    // new draws come into view.
    if (at_end_) sb_->setValue(last_first);
}

void CombinationChartPage::draw() {
    // The image buffer follows the widget's size before anything is painted.
    if (image_->image().size() != image_->size()) image_->set_image_size(image_->size());
    // The cross-hair is reset because the image underneath is about to be redrawn.
    w_.cross_hair.reset();
    place_scroll_bar();
    const DrawView history = w_.ctx.ws.s_dm.view();
    // Too small an image has no room for the axes (a page not laid out yet).
    if (!charted_ || history.count < 1 || image_->image().width() < 120 ||
        image_->image().height() < 120 ||
        data_.values.size() != static_cast<std::size_t>(history.count)) {
        image_->clear();
        return;
    }
    // The window is clipped at the end of the history. With 100 draws, first at 80 and 36 shown,
    // it holds 21 draws; it never holds fewer than 0.
    const ComboChartWindow shown_draws{first(),
                                       std::max(0, std::min(shown(), history.count - first() + 1))};
    const int main_count = w_.ctx.ws.indicator_context().main_count();
    const ComboChartAxes values =
        combo_chart_axes(data_.values, history, shown_draws, main_count, data_.pattern_names);
    // Starts empty: the first draw_half opens painting on the image, and the second draws on the
    // same painter.
    QPainter* painter = nullptr;
    // With a swing, slot 1 holds the values and slot 2 the swing. Without one, slot 0 gives the
    // values the whole image.
    if (with_swing()) {
        draw_half(painter, 1, values, title());
        const ComboChartAxes swing =
            combo_chart_axes(data_.swing, history, shown_draws, main_count, {}, {{0, values.max}});
        draw_half(painter, 2, swing, swing_title());
    } else {
        // Level names go in only for a pattern series, and they become its y labels.
        draw_half(painter, 0, values, title(), data_.pattern() ? &data_.pattern_names : nullptr);
    }
    // Called once, after every half has been drawn.
    image_->finish();
}

// Fills the image's tcoordinate from the chart's axes and opens or reuses the painter. It then
// draws the reference lines, the points with lines joining them, and each point's label.
void CombinationChartPage::draw_half(QPainter*& painter, int slot, const ComboChartAxes& c,
                                     const QString& title, const std::vector<std::string>* levels) {
    const QImage& canvas = image_->image();
    const ComboChartSlot place = combo_chart_slot(slot, canvas.height());
    const QFontMetrics m(ui_font());
    tcoordinate& a = image_->axes();
    // The axes are reset so no setting from the other half carries over.
    a = tcoordinate{};
    // Every y label stands left of the axis: the widest one sets the origin.
    std::vector<std::string> labels = c.y_labels;
    // A pattern series names every level it has a tick for, beyond the first ten as well.
    if (levels) {
        labels.clear();
        // Names level values from min + 1 up to max, for as long as each value indexes into
        // levels. For example, min 2 and max 5 give the names of levels 3, 4 and 5.
        for (std::int64_t v = std::int64_t{c.min} + 1;
             v <= c.max && v >= 0 && v < static_cast<std::int64_t>(levels->size()); ++v)
            labels.push_back((*levels)[static_cast<std::size_t>(v)]);
    }
    int label_width = 0;
    // At most kYLabels labels are shown, and y_label counts from 1.
    const int y_labels = std::min<int>(static_cast<int>(labels.size()), tcoordinate::kYLabels);
    for (int k = 1; k <= y_labels; ++k) {
        a.y_label(k) = q(labels[static_cast<std::size_t>(k - 1)]);
        label_width = std::max(label_width, m.horizontalAdvance(a.y_label(k)));
    }
    a.y_label_count = static_cast<std::uint16_t>(y_labels);
    a.y_label_width = label_width;
    a.y_label_height = m.height();
    a.origin_x = label_width + 10;
    a.origin_y = place.origin_y;
    // Wide pattern names move the origin right; the plot still ends inside the image.
    a.x_length = static_cast<float>(
        std::min(combo_chart_x_length(canvas.width()), canvas.width() - a.origin_x - 20));
    a.y_length = static_cast<float>(place.y_length);
    a.x_min = c.x_min;
    a.x_max = c.x_max;
    a.x_minor_step = c.x_minor_step;
    a.x_label_step = c.x_label_step;
    a.y_min = c.y_min;
    a.y_max = c.y_max;
    a.y_minor_step = c.y_minor_step;
    a.y_label_step = c.y_label_step;
    a.minor_tick_length = 5;
    a.label_tick_length = 10;
    const int x_labels = std::min<int>(static_cast<int>(c.x_labels.size()), tcoordinate::kXLabels);
    for (int k = 1; k <= x_labels; ++k)
        a.x_label(k) = q(c.x_labels[static_cast<std::size_t>(k - 1)]);
    a.x_label_count = static_cast<std::uint16_t>(x_labels);
    // A seven-character sample sets the width given to each x label.
    a.x_label_width = m.horizontalAdvance(QStringLiteral("2007001"));
    a.x_label_height = m.height();
    // The painter is opened afresh when this slot clears the image or when none is open yet.
    // Otherwise this half's axes are drawn on the painter the first half opened.
    if (place.clears || !painter) {
        painter = &image_->begin(title);
    } else {
        painter->setPen(Qt::black);
        a.DrawAxes(*painter, title);
    }
    QPainter& p = *painter;

    const int right = a.origin_x + qRound(a.x_length);
    // Maps a series value to a pixel row. Values are in tenths of the axis units, matching the 10
    // × value passed to DrawPoint. With y_min 0 and y_scale 2, the value 3 lands 60 pixels above
    // origin_y.
    const auto y_at = [&a](double v) {
        return a.origin_y - qRound((10.0 * v - a.y_min) * static_cast<double>(a.y_scale));
    };
    // Without pattern levels there is one dashed purple line at the middle value; with them, a
    // dotted grey line is drawn at each level.
    if (c.pattern_lines.empty()) {
        p.setPen(QPen(QColor(128, 0, 128), 1, Qt::DashLine));
        p.drawLine(a.origin_x, y_at(c.middle), right, y_at(c.middle));
    } else {
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        for (double v : c.pattern_lines)
            p.drawLine(a.origin_x, y_at(v), right, y_at(v));
    }

    const DrawView history = w_.ctx.ws.s_dm.view();
    QPoint before;
    for (std::size_t i = 0; i < c.positions.size() && i < c.values.size(); ++i) {
        const int position = c.positions[i];
        // The point at the last position is drawn in the predict style when that record's first
        // field is kPredictIssue.
        const bool predict =
            position == history.count && history.record_at(position)[0] == kPredictIssue;
        const QPoint at =
            a.DrawPoint(p, position, std::int64_t{10} * c.values[i], kPointRadius, predict);
        p.setPen(Qt::black);
        // Each point after the first is joined to the one before it.
        if (i > 0) p.drawLine(before, at);
        if (i < c.point_labels.size()) {
            const QString text = q(c.point_labels[i]);
            // The label is centred over the point, 3 pixels above its top edge.
            p.drawText(at.x() - m.horizontalAdvance(text) / 2, at.y() - kPointRadius - 3, text);
        }
        before = at;
    }
}

std::optional<QString> CombinationChartPage::checked_expression() {
    // The code must chart before it goes anywhere: a formula error is said here, once.
    update_chart();
    const ComposedCode c = code();
    // Returns nothing when the code fails to compose, when its build failed or was stopped, or
    // when update_chart returned early during a build or while the window is quiet.
    if (!c.ok() || !charted_ || c.code != charted_code_) return std::nullopt;
    return q(combo_expression(c.code));
}

void CombinationChartPage::analyse() {
    const std::optional<QString> expression = checked_expression();
    if (!expression || !w_.ctx.analysis) return;
    w_.ctx.analysis->analyse(*expression, title(), std::nullopt);
}

void CombinationChartPage::to_filter() {
    const std::optional<QString> expression = checked_expression();
    // Does nothing when the window has no custom-filter opener.
    if (!expression || !w_.open_custom) return;
    // The filter's matrix order stays as it is.
    w_.open_custom(*expression, w_.ctx.ws.filter_matrix());
}

void CombinationChartPage::use_assistant(QLineEdit* edit) {
    // The page filters the edit's events, and the property lets eventFilter tell such edits apart
    // from the image.
    edit->installEventFilter(this);
    edit->setProperty("assistant", true);
}

bool CombinationChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image_) {
        // Redraws only when the buffer no longer matches the widget, which also happens after draw
        // itself resized it.
        if (event->type() == QEvent::Resize && image_->image().size() != image_->size()) {
            draw();
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Moving the cross-hair only triggers a repaint; the chart is not rebuilt.
            w_.cross_hair.move(image_->image(), at);
            image_->update();
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               watched->property("assistant").toBool() &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (const std::optional<QString> formula = Tf_fzsr::ask(w_.ctx, this))
            edit->setText(*formula);
        // The click is consumed whether or not the assistant returned a formula; a cancelled
        // assistant leaves the text as it was.
        return true;
    }
    return TrendPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
