/*
 * Shows the characteristic table for a from..to range of the series through
 * CharacteristicTableModel and two views, sg_txd_head holding the header rows and sg_txd the body
 * with those rows hidden. Changing either range combo or the cell width rebuilds the table unless
 * quiet_ is raised; series_changed raises it while it refills the combos, then rebuilds once. The
 * context menu sets the display mode, which only repaints, and starts or stops a timer that
 * scrolls the body one row per tick while the page is active. Clicks on the model's selection row
 * toggle or clear column flags, and the two dialog buttons change the components or the range
 * before a rebuild.
 */
#include "gui/analysis/characteristic_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/characteristic_table_model.h"
#include "gui/analysis/components_dialog.h"
#include "gui/analysis/heading_grid.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/range_zones_dialog.h"
#include "gui/widgets/menu_choices.h"

namespace duzuvad::gui {
namespace {

// Indexed by the chosen speed; the fastest step is 200 ms, faster than ShownWindow's 300.
constexpr int kSpeedIntervals[] = {1000, 800, 500, 200};  // "慢速", "中速", "快速", "特快"
// Starting cell width (the combo offers 10 to 40); it also sets the header height as kHeaderRows
// of these.
constexpr int kDefaultCellWidth = 20;
// Columns 0 (issue) and 1 (value) keep these widths whatever cell width is chosen.
constexpr int kIssueWidth = 64;
constexpr int kValueWidth = 48;

}  // namespace

CharacteristicPage::CharacteristicPage(Tf_zbpxz& window) : w_(window) {
    cb_txd_startfrom = new QComboBox;
    cb_txd_startfrom->setObjectName(QStringLiteral("cb_txd_startfrom"));
    cb_txd_to = new QComboBox;
    cb_txd_to->setObjectName(QStringLiteral("cb_txd_to"));
    cb_txd_cell_width = new QComboBox;
    cb_txd_cell_width->setObjectName(QStringLiteral("cb_txd_cell_width"));
    for (int n = 10; n <= 40; ++n)
        cb_txd_cell_width->addItem(QString::number(n));
    cb_txd_cell_width->setCurrentText(QString::number(kDefaultCellWidth));
    b_txd_refresh = new QPushButton(QStringLiteral("刷新"));
    b_txd_zj = new QPushButton(QStringLiteral("组件设置"));
    b_txd_fqfw = new QPushButton(QStringLiteral("分区及范围"));

    model_ = new CharacteristicTableModel(this);
    sg_txd_head = new QTableView;
    sg_txd = new QTableView;
    sg_txd->setObjectName(QStringLiteral("sg_txd"));
    set_up_heading_grid(
        sg_txd_head, sg_txd, model_, w_.balls(), mode_,
        [model = model_](int row, int column) { return model->look(row, column); },
        kDefaultCellWidth, CharacteristicTableModel::kHeaderRows * kDefaultCellWidth, this);
    // Scrolling per item makes one timer step move exactly one row.
    sg_txd->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Both viewports are watched so that eventFilter sees clicks in the header and in the body.
    sg_txd->viewport()->installEventFilter(this);
    sg_txd_head->viewport()->installEventFilter(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("从")));
    controls->addWidget(cb_txd_startfrom);
    controls->addWidget(new QLabel(QStringLiteral("到")));
    controls->addWidget(cb_txd_to);
    controls->addWidget(new QLabel(QStringLiteral("单元格宽度")));
    controls->addWidget(cb_txd_cell_width);
    for (QPushButton* b : {b_txd_refresh, b_txd_zj, b_txd_fqfw})
        controls->addWidget(b);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addLayout(heading_grid_layout(sg_txd_head, sg_txd), 1);
    build_menu();

    // Refilling the combos changes their index, which would rebuild once per change; quiet_
    // suppresses that, while the refresh button always rebuilds.
    auto rebuild_unless_quiet = [this] {
        if (quiet_ == 0) rebuild();
    };
    connect(cb_txd_startfrom, &QComboBox::currentIndexChanged, this, rebuild_unless_quiet);
    connect(cb_txd_to, &QComboBox::currentIndexChanged, this, rebuild_unless_quiet);
    connect(cb_txd_cell_width, &QComboBox::currentIndexChanged, this, rebuild_unless_quiet);
    connect(b_txd_refresh, &QPushButton::clicked, this, &CharacteristicPage::rebuild);
    connect(b_txd_zj, &QPushButton::clicked, this, &CharacteristicPage::b_txd_zjClick);
    connect(b_txd_fqfw, &QPushButton::clicked, this, &CharacteristicPage::b_txd_fqfwClick);
    // Fills the combos and builds the first table.
    series_changed();
}

void CharacteristicPage::build_menu() {
    pm_txd = new QMenu(this);
    n_display_modes =
        add_choices(pm_txd->addMenu(QStringLiteral("显示模式")), display_mode_names(), 0,
                    [this](int i) { set_display_mode(static_cast<DisplayMode>(i)); });
    const auto run =
        add_choices(pm_txd, {QStringLiteral("开始滚动"), QStringLiteral("停止滚动")}, 1);
    n_startscroll = run[0];
    n_stopscroll = run[1];
    const auto direction = add_choices(pm_txd->addMenu(QStringLiteral("滚动方向")),
                                       {QStringLiteral("向下滚动"), QStringLiteral("向上滚动")}, 0);
    n_scrolldown = direction[0];
    n_scrollup = direction[1];
    timer = new QTimer(this);
    timer->setInterval(kSpeedIntervals[0]);
    n_speeds = add_choices(pm_txd->addMenu(QStringLiteral("滚动速度")), speed_names(), 0,
                           [this](int i) { timer->setInterval(kSpeedIntervals[i]); });

    connect(n_startscroll, &QAction::triggered, this, [this] {
        n_startscroll->setChecked(true);
        timer->start();
    });
    connect(n_stopscroll, &QAction::triggered, this, &CharacteristicPage::stop_scrolling);
    connect(n_scrolldown, &QAction::triggered, this, [this] { scroll_down_ = true; });
    connect(n_scrollup, &QAction::triggered, this, [this] { scroll_down_ = false; });
    connect(timer, &QTimer::timeout, this, [this] {
        // Checked on every tick, so scrolling stops once another page becomes active.
        if (!w_.is_active(this)) {
            stop_scrolling();
            return;
        }
        scroll_step(scroll_down_);
    });
}

