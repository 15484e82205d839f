#pragma once

#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "gui/analysis/value_bar_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace duzuvad::gui {

class ChartAxesView;

// "出现次数统计图": how often each value 0 … 1000 came among the last draws or in a range.
class OccurrenceCountPage : public ValueBarPage {
    Q_OBJECT
public:
    static constexpr int kBarsPerView = 36;

    explicit OccurrenceCountPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    // Counts again from the chosen draws; false (nothing changed) when a typed issue is not a
    // number.
    bool recount();
    void redraw() override;
    // The bars in the shown order and the first one shown.
    const std::vector<ValueCount>& bars() const { return ordered_; }
    std::int64_t first_bar() const { return first_; }
    int draws_counted() const { return counts_.draws; }

    QRadioButton* rb_tjt_near;  // "近N期统计"
    QComboBox* combo_tjt_nearqs;
    QScrollBar* sb_tjt;
    QRadioButton* rb_tjt_custom;  // "自定义"
    QLineEdit* me_from;
    QLineEdit* me_to;
    QPushButton* b_tjt_count;  // "统计"
    QRadioButton* rb_counts;   // "显示次数"
    QRadioButton* rb_percent;  // "显示百分比例"
    ChartAxesView* i_tjt;

private:
    void reorder() override;
    std::int64_t bar_count() const override;

    OccurrenceCounts counts_;
    std::vector<ValueCount> ordered_;
    int quiet_ = 0;
};

}  // namespace duzuvad::gui
