/*
 * Draws the data-distribution chart. distribution_layout turns min … max and a style into vertical
 * positions plus group starts, and each shown draw is plotted at its value's position and joined
 * to the previous draw. The layout is rebuilt from the edits on "更新" after parse, refusal and
 * order checks, and from the stored bounds whenever the style combo changes. Both paths end in
 * redraw, which reads the window's series together with first, shown_draws, sw and predict_at from
 * ChartPageBase.
 */
#include "gui/analysis/distribution_page.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/number_text.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// These are fifteen style names. The combo's index, 0 … 14, is passed straight to
// distribution_layout as the style.
const char* const kStyleNames[] = {"图一",   "图二",   "图三",   "图四",   "图五",
                                   "图六",   "图七",   "图八",   "图九",   "图十",
                                   "图十一", "图十二", "图十三", "图十四", "图十五"};
// These are the starting bounds of the edits and the layout. They are also written back into the
// edits when distribution_refusal rejects typed bounds.
constexpr int kDefaultMin = 0;
constexpr int kDefaultMax = 35;

}  // namespace

DistributionPage::DistributionPage(Tf_zbpxz& window) : ChartPageBase(window) {
    e_fbd_min = new QLineEdit(QString::number(kDefaultMin));
    e_fbd_min->setObjectName(QStringLiteral("e_fbd_min"));
    e_fbd_max = new QLineEdit(QString::number(kDefaultMax));
    e_fbd_max->setObjectName(QStringLiteral("e_fbd_max"));
    for (QLineEdit* e : {e_fbd_min, e_fbd_max})
        e->setMaximumWidth(70);
    cb_fbd_style = new QComboBox;
    cb_fbd_style->setObjectName(QStringLiteral("cb_fbd_style"));
    for (const char* name : kStyleNames)
        cb_fbd_style->addItem(QString::fromUtf8(name));
    // Index 1 is selected before the currentIndexChanged connection exists, so no redraw fires
    // during construction.
    cb_fbd_style->setCurrentIndex(1);
    b_fbd_update = new QPushButton(QStringLiteral("更新"));
    b_fbd_update->setObjectName(QStringLiteral("b_fbd_update"));
    connect(b_fbd_update, &QPushButton::clicked, this, &DistributionPage::b_fbd_updateClick);
    connect(cb_fbd_style, &QComboBox::currentIndexChanged, this, [this] {
        // A style change keeps the bounds of the last accepted layout, not whatever is currently
        // typed in the edits.
        layout_ = distribution_layout(layout_.min, layout_.max, cb_fbd_style->currentIndex());
        redraw();
    });
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("最小值：")));
    controls->addWidget(e_fbd_min);
    controls->addWidget(new QLabel(QStringLiteral("最大值：")));
    controls->addWidget(e_fbd_max);
    controls->addWidget(cb_fbd_style);
    controls->addWidget(b_fbd_update);
    layout_ = distribution_layout(kDefaultMin, kDefaultMax, cb_fbd_style->currentIndex());
    i_mlsjfbd = make_chart(QStringLiteral("i_mlsjfbd"));
    lay_out(controls, {i_mlsjfbd});
}

void DistributionPage::b_fbd_updateClick() {
    Prompter& prompter = w_.context().prompter;
    // The bounds are parsed in order. The first one that fails shows its message and returns,
    // leaving the layout and the chart unchanged.
    std::optional<int> bounds[2];
    QLineEdit* edits[] = {e_fbd_min, e_fbd_max};
    for (int k = 0; k < 2; ++k) {
        const std::string text = edits[k]->text().trimmed().toStdString();
        bounds[k] = parse_whole_number(text);
        if (!bounds[k]) {
            prompter.message(QString::fromStdString(not_a_number_message(text)));
            return;
        }
    }
    // A refusal resets both edits to 0 and 35 but keeps the current layout as drawn.
    const std::string refusal = distribution_refusal(*bounds[0], *bounds[1]);
    if (!refusal.empty()) {
        prompter.message(QString::fromStdString(refusal));
        e_fbd_min->setText(QString::number(kDefaultMin));
        e_fbd_max->setText(QString::number(kDefaultMax));
        return;
    }
    // Order is checked only after the refusal. Equal bounds pass, for example 5 and 5.
    if (*bounds[0] > *bounds[1]) {
        prompter.message(QString::fromUtf8(kRangeOrderMessage));
        return;
    }
    layout_ = distribution_layout(*bounds[0], *bounds[1], cb_fbd_style->currentIndex());
    redraw();
}

