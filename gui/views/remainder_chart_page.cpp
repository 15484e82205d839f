/*
 * Draws a chart of the remainders of each main position's number divided by 3, 4 or 5, as chosen
 * in the list. The draw is split into one horizontal band per position, stacked top to bottom, and
 * only the bottom band carries issue labels. Every shown draw's remainders are computed once, and
 * the bands read them by position.
 */
#include <QLabel>

#include "engine/data/draw_record.h"
#include "gui/views/number_chart_page.h"

namespace duzuvad::gui {

RemainderChartPage::RemainderChartPage(Tf_fxd& window)
    : DrawChartPage(window, QStringLiteral("i_ysd")) {
    cb_ysd = new QComboBox;
    cb_ysd->setObjectName(QStringLiteral("cb_ysd"));
    // Each entry's data is its divisor, which `draw()` reads back.
    cb_ysd->addItem(QStringLiteral("除三余数"), 3);
    cb_ysd->addItem(QStringLiteral("除四余数"), 4);
    cb_ysd->addItem(QStringLiteral("除五余数"), 5);
    controls_->insertWidget(0, cb_ysd);
    controls_->addStretch();
    connect(cb_ysd, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

// One band per main position, the issues under the last one only.
void RemainderChartPage::draw() {
    const int divisor = cb_ysd->currentData().toInt();
    // At least one band, so the height divisions below never divide by zero.
    const int n = std::max(type().cur_zhgs, 1);
    const int height = image_->image().height();
    const DrawView h = history();
    const std::vector<int> rows = shown_rows();
    // Each shown draw's remainders once; a band reads only positions every row has.
    std::vector<std::vector<int>> rem;
    rem.reserve(rows.size());
    for (int row : rows)
        rem.push_back(remainders(type(), h.record_at(row), divisor));
    const QFontMetrics m(image_->font());
    QPainter* p = nullptr;
    for (int k = 1; k <= n; ++k) {
        tcoordinate& a = image_->axes();
        a = tcoordinate{};
        set_x_axis(a, k == n);
        // Band k's x axis sits at (height - 20) / n * k, with integer division first. For a height
        // of 620 and three positions, the axes are at 200, 400 and 600.
        a.origin_y = (height - 20) / n * k;
        // Each band is 50 px shorter than its share of the height; a height of 620 with 3 bands
        // gives 206 - 50 = 156.
        a.y_length = static_cast<float>(height / n - 50);
        a.y_min = 0;
        a.y_max = divisor - 1;
        a.y_minor_step = 1;
        a.y_label_step = 1;
        // Labels 1 … divisor - 1; for example, a divisor of 4 gives labels 1, 2 and 3, so the
        // count is 3.
        for (int v = 1; v < divisor; ++v)
            a.y_label(v) = QString::number(v);
        a.y_label_count = static_cast<std::uint16_t>(divisor - 1);
        a.y_label_width = m.horizontalAdvance(QStringLiteral("9"));
        a.y_label_height = m.height();
        const QString title = QStringLiteral("主号%1").arg(k);
        // The first band opens the painter through `begin` with its title. Later bands reuse that
        // painter and draw their own axes.
        if (!p) {
            p = &image_->begin(title);
        } else {
            p->setPen(Qt::black);
            a.DrawAxes(*p, title);
        }
        QPoint before;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DrawRecord& d = h.record_at(rows[i]);
            // A draw with fewer remainders than k positions has no point in this band.
            if (static_cast<std::size_t>(k) > rem[i].size()) continue;
            const int r = rem[i][static_cast<std::size_t>(k - 1)];
            // The point's x value is the history row. The last argument marks the prediction row.
            const QPoint at = a.DrawPoint(*p, rows[i], r, 3, d[0] == kPredictIssue);
            p->setPen(Qt::black);
            if (i > 0) p->drawLine(before, at);
            const QString text = QString::number(r);
            // The remainder is written centred above its point, 5 px up.
            p->drawText(at.x() - m.horizontalAdvance(text) / 2, at.y() - 5, text);
            before = at;
        }
    }
}

}  // namespace duzuvad::gui
