/*
 * Draws the gap chart: one column per shown draw, with coloured bars stacked over a y axis of
 * main-number values. The constructor adds two radio buttons and a span-style list to the
 * inherited controls, and any change to them calls redraw. rebuild refills the span-style list for
 * the current type and keeps the user's choice where it still exists. draw resets and fills the
 * axes, then asks gap_bars for each row's bars from its sorted main numbers. The chosen span, and
 * whether main-number marking is on, decide the bars.
 */
#include <QButtonGroup>

#include <algorithm>
#include <cmath>

#include "engine/data/draw_record.h"
#include "gui/views/number_chart_page.h"

namespace duzuvad::gui {

namespace {

// Looks up a six-entry palette at the index that gap_colour_index gives for a bar's position.
QColor position_colour(int position) {
    const QColor colours[] = {Qt::white,           Qt::red,   QColor(51, 138, 140),
                              QColor(128, 0, 128), Qt::green, Qt::blue};
    return colours[gap_colour_index(position)];
}

}  // namespace

GapChartPage::GapChartPage(Tf_fxd& window) : DrawChartPage(window, QStringLiteral("i_jgd")) {
    rb_hmjgd = new QRadioButton(QStringLiteral("间距标识"));
    rb_zhflag = new QRadioButton(QStringLiteral("主号标识"));
    auto* group = new QButtonGroup(this);
    group->addButton(rb_hmjgd);
    group->addButton(rb_zhflag);
    rb_hmjgd->setChecked(true);
    cb_jjfx_showstyle = new QComboBox;
    cb_jjfx_showstyle->setObjectName(QStringLiteral("cb_jjfx_showstyle"));
    controls_->insertWidget(0, rb_hmjgd);
    controls_->insertWidget(1, rb_zhflag);
    controls_->insertWidget(2, cb_jjfx_showstyle);
    controls_->addStretch();
    // buttonToggled fires for the button turned off as well as the one turned on, so a redraw
    // happens only on the "on" signal and runs once per switch.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) redraw();
    });
    connect(cb_jjfx_showstyle, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

void GapChartPage::rebuild() {
    DrawChartPage::rebuild();
    // The spans follow the type's count of main numbers.
    const QString chosen = cb_jjfx_showstyle->currentText();
    // Without the blocker, clear and addItem would fire currentIndexChanged and redraw in the
    // middle of the refill.
    const QSignalBlocker quiet(cb_jjfx_showstyle);
    cb_jjfx_showstyle->clear();
    for (const std::string& name : gap_style_names(type().cur_zhgs))
        cb_jjfx_showstyle->addItem(QString::fromStdString(name));
    // findText gives -1 when the old span name is not offered for the new type, and std::max then
    // falls back to the first entry.
    cb_jjfx_showstyle->setCurrentIndex(std::max(0, cb_jjfx_showstyle->findText(chosen)));
}

void GapChartPage::draw() {
    tcoordinate& a = image_->axes();
    // The axes are rebuilt from a default object on every draw, so no setting from an earlier draw
    // carries over.
    a = tcoordinate{};
    set_x_axis(a, true);
    const int height = image_->image().height();
    // A floor of 2 keeps the y range at least 1..2. For example, a cur_zh_to of 33 gives a range
    // of 1..33.
    const int top = std::max(type().cur_zh_to, 2);
    a.origin_y = height - 40;
    a.y_length = static_cast<float>(height - 80);
    a.y_min = 1;
    a.y_max = top;
    a.y_minor_step = 1;
    a.y_label_step = 2;
    int labels = 0;
    // Labels go on odd values from 3 up to top, capped at kYLabels. For top 33 that is 3, 5, …,
    // 33, which is 16 labels if the cap allows them.
    for (int v = 3; v <= top && labels < tcoordinate::kYLabels; v += 2)
        a.y_label(++labels) = QString::number(v);
    a.y_label_count = static_cast<std::uint16_t>(labels);
    const QFontMetrics m(image_->font());
    // The label column is sized for a two-digit number.
    a.y_label_width = m.horizontalAdvance(QStringLiteral("33"));
    a.y_label_height = m.height();
    QPainter& p = image_->begin(QStringLiteral("间隔分析"));
    // The scales are taken only after every axis field is filled, because y_of and the bar x
    // positions read x_scale and y_scale.
    a.UpdateScales();
    const GapSpan span = gap_span_of(cb_jjfx_showstyle->currentText().toStdString());
    const DrawView h = history();
    auto y_of = [&](int v) {
        // A value below y_min is clamped to the axis line and is never drawn under it.
        return a.origin_y - static_cast<int>(std::lround(std::max(v - a.y_min, 0) * a.y_scale));
    };
    for (int r : shown_rows()) {
        std::vector<int> sorted = main_numbers(type(), h.record_at(r));
        // gap_bars gets the numbers in ascending order, whatever order the record stores them in.
        std::sort(sorted.begin(), sorted.end());
        const int x = a.origin_x + static_cast<int>(std::lround((r - a.x_min) * a.x_scale));
        for (const GapBar& bar : gap_bars(sorted, span, rb_zhflag->isChecked())) {
            // A higher value maps to a smaller y, so y_of(high) is the box's top edge. Each bar is
            // 16 pixels wide, centred on the row's x.
            const QRect box(QPoint(x - 8, y_of(bar.high)), QPoint(x + 8, y_of(bar.low)));
            const QColor fill = position_colour(bar.position);
            p.setPen(Qt::white);
            p.setBrush(fill);
            p.drawRect(box);
            // White labels, but black on the white bars where white would vanish.
            p.setPen(fill == Qt::white ? Qt::black : Qt::white);
            const QString text = QString::number(bar.label);
            // TextDontClip lets a label stay readable on a bar too short to hold it.
            p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
        }
    }
    p.setBrush(Qt::white);
    // The white pen of the bars went over the x axis.
    p.setPen(Qt::black);
    p.drawLine(a.origin_x, a.origin_y, a.origin_x + static_cast<int>(std::lround(a.x_length)),
               a.origin_y);
}

}  // namespace duzuvad::gui
