#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/analysis/indicator_analysis.h"

class QWidget;

namespace duzuvad::gui {

// How any window opens the indicator analysis: on an expression evaluated over the history, or
// on a series it already has. Owned by the main window; tests put a recording one in its place.
class AnalysisOpener {
public:
    using Range = std::pair<std::int32_t, std::int32_t>;

    virtual ~AnalysisOpener() = default;

    // Evaluates the expression at every draw and shows its analysis under this caption; without a
    // range the range comes from the values. `over` null: the main window's analysis page; else a
    // window of its own, modal over `over`. False when nothing was shown (the reason was said, or
    // the user stopped the run).
    virtual bool analyse(const QString& expression, const QString& caption,
                         std::optional<Range> range, QWidget* over = nullptr) = 0;
    // Shows a ready series, where `over` says as above.
    virtual void show_series(AnalysisSeries series, QWidget* over = nullptr) = 0;
};

}  // namespace duzuvad::gui
