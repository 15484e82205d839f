#pragma once

#include <cstdint>
#include <vector>

#include "engine/analysis/indicator_analysis.h"

namespace duzuvad::gui {

class ChartAxesView;

// How many draws the line chart of the signal page shows at once.
inline constexpr int kSignalChartDraws = 45;

// Paints the line chart of `derived` over kSignalChartDraws draws from `first` on the view's
// image, sized to it: axes, a dashed purple middle line, the points joined by black lines and
// labelled with their values.
void paint_signal_chart(ChartAxesView& view, const DerivedSeries& derived,
                        const std::vector<std::int32_t>& issues, int first);

}  // namespace duzuvad::gui
