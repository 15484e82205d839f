/*
 * Shows the special-number analysis window: a tab per chart kind, each tab a `SpecialChartPage`.
 * The window holds the state all pages share: the position list, the last shown history row
 * (`last_`), the cross-hair and the cached field style. Each page's controls choose how many draws
 * are shown and move `last_` by pages or by single draws. Every `redraw` clears the image and
 * calls the drawing routine for the page's kind. That routine sets the image's axes and draws from
 * `special_series`, `distance_counts` or `special_values` over the shown rows. `showEvent` returns
 * to the newest draws and the first tab.
 */
#include "gui/views/special_analysis_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/draw_record.h"
#include "engine/trends/more_charts.h"
#include "engine/workspace.h"

namespace duzuvad::gui {

namespace {

const QColor kGreen(0, 160, 0);
const QColor kPurple(160, 32, 240);
const QColor kOrange(255, 140, 0);
// "常规线" and the averages in the legend's order.
const QColor kLineColours[] = {Qt::black, kGreen, kPurple, kOrange, Qt::red, Qt::blue};

// Indexed from 1 by `chinese_digit`.
const char* const kChineseDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

QString chinese_digit(int k) {
    // Out-of-range numbers are clamped: 0 gives the first digit, 12 the tenth.
    return QString::fromUtf8(kChineseDigits[std::clamp(k, 1, 10) - 1]);
}

// Pixel positions of fractional values on axes whose scales are computed.
int px(const tcoordinate& a, double x) {
    // Rounds to the nearest pixel. For example, with origin_x 40, x_min 10 and x_scale 12.5, x =
    // 11.5 gives 40 + lround(18.75) = 59.
    return a.origin_x + static_cast<int>(std::lround((x - a.x_min) * a.x_scale));
}
int py(const tcoordinate& a, double y) {
    // Subtracts because screen y grows downward.
    return a.origin_y - static_cast<int>(std::lround((y - a.y_min) * a.y_scale));
}

// A label step that keeps about ten labels on an axis up to `top`.
// The special area's name, and a position in it named like the other windows do ("副号2").
QString special_area_name(const CurrentType& type) {
    const QString label = QString::fromStdString(type.spec_label);
    // An empty label falls back to "副号".
    return label.isEmpty() ? QStringLiteral("副号") : label;
}
QString special_position_name(const CurrentType& type, int position) {
    // For example, the default name at position 2 gives "副号2".
    return special_area_name(type) + QString::number(position);
}

int label_step_for(int top) {
    // Rounds top / 10 up, with a least step of 1. For example, top 45 gives step 5 (labels 5 …
    // 45), top 100 gives step 10, and top 0 gives step 1.
    return std::max(1, (top + 9) / 10);
}

void centred_text(QPainter& p, QPoint at, const QString& text) {
    const QFontMetrics m(p.font());
    // Centres the text horizontally 5 px above `at`; every value label on these charts uses it.
    p.drawText(at.x() - m.horizontalAdvance(text) / 2, at.y() - 5, text);
}

}  // namespace

// Page ----------------------------------------------------------------------------------------

SpecialChartPage::SpecialChartPage(Tf_bluefxd& window, Kind kind, const QString& image_name,
                                   const QString& legend_text)
    : w_(window), kind_(kind) {
    options = new QHBoxLayout;
    cb_count = new QComboBox;
    cb_count->setObjectName(QStringLiteral("cb_count"));
    // Each entry's data is the number of draws it shows, which `shown()` reads.
    for (int n : {36, 45, 54, 60, 66})
        cb_count->addItem(QStringLiteral("显示%1期").arg(n), n);
    e_issue = new QLineEdit;
    e_issue->setObjectName(QStringLiteral("e_issue"));
    e_issue->setMaximumWidth(90);
    // Buttons as wide as their captions, so that the row keeps room for the page's options.
    auto button = [](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromUtf8(name));
        // The width is capped at the caption's pixel width plus 20.
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
        return b;
    };
    b_go = button("b_go", QStringLiteral("跳转"));
    b_prevpage = button("b_prevpage", QStringLiteral("上一页"));
    b_nextpage = button("b_nextpage", QStringLiteral("下一页"));
    b_prev = button("b_prev", QStringLiteral("上一条"));
    b_next = button("b_next", QStringLiteral("下一条"));

    auto* controls = new QHBoxLayout;
    controls->addLayout(options);
    controls->addStretch();
    controls->addWidget(cb_count);
    controls->addWidget(e_issue);
    for (QPushButton* b : {b_go, b_prevpage, b_nextpage, b_prev, b_next})
        controls->addWidget(b);

