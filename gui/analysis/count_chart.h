#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

#include "gui/widgets/chart_axes.h"

class QPainter;

namespace duzuvad::gui {

// Shared drawing of the count family's charts ("分项统计", "按期数分段走势", "遗漏值走势",
// "单个取值遗漏走势", "余数走势图"): bands of axes inside one image, points joined by lines, bars.

// Axes for `slots` x positions in `band` of the image, y from low to at least high in ten steps
// (to high itself when `exact`, for a limit the user set); x_texts label every third slot.
tcoordinate band_axes(const QRect& band, std::int64_t low, std::int64_t high, int slots,
                      const std::vector<QString>& x_texts, int label_every = 3, bool exact = false);

// The y labels every `step` above `low` up to `top`, and the label sizes of issue-labelled x axes
// in the window's font.
void label_issue_axes(tcoordinate& a, std::int64_t low, std::int32_t step, std::int64_t top);

// Points at slots 1, 2, … joined by lines of `color`, each labelled with its value when
// `labelled`. Values are kept within the axes. The point of slot `predict_slot` (1-based, 0 for
// none) gets the predict box. `blue_points` draws DrawPoint's points, else dots of the colour.
void draw_line(QPainter& p, tcoordinate& a, const std::vector<std::int64_t>& ys,
               const QColor& color, bool labelled, bool blue_points = true, int predict_slot = 0);

// Bars at slots 1, 2, … with their texts above them.
void draw_bars(QPainter& p, tcoordinate& a, const std::vector<std::int64_t>& heights,
               const std::vector<QString>& texts, const QColor& color);

}  // namespace duzuvad::gui
