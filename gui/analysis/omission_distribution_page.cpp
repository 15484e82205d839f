/*
 * Shows an omission distribution for a chosen span of issues. Each draw row has its issue, draw
 * numbers and indicator value, then one cell per value column. A cell holds that value's omission
 * or, on a hit, the value as a coloured ball, and footer rows give figures per value. rebuild
 * reads the lists, gets the table from omission_distribution and hands it, with a draw-text
 * function, to the model. The model precomputes each row's hit column. A heading grid shows the
 * name row, and quiet_ stops combo signals from rebuilding while the lists are refilled.
 */
#include "gui/analysis/omission_distribution_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/heading_grid.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/menu_choices.h"

namespace duzuvad::gui {
namespace {

using namespace table_palette;
const QColor kMissText(128, 128, 128);
constexpr int kDefaultCellWidth = 20;
constexpr int kIssueWidth = 64;
constexpr int kDrawTextWidth = 150;
constexpr int kValueWidth = 48;
// cb_fq lists 2 … 15, so the default of 3 parts is index 1. rebuild turns the index back into
// parts by adding 2.
constexpr int kDefaultParts = 3;

}  // namespace

// Besides storing the table, this works out hits_: for each draw row, the view column whose value
// matches the draw's value, or -1. column_of is indexed by value minus the smallest column value
// and sized by the column count, so the columns must be consecutive values in any order. For
// columns {3, 1, 2}, low is 1 and column_of becomes {1, 2, 0}, so a draw valued 2 hits column 2 +
// kFixedColumns. Values outside the columns, and values the filter hides, keep -1.
void OmissionDistributionModel::set_table(OmissionDistribution table,
                                          std::function<QString(int)> texts, int first,
                                          int filter) {
    beginResetModel();
    table_ = std::move(table);
    texts_ = std::move(texts);
    first_ = first;
    filter_ = filter;
    hits_.assign(static_cast<std::size_t>(table_.rows()), -1);
    std::vector<int> column_of(table_.layout.columns.size(), -1);
    const std::int32_t low =
        table_.layout.columns.empty()
            ? 0
            : *std::min_element(table_.layout.columns.begin(), table_.layout.columns.end());
    for (std::size_t c = 0; c < table_.layout.columns.size(); ++c)
        column_of[static_cast<std::size_t>(table_.layout.columns[c] - low)] = static_cast<int>(c);
    for (int r = 0; r < table_.rows(); ++r) {
        const std::int64_t at = std::int64_t{table_.values[static_cast<std::size_t>(r)]} - low;
        if (at < 0 || at >= static_cast<std::int64_t>(column_of.size())) continue;
        const int c = column_of[static_cast<std::size_t>(at)];
        if (column_shown(filter_, table_.layout.columns[static_cast<std::size_t>(c)]))
            hits_[static_cast<std::size_t>(r)] = c + kFixedColumns;
    }
    endResetModel();
}

// Fixed columns and columns past the table give nothing.
std::optional<std::int32_t> OmissionDistributionModel::value_of(int column) const {
    const int c = column - kFixedColumns;
    if (c < 0 || c >= table_.columns()) return std::nullopt;
    return table_.layout.columns[static_cast<std::size_t>(c)];
}

// There is no bounds check. Callers pass draw rows 0 … rows() − 1, which is the size set_table
// gave hits_.
int OmissionDistributionModel::hit_column(int draw_row) const {
    return hits_[static_cast<std::size_t>(draw_row)];
}

// flags_ stays sorted so that flagged can binary-search it. A missing value is inserted at its
// place and a present one is erased. Only that one cell on the selection row is repainted, and a
// column without a value returns false unchanged.
bool OmissionDistributionModel::toggle_flag(int column) {
    const auto v = value_of(column);
    if (!v) return false;
    const auto it = std::lower_bound(flags_.begin(), flags_.end(), *v);
    if (it != flags_.end() && *it == *v)
        flags_.erase(it);
    else
        flags_.insert(it, *v);
    Q_EMIT dataChanged(index(selection_row(), column), index(selection_row(), column));
    return true;
}

// Repaints the whole selection row. This is skipped on an empty model, which has no row to index.
void OmissionDistributionModel::clear_flags() {
    flags_.clear();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(selection_row(), 0),
                           index(selection_row(), std::max(columnCount() - 1, 0)));
}

bool OmissionDistributionModel::flagged(std::int32_t value) const {
    return std::binary_search(flags_.begin(), flags_.end(), value);
}