    // Pages without legend text get no label; the layout checks for null.
    legend = nullptr;
    if (!legend_text.isEmpty()) {
        legend = new QLabel(legend_text);
        legend->setObjectName(QStringLiteral("legend"));
    }
    image_ = new ChartAxesView;
    image_->setObjectName(image_name);
    // An ignored size policy keeps the image's size hint from sizing the window; the image follows
    // the layout, and `eventFilter` redraws it on resize.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->setMinimumSize(400, 300);
    // Tracking sends mouse moves with no button held, which the cross-hair needs.
    image_->setMouseTracking(true);
    image_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    if (legend) layout->addWidget(legend);
    layout->addWidget(image_, 1);

    switch (kind) {
        case Kind::averages: {
            const char* names[] = {"常规线",   "二期均值", "三期均值",
                                   "四期均值", "五期均值", "十期均值"};
            // One caption per check box; `averages` must have no more entries than the six names
            // here and in `kLineColours`.
            for (std::size_t i = 0; i < averages.size(); ++i) {
                averages[i] = new QCheckBox(QString::fromUtf8(names[i]));
                averages[i]->setChecked(true);
                options->addWidget(averages[i]);
                connect(averages[i], &QCheckBox::toggled, this, [this] { redraw(); });
            }
            break;
        }
        case Kind::distances: {
            // The group, owned by the page, makes the interval buttons exclusive.
            auto* group = new QButtonGroup(this);
            for (std::size_t i = 0; i < intervals.size(); ++i) {
                intervals[i] = new QRadioButton(
                    QStringLiteral("间隔%1分布").arg(chinese_digit(static_cast<int>(i) + 1)));
                group->addButton(intervals[i]);
                options->addWidget(intervals[i]);
                // Unchecking sends `false`, so each switch redraws once.
                connect(intervals[i], &QRadioButton::toggled, this, [this](bool on) {
                    if (on) redraw();
                });
            }
            // Checking the first interval emits `toggled`, so `redraw` already runs here. The
            // window's position list is still empty at this point, so `position()` is 0 and
            // nothing is drawn.
            intervals[0]->setChecked(true);
            break;
        }
        case Kind::field:
            cb_style = new QComboBox;
            cb_style->setObjectName(QStringLiteral("cb_style"));
            for (int k = 1; k <= 5; ++k)
                cb_style->addItem(QStringLiteral("田野走势图") + chinese_digit(k));
            options->addWidget(cb_style);
            connect(cb_style, &QComboBox::currentIndexChanged, this, [this](int index) {
                // `load_style` returns at once when this index is already loaded.
                w_.load_style(index);
                redraw();
            });
            break;
        default:
            break;
    }

    connect(cb_count, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(b_go, &QPushButton::clicked, this, [this] { go(); });
    connect(e_issue, &QLineEdit::returnPressed, this, [this] { go(); });
    // Pages move by the number of draws shown, single steps by one draw.
    struct Move {
        QPushButton* button;
        int pages;
        int draws;
    };
    const Move moves[] = {{b_prevpage, -1, 0}, {b_nextpage, 1, 0}, {b_prev, 0, -1}, {b_next, 0, 1}};
    for (const Move& m : moves)
        connect(m.button, &QPushButton::clicked, this, [this, m] {
            // A page moves by the number shown, a single step by one draw. For example, with 45
            // shown, "下一页" moves 45, "上一页" moves -45 and "下一条" moves 1.
            const int step = m.pages * shown() + m.draws;
            // `move_last_shown` takes the step from the clamped current end; `set_last_shown`
            // clamps the result once more.
            w_.set_last_shown(
                move_last_shown(w_.last_shown(shown()), step, shown(), w_.history().count),
                shown());
            redraw();
        });
}

int SpecialChartPage::shown() const {
    return cb_count->currentData().toInt();
}

// An empty edit does nothing; an issue the history lacks moves nothing and says so.
void SpecialChartPage::go() {
    const QString text = e_issue->text().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const int issue = text.toInt(&ok);
    // Text that is not a number goes the same way as an issue missing from the history.
    const std::optional<int> at = ok ? position_of_issue(w_.history(), issue) : std::nullopt;
    // Shows the message and returns without moving.
    if (!at) return w_.ctx.prompter.message(QStringLiteral("没有找到这一期：") + text);
    w_.set_last_shown(*at, shown());
    redraw();
}

void SpecialChartPage::redraw() {
    // The image buffer is resized only when it differs from the widget.
    if (image_->image().size() != image_->size()) image_->set_image_size(image_->size());
    // The cross-hair is cleared on each redraw.
    w_.cross_hair.reset();
    tcoordinate& a = image_->axes();
    a = tcoordinate{};
    a.origin_x = a.origin_y = -10;  // nothing of the empty axes lands on the image
    QPainter& p = image_->begin(QString());
    // Without a position (an empty position list gives 0) or any history, only the empty image is
    // finished.
    if (w_.position() >= 1 && w_.history().count > 0) draw(p);
    image_->finish();
}

bool SpecialChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image_) {
        // A resize redraws only when the buffer no longer matches the widget.
        if (event->type() == QEvent::Resize && image_->image().size() != image_->size()) {
            redraw();
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The cross-hair follows the pointer over the current image; only a repaint is needed,
            // not a redraw.
            w_.cross_hair.move(image_->image(), at);
            image_->update();
        }
    }
    // Events are passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

