/*
 * Shows, as bars, each value's current omission at the end of a typed issue range, over the
 * series' low … high span. A table beneath gives the figures of each shown value. recount builds
 * omissions_ with value_omissions, and reorder ranks the values into ranking_ by the chosen order.
 * redraw takes the visible slice, paints it and passes the same values to OmissionCountModel.
 * Table column k + 1 therefore describes bar k, and column 0 holds the row names.
 */
#include "gui/analysis/omission_count_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {
namespace {

const QColor kNameColumn(255, 169, 128);
const QColor kOverdue(255, 120, 120);
constexpr int kTableRowHeight = 20;

}  // namespace

// Keeps only copies of each value's figures, looked up through omissions, which must not be null.
// figures_ stays parallel to values_, and the reset makes attached views reload every row and
// column.
void OmissionCountModel::set_values(const ValueOmissions* omissions,
                                    std::vector<std::int32_t> values) {
    beginResetModel();
    values_ = std::move(values);
    figures_.clear();
    for (const std::int32_t v : values_)
        figures_.push_back(omissions->of(v));
    endResetModel();
}

// Takes a view column, so column 0 (the names) and columns past the last value are never
// highlighted.
bool OmissionCountModel::highlighted(int column) const {
    const int c = column - 1;
    return c >= 0 && c < static_cast<int>(figures_.size()) &&
           omission_overdue(figures_[static_cast<std::size_t>(c)]);
}

int OmissionCountModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(omission_count_row_names().size());
}

int OmissionCountModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + static_cast<int>(values_.size());
}

// Rows 0 … 5 show the value, then the maximum, minimum, average, last and current omission. Column
// 0 shows the row's name instead.
QVariant OmissionCountModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int c = index.column() - 1;
    if (role == Qt::DisplayRole) {
        if (c < 0)
            return QString::fromStdString(
                omission_count_row_names()[static_cast<std::size_t>(row)]);
        const OmissionFooter& f = figures_[static_cast<std::size_t>(c)];
        const std::int32_t figures[] = {
            values_[static_cast<std::size_t>(c)], f.max, f.min, f.average, f.last, f.current};
        return QString::number(figures[row]);
    }
    if (role == Qt::BackgroundRole) {
        if (c < 0) return kNameColumn;
        // Only the current-omission row is coloured, and only for values that omission_overdue
        // marks.
        if (row == 5 && highlighted(index.column())) return kOverdue;
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

OmissionCountPage::OmissionCountPage(Tf_zbpxz& window) : ValueBarPage(window, kBarsPerView) {
    me_ylcsfrom = new QLineEdit;
    me_ylcsfrom->setObjectName(QStringLiteral("me_ylcsfrom"));
    me_ylcsto = new QLineEdit;
    me_ylcsto->setObjectName(QStringLiteral("me_ylcsto"));
    for (QLineEdit* e : {me_ylcsfrom, me_ylcsto})
        e->setMaximumWidth(80);
    b_ylcs_recount = named_button("b_ylcs_recount", "重新统计");
    i_ylcstjt = new ChartAxesView;
    i_ylcstjt->setObjectName(QStringLiteral("i_ylcstjt"));
    i_ylcstjt->setMinimumSize(400, 220);
    set_chart(i_ylcstjt);
    model_ = new OmissionCountModel(this);
    sg_ylcs = new QTableView;
    sg_ylcs->setObjectName(QStringLiteral("sg_ylcs"));
    sg_ylcs->setModel(model_);
    sg_ylcs->horizontalHeader()->hide();
    sg_ylcs->verticalHeader()->hide();
    sg_ylcs->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    sg_ylcs->horizontalHeader()->setDefaultSectionSize(40);
    sg_ylcs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_ylcs->setSelectionMode(QAbstractItemView::NoSelection);
    // The height is fixed to fit the six figure rows, so the chart alone takes the stretch.
    sg_ylcs->setFixedHeight(6 * kTableRowHeight + 24);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("从")));
    top->addWidget(me_ylcsfrom);
    top->addWidget(new QLabel(QStringLiteral("到")));
    top->addWidget(me_ylcsto);
    top->addWidget(b_ylcs_recount);
    top->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{b_prevpage, b_nextpage, b_prev, b_next,
                                                      rb_regular, rb_asc, rb_desc})
        top->addWidget(w);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(i_ylcstjt, 1);
    layout->addWidget(sg_ylcs);

    // The bool result is dropped here. A failed recount simply leaves the page unchanged.
    connect(b_ylcs_recount, &QPushButton::clicked, this, &OmissionCountPage::recount);
    series_changed();
}

void OmissionCountPage::series_changed() {
    show_default_range(me_ylcsfrom, me_ylcsto);
    first_ = 0;
    if (w_.is_active(this)) recount();
}

void OmissionCountPage::page_shown(bool /*fresh*/) {
    recount();
}

// If either issue is not a number, typed_range is empty. recount then returns false and keeps the
// previous omissions, title and bars.
bool OmissionCountPage::recount() {
    const AnalysisSeries& s = w_.series();
    const auto range = typed_range(me_ylcsfrom, me_ylcsto);
    if (!range) return false;
    omissions_ = value_omissions(s, range->first, range->second);
    title_ = QString::fromStdString(s.caption) +
             QStringLiteral("%1期至%2期的本次遗漏")
                 .arg(me_ylcsfrom->text().trimmed(), me_ylcsto->text().trimmed());
    reorder();
    return true;
}

void OmissionCountPage::reorder() {
    // The ranking is rebuilt on every reorder over the series' whole low … high span, so both a
    // new order and new omissions take effect.
    ranking_.emplace(omissions_, w_.series().low, w_.series().high, order());
    keep_first();
    redraw();
}

std::int64_t OmissionCountPage::bar_count() const {
    // Before the first successful recount there is no ranking, and so no bars.
    return ranking_ ? ranking_->size() : 0;
}

std::vector<std::int32_t> OmissionCountPage::shown_values() const {
    std::vector<std::int32_t> out;
    if (!ranking_) return out;
    // Walks positions first_ … first_ + kBarsPerView − 1, cut off at the ranking's end. With
    // first_ 20 of 25 values this gives positions 20 … 24.
    for (std::int64_t p = first_; p < ranking_->size() && p < first_ + kBarsPerView; ++p)
        out.push_back(ranking_->value_at(p));
    return out;
}

// Each bar's height and label are the current omission, and each bar carries omission_overdue's
// result. Bars and table get the same values, which keeps each column under its bar.
void OmissionCountPage::redraw() {
    const std::vector<std::int32_t> values = shown_values();
    std::vector<ValueBar> bars;
    for (const std::int32_t v : values) {
        const OmissionFooter f = omissions_.of(v);
        bars.push_back({v, f.current, QString::number(f.current), omission_overdue(f)});
    }
    paint(bars);
    model_->set_values(&omissions_, values);
    sg_ylcs->setColumnWidth(0, 64);
}

}  // namespace duzuvad::gui
