#include "gui/analysis/indicator_analysis_window.h"

namespace duzuvad::gui {

Tf_zbpxz::Tf_zbpxz(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("指标剖析"));
}

void Tf_zbpxz::show_series(AnalysisSeries series) {
    series_ = std::move(series);
    setWindowTitle(QString::fromStdString(series_.caption));
    Q_EMIT status_changed(windowTitle() + QStringLiteral("的信号图"));
}

}  // namespace duzuvad::gui