void SpecialChartPage::draw(QPainter& p) {
    // Each kind has its own routine; a value outside these cases draws nothing.
    switch (kind_) {
        case Kind::averages:
            return draw_averages(p);
        case Kind::remainders:
            return draw_remainders(p);
        case Kind::bars:
            return draw_bars(p);
        case Kind::changes:
            return draw_changes(p);
        case Kind::jitter:
            return draw_jitter(p);
        case Kind::distances:
            return draw_distances(p);
        case Kind::field:
            return draw_field(p);
    }
}

void SpecialChartPage::set_x_axis(tcoordinate& a, bool labelled, int lead) const {
    const int last = w_.last_shown(shown());
    // The shown window is the rows from `first` to `last`, as `first_shown` derives them from the
    // end row and the count.
    const int first = first_shown(last, shown());
    a.origin_x = 40;
    a.x_length = static_cast<float>(image_->image().width() - 70);
    // `lead` adds empty slots left of the first draw; the bar chart passes 1.
    a.x_min = first - lead;
    a.x_max = first + shown();
    a.x_minor_step = 1;
    // Labels stand on every third slot.
    a.x_label_step = 3;
    a.minor_tick_length = 5;
    a.label_tick_length = 10;
    a.x_label_count = 0;
    if (!labelled) return;
    const DrawView h = w_.history();
    // Labels run at x_min + 3k while that row is shown, up to `kXLabels` of them. For example,
    // x_min 100 with last 144 labels rows 103, 106, … 142, which is 14 labels, each showing the
    // row's issue number.
    for (int k = 1; k <= tcoordinate::kXLabels && a.x_min + 3 * k <= last; ++k) {
        a.x_label(k) = QString::number(h.record_at(static_cast<int>(a.x_min) + 3 * k)[0]);
        a.x_label_count = static_cast<std::uint16_t>(k);
    }
    const QFontMetrics m(image_->font());
    // Label width is measured on a seven-digit sample.
    a.x_label_width = m.horizontalAdvance(QStringLiteral("2007001"));
    a.x_label_height = m.height();
}

void SpecialChartPage::draw_chart_axes(QPainter& p, int top, int label_step, const QString& title,
                                       int lead) {
    tcoordinate& a = image_->axes();
    a = tcoordinate{};
    set_x_axis(a, true, lead);
    const int height = image_->image().height();
    a.origin_y = height - 40;
    a.y_length = static_cast<float>(height - 80);
    a.y_min = 0;
    // A top of at least 1 keeps the y range from being empty.
    a.y_max = std::max(top, 1);
    a.y_minor_step = 1;
    a.y_label_step = label_step;
    int k = 0;
    // Labels from `label_step` up to the top, capped at `kYLabels`; top 45 with step 5 gives 9
    // labels.
    for (int v = label_step; v <= a.y_max && k < tcoordinate::kYLabels; v += label_step)
        a.y_label(++k) = QString::number(v);
    a.y_label_count = static_cast<std::uint16_t>(k);
    const QFontMetrics m(p.font());
    // The top value is the widest label, so its width is used.
    a.y_label_width = m.horizontalAdvance(QString::number(a.y_max));
    a.y_label_height = m.height();
    p.setPen(Qt::black);
    a.DrawAxes(p, title);
}