void DistributionPage::redraw() {
    // The backing image is resized only when the widget size changed, and this happens before
    // frame_axes lays out the axes.
    if (i_mlsjfbd->image().size() != i_mlsjfbd->size())
        i_mlsjfbd->set_image_size(i_mlsjfbd->size());
    const AnalysisSeries& s = w_.series();
    const int from = first();
    const int shown = shown_draws();
    // The count is at least 1, so an empty layout still gives a y range of 0 … 2.
    const int positions = std::max(layout_.positions(), 1);
    const QFontMetrics fm(ui_font());
    // The y-label margin is the widest value text plus 4 pixels.
    int width = 0;
    for (std::int32_t v : layout_.values)
        width = std::max(width, fm.horizontalAdvance(QString::number(v)));
    frame_axes(*i_mlsjfbd, s.issues, from, shown, sw->count(), 0, positions + 1, 1, width + 4);
    tcoordinate& a = i_mlsjfbd->axes();
    // Every position is labelled while the labels fit, else every other one.
    const int every = positions * (fm.height() - 2) > i_mlsjfbd->height() - 60 ? 2 : 1;
    a.y_label_step = every;
    a.y_minor_step = 1;
    int labels = 0;
    // Label k names the position k × every, taken from values[k × every − 1]. With every = 2 and
    // 36 positions, labels 1 … 18 show values[1], values[3] … values[35]. The loop also stops
    // before kYLabels.
    for (int k = 1; k * every <= positions && k < tcoordinate::kYLabels; ++k, ++labels)
        a.y_label(k) = QString::number(layout_.values[static_cast<std::size_t>(k * every - 1)]);
    a.y_label_count = static_cast<std::uint16_t>(labels);
    QPainter& p =
        i_mlsjfbd->begin(QString::fromStdString(s.caption) + QStringLiteral("数据分布图"));
    QPen dashed(QColor(128, 128, 128));
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    // Each group start gets a dashed line across the full x length.
    for (int start : layout_.group_starts) {
        // Between the last position of a group and the first of the next.
        const int y = a.origin_y - round_px((start + 0.5) * a.y_scale);
        p.drawLine(a.origin_x, y, a.origin_x + round_px(a.x_length), y);
    }
    QPoint previous;
    // The first pass draws each point at its position, highlighted where predict_at holds, and
    // links it to the previous point with a black line.
    for (int i = 0; i < shown; ++i) {
        const int n = from + i;
        const int at = layout_.position(s.values[static_cast<std::size_t>(n)]);
        const QPoint pt = a.DrawPoint(p, i + 1, at, 4, predict_at(n));
        p.setPen(Qt::black);
        if (i > 0) p.drawLine(previous, pt);
        previous = pt;
    }
    // The second pass runs after all lines are drawn. It draws each point again with the highlight
    // off, then writes its value in a 60-pixel-wide box whose bottom is 5 pixels above the point.
    for (int i = 0; i < shown; ++i) {
        const int n = from + i;
        const QPoint pt = a.DrawPoint(
            p, i + 1, layout_.position(s.values[static_cast<std::size_t>(n)]), 4, false);
        p.setPen(Qt::black);
        p.drawText(QRect(pt.x() - 30, pt.y() - 5 - fm.height(), 60, fm.height()),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(s.values[static_cast<std::size_t>(n)]));
    }
    i_mlsjfbd->finish();
}

}  // namespace duzuvad::gui
