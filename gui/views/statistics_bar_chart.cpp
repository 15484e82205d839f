/*
 * Paints bar charts of each number's count and omission onto a ChartAxesView, and hosts them on a
 * page whose controls pick the area, the order and which bars to show. paint_number_bars works out
 * the axes from the largest value and the image size, then draws the pairs of bars, their values
 * and a legend. StatisticsBarChart keeps the last statistics of both areas and repaints on any
 * control toggle. It also repaints when the view is resized to a new size.
 */
#include "gui/views/statistics_bar_chart.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/lottery_type.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

constexpr int kValueBoxWidth = 60;

// Draws an 8×8 colour box centred on a text row that ends 20 px above `bottom`, with the text 10
// px to its right.
void legend(QPainter& p, int x, int bottom, const QColor& colour, const QString& text) {
    const QFontMetrics fm = p.fontMetrics();
    const int top = bottom - 20;
    p.fillRect(QRect(x, top + (fm.height() - 8) / 2, 8, 8), colour);
    p.setPen(Qt::black);
    p.drawText(QRect(x + 10, top, fm.horizontalAdvance(text) + 2, fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

void paint_number_bars(ChartAxesView& view, const QString& title,
                       const std::vector<NumberStatistic>& bars, bool counts, bool omissions) {
    const QSize size = view.image().size();
    const int slots = static_cast<int>(bars.size());
    std::int32_t largest = 0;
    for (const NumberStatistic& b : bars)
        largest = std::max({largest, b.count, b.omission});
    // Ten steps of `unit` always exceed the largest value: for a largest value of 37, unit is 4
    // and the top is 40. With no data, unit is 1.
    const std::int32_t unit = largest / 10 + 1;

    tcoordinate& a = view.axes();
    a = tcoordinate{};
    a.origin_x = 30;
    a.origin_y = size.height() - 40;
    a.x_length = static_cast<float>(size.width() - 60);
    a.y_length = static_cast<float>(size.height() - 60);
    a.x_min = 0;
    // At least 1, so that `slot` below never divides by zero when there are no bars.
    a.x_max = std::max(slots, 1);
    a.y_min = 0;
    a.y_max = 10 * unit;
    a.x_minor_step = a.x_label_step = 1;
    a.y_minor_step = a.y_label_step = unit;
    a.minor_tick_length = 5;
    a.label_tick_length = 10;
    const QFontMetrics fm(ui_font());
    // Numbers past tcoordinate::kXLabels get a bar but no label.
    for (int k = 1; k <= std::min(slots, tcoordinate::kXLabels); ++k)
        a.x_label(k) =
            QString::fromStdString(two_digit(bars[static_cast<std::size_t>(k - 1)].number));
    a.x_label_count = static_cast<std::uint16_t>(std::min(slots, tcoordinate::kXLabels));
    for (int k = 1; k <= 10; ++k)
        a.y_label(k) = QString::number(k * unit);
    a.y_label_count = 10;
    a.x_label_width = fm.horizontalAdvance(QStringLiteral("00"));
    a.y_label_width = fm.horizontalAdvance(QString::number(10 * unit));
    a.x_label_height = a.y_label_height = fm.height();

    QPainter& p = view.begin(title);
    const double slot = static_cast<double>(a.x_length) / a.x_max;
    const double per_unit = static_cast<double>(a.y_length) / a.y_max;
    const int y0 = a.origin_y;
    const int text_height = p.fontMetrics().height();
    for (int i = 0; i < slots; ++i) {
        const NumberStatistic& b = bars[static_cast<std::size_t>(i)];
        // Bar i meets at tick i+1; for a 600 px axis with 20 numbers, slot is 30, so bar 0's red
        // bar runs from 20 to 30 and its blue bar from 30 to 40 past origin_x.
        const int meet = round_px(slot * (i + 1)) + a.origin_x;
        if (counts) {
            const int left = round_px(slot * (i + 2.0 / 3.0)) + a.origin_x;
            const int h = round_px(b.count * per_unit);
            p.fillRect(QRect(left, y0 - h, meet - left, h), Qt::red);
            p.setPen(Qt::red);
            // Right-aligned in a box that ends at the meeting point, so the count sits over the
            // red bar and stays clear of the omission's label to the right.
            p.drawText(
                QRect(meet - kValueBoxWidth, y0 - h - text_height - 1, kValueBoxWidth, text_height),
                Qt::AlignRight | Qt::AlignBottom, QString::number(b.count));
        }
        if (omissions) {
            const int h = round_px(b.omission * per_unit);
            p.fillRect(QRect(meet, y0 - h, round_px(slot / 3.0), h), Qt::blue);
            p.setPen(Qt::blue);
            p.drawText(QRect(meet, y0 - h - text_height - 1, kValueBoxWidth, text_height),
                       Qt::AlignLeft | Qt::AlignBottom, QString::number(b.omission));
        }
    }
    legend(p, 20, size.height(), Qt::red, QStringLiteral("出现次数"));
    legend(p, 80, size.height(), Qt::blue, QStringLiteral("遗漏次数"));
    // Closes painting on the view's image.
    view.finish();
}

StatisticsBarChart::StatisticsBarChart(QWidget* parent) : QWidget(parent) {
    rb_zhtj = new QRadioButton(QStringLiteral("主号统计"));
    rb_fhtj = new QRadioButton(QStringLiteral("副号统计"));
    rb_hmxs = new QRadioButton(QStringLiteral("按号码显示"));
    rb_cxcs = new QRadioButton(QStringLiteral("按出现次数顺序"));
    rb_ylcs = new QRadioButton(QStringLiteral("按遗漏次数顺序"));
    cb_cxcs = new QCheckBox(QStringLiteral("出现次数"));
    cb_ylcs = new QCheckBox(QStringLiteral("遗漏次数"));
    // Starts on the main area, in number order, with both kinds of bar shown.
    rb_zhtj->setChecked(true);
    rb_hmxs->setChecked(true);
    cb_cxcs->setChecked(true);
    cb_ylcs->setChecked(true);
    // Each group makes its own radios exclusive, so the area choice and the order choice don't
    // clear each other.
    auto* areas = new QButtonGroup(this);
    areas->addButton(rb_zhtj);
    areas->addButton(rb_fhtj);
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* b : {rb_hmxs, rb_cxcs, rb_ylcs})
        orders->addButton(b);

    i_hmtjjzd = new ChartAxesView;
    // Ignored lets the layout size the view freely; the image is then fitted to it in eventFilter.
    i_hmtjjzd->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_hmtjjzd->setMinimumSize(400, 200);
    i_hmtjjzd->installEventFilter(this);

    auto group = [](const QString& title, std::initializer_list<QWidget*> items) {
        auto* box = new QGroupBox(title);
        auto* row = new QHBoxLayout(box);
        for (QWidget* w : items)
            row->addWidget(w);
        return box;
    };
    auto* controls = new QHBoxLayout;
    controls->addWidget(group(QStringLiteral("统计区域"), {rb_zhtj, rb_fhtj}));
    controls->addWidget(group(QStringLiteral("显示顺序"), {rb_hmxs, rb_cxcs, rb_ylcs}));
    controls->addWidget(group(QStringLiteral("显示内容"), {cb_cxcs, cb_ylcs}));
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(i_hmtjjzd, 1);

    // A change to any control repaints with the current choices.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rb_zhtj, rb_fhtj, rb_hmxs, rb_cxcs, rb_ylcs, cb_cxcs, cb_ylcs})
        connect(b, &QAbstractButton::toggled, this, [this] { redraw(); });
}

void StatisticsBarChart::set_statistics(const NumberStatistics& main,
                                        const NumberStatistics& special) {
    main_ = main;
    special_ = special;
    redraw();
}

void StatisticsBarChart::redraw() {
    const bool main = rb_zhtj->isChecked();
    // Number order is the fallback when neither of the other order buttons is checked.
    const NumberOrder order = rb_cxcs->isChecked()   ? NumberOrder::count
                              : rb_ylcs->isChecked() ? NumberOrder::omission
                                                     : NumberOrder::number;
    paint_number_bars(*i_hmtjjzd, main ? rb_zhtj->text() : rb_fhtj->text(),
                      in_order(main ? main_ : special_, order), cb_cxcs->isChecked(),
                      cb_ylcs->isChecked());
}

// Resizes the image only when its size differs from the view's, then repaints. The event is still
// passed on to QWidget's handling.
bool StatisticsBarChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_hmtjjzd && event->type() == QEvent::Resize &&
        i_hmtjjzd->image().size() != i_hmtjjzd->size()) {
        i_hmtjjzd->set_image_size(i_hmtjjzd->size());
        redraw();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