void SpecialChartPage::draw_band(QPainter& p, int band, int bands, int top, const QString& title,
                                 bool labelled) {
    tcoordinate& a = image_->axes();
    a = tcoordinate{};
    set_x_axis(a, labelled);
    const int height = image_->image().height();
    // Bands are laid out as on the remainder page: (height - 20) / bands * band for each axis, and
    // 50 px less than the band's share for its length.
    a.origin_y = (height - 20) / bands * band;
    a.y_length = static_cast<float>(height / bands - 50);
    a.y_min = 0;
    a.y_max = std::max(top, 1);
    a.y_minor_step = 1;
    const int step = label_step_for(a.y_max);
    a.y_label_step = step;
    int k = 0;
    for (int v = step; v <= a.y_max && k < tcoordinate::kYLabels; v += step)
        a.y_label(++k) = QString::number(v);
    a.y_label_count = static_cast<std::uint16_t>(k);
    const QFontMetrics m(p.font());
    a.y_label_width = m.horizontalAdvance(QString::number(a.y_max));
    a.y_label_height = m.height();
    p.setPen(Qt::black);
    a.DrawAxes(p, title);
}

void SpecialChartPage::draw_series(QPainter& p, const std::vector<int>& values) {
    tcoordinate& a = image_->axes();
    // `values[i]` belongs to row first + i, so `values` must hold no more entries than the rows
    // shown.
    const int first = first_shown(w_.last_shown(shown()), shown());
    const DrawView h = w_.history();
    QPoint before;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int row = first + static_cast<int>(i);
        const QPoint at = a.DrawPoint(p, row, values[i], 3, h.record_at(row)[0] == kPredictIssue);
        p.setPen(Qt::black);
        if (i > 0) p.drawLine(before, at);
        centred_text(p, at, QString::number(values[i]));
        before = at;
    }
}

namespace {

SpecialSeries series_of(const Tf_bluefxd& w, int shown) {
    const int last = w.last_shown(shown);
    // The series covers the shown rows for the window's current position.
    return special_series(w.ctx.ws.cur, w.history(), w.position(), first_shown(last, shown), last);
}

QString area_title(const Tf_bluefxd& w) {
    // With one special position, the title is just the area's name; otherwise the position number
    // is added.
    if (w.ctx.ws.cur.cur_fhgs <= 1) return special_area_name(w.ctx.ws.cur);
    return special_position_name(w.ctx.ws.cur, w.position());
}

}  // namespace

// The value and its averages, each line under its check box.
void SpecialChartPage::draw_averages(QPainter& p) {
    const SpecialSeries s = series_of(w_, shown());
    draw_chart_axes(p, s.high, label_step_for(s.high), area_title(w_) + QStringLiteral("均值走势"));
    const tcoordinate& a = image_->axes();
    const int first = first_shown(w_.last_shown(shown()), shown());
    for (std::size_t line = 1; line < averages.size(); ++line) {
        if (!averages[line]->isChecked()) continue;
        p.setPen(QPen(kLineColours[line], 2));
        for (std::size_t i = 1; i < s.rows.size(); ++i) {
            const int x = first + static_cast<int>(i);
            // Averages are fractional, so segments use `px`/`py` instead of `DrawPoint`.
            p.drawLine(px(a, x - 1), py(a, s.rows[i - 1].averages[line - 1]), px(a, x),
                       py(a, s.rows[i].averages[line - 1]));
        }
    }
    if (!averages[0]->isChecked()) return;
    std::vector<int> values;
    for (const SpecialRow& r : s.rows)
        values.push_back(r.value);
    draw_series(p, values);
}

// Three bands: remainders by 3, 4 and 5.
void SpecialChartPage::draw_remainders(QPainter& p) {
    const SpecialSeries s = series_of(w_, shown());
    for (std::size_t d = 0; d < kSpecialDivisors.size(); ++d) {
        const int divisor = kSpecialDivisors[d];
        // The three divisors fill bands 1–3, titled by their Chinese digit (for example "除三余数"),
        // and only the bottom band gets issue labels. `remainders[d]` follows the same order.
        draw_band(p, static_cast<int>(d) + 1, 3, divisor - 1,
                  QStringLiteral("除%1余数").arg(chinese_digit(divisor)), d + 1 == 3);
        std::vector<int> values;
        for (const SpecialRow& r : s.rows)
            values.push_back(r.remainders[d]);
        draw_series(p, values);
    }
}

