/*
 * Shows three DataTableModel grids on tabs and rebuilds them from the workspace. Each rebuild asks
 * build_data_table for table grid+1 and sizes every column against the view's font with width_text
 * and column_width. It then fixes the table's leading columns and selects the last row's first
 * scrollable cell. A rebuild happens for the current tab on a non-spontaneous show, for a newly
 * current tab while the page is visible, and for all three grids on "刷新" or refresh().
 */
#include "gui/views/data_tables_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>
#include <string_view>

#include "gui/maintenance/draw_grid_style.h"

namespace duzuvad::gui {
namespace {

// Plain string equality against each listed heading; an empty list gives false.
bool one_of(std::string_view heading, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (heading == n) return true;
    return false;
}

// The text a column is as wide as; empty for the columns that only need to fit their heading.
QString width_text(int grid, int column, const DataTable& t, const CurrentType& type) {
    // Indexes headings without a check, so column has to be a valid heading index.
    const std::string_view h = t.headings[static_cast<std::size_t>(column)];
    if (grid == 0) {
        if (one_of(h, {"主区奇偶比", "主区奇数号", "主区偶数号", "主区质合比", "主区质数号",
                       "主区合数号", "主区连续号"}))
            return QStringLiteral("01 02 03 04 05 06 07");
        if (h == "主区同尾号") return QStringLiteral("01,11 | 02,22 | 03,33 | 04 44");
        if (one_of(h, {"主区邻位间距", "邻位号"})) return QStringLiteral("01,02,03,04,05,06,07");
        // These headings all share one width, the width of the text "最大邻位间距".
        if (one_of(h, {"最大邻位间距", "最小邻位间距", "邻位间距个数", "和值012路", "尾和012路"}))
            return QStringLiteral("最大邻位间距");
    } else if (grid == 1) {
        if (h == "七区比") return QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0 ");
    } else if (column > 0) {
        // Five columns per area: the ratio, the three lists, the classification.
        const int kind = (column - 1) % 5;
        if (kind == 0) return QStringLiteral("红码冷温热比");
        if (kind < 4) return QStringLiteral("红码本期开奖冷号");
        // Columns 1–5 size by cur_zh_to and later columns by cur_spec_to; with cur_zh_to 35, "01,"
        // is repeated 35 times before the labels, and a negative count gives no repeats.
        const int numbers = column <= 5 ? type.cur_zh_to : type.cur_spec_to;
        return QStringLiteral("01,").repeated(std::max(numbers, 0)) +
               QStringLiteral("冷号： 温号： 热号：   ");
    }
    return {};
}

int column_width(const QFontMetrics& fm, int grid, int column, const DataTable& t,
                 const CurrentType& type) {
    const QString text = width_text(grid, column, t, type);
    // A text width is used exactly, with no padding added.
    if (!text.isEmpty()) return fm.horizontalAdvance(text);
    // Column 0 fits the wider of its label and seven digits, plus 16 pixels.
    if (column == 0)
        return std::max(fm.horizontalAdvance(QStringLiteral("预测区")),
                        fm.horizontalAdvance(QStringLiteral("0000000"))) +
               16;
    const QString heading = QString::fromStdString(t.headings[static_cast<std::size_t>(column)]);
    // A heading 40 pixels wide gives 64, and one 70 pixels wide gives 82.
    return std::max(64, fm.horizontalAdvance(heading) + 12);
}

// The zero margins let the grid fill its whole tab.
QWidget* page_of(FixedColumnsView* grid) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return page;
}

}  // namespace

DataTablesPage::DataTablesPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    // The models are children of the page, so Qt deletes them with it.
    for (auto& m : models_)
        m = new DataTableModel(this);
    sg_cgsjb = make_draw_grid(models_[0]);
    sg_cgsjb2 = make_draw_grid(models_[1]);
    sg_cgsjb3 = make_draw_grid(models_[2]);
    ts_cgsjb1 = page_of(sg_cgsjb);
    ts_cgsjb2 = page_of(sg_cgsjb2);
    ts_cgsjb3 = page_of(sg_cgsjb3);
    pc_cgsjb = new QTabWidget;
    pc_cgsjb->addTab(ts_cgsjb1, QStringLiteral("数据表1"));
    pc_cgsjb->addTab(ts_cgsjb2, QStringLiteral("数据表2"));
    pc_cgsjb->addTab(ts_cgsjb3, QStringLiteral("数据表3"));

    Button1 = new QPushButton(QStringLiteral("刷新"));
    Button1->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Button1);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pc_cgsjb, 1);

    connect(Button1, &QPushButton::clicked, this, &DataTablesPage::Button1Click);
    connect(pc_cgsjb, &QTabWidget::currentChanged, this, &DataTablesPage::pc_cgsjbChange);
}

void DataTablesPage::refresh() {
    for (int grid = 0; grid < 3; ++grid)
        rebuild(grid);
}

void DataTablesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Not when the window only comes back from being minimised.
    if (!event->spontaneous()) rebuild(pc_cgsjb->currentIndex());
}

void DataTablesPage::Button1Click() {
    refresh();
}

void DataTablesPage::pc_cgsjbChange(int index) {
    // While the page is hidden a tab switch rebuilds nothing; showEvent rebuilds the current tab
    // once the page is shown.
    if (isVisible()) rebuild(index);
}

FixedColumnsView* DataTablesPage::grid_view(int grid) const {
    // Any value other than 0 or 1 gives the third grid; rebuild checks the range before calling
    // this.
    return grid == 0 ? sg_cgsjb : grid == 1 ? sg_cgsjb2 : sg_cgsjb3;
}

void DataTablesPage::rebuild(int grid) {
    // -1, which currentIndex returns when there are no tabs, falls in here and does nothing.
    if (grid < 0 || grid > 2) return;
    const Workspace& ws = ctx_.ws;
    DataTableModel* model = models_[static_cast<std::size_t>(grid)];
    // build_data_table counts tables from 1, so grid 0 builds table 1.
    model->set_table(build_data_table(grid + 1, ws.indicator_context(), ws.s_dm.view()));

    FixedColumnsView* view = grid_view(grid);
    const DataTable& t = model->table();
    // Widths are measured with the view's own font, so the texts fit as the view draws them.
    const QFontMetrics fm = view->fontMetrics();
    for (int c = 0; c < t.columns(); ++c)
        view->setColumnWidth(c, column_width(fm, grid, c, t, ws.cur));
    // This comes after the widths because set_fixed_columns copies the current widths of the fixed
    // columns into its overlay.
    view->set_fixed_columns(t.fixed_columns);
    // With 10 rows and 1 fixed column, the selected cell is (9, 1); an empty table, or one with
    // only fixed columns, selects nothing.
    if (t.rows() > 0 && t.fixed_columns < t.columns()) {
        const QModelIndex cell = model->index(t.rows() - 1, t.fixed_columns);
        view->setCurrentIndex(cell);
        view->scrollTo(cell);
    }
    // Only the grid on the current tab takes focus, so refresh() does not move focus to grids on
    // hidden tabs.
    if (pc_cgsjb->currentIndex() == grid) view->setFocus();
}

}  // namespace duzuvad::gui
