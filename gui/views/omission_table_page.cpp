/*
 * Builds an omission table page. A bar holds the range lists, which share the window's issue list,
 * then refresh, the show buttons and the order, part-count and filter lists the spec names. Below
 * it is a grid whose model holds the table and whose delegate paints each cell from the model's
 * look. refresh() reads the range and options, builds the table from the workspace's current type
 * and history, resets the model and resizes the columns. List and button changes rebuild only
 * while the page is visible and the window is not quiet.
 */
#include "gui/views/omission_table_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/maintenance/draw_grid_style.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

// Rows as the grids of the other pages: room for the text 4 px below the top, 24 px at least.
int row_height(const QFontMetrics& fm) {
    // Example: a font 14 px high gives 22, raised to 24.
    return std::max(24, fm.height() + 8);
}
// Number of draws in the default range that reset_range_and_picks sets.
constexpr int kShownDraws = 100;

QComboBox* list_of(const char* name, const std::vector<std::string>& items) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    return box;
}

}  // namespace

OmissionTablePage::OmissionTablePage(Tf_fxd& shell, const OmissionPageSpec& spec, QWidget* parent)
    : QWidget(parent), shell_(shell), spec_(spec) {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    // Both range lists use the window's issue list model, so they list the same issues.
    for (QComboBox** list : {&from_, &to_}) {
        *list = new QComboBox;
        (*list)->setModel(shell_.issue_list);
        // Sizing by every issue of a long history would cost more than the whole table.
        (*list)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        (*list)->setMinimumContentsLength(8);
        (*list)->setMaxVisibleItems(20);
    }
    from_->setObjectName(QString::fromLatin1(spec.from));
    to_->setObjectName(QString::fromLatin1(spec.to));
    bar->addWidget(new QLabel(QStringLiteral("从")));
    bar->addWidget(from_);
    bar->addWidget(new QLabel(QStringLiteral("到")));
    bar->addWidget(to_);
    refresh_ = new QPushButton(QStringLiteral("刷新"));
    refresh_->setObjectName(QString::fromLatin1(spec.refresh));
    bar->addWidget(refresh_);
    bar->addSpacing(12);

    const char* show_captions[] = {"主号", "副号", "主号和副号"};
    // Only the buttons the spec names are created; show_ keeps nullptr for the others, which
    // shown_numbers checks.
    for (std::size_t i = 0; i < show_.size(); ++i) {
        if (!spec.show[i]) continue;
        show_[i] = new QRadioButton(QString::fromUtf8(show_captions[i]));
        show_[i]->setObjectName(QString::fromLatin1(spec.show[i]));
        bar->addWidget(show_[i]);
        // Only the button turning on rebuilds, so switching between two buttons rebuilds once.
        connect(show_[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) options_changed();
        });
    }
    // Checking the first button fires toggled, but options_changed does nothing while the page is
    // not yet visible.
    if (show_[0]) show_[0]->setChecked(true);
    if (spec.order) {
        order_ = list_of(spec.order, column_order_names());
        bar->addWidget(order_);
    }
    std::vector<std::string> part_counts;
    // The parts list holds 2..15, so index i means i + 2 parts, and default_parts must lie in
    // 2..15.
    for (int p = 2; p <= 15; ++p)
        part_counts.push_back(std::to_string(p));
    parts_ = list_of(spec.parts, part_counts);
    parts_->setCurrentIndex(spec.default_parts - 2);
    bar->addWidget(new QLabel(QStringLiteral("分区")));
    bar->addWidget(parts_);
    filter_ = list_of(spec.filter, column_filter_names());
    bar->addWidget(filter_);
    bar->addStretch(1);

    model_ = new OmissionTableModel(spec.area, this);
    // The delegate reads the window's ball strips and display mode by reference and each cell's
    // look from the model.
    delegate_ = new OmissionCellDelegate(
        shell_.balls(), shell_.display_mode,
        [model = model_](int row, int column) { return model->look(row, column); }, this);
    grid_ = new QTableView;
    grid_->setObjectName(QString::fromLatin1(spec.grid));
    grid_->setHorizontalHeader(new DrawGridHeader(grid_));
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    // Fixed rows and a fixed header of the same height keep the header and every row equally tall.
    grid_->verticalHeader()->setDefaultSectionSize(row_height(grid_->fontMetrics()));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->horizontalHeader()->setFixedHeight(row_height(grid_->fontMetrics()));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The filter sees the viewport's resizes and mouse presses; see eventFilter.
    grid_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);

    // order_ is null when the spec names no order list, hence the check.
    for (QComboBox* box : {from_, to_, order_, parts_, filter_})
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this,
                    &OmissionTablePage::options_changed);
    connect(refresh_, &QPushButton::clicked, this, &OmissionTablePage::refresh);
    // Sets the default range with signals blocked, so the constructor does not rebuild.
    reset_range_and_picks();
}