// Blue odd and green even bars, the red line between small and big.
void SpecialChartPage::draw_bars(QPainter& p) {
    const SpecialSeries s = series_of(w_, shown());
    // One slot before the first draw keeps its bar off the y axis.
    draw_chart_axes(p, s.high, label_step_for(s.high), area_title(w_) + QStringLiteral("柱状图"),
                    1);
    const tcoordinate& a = image_->axes();
    const int first = first_shown(w_.last_shown(shown()), shown());
    // A bar is 60 % of a slot's width but never under 3 px.
    const int width = std::max(3, static_cast<int>(a.x_scale * 0.6f));
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const SpecialRow& r = s.rows[i];
        const int x = px(a, first + static_cast<int>(i));
        const int top = py(a, r.value);
        p.setPen(Qt::black);
        p.setBrush(r.odd ? QColor(Qt::blue) : kGreen);
        // Each bar runs from its value down to the x axis.
        p.drawRect(QRect(x - width / 2, top, width, a.origin_y - top));
        centred_text(p, QPoint(x, top), QString::number(r.value));
    }
    // Resets the brush so later drawing is not filled.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::red, 2));
    // The line sits half a unit above `big_above`; for example, `big_above` 8 puts it at 8.5, with
    // 8 below and 9 above.
    const int y = py(a, s.big_above + 0.5);
    p.drawLine(a.origin_x, y, a.origin_x + static_cast<int>(a.x_length), y);
}

// Three bands: the value, its absolute swing and its tail.
void SpecialChartPage::draw_changes(QPainter& p) {
    const SpecialSeries s = series_of(w_, shown());
    const QString titles[] = {QStringLiteral("常规图"), QStringLiteral("绝对振幅图"),
                              QStringLiteral("尾数图")};
    // Band tops: the highest value, the spread between highest and lowest, and 9 for tails.
    // `draw_band` raises any top below 1 to 1.
    const int tops[] = {s.high, s.high - s.low, 9};
    for (int band = 0; band < 3; ++band) {
        draw_band(p, band + 1, 3, tops[band], titles[band], band == 2);
        std::vector<int> values;
        for (const SpecialRow& r : s.rows)
            values.push_back(band == 0 ? r.value : band == 1 ? r.swing : r.tail);
        draw_series(p, values);
    }
}

// The swing as a percentage of the area's span, a dashed line at its mean.
void SpecialChartPage::draw_jitter(QPainter& p) {
    const SpecialSeries s = series_of(w_, shown());
    // A fixed 0–100 scale with labels every 10.
    draw_chart_axes(p, 100, 10, area_title(w_) + QStringLiteral("抖动率(%)"));
    tcoordinate& a = image_->axes();
    const int first = first_shown(w_.last_shown(shown()), shown());
    const DrawView h = w_.history();
    QPoint before;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const int row = first + static_cast<int>(i);
        // Percentages are rounded for the point and its label; the mean line below uses the exact
        // mean.
        const QPoint at = a.DrawPoint(p, row, std::lround(s.rows[i].jitter), 3,
                                      h.record_at(row)[0] == kPredictIssue);
        p.setPen(Qt::black);
        if (i > 0) p.drawLine(before, at);
        centred_text(p, at, QString::number(std::lround(s.rows[i].jitter)));
        before = at;
    }
    QPen dashed(kPurple);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    const int y = py(a, s.jitter_mean);
    const int right = a.origin_x + static_cast<int>(a.x_length);
    p.drawLine(a.origin_x, y, right, y);
    const QString mean =
        QStringLiteral("平均") + QString::fromStdString(percent_text(s.jitter_mean));
    // Above the chart's top right corner, in the line's colour: on the line it would cross the
    // draws' points and labels wherever it stood.
    const QFontMetrics m(p.font());
    // The y of the chart's top edge, where the mean text is placed above.
    const int top = a.origin_y - static_cast<int>(a.y_length);
    p.drawText(right - m.horizontalAdvance(mean), top - 8, mean);
}

