/*
 * Draws the omission trend of the analysis series: for each draw in the shown window, its omission
 * and its change from the draw before, as two lines on one chart. The constructor builds the
 * controls and ends with series_changed, which computes the trend over the whole series once and
 * resets the shown window. Every control, each window move and each resize of the chart view leads
 * to redraw, which only reads the cached trend_. The y axis either follows the largest ticked
 * figure or is fixed by limit_, which read_limit keeps from the editable combo box.
 */
#include "gui/analysis/omission_trend_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "engine/data/number_text.h"
#include "gui/analysis/count_chart.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {
namespace {

// Suggested y-axis limits for the editable box; read_limit accepts any whole number typed there,
// not only these.
const int kYLimits[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 120, 150,
                        200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000};

}  // namespace

OmissionTrendPage::OmissionTrendPage(Tf_zbpxz& window) : AnalysisPage(window) {
    shown = new ShownWindow(*this, window);
    cb_ylz = new QCheckBox(QStringLiteral("遗漏值"));
    cb_ylz->setChecked(true);
    cb_ylzzf = new QCheckBox(QStringLiteral("遗漏值振幅"));
    cb_ylzzf->setChecked(true);
    rb_ylzzs_dynamic = new QRadioButton(QStringLiteral("动态坐标"));
    rb_ylzzs_limit = new QRadioButton(QStringLiteral("限制y轴最大值"));
    auto* axes = new QButtonGroup(this);
    axes->addButton(rb_ylzzs_dynamic);
    axes->addButton(rb_ylzzs_limit);
    rb_ylzzs_dynamic->setChecked(true);
    cb_ylzzs_y_max = new QComboBox;
    cb_ylzzs_y_max->setObjectName(QStringLiteral("cb_ylzzs_y_max"));
    cb_ylzzs_y_max->setEditable(true);
    for (int v : kYLimits)
        cb_ylzzs_y_max->addItem(QString::number(v));
    // Matches the starting limit_ of 100, so the box and the stored limit agree before any edit.
    cb_ylzzs_y_max->setCurrentText(QStringLiteral("100"));
    i_ylzzs = new ChartAxesView;
    i_ylzzs->setObjectName(QStringLiteral("i_ylzzs"));
    i_ylzzs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_ylzzs->setMinimumSize(400, 220);
    // The page filters this view's events so that a resize redraws at the new size and a right
    // click opens the window menu.
    i_ylzzs->installEventFilter(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(shown->cb_count);
    controls->addWidget(cb_ylz);
    controls->addWidget(cb_ylzzf);
    controls->addSpacing(12);
    controls->addWidget(rb_ylzzs_dynamic);
    controls->addWidget(rb_ylzzs_limit);
    controls->addWidget(cb_ylzzs_y_max);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addWidget(i_ylzzs, 1);
    layout->addWidget(shown->sb);

    connect(shown, &ShownWindow::moved, this, &OmissionTrendPage::redraw);
    connect(cb_ylz, &QCheckBox::toggled, this, &OmissionTrendPage::redraw);
    connect(cb_ylzzf, &QCheckBox::toggled, this, &OmissionTrendPage::redraw);
    // buttonToggled fires for the button switched off as well as the one switched on; acting only
    // on the "on" signal redraws once per switch.
    connect(axes, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) redraw();
    });
    // Finishing an edit and picking an item both go through read_limit, which checks the text
    // before it is kept.
    connect(cb_ylzzs_y_max->lineEdit(), &QLineEdit::editingFinished, this,
            &OmissionTrendPage::read_limit);
    connect(cb_ylzzs_y_max, &QComboBox::activated, this, &OmissionTrendPage::read_limit);
    series_changed();
}

void OmissionTrendPage::series_changed() {
    // The whole series in one pass: the shown draws' omissions look back over all of it, and no
    // window of draws can run past either end.
    trend_ = omission_trend(w_.series().values);
    // The window is reset after the trend is recomputed, since the new series may have a different
    // length.
    shown->reset(w_.series().count());
    redraw();
}

void OmissionTrendPage::page_shown(bool /*fresh*/) {
    redraw();
}