int OmissionDistributionModel::rowCount(const QModelIndex& parent) const {
    // A table with no columns shows nothing, not even the name row. Otherwise there is one name
    // row, a row per draw, then kFooterRows footers, e.g. 10 draws give 11 + kFooterRows rows.
    if (parent.isValid() || table_.columns() == 0) return 0;
    return 1 + table_.rows() + kFooterRows;
}

int OmissionDistributionModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || table_.columns() == 0) return 0;
    return kFixedColumns + table_.columns();
}

OmissionTableModel::Look OmissionDistributionModel::look(int row, int column) const {
    OmissionTableModel::Look out;
    out.text_colour = Qt::black;
    const int c = column - kFixedColumns;
    const bool value_column = c >= 0 && c < table_.columns();
    const std::int32_t value =
        value_column ? table_.layout.columns[static_cast<std::size_t>(c)] : 0;
    const int group = value_column ? table_.layout.group[static_cast<std::size_t>(c)] : 0;
    if (row == 0) {
        out.background = kNameRow;
        static const QString fixed[] = {QStringLiteral("期号"), QStringLiteral("开奖号"),
                                        QStringLiteral("指标值")};
        out.text = value_column ? QString::number(value) : fixed[column];
        return out;
    }
    const int r = row - 1;
    // Rows after the draws are footers, with k counting from 0. k = 0 shows the value, then come
    // count, maximum, average, last and current omission. Flagged values show as balls only in the
    // first footer row.
    if (r >= table_.rows()) {
        const int k = r - table_.rows();
        out.background = k == 0 ? kAlternating[0] : kSecondRow;
        if (column == 0) {
            out.text = QString::fromStdString(omission_footer_names()[static_cast<std::size_t>(k)]);
            return out;
        }
        if (!value_column) return out;
        const OmissionFooter& f = table_.footers[static_cast<std::size_t>(c)];
        const std::int32_t figures[] = {value, f.count, f.max, f.average, f.last, f.current};
        out.text = QString::number(figures[k]);
        if (k == 0 && flagged(value)) {
            out.ball = group % kBallColours;
            out.text_colour = kBallText;
        }
        return out;
    }
    // Value columns alternate their background by group parity, so neighbouring groups stand
    // apart.
    out.background = value_column ? kAlternating[group % 2] : QColor(Qt::white);
    switch (column) {
        case 0:
            out.text =
                QString::fromStdString(issue_text(table_.issues[static_cast<std::size_t>(r)]));
            out.text_colour = kIssueText;
            return out;
        case 1:
            // first_ turns the table row into the draw's series position before its text is asked
            // for. With no text function the cell is empty.
            out.text = texts_ ? texts_(first_ + r) : QString();
            return out;
        case 2:
            out.text = QString::number(table_.values[static_cast<std::size_t>(r)]);
            out.text_colour = kValueText;
            return out;
        default:
            break;
    }
    const OmissionCell& cell = table_.cell(r, c);
    // A miss shows its omission in grey. A hit shows the value, drawn as a ball in its group's
    // colour only when the filter shows that value.
    if (cell.kind == CellKind::miss) {
        out.text = QString::number(cell.omission);
        out.text_colour = kMissText;
        return out;
    }
    out.text = QString::number(value);
    if (column_shown(filter_, value)) {
        out.ball = group % kBallColours;
        out.text_colour = kBallText;
    }
    return out;
}

QVariant OmissionDistributionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    return look_data(look(index.row(), index.column()), role);
}

DistributionGrid::DistributionGrid(OmissionDistributionModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {}

// After the normal paint, this joins the centres of the hit cells in row order, with body rows
// offset by one for the name row. Rows without a hit are skipped, so the line runs straight to the
// next hit. A hit cell with an empty rect breaks the line.
void DistributionGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!lines) return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::blue, 1.5));
    QPoint previous;
    bool have = false;
    for (int r = 0; r < model_.table().rows(); ++r) {
        const int c = model_.hit_column(r);
        if (c < 0) continue;
        const QRect rect = visualRect(model_.index(r + 1, c));
        if (rect.isEmpty()) {
            have = false;
            continue;
        }
        const QPoint at = rect.center();
        if (have) p.drawLine(previous, at);
        previous = at;
        have = true;
    }
}

