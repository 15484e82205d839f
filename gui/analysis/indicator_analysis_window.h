#pragma once

#include <QWidget>
#include <functional>

#include "engine/analysis/indicator_analysis.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "指标剖析": the analysis of one series over fifteen pages (signal chart, characteristic table,
// statistics). Embedded in a page of the main window, or on its own over a dialog.
class Tf_zbpxz : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zbpxz(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the analysis of this series: its caption becomes the window's, the signal page comes
    // first, and the pages start from this series alone.
    void show_series(AnalysisSeries series);
    const AnalysisSeries& series() const { return series_; }

    // Set by whoever owns the combination window: adds an exported entry to the chosen list
    // (showing the list's own refusal when it cannot) and returns whether it was added.
    std::function<bool(ExportList, const CustomEntry&)> export_to_filter;

Q_SIGNALS:
    // caption + "的" + the page name, whenever the page or the series changes.
    void status_changed(const QString& text);

protected:
    AppContext& ctx_;
    AnalysisSeries series_;
};

}  // namespace duzuvad::gui