// A bar per distance: how many shown draws lie that far from the k-th draw before.
void SpecialChartPage::draw_distances(QPainter& p) {
    int k = 1;
    for (std::size_t i = 0; i < intervals.size(); ++i)
        if (intervals[i]->isChecked()) k = static_cast<int>(i) + 1;
    const int last = w_.last_shown(shown());
    const std::vector<int> counts = distance_counts(w_.ctx.ws.cur, w_.history(), w_.position(),
                                                    first_shown(last, shown()), last, k);
    const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    // At least 5, and always one above the largest count; for example, 7 gives 8 and 2 gives 5.
    const int top = std::max(most + 1, 5);
    tcoordinate& a = image_->axes();
    a = tcoordinate{};
    const int height = image_->image().height();
    a.origin_x = 40;
    a.x_length = static_cast<float>(image_->image().width() - 70);
    // Starting at -1 keeps the bar for distance 0 off the y axis; the scale runs to one slot past
    // the last distance.
    a.x_min = -1;
    a.x_max = static_cast<int>(counts.size());
    a.x_minor_step = 1;
    a.x_label_step = 1;
    a.minor_tick_length = 5;
    a.label_tick_length = 10;
    const QFontMetrics m(p.font());
    for (std::size_t d = 0;
         d < counts.size() && d < static_cast<std::size_t>(tcoordinate::kXLabels); ++d)
        a.x_label(static_cast<int>(d) + 1) = QString::number(d);
    a.x_label_count = static_cast<std::uint16_t>(std::min<std::size_t>(counts.size(), 101));
    a.x_label_width = m.horizontalAdvance(QStringLiteral("9"));
    a.x_label_height = m.height();
    a.origin_y = height - 40;
    a.y_length = static_cast<float>(height - 80);
    a.y_min = 0;
    a.y_max = top;
    a.y_minor_step = 1;
    a.y_label_step = label_step_for(top);
    int n = 0;
    for (int v = a.y_label_step; v <= top && n < tcoordinate::kYLabels; v += a.y_label_step)
        a.y_label(++n) = QString::number(v);
    a.y_label_count = static_cast<std::uint16_t>(n);
    a.y_label_width = m.horizontalAdvance(QString::number(top));
    a.y_label_height = m.height();
    p.setPen(Qt::black);
    a.DrawAxes(p, area_title(w_) + QStringLiteral("间隔%1分布").arg(chinese_digit(k)));
    const int width = std::max(3, static_cast<int>(a.x_scale * 0.6f));
    for (std::size_t d = 0; d < counts.size(); ++d) {
        const int x = px(a, static_cast<double>(d));
        const int y = py(a, counts[d]);
        p.setPen(Qt::black);
        p.setBrush(Qt::blue);
        // A zero count draws no bar, only its "0" label.
        if (counts[d] > 0) p.drawRect(QRect(x - width / 2, y, width, a.origin_y - y));
        centred_text(p, QPoint(x, y), QString::number(counts[d]));
    }
    // Resets the brush so later drawing is not filled.
    p.setBrush(Qt::white);
}