void OmissionTablePage::options_changed() {
    // A hidden page or a quiet window skips the rebuild, leaving it to the window or "刷新".
    if (!shell_.quiet() && isVisible()) refresh();
}

DrawTextShow OmissionTablePage::shown_numbers() const {
    // The special table always shows special numbers; otherwise the checked radio button decides,
    // with main as the default.
    if (spec_.area == OmissionArea::special) return DrawTextShow::special;
    if (show_[1] && show_[1]->isChecked()) return DrawTextShow::special;
    if (show_[2] && show_[2]->isChecked()) return DrawTextShow::both;
    return DrawTextShow::main;
}

void OmissionTablePage::refresh() {
    const t_s_dm& store = shell_.ctx.ws.s_dm;
    const DrawView history = store.view();
    const IssueListModel& issues = *shell_.issue_list;
    // The issues at the two list indices become a row range of the history.
    const RowRange rows = issue_row_range(history, issues.issue_at(from_->currentIndex()),
                                          issues.issue_at(to_->currentIndex()));
    OmissionTableOptions options;
    options.area = spec_.area;
    options.show = shown_numbers();
    options.order = order_ ? order_->currentIndex() : kRegularOrder;
    // Index 0 means 2 parts.
    options.parts = parts_->currentIndex() + 2;
    model_->set_table(build_omission_table(shell_.ctx.ws.cur, history, rows, options), options.show,
                      filter_->currentIndex());
    apply_widths();
    // The last row is the last statistics row and column 1 its first number column, so scrolling
    // there shows the end of the grid.
    const QModelIndex last = model_->index(model_->rowCount() - 1, 1);
    grid_->setCurrentIndex(last);
    grid_->scrollTo(last);
    grid_->setFocus();
}

void OmissionTablePage::reset_range_and_picks() {
    const QSignalBlocker block_from(from_);
    const QSignalBlocker block_to(to_);
    const int last = shell_.issue_list->last_row();
    // The first of the last 100 issues, or index 0 when there are fewer. Example: last row 249
    // gives 150.
    from_->setCurrentIndex(std::max(0, last + 1 - kShownDraws));
    to_->setCurrentIndex(last);
    model_->clear_picks();
}

void OmissionTablePage::select_to(int row) {
    // Blocked so that the change does not rebuild the table.
    const QSignalBlocker block(to_);
    to_->setCurrentIndex(row);
}

void OmissionTablePage::scroll_step(bool down) {
    QScrollBar* bar = grid_->verticalScrollBar();
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void OmissionTablePage::apply_widths() {
    const int numbers = model_->table().columns();
    if (numbers == 0) return;
    const QFontMetrics fm = grid_->fontMetrics();
    const int issue = fm.horizontalAdvance(QStringLiteral("2008001")) + 16;
    int number = 60;
    int text = 0;
    switch (spec_.area) {
        case OmissionArea::main:
            text = fm.horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 08")) + 20;
            // The main numbers share the width left after the issue and text columns, less 1 px
            // each. Example: viewport 900, issue 76, text 184 and 33 numbers give 640 / 33 - 1 =
            // 18.
            number = (grid_->viewport()->width() - issue - text) / numbers - 1;
            break;
        case OmissionArea::special:
            text = fm.horizontalAdvance(QStringLiteral("01 02 03 04 05 06")) + 20;
            // The header's fixed height, also before the grid is laid out.
            number = grid_->horizontalHeader()->minimumHeight();
            break;
        case OmissionArea::tail:
            text = fm.horizontalAdvance(QStringLiteral("0 1 2 3 4 5 6 7 8 9")) + 20;
            // Tail columns keep the default 60 px.
            break;
    }
    grid_->setColumnWidth(0, issue);
    for (int c = 1; c <= numbers; ++c)
        grid_->setColumnWidth(c, number);
    grid_->setColumnWidth(numbers + 1, text);
}

bool OmissionTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_->viewport()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        // Widths follow the viewport, so the main number columns keep filling it.
        apply_widths();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = grid_->indexAt(mouse->position().toPoint());
        // Only the selection row of a table that has a selection takes picks.
        const bool on_selection =
            model_->has_selection() && at.isValid() &&
            model_->row_kind(at.row()) == OmissionTableModel::RowKind::selection;
        if (mouse->button() == Qt::LeftButton && on_selection) {
            // toggle_pick ignores the issue and text columns; the press still goes on to the view.
            model_->toggle_pick(at.column());
        } else if (mouse->button() == Qt::RightButton) {
            const QPoint global = mouse->globalPosition().toPoint();
            if (on_selection)
                shell_.popup_pm2(this, global);
            else
                shell_.popup_pm1(global);
            // Right clicks are consumed, so the view does not also handle them.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
