/*
 * Draws the field-trend chart. For the row count chosen in "总行数：", load_layouts reads the layouts
 * from the application directory and writes them back when the file was not found. The chosen
 * layout's row texts become the y labels, with row 1 on top. Each shown draw becomes a blue ball
 * carrying its two-digit value, placed at the row FieldRows gives it and joined to the next ball
 * in order. "修改田野图" edits one layout through Tf_tyzsd_modify; the changed copy is written first
 * and adopted only when the write succeeds.
 */
#include "gui/analysis/field_trend_page.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/field_trend_dialog.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

const char* const kLayoutNames[] = {"田野走势图一", "田野走势图二", "田野走势图三", "田野走势图四",
                                    "田野走势图五", "田野走势图六", "田野走势图七", "田野走势图八",
                                    "田野走势图九", "田野走势图十"};
// The ball radius is in pixels. The value text is centred in the ball's 20 × 20 square.
constexpr int kBallRadius = 10;
// Row texts longer than this are cut in the chart's margin.
constexpr int kRowLabelChars = 14;

}  // namespace

FieldTrendPage::FieldTrendPage(Tf_zbpxz& window) : ChartPageBase(window) {
    cb_tyd_style = new QComboBox;
    cb_tyd_style->setObjectName(QStringLiteral("cb_tyd_style"));
    for (const char* name : kLayoutNames)
        cb_tyd_style->addItem(QString::fromUtf8(name));
    // The combo offers row counts 2 … 10. "4" is selected before the connection below exists, so
    // construction loads layouts only once, at the end.
    cb_tyd_zhs = new QComboBox;
    cb_tyd_zhs->setObjectName(QStringLiteral("cb_tyd_zhs"));
    for (int r = 2; r <= 10; ++r)
        cb_tyd_zhs->addItem(QString::number(r));
    cb_tyd_zhs->setCurrentText(QStringLiteral("4"));
    b_tyd_modify = new QPushButton(QStringLiteral("修改田野图"));
    b_tyd_modify->setObjectName(QStringLiteral("b_tyd_modify"));
    // A style change only redraws. A row-count change must reload first, because each row count
    // has its own layouts file.
    connect(cb_tyd_style, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(cb_tyd_zhs, &QComboBox::currentIndexChanged, this, [this] {
        load_layouts();
        redraw();
    });
    connect(b_tyd_modify, &QPushButton::clicked, this, &FieldTrendPage::b_tyd_modifyClick);
    auto* controls = new QHBoxLayout;
    controls->addWidget(cb_tyd_style);
    controls->addWidget(new QLabel(QStringLiteral("总行数：")));
    controls->addWidget(cb_tyd_zhs);
    controls->addWidget(b_tyd_modify);
    i_mlsjtyzsd = make_chart(QStringLiteral("i_mlsjtyzsd"));
    lay_out(controls, {i_mlsjtyzsd});
    load_layouts();
}

int FieldTrendPage::rows() const {
    // The combo text is the count itself, 2 … 10.
    return cb_tyd_zhs->currentText().toInt();
}

void FieldTrendPage::load_layouts() {
    const std::filesystem::path& dir = w_.context().ws.app_dir;
    bool found = false;
    // found reports whether the file existed. If it did not, what was read is written out. A write
    // failure only shows a message, and layouts_ is kept either way.
    layouts_ = read_field_layouts(dir, rows(), &found);
    if (!found) {
        const std::string error = write_field_layouts(dir, rows(), layouts_);
        if (!error.empty())
            w_.context().prompter.message(QStringLiteral("无法写入文件：") +
                                          QString::fromStdString(error));
    }
}

void FieldTrendPage::b_tyd_modifyClick() {
    // With no selection the index is −1, which falls back to layout 0.
    const auto k = static_cast<std::size_t>(std::max(cb_tyd_style->currentIndex(), 0));
    Tf_tyzsd_modify dialog(this);
    dialog.set_rows(layouts_[k]);
    // The edit goes into a copy, so on a failed write layouts_ stays as it was and returning false
    // keeps the dialog open.
    dialog.submit = [this, k](const FieldLayout& rows) {
        std::vector<FieldLayout> changed = layouts_;
        changed[k] = rows;
        const std::string error =
            write_field_layouts(w_.context().ws.app_dir, this->rows(), changed);
        if (!error.empty()) {
            w_.context().prompter.message(QStringLiteral("无法写入文件：") +
                                          QString::fromStdString(error));
            return false;
        }
        layouts_ = std::move(changed);
        return true;
    };
    // The chart is redrawn only after a successful save; cancelling changes nothing.
    if (dialog.exec() == QDialog::Accepted) redraw();
}

void FieldTrendPage::redraw() {
    if (i_mlsjtyzsd->image().size() != i_mlsjtyzsd->size())
        i_mlsjtyzsd->set_image_size(i_mlsjtyzsd->size());
    const AnalysisSeries& s = w_.series();
    const int from = first();
    const int shown = shown_draws();
    const int r = rows();
    const FieldLayout& layout =
        layouts_[static_cast<std::size_t>(std::max(cb_tyd_style->currentIndex(), 0))];
    // Row 1 at the top: row i sits at height r + 2 − i.
    std::vector<QString> texts;
    const QFontMetrics fm(ui_font());
    int width = 0;
    // This builds texts for rows 1 … r + 1. A row beyond the layout's size gets an empty label.
    for (int i = 1; i <= r + 1; ++i) {
        QString text = i <= static_cast<int>(layout.size())
                           ? QString::fromStdString(layout[static_cast<std::size_t>(i - 1)])
                           : QString();
        // For example, a 20-character text keeps its first 14 characters plus "…".
        if (text.size() > kRowLabelChars) text = text.left(kRowLabelChars) + QStringLiteral("…");
        texts.push_back(text);
        width = std::max(width, fm.horizontalAdvance(text));
    }
    // The y range 0 … r + 2 puts row 1 at height r + 1 and row r + 1 at height 1, both inside the
    // axes.
    frame_axes(*i_mlsjtyzsd, s.issues, from, shown, sw->count(), 0, r + 2, 1, width + 4);
    tcoordinate& a = i_mlsjtyzsd->axes();
    for (int k = 1; k <= r + 1; ++k)
        a.y_label(k) = texts[static_cast<std::size_t>(r + 1 - k)];
    a.y_label_count = static_cast<std::uint16_t>(r + 1);
    QPainter& p =
        i_mlsjtyzsd->begin(QString::fromStdString(s.caption) + QStringLiteral("田野走势图"));
    p.setRenderHint(QPainter::Antialiasing);
    QPen grid(QColor(200, 200, 200));
    grid.setStyle(Qt::DotLine);
    p.setPen(grid);
    // Dotted lines at k + 0.5 separate neighbouring rows, from 1.5 up to r + 1.5.
    for (int k = 1; k <= r + 1; ++k) {
        const int y = a.origin_y - round_px((k + 0.5) * a.y_scale);
        p.drawLine(a.origin_x, y, a.origin_x + round_px(a.x_length), y);
    }
    const FieldRows placed(layout);
    std::vector<QPoint> at;
    for (int i = 0; i < shown; ++i) {
        const int n = from + i;
        const int row = placed.row(s.values[static_cast<std::size_t>(n)]);
        // A radius of 0 is used here; the visible ball is drawn later at kBallRadius.
        at.push_back(a.DrawPoint(p, i + 1, r + 2 - row, 0, predict_at(n)));
    }
    // All lines are drawn before any ball, so the balls cover the line ends.
    p.setPen(QPen(Qt::blue, 2));
    for (std::size_t i = 1; i < at.size(); ++i)
        p.drawLine(at[i - 1], at[i]);
    QFont bold = ui_font();
    bold.setBold(true);
    p.setFont(bold);
    for (std::size_t i = 0; i < at.size(); ++i) {
        p.setPen(Qt::blue);
        p.setBrush(Qt::blue);
        p.drawEllipse(at[i], kBallRadius, kBallRadius);
        p.setPen(Qt::white);
        // The white value text is centred in the ball's bounding square.
        p.drawText(QRect(at[i].x() - kBallRadius, at[i].y() - kBallRadius, 2 * kBallRadius,
                         2 * kBallRadius),
                   Qt::AlignCenter,
                   QString::fromStdString(two_digit_text(
                       s.values[static_cast<std::size_t>(from + static_cast<int>(i))])));
    }
    i_mlsjtyzsd->finish();
}

}  // namespace duzuvad::gui