void OmissionTrendPage::stop_scrolling() {
    shown->stop_scrolling();
}

// A text that is not a whole number shows the prompter's message and puts the last kept limit back
// in the box; a valid one is stored, and the chart is redrawn only when the limit is in use, since
// the dynamic axis ignores it.
void OmissionTrendPage::read_limit() {
    const std::string text = cb_ylzzs_y_max->currentText().toStdString();
    const std::optional<int> n = parse_whole_number(text);
    if (!n) {
        w_.context().prompter.message(QString::fromStdString(not_a_number_message(text)));
        cb_ylzzs_y_max->setCurrentText(QString::number(limit_));
        return;
    }
    limit_ = *n;
    if (rb_ylzzs_limit->isChecked()) redraw();
}

void OmissionTrendPage::redraw() {
    // The backing image is resized first when the view's size changed, so the band taken from it
    // below matches the screen.
    if (i_ylzzs->image().size() != i_ylzzs->size()) i_ylzzs->set_image_size(i_ylzzs->size());
    const AnalysisSeries& s = w_.series();
    const int count = s.count();
    // first is clamped to a real draw and n to the draws left after it: a window of 30 starting at
    // draw 95 of 100 shows 5 draws; an empty series gives first 0 and n 0, and the loop does
    // nothing.
    const int first = std::clamp(shown->first(), 0, std::max(count - 1, 0));
    const int n = std::clamp(count - first, 0, shown->count());
    std::vector<std::int64_t> omission;
    std::vector<std::int64_t> change;
    std::vector<QString> labels;
    // most starts at 1 so the dynamic axis never has a zero span, and only the ticked lines raise
    // it.
    std::int64_t most = 1;
    for (int i = first; i < first + n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        omission.push_back(trend_.omission[k]);
        change.push_back(trend_.change[k]);
        labels.push_back(QString::number(s.issues[k]));
        if (cb_ylz->isChecked()) most = std::max<std::int64_t>(most, trend_.omission[k]);
        if (cb_ylzzf->isChecked()) most = std::max<std::int64_t>(most, trend_.change[k]);
    }
    // With the limit chosen, the top is the limit alone, whatever the shown figures are; a zero or
    // negative typed limit becomes 1.
    if (rb_ylzzs_limit->isChecked()) most = std::max<std::int64_t>(limit_, 1);
    const QRect band(0, 0, i_ylzzs->image().width(), i_ylzzs->image().height());
    // The axes are sized for the window's full count rather than n, so a short window at the
    // series end keeps the same spacing.
    i_ylzzs->axes() =
        band_axes(band, 0, most, shown->count(), labels, 3, rb_ylzzs_limit->isChecked());
    // Read back from the axes rather than taken from most, so y_top() reports the top the chart
    // really uses.
    top_ = i_ylzzs->axes().y_max;
    QPainter& p =
        i_ylzzs->begin(QString::fromStdString(s.caption) + QStringLiteral("的遗漏值走势"));
    // The last point is marked as a prediction only when the window reaches the series end and the
    // newest issue is kPredictIssue; n > 0 guarantees issues is not empty.
    const bool predict = n > 0 && first + n == count && s.issues.back() == kPredictIssue;
    // The change line goes first so the omission line is painted over it.
    if (cb_ylzzf->isChecked())
        draw_line(p, i_ylzzs->axes(), change, Qt::red, !cb_ylz->isChecked(), false);
    if (cb_ylz->isChecked())
        draw_line(p, i_ylzzs->axes(), omission, Qt::black, true, true, predict ? n : 0);
    p.setPen(Qt::black);
    p.drawText(QPoint(i_ylzzs->axes().origin_x + 10, 16),
               QStringLiteral("黑色：遗漏值    红色：遗漏值振幅"));
    i_ylzzs->finish();
}

bool OmissionTrendPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_ylzzs) {
        if (event->type() == QEvent::Resize && i_ylzzs->image().size() != i_ylzzs->size()) {
            redraw();
        } else if (event->type() == QEvent::ContextMenu) {
            // The right click opens the shown window's menu at the cursor and is consumed here,
            // not passed on.
            shown->menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
