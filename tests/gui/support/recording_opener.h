/*
 * Stands in for the analysis opener: each request is appended, with the widget it came over, to a
 * list the test reads afterwards.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "gui/services/analysis_opener.h"

namespace duzuvad::gui::test {

// Records what windows ask the analysis opener for, and shows nothing.
class RecordingOpener : public AnalysisOpener {
public:
    struct Analysed {
        QString expression;
        QString caption;
        std::optional<Range> range;
        QWidget* over;
    };
    struct Shown {
        AnalysisSeries series;
        QWidget* over;
    };

    bool analyse(const QString& expression, const QString& caption, std::optional<Range> range,
                 QWidget* over) override {
        analysed.append({expression, caption, range, over});
        // Reports success every time, so the calling window carries on as if the analysis opened.
        return true;
    }
    void show_series(AnalysisSeries series, QWidget* over) override {
        shown.append({std::move(series), over});
    }

    QList<Analysed> analysed;
    QList<Shown> shown;
};

}  // namespace duzuvad::gui::test
