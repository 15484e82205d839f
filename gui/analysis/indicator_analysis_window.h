#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "engine/analysis/indicator_analysis.h"
#include "gui/services/app_context.h"
#include "gui/widgets/ball_drawer.h"

class QTabWidget;

namespace duzuvad::gui {

class AnalysisPage;
class SignalPage;
class CharacteristicPage;

// "指标剖析": the analysis of one series over fifteen pages (signal chart, characteristic table,
// statistics). Embedded in a page of the main window, or on its own over a dialog.
class Tf_zbpxz : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 15;

    explicit Tf_zbpxz(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_zbpxz() override;

    // Shows the analysis of this series: its caption becomes the window's, the signal page comes
    // first, and the pages start from this series alone.
    void show_series(AnalysisSeries series);
    const AnalysisSeries& series() const { return series_; }

    // Set by whoever owns the combination window: adds an exported entry to the chosen list
    // (showing the list's own refusal when it cannot) and returns whether it was added.
    std::function<bool(ExportList, const CustomEntry&)> export_to_filter;

    // A hidden window scrolls nothing.
    void setVisible(bool visible) override;

    // Services of the pages.
    AppContext& context() { return ctx_; }
    const BallStrips& balls() const { return balls_; }
    // The analysis range, as "分区及范围" and the y-limit of the signal page change it.
    void set_range(std::int32_t low, std::int32_t high);
    bool is_active(const QWidget* content) const;
    // The component list outlives every series: the window is made once per run.
    tzbpxz_zj1 components = default_analysis_components();
    // A page's content, null until the page was first active.
    QWidget* content_of(int page) const { return contents_[static_cast<std::size_t>(page)]; }
    static QString page_name(int page);

    QTabWidget* pc_zbpxz;
    std::array<QWidget*, kPageCount> sheets{};
    SignalPage* signal_page = nullptr;                  // "信号图"
    CharacteristicPage* characteristic_page = nullptr;  // "特性图表"

Q_SIGNALS:
    // caption + "的" + the page name, whenever the page or the series changes.
    void status_changed(const QString& text);

private:
    void pc_zbpxzChange(int index);
    void build_page(int index);
    AnalysisPage* statistics_page(int index);

protected:
    AppContext& ctx_;
    AnalysisSeries series_;

private:
    BallStrips balls_;
    std::array<QWidget*, kPageCount> contents_{};
    std::array<AnalysisPage*, kPageCount> stat_pages_{};
};

}  // namespace duzuvad::gui
