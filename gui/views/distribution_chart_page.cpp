/*
 * Draws the main-number distribution chart on a GridView's owner-drawn grid and handles its picks,
 * scrolling and popups. set_up_grid lays out the columns once, at construction: the issue, the
 * draw text, then one column per main number. refresh sizes the image, works out the first visible
 * record and calls fill_rows to paint the header and each visible draw as coloured balls. It then
 * renders and syncs the scroll bars under the updating_ guard. The row after the last draw is the
 * selection row; its clicked picks are saved in the grid's spare row and restored on every refill.
 */
#include "gui/views/distribution_chart_page.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "engine/trends/distribution_chart.h"
#include "engine/trends/omission_table.h"
#include "gui/main/cold_hot_dialog.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

constexpr int kCols = 52;
// Every column has this many cells; clear_picks uses the last one as scratch.
constexpr int kRows = 40;
constexpr int kFixedRows = 2;
constexpr Colour kBorder = rgb(163, 204, 207);
constexpr Colour kHeader0 = rgb(29, 108, 103);
constexpr Colour kHeader1 = rgb(2, 122, 185);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kGreen = rgb(0, 128, 0);

QString two(int n) {
    return QString::fromStdString(two_digit(n));
}

// In these modes balls are drawn masked; number_mode gives the modes that also print the number on
// the ball.
bool ball_mode(DisplayMode m) {
    return m == DisplayMode::ball_number || m == DisplayMode::ball;
}

bool number_mode(DisplayMode m) {
    return m == DisplayMode::ball_number || m == DisplayMode::block_number;
}

}  // namespace

