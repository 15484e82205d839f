/*
 * Ties the count combo, a horizontal scroll bar and a pop-up menu with a timer into the window of
 * draws a chart page shows. Both the scroll bar and the combo emit moved(), so the page redraws on
 * either. While the timer runs, each tick moves the bar one draw in the chosen direction, and it
 * stops itself once the page is no longer active.
 */
#include "gui/analysis/analysis_page.h"

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/menu_choices.h"

namespace duzuvad::gui {
namespace {

// Listed in combo order; count() clamps the combo index to 0..4, so this array is indexed
// directly.
constexpr int kShownCounts[] = {36, 45, 54, 60, 66};
// Indexed by the chosen speed; the first entry is the starting interval.
constexpr int kScrollIntervals[] = {1000, 800, 500, 300};  // "慢速", "中速", "快速", "特快"

}  // namespace

AnalysisPage::AnalysisPage(Tf_zbpxz& window) : w_(window) {}

ShownWindow::ShownWindow(AnalysisPage& page, Tf_zbpxz& window)
    : QObject(&page), page_(page), window_(window) {
    cb_count = new QComboBox(&page);
    for (int n : kShownCounts)
        cb_count->addItem(QStringLiteral("显示%1期").arg(n));
    sb = new QScrollBar(Qt::Horizontal, &page);
    menu = new QMenu(&page);
    const auto run = add_choices(menu, {QStringLiteral("开始滚动"), QStringLiteral("停止滚动")}, 1);
    n_startscroll = run[0];
    n_stopscroll = run[1];
    menu->addSeparator();
    const auto direction =
        add_choices(menu, {QStringLiteral("向右滚动"), QStringLiteral("向左滚动")}, 0);
    n_scrollright = direction[0];
    n_scrollleft = direction[1];
    menu->addSeparator();
    timer = new QTimer(this);
    timer->setInterval(kScrollIntervals[0]);
    n_speeds = add_choices(menu, speed_names(), 0,
                           [this](int i) { timer->setInterval(kScrollIntervals[i]); });
    // Stopping goes through stop_scrolling, so the stop item is checked whether the user or a tick
    // ended the scrolling.
    connect(n_startscroll, &QAction::triggered, this, [this] {
        n_startscroll->setChecked(true);
        timer->start();
    });
    connect(n_stopscroll, &QAction::triggered, this, &ShownWindow::stop_scrolling);
    connect(n_scrollright, &QAction::triggered, this, [this] { right_ = true; });
    connect(n_scrollleft, &QAction::triggered, this, [this] { right_ = false; });
    connect(timer, &QTimer::timeout, this, &ShownWindow::tick);
    connect(sb, &QScrollBar::valueChanged, this, &ShownWindow::moved);
    // The count change is forwarded as moved() like a scroll.
    connect(cb_count, &QComboBox::currentIndexChanged, this, &ShownWindow::moved);
}

int ShownWindow::first() const {
    return sb->value();
}

int ShownWindow::count() const {
    // The clamp turns an index of -1 (no selection) into 0, which gives 36.
    return kShownCounts[std::clamp(cb_count->currentIndex(), 0, 4)];
}

void ShownWindow::reset(int draws) {
    // Blocked so that setting the range and value does not emit moved().
    const QSignalBlocker block(sb);
    sb->setRange(0, std::max(draws, 0));
    // For example, 100 draws with 36 shown start at 64; with 20 draws the start is 0.
    sb->setValue(std::max(draws - count(), 0));
}

bool ShownWindow::scrolling() const {
    return timer->isActive();
}

void ShownWindow::stop_scrolling() {
    timer->stop();
    n_stopscroll->setChecked(true);
}

void ShownWindow::tick() {
    if (!window_.is_active(&page_)) {
        stop_scrolling();
        return;
    }
    // The bar clamps at the ends of its range, so scrolling past an end leaves the value
    // unchanged.
    sb->setValue(sb->value() + (right_ ? 1 : -1));
}

}  // namespace duzuvad::gui
