/*
 * Shows the value and its moving averages over the shown window as lines, each switched on or off
 * by a check box that redraws at once. redraw() puts every line in tenths, sets the vertical range
 * from the checked lines only, frames whole-unit axes with ten labelled steps and draws the lines
 * with the plain value painted last. b_exportClick() writes the issue and value of every draw in
 * the series to a text file the user picks, not only the draws in view.
 */
#include "gui/analysis/average_trend_page.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/analysis/chart_series.h"
#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// The names, the colours, cb_lines and lines share one index: 0 is the value and 1 onward are the
// averages in kAverageWindows order.
const char* const kLineNames[] = {"常规线",   "二期均值", "三期均值",
                                  "四期均值", "五期均值", "十期均值"};
const QColor kLineColours[] = {Qt::black,           QColor(0, 160, 0), QColor(128, 0, 128),
                               QColor(255, 140, 0), Qt::red,           Qt::blue};

}  // namespace

AverageTrendPage::AverageTrendPage(Tf_zbpxz& window) : ChartPageBase(window) {
    auto* controls = new QHBoxLayout;
    for (std::size_t i = 0; i < cb_lines.size(); ++i) {
        cb_lines[i] = new QCheckBox(QString::fromUtf8(kLineNames[i]));
        cb_lines[i]->setObjectName(QStringLiteral("cb_zhzs_%1").arg(i));
        // At the start only the value line and the two-draw average are checked.
        cb_lines[i]->setChecked(i < 2);
        connect(cb_lines[i], &QCheckBox::toggled, this, [this] { redraw(); });
        controls->addWidget(cb_lines[i]);
    }
    b_export = new QPushButton(QStringLiteral("导出指标值"));
    b_export->setObjectName(QStringLiteral("b_export"));
    connect(b_export, &QPushButton::clicked, this, &AverageTrendPage::b_exportClick);
    controls->addWidget(b_export);
    l_legend = new QLabel(
        QStringLiteral("黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    "
                       "红色:五期均期    蓝色:十期均期   "));
    l_legend->setObjectName(QStringLiteral("l_legend"));
    i_zhzs = make_chart(QStringLiteral("i_zhzs"));
    lay_out(controls, {i_zhzs}, l_legend);
}

void AverageTrendPage::redraw() {
    if (i_zhzs->image().size() != i_zhzs->size()) i_zhzs->set_image_size(i_zhzs->size());
    const AnalysisSeries& s = w_.series();
    const int from = first();
    const int shown = shown_draws();
    // One Averages entry per shown draw, indexed by the same i as the loop below.
    const std::vector<Averages> averages = moving_averages(s.values, from, from + shown - 1);
    // Every line in tenths: the value ×10, the averages rounded from hundredths.
    std::array<std::vector<std::int64_t>, 6> lines;
    for (int i = 0; i < shown; ++i) {
        // Scaled by ten to match the averages in tenths; int64 keeps the product from overflowing.
        lines[0].push_back(std::int64_t{s.values[static_cast<std::size_t>(from + i)]} * 10);
        for (std::size_t w = 0; w < kAverageWindows.size(); ++w)
            lines[w + 1].push_back(hundredths_to_tenths(averages[static_cast<std::size_t>(i)][w]));
    }
    // These defaults are kept only when no checked line has points; otherwise the first checked
    // line replaces both.
    std::int64_t low = 0;
    std::int64_t high = 10;
    bool any = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!cb_lines[k]->isChecked() || lines[k].empty()) continue;
        const auto [lo, hi] = std::minmax_element(lines[k].begin(), lines[k].end());
        low = any ? std::min(low, *lo) : *lo;
        high = any ? std::max(high, *hi) : *hi;
        any = true;
    }
    // Whole units on the axis, ten labelled steps.
    const std::int64_t unit_low = static_cast<std::int64_t>(std::floor(low / 10.0));
    // At least one unit above unit_low, so a flat line still has a span.
    const std::int64_t unit_high =
        std::max(static_cast<std::int64_t>(std::ceil(high / 10.0)), unit_low + 1);
    // The span is divided by ten and rounded up, minimum 1: with unit_low 3 and unit_high 27 the
    // span is 24, the step is 3 and top is 33.
    const auto step =
        static_cast<std::int32_t>(std::max<std::int64_t>((unit_high - unit_low + 9) / 10, 1));
    const std::int64_t top = unit_low + 10 * std::int64_t{step};
    const QFontMetrics fm(ui_font());
    frame_axes(*i_zhzs, s.issues, from, shown, sw->count(), unit_low, top, step,
               fm.horizontalAdvance(QString::number(top)) + 4);
    tcoordinate& a = i_zhzs->axes();
    // Labels 1 to 10 are unit_low + k × step, so label 10 equals top.
    for (int k = 1; k <= 10; ++k)
        a.y_label(k) = QString::number(unit_low + std::int64_t{k} * step);
    a.y_label_count = 10;
    QPainter& p = i_zhzs->begin(QString::fromStdString(s.caption) + QStringLiteral("均值走势图"));
    p.setRenderHint(QPainter::Antialiasing);
    // Draw i sits i + 1 steps right of the origin; its height is the value in units above
    // unit_low, times y_scale, measured upward from origin_y.
    auto point = [&a, unit_low](int i, std::int64_t tenths) {
        return QPointF(
            a.origin_x + static_cast<double>(i + 1) * a.x_scale,
            a.origin_y -
                (static_cast<double>(tenths) / 10.0 - static_cast<double>(unit_low)) * a.y_scale);
    };
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (!cb_lines[k]->isChecked()) continue;
        p.setPen(QPen(kLineColours[k], k == 0 ? 1.5 : 1.2));
        p.setBrush(kLineColours[k]);
        for (int i = 0; i < shown; ++i) {
            const QPointF at = point(i, lines[k][static_cast<std::size_t>(i)]);
            if (i > 0) p.drawLine(point(i - 1, lines[k][static_cast<std::size_t>(i - 1)]), at);
            p.drawEllipse(at, 2.0, 2.0);
        }
    }
    // When predict_at holds for the last shown draw, a further mark is drawn at position shown
    // with the series' last value.
    if (shown > 0 && predict_at(from + shown - 1)) a.DrawPoint(p, shown, s.values.back(), 3, true);
    i_zhzs->finish();
}

void AverageTrendPage::b_exportClick() {
    AppContext& ctx = w_.context();
    QString name =
        ctx.prompter.save_file({QStringLiteral("导出指标值"), QStringLiteral("指标值(*.txt)|*.txt"),
                                QString::fromStdU16String(ctx.ws.app_dir.u16string()), QString()});
    // An empty name means the dialog was cancelled.
    if (name.isEmpty()) return;
    // The comparison ignores case, so a name already ending in .TXT keeps it as is.
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) name += QStringLiteral(".txt");
    const AnalysisSeries& s = w_.series();
    std::string text;
    // One line per draw over the whole series: the issue, four spaces, then the value.
    for (int i = 0; i < s.count(); ++i)
        text += std::to_string(s.issues[static_cast<std::size_t>(i)]) + "    " +
                std::to_string(s.values[static_cast<std::size_t>(i)]) + "\n";
    const std::string error = write_file_atomically(std::filesystem::path(name.toStdU16String()),
                                                    lines_to_gbk_text(text));
    // Nothing is shown on success; a failed write reports its reason.
    if (!error.empty())
        ctx.prompter.message(QStringLiteral("无法写入文件：") + QString::fromStdString(error));
}

}  // namespace duzuvad::gui
