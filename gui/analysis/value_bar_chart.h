#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

// One bar of "出现次数统计图" or "遗漏次数统计图": a value, its height and the text over it.
struct ValueBar {
    std::int32_t value = 0;
    std::int64_t height = 0;
    QString text;
    bool highlight = false;  // drawn red instead of blue
};

// Bars in `slots` places from the left, sized to the image, the values as x labels.
void paint_value_bars(ChartAxesView& view, const QString& title, const std::vector<ValueBar>& bars,
                      int slots);

// The paging of both pages: "上一页", "下一页" move by a view, "上一条", "下一条" by one; never
// before the first bar, never past the last.
std::int64_t paged(std::int64_t first, std::int64_t step, std::int64_t bars);

}  // namespace duzuvad::gui