OmissionDistributionPage::OmissionDistributionPage(Tf_zbpxz& window) : AnalysisPage(window) {
    const auto list = [](const char* name) {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cb_ylfbd_startfrom = list("cb_ylfbd_startfrom");
    cb_ylfbd_to = list("cb_ylfbd_to");
    for (QComboBox* box : {cb_ylfbd_startfrom, cb_ylfbd_to}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
        box->setMaxVisibleItems(20);
    }
    b_ylfbd_refresh = new QPushButton(QStringLiteral("刷新"));
    cb_sortaccofq = list("cb_sortaccofq");
    for (const std::string& name : column_order_names())
        cb_sortaccofq->addItem(QString::fromStdString(name));
    cb_ylfbd_cell_width = list("cb_ylfbd_cell_width");
    // Cell widths run from 10 to 40. The minimum section size of 1 set below keeps narrow widths
    // from being raised.
    for (int n = 10; n <= 40; ++n)
        cb_ylfbd_cell_width->addItem(QString::number(n));
    cb_ylfbd_cell_width->setCurrentText(QString::number(kDefaultCellWidth));
    cb_fq = list("cb_fq");
    for (int n = 2; n <= 15; ++n)
        cb_fq->addItem(QString::number(n));
    cb_fq->setCurrentText(QString::number(kDefaultParts));
    cb_specshow = list("cb_specshow");
    for (const std::string& name : column_filter_names())
        cb_specshow->addItem(QString::fromStdString(name));
    cb_zxt = new QCheckBox(QStringLiteral("显示折线图"));
    cb_zxt->setObjectName(QStringLiteral("cb_zxt"));

    model_ = new OmissionDistributionModel(this);
    sg_ylfbd = new DistributionGrid(*model_);
    sg_ylfbd->setObjectName(QStringLiteral("sg_ylfbd"));
    sg_ylfbd_head = new QTableView;
    sg_ylfbd_head->setObjectName(QStringLiteral("sg_ylfbd_head"));
    set_up_heading_grid(
        sg_ylfbd_head, sg_ylfbd, model_, w_.balls(), mode_,
        [model = model_](int row, int column) { return model->look(row, column); },
        kDefaultCellWidth, kDefaultCellWidth, this);
    for (QTableView* view : {static_cast<QTableView*>(sg_ylfbd), sg_ylfbd_head}) {
        view->verticalHeader()->setMinimumSectionSize(1);
        view->horizontalHeader()->setMinimumSectionSize(1);
    }
    // Clicks on the body go through eventFilter for flags and the menu.
    sg_ylfbd->viewport()->installEventFilter(this);

    pm_ylfbd = new QMenu(this);
    // Picking a display mode only repaints both grids; the table is not rebuilt.
    n_display_modes = add_choices(pm_ylfbd, display_mode_names(), 0, [this](int i) {
        mode_ = static_cast<DisplayMode>(i);
        sg_ylfbd->viewport()->update();
        sg_ylfbd_head->viewport()->update();
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("从")));
    controls->addWidget(cb_ylfbd_startfrom);
    controls->addWidget(new QLabel(QStringLiteral("到")));
    controls->addWidget(cb_ylfbd_to);
    controls->addWidget(b_ylfbd_refresh);
    controls->addWidget(new QLabel(QStringLiteral("按类型排序")));
    controls->addWidget(cb_sortaccofq);
    controls->addWidget(new QLabel(QStringLiteral("单元格宽度")));
    controls->addWidget(cb_ylfbd_cell_width);
    controls->addWidget(new QLabel(QStringLiteral("常规顺序分区")));
    controls->addWidget(cb_fq);
    controls->addWidget(new QLabel(QStringLiteral("按类型显示")));
    controls->addWidget(cb_specshow);
    controls->addWidget(cb_zxt);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addLayout(heading_grid_layout(sg_ylfbd_head, sg_ylfbd), 1);

    // Any list change rebuilds the whole table, a width change included, because rebuild ends by
    // applying widths. Changes are ignored while quiet_ is raised.
    const auto rebuild_unless_quiet = [this] {
        if (quiet_ == 0) rebuild();
    };
    for (QComboBox* box :
         {cb_ylfbd_startfrom, cb_ylfbd_to, cb_sortaccofq, cb_ylfbd_cell_width, cb_fq, cb_specshow})
        connect(box, &QComboBox::currentIndexChanged, this, rebuild_unless_quiet);
    connect(b_ylfbd_refresh, &QPushButton::clicked, this, &OmissionDistributionPage::rebuild);
    connect(cb_zxt, &QCheckBox::toggled, this, [this](bool on) {
        sg_ylfbd->lines = on;
        sg_ylfbd->viewport()->update();
    });
    // Keeps the combo signals from rebuilding while the issue lists are filled during
    // construction. series_changed still rebuilds directly if the page is active.
    ++quiet_;
    series_changed();
    --quiet_;
}

// Clearing and refilling the lists fires currentIndexChanged. quiet_ is therefore held until both
// indices are set, and at most one rebuild follows. Flags are dropped along with the old series.
void OmissionDistributionPage::series_changed() {
    ++quiet_;
    QStringList texts;
    for (const std::int32_t issue : w_.series().issues)
        texts << QString::fromStdString(issue_text(issue));
    for (QComboBox* box : {cb_ylfbd_startfrom, cb_ylfbd_to}) {
        box->clear();
        box->addItems(texts);
    }
    const auto [from, to] = default_table_range(w_.series());
    cb_ylfbd_startfrom->setCurrentIndex(from);
    cb_ylfbd_to->setCurrentIndex(to);
    --quiet_;
    model_->clear_flags();
    if (w_.is_active(this)) rebuild();
}

void OmissionDistributionPage::page_shown(bool /*fresh*/) {
    rebuild();
}

// Passes the two list indices, the sort-order index and the part count, where index 1 gives 3
// parts.
void OmissionDistributionPage::rebuild() {
    const AnalysisSeries& series = w_.series();
    OmissionDistribution table = omission_distribution(
        series, cb_ylfbd_startfrom->currentIndex(), cb_ylfbd_to->currentIndex(),
        cb_sortaccofq->currentIndex(), cb_fq->currentIndex() + 2);
    // A non-empty message means there is no table: the grids are emptied, the message is shown,
    // and widths are left as they were.
    if (!table.message.empty()) {
        model_->set_table(OmissionDistribution{}, {}, 0, 0);
        w_.context().prompter.message(QString::fromStdString(table.message));
        return;
    }
    // Only the clamped first draw is needed, as the offset from table row to series position for
    // the draw texts.
    const auto [first, last] =
        clamp_draw_range(series, cb_ylfbd_startfrom->currentIndex(), cb_ylfbd_to->currentIndex());
    (void)last;
    // The draw text of the store's record at the same place as the series' draw, when the series
    // runs over the store's draws.
    const DrawView history = w_.context().ws.s_dm.view();
    const IndicatorContext& ic = w_.context().ws.indicator_context();
    // Draw texts are given only when the stored draws and the series have the same count;
    // otherwise column 1 stays blank. The closure copies the view and the counts it uses, and asks
    // for the record at the series position plus one.
    const bool aligned = history.count == series.count();
    const int main = ic.main_count();
    const int special = ic.special_count();
    auto texts = [history, aligned, main, special](int i) {
        if (!aligned) return QString();
        return QString::fromStdString(draw_numbers_text(history.record_at(i + 1), main, special));
    };
    model_->set_table(std::move(table), texts, first, cb_specshow->currentIndex());
    apply_widths();
}

// Value columns take the chosen width, and the three fixed columns keep their own widths. Row 0 is
// hidden in the body because the heading grid shows the names there. The heading grid is then
// scrolled to match the body.
void OmissionDistributionPage::apply_widths() {
    const int width = cb_ylfbd_cell_width->currentText().toInt();
    for (QTableView* view : {static_cast<QTableView*>(sg_ylfbd), sg_ylfbd_head}) {
        view->horizontalHeader()->setDefaultSectionSize(width);
        view->setColumnWidth(0, kIssueWidth);
        view->setColumnWidth(1, kDrawTextWidth);
        view->setColumnWidth(2, kValueWidth);
    }
    if (model_->rowCount() > 0) sg_ylfbd->setRowHidden(0, true);
    sg_ylfbd_head->horizontalScrollBar()->setValue(sg_ylfbd->horizontalScrollBar()->value());
}

// On the selection row, a click on a value column is consumed: left toggles that value's flag and
// right clears all flags. A right click anywhere else on the body opens pm_ylfbd. Every other
// event goes to the base filter.
bool OmissionDistributionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg_ylfbd->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex at = sg_ylfbd->indexAt(e->position().toPoint());
        if (at.isValid() && at.row() == model_->selection_row() && model_->value_of(at.column())) {
            if (e->button() == Qt::LeftButton) model_->toggle_flag(at.column());
            if (e->button() == Qt::RightButton) model_->clear_flags();
            return true;
        }
        if (e->button() == Qt::RightButton) {
            pm_ylfbd->popup(e->globalPosition().toPoint());
            return true;
        }
    }
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
