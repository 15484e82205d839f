/*
 * Builds the controls the two combination table pages share and shows the progress of their
 * builds. The issue range lists show the window's own issue_list model, so both ends follow the
 * history. BuildProgress is handed to the engine as its progress callback: silent for after_ms,
 * then a modal dialog whose "停止" makes every later callback return false.
 */
#include "gui/views/combination_page_parts.h"

#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>

namespace duzuvad::gui {
QPushButton* make_page_button(const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    // Some styles leave long captions no margin at all.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    return b;
}

QComboBox* make_page_list(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(20);
    return box;
}

QComboBox* make_issue_range_list(Tf_fxd& w, const char* name) {
    QComboBox* box = make_page_list(name);
    box->setModel(w.issue_list);
    // Sizing by every issue of a long history would cost more than the whole table.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

void reset_issue_range(Tf_fxd& w, QComboBox* from, QComboBox* to) {
    // Blocked signals keep the range reset from firing the pages' change handlers; both unblock
    // when the blockers leave scope.
    const QSignalBlocker block_from(from);
    const QSignalBlocker block_to(to);
    const int last = w.issue_list->last_row();
    // With last = 149, from is 50, so rows 50 to 149 show 100 draws; with last = 30 from is 0;
    // with no issues both lists get -1 and show nothing.
    from->setCurrentIndex(last < 0 ? -1 : std::max(0, last + 1 - kCombinationShownDraws));
    to->setCurrentIndex(last);
}

void use_window_menu(Tf_fxd& w, FixedColumnsView* grid) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        grid, &QWidget::customContextMenuRequested, grid,
        [&w, grid](const QPoint& at) { w.popup_pm1(grid->viewport()->mapToGlobal(at)); });
}

void select_last_row(FixedColumnsView* grid, int column) {
    const QAbstractItemModel* model = grid->model();
    if (model->rowCount() > 0 && column < model->columnCount()) {
        const QModelIndex cell = model->index(model->rowCount() - 1, column);
        grid->setCurrentIndex(cell);
        grid->scrollTo(cell);
    }
    grid->setFocus();
}

int issue_column_width(const QFontMetrics& fm) {
    return std::max(fm.horizontalAdvance(QStringLiteral("预测区")),
                    fm.horizontalAdvance(QStringLiteral("0000000"))) +
           16;
}

BuildProgress::BuildProgress(QWidget* owner, QString title, int after_ms,
                             std::function<void(QProgressDialog&)> observer)
    : owner_(owner), title_(std::move(title)), after_ms_(after_ms), observer_(std::move(observer)) {
    // The delay counts from construction, not from the first callback.
    clock_.start();
}

BuildProgress::~BuildProgress() = default;

bool BuildProgress::operator()(std::int64_t done, std::int64_t total) {
    if (!dialog_ && clock_.elapsed() >= after_ms_) {
        dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("正在计算，请稍候……"),
                                                    QStringLiteral("停止"), 0, 1000, owner_);
        dialog_->setWindowTitle(title_);
        // The history must not change under a build that lets events through.
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        // Without auto close and reset, reaching 1000 neither hides the dialog nor clears its
        // cancel state.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    if (!dialog_) return true;
    dialog_->setValue(
        total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done * 1000 / total, 0, 1000)) : 0);
    if (observer_) observer_(*dialog_);
    // Events are processed so the dialog paints and "停止" can be pressed while the build runs.
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace duzuvad::gui
