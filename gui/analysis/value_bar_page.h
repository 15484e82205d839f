#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/value_bar_chart.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace duzuvad::gui {

class ChartAxesView;

QPushButton* named_button(const char* name, const char* text);
QRadioButton* named_radio(const char* name, const char* text);

// "出现次数统计图" and "遗漏次数统计图": a chart of one bar per value, a view of bars at a time,
// paged by "上一页" … "下一条" and ordered by "常规显示", "升序显示", "降序显示".
class ValueBarPage : public AnalysisPage {
    Q_OBJECT
public:
    // Paints the bars of the view again.
    virtual void redraw() = 0;

    QPushButton* b_prevpage;   // "上一页"
    QPushButton* b_nextpage;   // "下一页"
    QPushButton* b_prev;       // "上一条"
    QPushButton* b_next;       // "下一条"
    QRadioButton* rb_regular;  // "常规显示"
    QRadioButton* rb_asc;      // "升序显示"
    QRadioButton* rb_desc;     // "降序显示"

protected:
    ValueBarPage(Tf_zbpxz& window, int bars_per_view);

    // The chart the bars go on; it is painted again whenever its size changes.
    void set_chart(ChartAxesView* chart);
    // The page's bars in the chosen order again; called when the order changes.
    virtual void reorder() = 0;
    // How many bars there are to page through.
    virtual std::int64_t bar_count() const = 0;
    BarOrder order() const;
    void move(std::int64_t step);
    // The issues of the series' default range into the two boxes, empty without draws.
    void show_default_range(QLineEdit* from, QLineEdit* to);
    // The draws from the issue typed in `from` to the one in `to`; an issue no longer stored
    // stands for the first or the last draw. Nothing, after saying so, when one is not a number.
    std::optional<std::pair<int, int>> typed_range(QLineEdit* from, QLineEdit* to);
    // Keeps the first shown bar within the bars after they changed.
    void keep_first();
    // The view's bars under `title_`, the chart's image fitted to its size first.
    void paint(const std::vector<ValueBar>& bars);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const int bars_per_view_;
    std::int64_t first_ = 0;
    QString title_;

private:
    ChartAxesView* chart_ = nullptr;
};

}  // namespace duzuvad::gui