// The style's matrix over a row per shown draw marking the column that holds its number.
void SpecialChartPage::draw_field(QPainter& p) {
    const MatrixOrder& style = w_.style();
    // At least one column and one row, so the cell divisions never divide by zero.
    const int cols = std::max(style.cols, 1);
    const int rows = std::max(style.rows, 1);
    const int last = w_.last_shown(shown());
    const int first = first_shown(last, shown());
    const DrawView h = w_.history();
    // Values are indexed by row - 1, since history rows count from 1.
    const std::vector<int> values = special_values(w_.ctx.ws.cur, h, w_.position());
    const int width = image_->image().width();
    const int height = image_->image().height();
    const QFontMetrics m(p.font());
    const int issue_width = m.horizontalAdvance(QStringLiteral("2007001")) + 12;
    // Cell width is kept within 12–60 px; for example, width 800, issue column 70 and 16 columns
    // give (800 - 70 - 10) / 16 = 45.
    const int cell_w = std::clamp((width - issue_width - 10) / cols, 12, 60);
    // One line for the title, one per matrix row, and one per shown draw; 2 matrix rows with 45
    // draws gives 48.
    const int lines = rows + 1 + (last - first + 1);
    // Cell height is kept within 6–24 px; a height of 600 over 48 lines gives 590 / 48 = 12.
    const int cell_h = std::clamp((height - 10) / std::max(lines, 1), 6, 24);
    const int left = 5 + issue_width;
    int y = 5;
    auto cell = [&](int col, int top) { return QRect(left + col * cell_w, top, cell_w, cell_h); };
    // The header: the style's name, then its matrix.
    p.setPen(Qt::white);
    p.fillRect(QRect(5, y, issue_width + cols * cell_w, cell_h), QColor(29, 108, 103));
    p.drawText(QRect(5, y, issue_width + cols * cell_w, cell_h), Qt::AlignCenter,
               area_title(w_) + QStringLiteral(" ") + QString::fromStdString(style.name));
    y += cell_h;
    for (int r = 0; r < rows; ++r, y += cell_h) {
        p.fillRect(QRect(5, y, issue_width + cols * cell_w, cell_h), QColor(2, 122, 185));
        for (int c = 0; c < cols; ++c) {
            const int v = style.at(r, c);
            // Empty matrix cells stay blank.
            if (v == kEmptyMatrixCell) continue;
            p.drawText(cell(c, y), Qt::AlignCenter,
                       QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(QColor(200, 200, 200));
    // Column lines span only the draw rows below the matrix.
    for (int c = 0; c <= cols; ++c)
        p.drawLine(left + c * cell_w, y, left + c * cell_w, y + (last - first + 1) * cell_h);
    // Rows and issues first, then the lines joining the marks, then the marks over them.
    struct Mark {
        QRect box;
        int value;
    };
    std::vector<std::optional<Mark>> marks;
    for (int row = first; row <= last; ++row, y += cell_h) {
        p.setPen(QColor(200, 200, 200));
        p.drawLine(5, y + cell_h, left + cols * cell_w, y + cell_h);
        p.setPen(Qt::black);
        const std::int32_t issue = h.record_at(row)[0];
        p.drawText(QRect(5, y, issue_width, cell_h), Qt::AlignVCenter | Qt::AlignLeft,
                   issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(issue));
        const int value = values[static_cast<std::size_t>(row - 1)];
        // Column numbers count from 1. A value not in the matrix gives 0 and no mark, and that row
        // has no ball.
        const int col = matrix_column_of(style, value);
        marks.push_back(col == 0 ? std::nullopt
                                 : std::optional<Mark>(Mark{cell(col - 1, y), value}));
    }
    p.setPen(QPen(Qt::red, 1));
    // Only neighbouring rows that both have marks are joined, so an unmarked row breaks the line.
    for (std::size_t i = 1; i < marks.size(); ++i)
        if (marks[i - 1] && marks[i])
            p.drawLine(marks[i - 1]->box.center(), marks[i]->box.center());
    // The ball fits two digits plus 10 px but stays 2 px inside the cell.
    const int ball_w = std::min(cell_w - 2, m.horizontalAdvance(QStringLiteral("00")) + 10);
    for (const std::optional<Mark>& mark : marks) {
        if (!mark) continue;
        const QPoint centre = mark->box.center();
        p.setPen(Qt::black);
        p.setBrush(Qt::red);
        p.drawEllipse(QRect(centre.x() - ball_w / 2, mark->box.top() + 1, ball_w, cell_h - 2));
        p.setBrush(Qt::white);
        // Cells under 12 px get the ball without its number.
        if (cell_h >= 12) {
            p.setPen(Qt::white);
            p.drawText(mark->box, Qt::AlignCenter,
                       QStringLiteral("%1").arg(mark->value, 2, 10, QLatin1Char('0')));
        }
    }
}

// Window ---------------------------------------------------------------------------------------

Tf_bluefxd::Tf_bluefxd(AppContext& context, QWidget* parent) : QWidget(parent), ctx(context) {
    setWindowTitle(QStringLiteral("蓝球分析"));
    cb_position = new QComboBox;
    cb_position->setObjectName(QStringLiteral("cb_position"));
    pc_bluefxd = new QTabWidget;
    pc_bluefxd->setObjectName(QStringLiteral("pc_bluefxd"));
    using Kind = SpecialChartPage::Kind;
    struct PageDef {
        SpecialChartPage** page;
        Kind kind;
        const char* caption;
        const char* image;
        const char* legend;
    };
    // The order here is the tab order; `showEvent` returns to the first page, `ts_zhzs`.
    const PageDef defs[] = {
        {&ts_zhzs, Kind::averages, "均值走势图", "i_zhzs",
         "黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    红色:五期均期    "
         "蓝色:十期均期   "},
        {&ts_yszsd, Kind::remainders, "余数走势图", "i_yszsd",
         "上:除三余数图;中:除四余数图;下:除五余数图"},
        {&ts_jzd, Kind::bars, "柱状图", "i_jzd",
         "蓝色柱形为奇数,绿色柱形为偶数,红色线以下为小数,红色线以上为大数"},
        {&ts_bluechange, Kind::changes, "变化量及尾数图", "i_bluechange",
         "上:常规图;中:绝对振幅图;下:尾数图"},
        {&ts_ddl, Kind::jitter, "抖动率", "i_ddl", ""},
        {&ts_fbd, Kind::distances, "分布图", "i_fbd", ""},
        {&ts_tyzsd, Kind::field, "田野走势图", "i_tyzsd", ""},
    };
    for (const PageDef& s : defs) {
        *s.page = new SpecialChartPage(*this, s.kind, QString::fromUtf8(s.image),
                                       QString::fromUtf8(s.legend));
        pages.push_back(*s.page);
        pc_bluefxd->addTab(*s.page, QString::fromUtf8(s.caption));
    }
    // The position list sits in the tab bar's corner and is shared by all pages.
    pc_bluefxd->setCornerWidget(cb_position, Qt::TopRightCorner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_bluefxd, 1);
    // Switching tabs or positions redraws only the current page.
    connect(pc_bluefxd, &QTabWidget::currentChanged, this, [this] { redraw_current(); });
    connect(cb_position, &QComboBox::currentIndexChanged, this, [this] { redraw_current(); });
    // Runs after every page exists, so the position list is filled once and the shown range starts
    // at the newest draw.
    type_changed();
}

DrawView Tf_bluefxd::history() const {
    return ctx.ws.s_dm.view();
}

int Tf_bluefxd::position() const {
    // The list counts from 0 and positions count from 1; an empty list gives 0, which `redraw`
    // treats as nothing to draw.
    return cb_position->currentIndex() + 1;
}

int Tf_bluefxd::last_shown(int shown) const {
    // `last_` is clamped on every read, so a changed count or history length never gives a row
    // outside the history.
    return clamp_last_shown(last_, shown, history().count);
}

void Tf_bluefxd::set_last_shown(int last, int shown) {
    last_ = clamp_last_shown(last, shown, history().count);
}

void Tf_bluefxd::type_changed() {
    // Refilling the list sends no `currentIndexChanged`, so no page redraws in the middle.
    const QSignalBlocker quiet(cb_position);
    cb_position->clear();
    for (int k = 1; k <= ctx.ws.cur.cur_fhgs; ++k)
        cb_position->addItem(special_position_name(ctx.ws.cur, k));
    // With only one position, the list is hidden.
    cb_position->setVisible(ctx.ws.cur.cur_fhgs > 1);
    last_ = history().count;
    // -1 matches no index, so the next field redraw loads its style again.
    loaded_style_ = -1;
}

// Styles 0 … 4 of the field-trend styles the more-charts page keeps; a missing file is made
// with the default matrix, an unusable one is named and replaced by it for this showing only.
void Tf_bluefxd::load_style(int index) {
    if (index == loaded_style_) return;
    // Marked as loaded before reading, so a failed load is not retried until the cache is reset.
    loaded_style_ = index;
    std::vector<std::string> names;
    const std::string list_error =
        read_field_style_names(ctx.ws.data_path(field_style_list_file()), names);
    if (!list_error.empty()) ctx.prompter.message(QString::fromStdString(list_error));
    // An index past the stored names takes the default name at that index, so the index must lie
    // within the defaults.
    const std::string name = static_cast<std::size_t>(index) < names.size()
                                 ? names[static_cast<std::size_t>(index)]
                                 : default_field_style_names()[static_cast<std::size_t>(index)];
    FieldStyleLoad load = load_field_style(ctx.ws.data_path(field_style_file(index)), name);
    // The message is shown, and the order returned with it is still used for this showing.
    if (!load.message.empty()) ctx.prompter.message(QString::fromStdString(load.message));
    style_ = std::move(load.order);
}

void Tf_bluefxd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised main window keeps the page and the draws shown.
    if (event->spontaneous()) return;
    // Each deliberate show starts again at the newest draw.
    last_ = history().count;
    // The styles may have been edited in "更多图表" meanwhile.
    loaded_style_ = -1;
    // Changing the tab emits `currentChanged`, which redraws; when the first tab is already
    // current there is no signal, so the redraw is done here.
    if (pc_bluefxd->currentWidget() != ts_zhzs)
        pc_bluefxd->setCurrentWidget(ts_zhzs);
    else
        redraw_current();
}

void Tf_bluefxd::redraw_current() {
    // Every tab is a `SpecialChartPage`, so the cast holds; null means there is no tab.
    auto* page = static_cast<SpecialChartPage*>(pc_bluefxd->currentWidget());
    if (!page) return;
    // The field page needs its style loaded before drawing; `load_style` does nothing when that
    // style is already loaded.
    if (page == ts_tyzsd) load_style(ts_tyzsd->cb_style->currentIndex());
    page->redraw();
}

}  // namespace duzuvad::gui