DistributionChartPage::DistributionChartPage(Tf_fxd& window) : TrendPage(window) {
    auto* options = new QHBoxLayout;
    rb_fbd_gl = new QRadioButton(QStringLiteral("关联分布"));
    rb_fbd_lwr = new QRadioButton(QStringLiteral("冷温热分布"));
    rb_fbd_gl->setChecked(true);
    cb_fbd = new QComboBox;
    for (const std::string& name : fbd_choice_names())
        cb_fbd->addItem(QString::fromStdString(name));
    b_coldhot = new QPushButton(QStringLiteral("主号冷热设置   "));
    b_fbd_refresh = new QPushButton(QStringLiteral("刷新"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{rb_fbd_gl, rb_fbd_lwr, cb_fbd, b_coldhot, b_fbd_refresh})
        options->addWidget(w);
    options->addStretch();

    i_fbd = new GridView(kCols, kRows);
    i_fbd->set_ball_strips(&w_.balls());
    // The Ignored policy lets the layout give the view any size; refresh redraws the image at
    // whatever size it gets.
    i_fbd->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sb_fbd_v = new QScrollBar(Qt::Vertical);
    sb_fbd_h = new QScrollBar(Qt::Horizontal);
    sb_fbd_v->setPageStep(10);
    sb_fbd_h->setSingleStep(10);
    sb_fbd_h->setPageStep(50);
    auto* chart = new QGridLayout;
    chart->setSpacing(0);
    chart->addWidget(i_fbd, 0, 0);
    chart->addWidget(sb_fbd_v, 0, 1);
    chart->addWidget(sb_fbd_h, 1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(chart, 1);

    // The dialog is created once, parented to the page, and reused on every click.
    f_coldhotset = new Tf_coldhotset(w_.ctx, this);

    // This is the only call, so the column layout follows the number range that is current when
    // the page is built.
    set_up_grid();
    // Checking either radio button toggles rb_fbd_gl, so this one connection covers switching both
    // ways.
    connect(rb_fbd_gl, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(cb_fbd, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(b_fbd_refresh, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_coldhot, &QPushButton::clicked, this, &DistributionChartPage::b_coldhotClick);
    connect(i_fbd, &GridView::cellClicked, this, &DistributionChartPage::i_fbdClick);
    connect(sb_fbd_v, &QScrollBar::valueChanged, this, [this](int v) {
        // updating_ is nonzero while set_scroll_bars moves the bars, so its own setRange and
        // setValue calls do not start another refresh.
        if (updating_) return;
        // The vertical bar's value is the first record in view, counted from 1.
        i_fbd->grid().first = v;
        refresh();
    });
    connect(sb_fbd_h, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_) return;
        // The horizontal bar counts from 1 while scroll counts from 0; set_scroll_bars writes
        // scroll + 1 back to the bar.
        i_fbd->grid().scroll = v - 1;
        refresh();
    });
}

void DistributionChartPage::set_up_grid() {
    const CurrentType& type = w_.ctx.ws.cur;
    t_s_grid& g = i_fbd->grid();
    // Number n sits in column n - cur_zh_from + 2; for numbers 1..35, last_col is 36 and used_cols
    // is 37.
    const int last_col = type.cur_zh_to - type.cur_zh_from + 2;
    g.ClearCells();
    g.zone_count = 0;
    g.add_zone(2, last_col);
    g.fixed_rows = kFixedRows;
    g.fixed_cols = 1;
    g.used_cols = last_col + 1;

    t_s_font plain;
    // Column 1 is as wide as a sample draw text with padding on both sides.
    const int text_width = QFontMetrics(to_qfont(plain))
                               .horizontalAdvance(QStringLiteral("    01 02 03 04 05 06 | 07    "));
    g.SetColWidth(0, 60);
    g.SetColWidth(1, text_width);
    for (int c = 2; c <= last_col; ++c)
        g.SetColWidth(c, 20);
    for (int c = 0; c <= last_col; ++c) {
        g.SetColBorders(c, kBorder, 2, pen_solid);
        // Every column except column 0 is marked bordered.
        g.SetColBordered(c, c != 0);
        for (int r = 0; r < kRows; ++r) {
            t_s_cell& cell = g.cell(c, r);
            cell.font = t_s_font{};
            if (c >= 2) {
                cell.font.size = 10;
                cell.font.colour = kWhite;
            } else {
                cell.font.colour = c == 1 ? kRed : kBlack;
            }
        }
    }
    // The header cells of column 1 get white text; fill_rows gives them the header backgrounds.
    g.cell(1, 0).font.size = 10;
    g.cell(1, 0).font.colour = kWhite;
    g.cell(1, 1).font.colour = kWhite;
    g.MergeRight(0, 2, last_col);
}

std::vector<int> DistributionChartPage::picks() const {
    const CurrentType& type = w_.ctx.ws.cur;
    std::vector<int> out;
    // Scanning the spare row from the lowest number up returns the picks in ascending order.
    for (int n = type.cur_zh_from; n <= type.cur_zh_to; ++n)
        if (i_fbd->grid().spare(n - type.cur_zh_from + 2).selected) out.push_back(n);
    return out;
}

void DistributionChartPage::clear_picks() {
    t_s_grid& g = i_fbd->grid();
    const int row = kRows - 1;  // scratch: the spare row is rebuilt from an empty one
    for (int c = 0; c < kCols; ++c) {
        g.cell(c, row).text.clear();
        g.cell(c, row).selected = false;
        g.cell(c, row).shape = CellShape{};
    }
    // The emptied row overwrites the spare row, so the next refresh restores an empty selection
    // row.
    g.SaveRowToSpare(row);
    refresh();
}

int DistributionChartPage::selection_row() const {
    const t_s_grid& g = i_fbd->grid();
    // The selection row is record count+1. With count 100 and first 80, k is 21, which is grid row
    // 23 if 30 rows are visible; with first 60, k is 41 and the result is -1.
    const int k = w_.ctx.ws.s_dm.view().count + 1 - g.first;
    return k >= 0 && k < g.visible_rows() ? k + kFixedRows : -1;
}

void DistributionChartPage::refresh() {
    const QSize size = i_fbd->size();
    // The image follows the widget's size on every refresh, so a resize only has to call refresh.
    i_fbd->set_image_size(size);
    t_s_grid& g = i_fbd->grid();
    g.ClearCells();
    g.SetArea({10, 10, size.width() - 10, size.height() - 10});
    const int count = w_.ctx.ws.s_dm.view().count;
    g.record_count = count;
    const int visible = g.visible_rows();
    // first 0 means no position has been set yet. With 100 draws and 30 visible rows, first
    // becomes 72, showing records 72..100 and the selection row 101; if every draw fits, the chart
    // starts at record 1.
    if (g.first == 0) g.first = count < visible ? 1 : count - (visible - 2);
    // This keeps first within 1..count, and at 1 when the history is empty.
    g.first = std::clamp(g.first, 1, std::max(count, 1));
    fill_rows();
    i_fbd->render();
    set_scroll_bars();
}

void DistributionChartPage::fill_rows() {
    const CurrentType& type = w_.ctx.ws.cur;
    const DrawView history = w_.ctx.ws.s_dm.view();
    t_s_grid& g = i_fbd->grid();
    const int lo = type.cur_zh_from;
    const int last_col = type.cur_zh_to - lo + 2;
    const DisplayMode mode = w_.display_mode;

    // Header and the colours every refill starts from (a highlight paints over them).
    for (int c = 0; c <= last_col; ++c) {
        g.cell(c, 0).background = c == 0 ? kWhite : kHeader0;
        g.cell(c, 1).background = c == 0 ? kWhite : kHeader1;
        for (int r = kFixedRows; r < kRows; ++r)
            g.cell(c, r).background = kWhite;
    }
    g.SetText(2, 0, QStringLiteral("开奖") + QString::fromStdString(type.zh_label));
    g.SetText(1, 0, QStringLiteral("开奖号"));
    for (int c = 2; c <= last_col; ++c)
        g.SetText(c, 1, QString::number(c - 1));

    const bool links = rb_fbd_gl->isChecked();
    // A currentIndex of -1 from an empty combo is treated as choice 0.
    const FbdChoice choice = static_cast<FbdChoice>(std::max(cb_fbd->currentIndex(), 0));
    const std::vector<int> picked = picks();
    int first_row = 1;
    const HitMatrix hits = chart_hit_matrix(type, history, g.first, picked, first_row);
    const CodeTable codes = link_codes(hits);
    const CodeTable marks = pattern_marks(hits, choice);

    // Marks the cell as a picked ball with the given colour index; the number is printed only when
    // text is true.
    auto ball = [&](int col, int row, int colour, bool text) {
        t_s_cell& cell = g.cell(col, row);
        cell.selected = true;
        cell.shape.kind = shape_ball;
        cell.shape.ball_masked = ball_mode(mode);
        cell.shape.ball_colour = static_cast<std::uint8_t>(colour);
        cell.font.colour = kWhite;
        cell.text = text ? two(col - 2 + lo) : QString();
    };
    // The colour index is hot 0, warm 1 and 2 for anything else; link colouring goes through
    // ball_colour instead.
    auto heat_colour = [](Heat h) { return h == Heat::hot ? 0 : h == Heat::warm ? 1 : 2; };
    auto heat_text = [&](int row, const std::vector<Heat>& heat) {
        for (int c = 2; c <= last_col; ++c) {
            const Heat h = heat[static_cast<std::size_t>(c - 2)];
            g.cell(c, row).text = two(c - 2 + lo);
            g.cell(c, row).font.colour = h == Heat::hot ? kRed : h == Heat::warm ? kBlue : kGreen;
        }
    };

    for (int k = 0; k < g.visible_rows(); ++k) {
        const int record = g.first + k;
        const int row = k + kFixedRows;
        // Number text is reset to white on white first, so it stays hidden unless a ball or heat
        // text recolours it; rows past the last record are reset too.
        for (int c = 2; c <= last_col; ++c)
            g.cell(c, row).font.colour = kWhite;
        // Rows past the selection row are left empty; this only happens when the history is
        // shorter than the view.
        if (record > history.count + 1) break;
        const int h = record - first_row;  // the row of the hit tables
        if (record == history.count + 1) {
            // ClearCells in refresh wiped this row, so the saved picks come back from the spare
            // row.
            g.RestoreRowFromSpare(row);
            g.SetText(0, row, QStringLiteral("选号区"));
            std::vector<Heat> heat;
            // The heat is only computed for cold/warm/hot colouring and is indexed by n - lo.
            if (!links) heat = row_heat(type, w_.ctx.ws.coldhot, history, record);
            for (int n : picked) {
                const int col = n - lo + 2;
                // Picks are coloured by the same rule as the numbers of a draw.
                const int colour = links ? ball_colour(choice, codes.at(h, n), marks.at(h, n))
                                         : heat_colour(heat[static_cast<std::size_t>(n - lo)]);
                ball(col, row, colour, true);
            }
            break;
        }
        const DrawRecord& d = history.record_at(record);
        // d[0] holds the issue, d[1..cur_zhgs] the main numbers, and any later fields follow after
        // "- ", for example "01 05 12 - 03 ".
        g.SetText(0, row, QString::fromStdString(issue_text(d[0])));
        QString text;
        for (int i = 1; i <= type.cur_zhgs; ++i)
            text += two(d[i]) + QLatin1Char(' ');
        if (type.cur_fhgs > 0) {
            text += QStringLiteral("- ");
            for (int i = type.cur_zhgs + 1; i <= type.number_fields(); ++i)
                text += two(d[i]) + QLatin1Char(' ');
        }
        g.SetText(1, row, text);
        std::vector<Heat> heat;
        if (!links) {
            heat = row_heat(type, w_.ctx.ws.coldhot, history, record);
            heat_text(row, heat);
        }
        for (int i = 1; i <= type.cur_zhgs; ++i) {
            const int n = d[i];
            // A number outside the main range has no column and is skipped.
            if (n < lo || n > type.cur_zh_to) continue;
            const int colour = links ? ball_colour(choice, codes.at(h, n), marks.at(h, n))
                                     : heat_colour(heat[static_cast<std::size_t>(n - lo)]);
            // A ball's text replaces the heat text written just before it, and is left empty
            // outside the number modes.
            ball(n - lo + 2, row, colour, number_mode(mode));
        }
    }
}

void DistributionChartPage::set_scroll_bars() {
    t_s_grid& g = i_fbd->grid();
    ++updating_;
    sb_fbd_v->setRange(1, std::max(w_.ctx.ws.s_dm.view().count, 1));
    sb_fbd_v->setValue(g.first);
    // The range covers the overflow plus 30 pixels; a grid 900 pixels wide in a 700-pixel view
    // gives 1..230, and a grid that fits gives 1..1.
    const int over = g.total_width() - i_fbd->width();
    sb_fbd_h->setRange(1, over > 0 ? over + 30 : 1);
    sb_fbd_h->setValue(g.scroll + 1);
    --updating_;
}

void DistributionChartPage::scroll_step(bool down) {
    t_s_grid& g = i_fbd->grid();
    const int count = w_.ctx.ws.s_dm.view().count;
    // One record per step, kept within 1..count.
    g.first = std::clamp(g.first + (down ? 1 : -1), 1, std::max(count, 1));
    refresh();
}

void DistributionChartPage::i_fbdClick(int col, int row, Qt::MouseButton button) {
    const int pick_row = selection_row();
    if (button == Qt::RightButton) {
        const QPoint at = QCursor::pos();
        // A right click on the selection row opens pm2, with callbacks that read and clear the
        // picks; a right click anywhere else opens pm1, both at the cursor's screen position.
        if (row >= 0 && row == pick_row)
            w_.popup_pm2([this] { return picks(); }, [this] { clear_picks(); }, at);
        else
            w_.popup_pm1(at);
        return;
    }
    // Only left clicks below the two header rows go further.
    if (button != Qt::LeftButton || row < kFixedRows) return;
    t_s_grid& g = i_fbd->grid();
    if (row != pick_row) {
        // With first 80, grid row 5 is record 83; a row past the last draw is ignored.
        const int record = g.first + row - kFixedRows;
        if (record > w_.ctx.ws.s_dm.view().count) return;
        g.highlighted = record;
        refresh();
        return;
    }
    const CurrentType& type = w_.ctx.ws.cur;
    // Only the number columns can be picked.
    if (col < 2 || col > type.cur_zh_to - type.cur_zh_from + 2) return;
    t_s_cell& cell = g.cell(col, row);
    if (cell.selected) {
        cell.selected = false;
        cell.shape = CellShape{};
        cell.text.clear();
    } else {
        // A further pick when N are picked is ignored.
        if (static_cast<int>(picks().size()) >= type.cur_zhgs) return;
        cell.selected = true;
        cell.shape.kind = shape_ball;
        cell.shape.ball_masked = true;
        cell.shape.ball_colour = 0;
        cell.text = two(col - 2 + type.cur_zh_from);
    }
    // Saving to the spare row lets the pick survive the ClearCells that refresh starts with.
    g.SaveRowToSpare(row);
    refresh();
}

void DistributionChartPage::b_coldhotClick() {
    // The chart is only redrawn when edit returns true.
    if (f_coldhotset->edit(ColdHotArea::main)) refresh();
}

void DistributionChartPage::resizeEvent(QResizeEvent* event) {
    TrendPage::resizeEvent(event);
    if (isVisible()) refresh();
}

void DistributionChartPage::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 units per notch, so -240 gives two steps down, and a delta under 120 gives
    // none.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches); ++i)
        scroll_step(notches < 0);
    event->accept();
}

}  // namespace duzuvad::gui
