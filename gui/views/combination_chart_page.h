#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/trends/indicator_combos.h"
#include "gui/views/trend_page.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollBar;
class QVBoxLayout;

namespace duzuvad::gui {

class ChartAxesView;

// What the four indicator chart pages share: a panel of controls on the left, the chart of a
// composed code (its values, and on most pages its swing under them) with the window's
// cross-hair, the list of how many draws are shown and the scroll bar that moves the first.
class CombinationChartPage : public TrendPage {
    Q_OBJECT
public:
    // `prefix` names the page's own controls: "extend" gives cb_extend_qs and sb_extend_h.
    CombinationChartPage(Tf_fxd& window, const QString& prefix);

    // The history may have changed: the series are computed again.
    void refresh() override;
    void scroll_step(bool down) override;

    // The code the controls describe, or why there is none.
    virtual ComposedCode code() const = 0;

    ChartAxesView* image() const { return image_; }
    QComboBox* shown_list() const { return cb_qs_; }
    QScrollBar* scroll_bar() const { return sb_; }
    int shown() const;
    int first() const;  // store position of the first draw shown
    // What is charted; null when nothing is (no code yet, or its build failed or was stopped).
    const ComboChartData* data() const { return charted_ ? &data_ : nullptr; }
    int builds() const { return builds_; }

public Q_SLOTS:
    // Builds the code's series when it differs from the charted one, then repaints.
    void update_chart();
    // "指标剖析": the indicator analysis on the code.
    void analyse();
    // "转至过滤设置": the code in the filter's custom-indicator edit, that page opened.
    void to_filter();

protected:
    // The chart's title; the lower half's is the title with "振幅" appended.
    virtual QString title() const = 0;
    virtual QString swing_title() const { return title() + QStringLiteral("振幅"); }
    // Whether the lower half shows the swing; otherwise the values take the whole image.
    virtual bool with_swing() const { return true; }
    // The code as a formula, for the analysis and the filter; said and empty when there is none.
    std::optional<QString> checked_expression();
    // A line edit that opens the formula assistant when clicked; its answer replaces the text.
    void use_assistant(QLineEdit* edit);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* panel_;  // the page's controls, top to bottom

private:
    bool build(const std::string& code);
    void place_scroll_bar();
    void draw();
    // `levels` names the levels of a pattern series.
    void draw_half(QPainter*& painter, int slot, const ComboChartAxes& chart, const QString& title,
                   const std::vector<std::string>* levels = nullptr);

    ChartAxesView* image_;
    QComboBox* cb_qs_;
    QScrollBar* sb_;
    ComboChartData data_;
    std::string charted_code_;
    bool charted_ = false;
    bool stale_ = true;  // the history may differ from the one charted
    bool building_ = false;
    bool at_end_ = true;  // the last draws are shown until the user scrolls back
    int builds_ = 0;
};

}  // namespace duzuvad::gui
