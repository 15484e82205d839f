#pragma once

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <vector>

#include "engine/data/draw_view.h"
#include "engine/trends/number_charts.h"
#include "gui/views/trend_page.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

// What the five number charts share: the image with its cross-hair, a row of controls above it
// and a horizontal scroll bar under it.
class NumberChartPage : public TrendPage {
    Q_OBJECT
public:
    NumberChartPage(Tf_fxd& window, const QString& image_name);

    void refresh() override;
    void scroll_step(bool down) override;

    ChartAxesView* image() const { return image_; }
    QScrollBar* scroll_bar() const { return sb_; }

protected:
    DrawView history() const;
    const CurrentType& type() const;
    // Rebuilds what the page keeps, then repaints.
    virtual void rebuild() {}
    virtual void draw() = 0;
    void redraw();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QHBoxLayout* controls_;
    ChartAxesView* image_;
    QScrollBar* sb_;
};

// The remainder, gap and "离中量" pages: the scroll bar moves the first draw shown and a list
// sets how many are shown.
class DrawChartPage : public NumberChartPage {
    Q_OBJECT
public:
    DrawChartPage(Tf_fxd& window, const QString& image_name);

    QComboBox* shown_list() const { return cb_count_; }
    int shown() const;
    int first() const { return sb_->value(); }  // store position
    // The shown draws' store positions.
    std::vector<int> shown_rows() const;

protected:
    void rebuild() override;
    // The common x axis over the shown draws; labels only when `labelled`.
    void set_x_axis(tcoordinate& axes, bool labelled) const;

    QComboBox* cb_count_;

private:
    bool placed_ = false;  // the scroll bar was set once
};

class RemainderChartPage : public DrawChartPage {
    Q_OBJECT
public:
    explicit RemainderChartPage(Tf_fxd& window);
    QComboBox* cb_ysd;  // "除三余数", "除四余数", "除五余数"

protected:
    void draw() override;
};

class GapChartPage : public DrawChartPage {
    Q_OBJECT
public:
    explicit GapChartPage(Tf_fxd& window);
    QRadioButton* rb_hmjgd;   // "间距标识"
    QRadioButton* rb_zhflag;  // "主号标识"
    QComboBox* cb_jjfx_showstyle;

protected:
    void rebuild() override;
    void draw() override;
};

class SpreadChartPage : public DrawChartPage {
    Q_OBJECT
public:
    explicit SpreadChartPage(Tf_fxd& window);
    QComboBox* cb_average;  // "平均量", "标准差", "离散系数"

protected:
    void draw() override;
};

// "主号遗漏走势" and "副号遗漏走势": the omission entries of one number, 36 at a time.
class OmissionChartPage : public NumberChartPage {
    Q_OBJECT
public:
    OmissionChartPage(Tf_fxd& window, bool special);

    // The scroll timer moves one entry.
    void scroll_step(bool down) override { move_by(down ? 1 : -1, false); }

    QComboBox* numbers() const { return numbers_; }  // cb_dgqzylzs / cb_fhylzs
    QPushButton* analyse_button() const { return analyse_; }
    const OmissionEntries& entries() const { return entries_; }
    int first() const { return first_; }  // 1-based entry
    // "上一页", "下一页", "上一条", "下一条" on the special page.
    void move_by(int step, bool page);
    // "指标剖析": the omission series to the indicator analysis.
    void analyse();

    QPushButton* b_prevpage = nullptr;
    QPushButton* b_nextpage = nullptr;
    QPushButton* b_prev = nullptr;
    QPushButton* b_next = nullptr;

protected:
    void rebuild() override;
    void draw() override;

private:
    void set_first(int first);
    void draw_half(QPainter* p, bool swings, int origin_y);
    int number() const;

    bool special_;
    QComboBox* numbers_;
    QPushButton* analyse_;
    OmissionEntries entries_;
    int first_ = 1;
    bool quiet_ = false;
};

}  // namespace duzuvad::gui
