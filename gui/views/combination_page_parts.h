#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "gui/views/fixed_columns_view.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

// Controls and services the two combination table pages share.

// The number of draws a range shows after the page is shown.
inline constexpr int kCombinationShownDraws = 100;

QPushButton* make_page_button(const char* caption, const char* name);
QComboBox* make_page_list(const char* name);
// A list over the window's issues.
QComboBox* make_issue_range_list(Tf_fxd& w, const char* name);
// "from" at the 100th issue from the end (the first with fewer), "to" at the last, quietly.
void reset_issue_range(Tf_fxd& w, QComboBox* from, QComboBox* to);
// The window's menu on a right click into the grid.
void use_window_menu(Tf_fxd& w, FixedColumnsView* grid);
// Selects the cell (last row, column) and gives the grid the focus.
void select_last_row(FixedColumnsView* grid, int column);
// The issue column: as wide as an issue or "预测区" with a margin.
int issue_column_width(const QFontMetrics& fm);

// A build that takes longer than this shows its progress and can be stopped.
inline constexpr int kProgressAfterMs = 200;

// The progress of a build: nothing for the first after_ms, then a dialog whose "停止" ends it.
class BuildProgress {
public:
    BuildProgress(QWidget* owner, QString title, int after_ms,
                  std::function<void(QProgressDialog&)> observer = nullptr);
    ~BuildProgress();

    // The engine's progress callback: false once the user asked to stop.
    bool operator()(std::int64_t done, std::int64_t total);

private:
    QWidget* owner_;
    QString title_;
    int after_ms_;
    std::function<void(QProgressDialog&)> observer_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace duzuvad::gui