bool CharacteristicPage::scrolling() const {
    return timer->isActive();
}

void CharacteristicPage::stop_scrolling() {
    timer->stop();
    n_stopscroll->setChecked(true);
}

void CharacteristicPage::scroll_step(bool down) {
    QScrollBar* bar = sg_txd->verticalScrollBar();
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void CharacteristicPage::set_display_mode(DisplayMode mode) {
    mode_ = mode;
    // Checking the item here keeps the menu in step when the mode is set from code; only a repaint
    // is needed, not a rebuild.
    n_display_modes[static_cast<std::size_t>(mode)]->setChecked(true);
    sg_txd_head->viewport()->update();
    sg_txd->viewport()->update();
}

void CharacteristicPage::series_changed() {
    stop_scrolling();
    // Raised for the whole refill so that the single rebuild below uses the final indexes.
    ++quiet_;
    const std::vector<std::int32_t>& issues = w_.series().issues;
    QStringList texts;
    for (std::int32_t issue : issues)
        texts << (issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(issue));
    for (QComboBox* box : {cb_txd_startfrom, cb_txd_to}) {
        box->clear();
        box->addItems(texts);
    }
    const int count = static_cast<int>(issues.size());
    // Covers the last 100 draws: with 250 issues, indexes 150 to 249; with fewer than 100, the
    // range starts at 0. With no issues, the to index becomes -1, and rebuild then shows an empty
    // table.
    cb_txd_startfrom->setCurrentIndex(count >= 100 ? count - 100 : 0);
    cb_txd_to->setCurrentIndex(count - 1);
    --quiet_;
    // Flags point at columns of the old table, so they are cleared.
    model_->clear_flags();
    rebuild();
}

void CharacteristicPage::page_shown(bool fresh) {
    // The first showing is skipped because the constructor has already built the table.
    if (!fresh) rebuild();
}

void CharacteristicPage::apply_widths() {
    // The width comes from the combo text and becomes the default width of every column except the
    // issue and value columns.
    const int width = cb_txd_cell_width->currentText().toInt();
    for (QTableView* view : {sg_txd_head, sg_txd}) {
        view->horizontalHeader()->setDefaultSectionSize(width);
        view->setColumnWidth(0, kIssueWidth);
        view->setColumnWidth(1, kValueWidth);
        view->clearSpans();
        for (const AnalysisComponent& c : model_->table().components.rows)
            if (c.classes > 1) view->setSpan(0, c.first_column + 1, 1, c.classes);
    }
    // Header rows are hidden in the body so that they appear only in sg_txd_head.
    for (int row = 0; row < CharacteristicTableModel::kHeaderRows; ++row)
        sg_txd->setRowHidden(row, true);
    // Keeps the header's horizontal scroll in line with the body.
    sg_txd_head->horizontalScrollBar()->setValue(sg_txd->horizontalScrollBar()->value());
}

void CharacteristicPage::rebuild() {
    const int from = cb_txd_startfrom->currentIndex();
    const int to = cb_txd_to->currentIndex();
    // A combo index is -1 when the combo is empty; the table is then empty but keeps the
    // components.
    if (from < 0 || to < 0) {
        model_->set_table(CharacteristicTable{w_.components, {}, {}, {}});
    } else {
        model_->set_table(characteristic_table(w_.series(), w_.components, from, to));
    }
    apply_widths();
}

void CharacteristicPage::b_txd_zjClick() {
    Tf_zj1 dialog(w_.components, this);
    dialog.exec();
    // The dialog's components replace the window's, and the table is built from them.
    w_.components = dialog.components();
    rebuild();
}

void CharacteristicPage::b_txd_fqfwClick() {
    Tf_fqfw dialog(w_.context().prompter, w_.series().low, w_.series().high, this);
    dialog.exec();
    // The window takes the dialog's low and high before the table is rebuilt.
    w_.set_range(dialog.low(), dialog.high());
    rebuild();
}

bool CharacteristicPage::eventFilter(QObject* watched, QEvent* event) {
    const bool head = watched == sg_txd_head->viewport();
    if ((head || watched == sg_txd->viewport()) && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex at = (head ? sg_txd_head : sg_txd)->indexAt(e->position().toPoint());
        // Columns 0 and 1 are excluded, so only component columns of the selection row take flags;
        // the press is consumed.
        if (at.isValid() && at.row() == model_->selection_row() && at.column() >= 2) {
            if (e->button() == Qt::LeftButton) model_->toggle_flag(at.column());
            if (e->button() == Qt::RightButton) model_->clear_flags();
            return true;
        }
        // A right press anywhere else in either view opens the menu at the cursor.
        if (e->button() == Qt::RightButton) {
            pm_txd->popup(e->globalPosition().toPoint());
            return true;
        }
    }
    // Every other event goes on to the base class.
    return QWidget::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
