#pragma once

#include <QObject>
#include <QWidget>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QScrollBar;
class QTimer;

namespace duzuvad::gui {

class Tf_zbpxz;

// One of the statistics and trend pages of "指标剖析". Each works on the window's series and
// range only; it rebuilds when shown after the series changed.
class AnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPage(Tf_zbpxz& window);

    // A new series or range.
    virtual void series_changed() = 0;
    // The page became the active one; `fresh` the first time.
    virtual void page_shown(bool fresh) = 0;
    // The window was hidden.
    virtual void stop_scrolling() {}

protected:
    Tf_zbpxz& w_;
};

// The statistics and trend pages, by family; null for a page index of another family.
AnalysisPage* make_omission_page(Tf_zbpxz& window, int index);
AnalysisPage* make_chart_page(Tf_zbpxz& window, int index);
AnalysisPage* make_count_page(Tf_zbpxz& window, int index);

// The draws a chart page shows: "显示36期" … "显示66期", a scroll bar whose value is the first
// shown draw (0-based, 0 … draws), and the pop-up menu that scrolls it ("开始滚动", "停止滚动",
// "向右滚动", "向左滚动", the four speeds). The page puts the controls where it likes and shows the
// menu on its chart's context menu.
class ShownWindow : public QObject {
    Q_OBJECT
public:
    // `page` owns the controls and is asked whether it is active before each scroll step.
    explicit ShownWindow(AnalysisPage& page, Tf_zbpxz& window);

    int first() const;  // 0-based index of the first shown draw
    int count() const;  // draws shown: 36, 45, 54, 60 or 66
    // A new series of `draws` values: the last `count()` draws shown.
    void reset(int draws);
    bool scrolling() const;
    void stop_scrolling();

    QComboBox* cb_count;
    QScrollBar* sb;
    QMenu* menu;
    QAction* n_startscroll;
    QAction* n_stopscroll;
    QAction* n_scrollright;
    QAction* n_scrollleft;
    std::vector<QAction*> n_speeds;
    QTimer* timer;

Q_SIGNALS:
    // The first shown draw or the count changed.
    void moved();

private:
    void tick();

    AnalysisPage& page_;
    Tf_zbpxz& window_;
    bool right_ = true;
};

}  // namespace duzuvad::gui
