/*
 * A tabbed window whose fifteen tab sheets are made in the constructor, while each sheet's content
 * is built only when its tab first becomes current. pc_zbpxzChange builds the page if needed and
 * tells it whether it was just made. show_series stores a new series, notifies every page built so
 * far and switches to the signal page. Built contents live in contents_, and typed pointers are
 * kept beside them so each kind of page can be notified.
 */
#include "gui/analysis/indicator_analysis_window.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/analysis/analysis_page.h"
#include "gui/analysis/characteristic_page.h"
#include "gui/analysis/signal_page.h"

namespace duzuvad::gui {
namespace {

// These two indices have their own page classes; every other index is a statistics page.
constexpr int kSignalPage = 0;
constexpr int kCharacteristicPage = 1;

// Tab titles indexed by page number; page_name reads this array, so it must hold kPageCount
// entries.
const char* const kPageNames[Tf_zbpxz::kPageCount] = {
    "信号图",     "特性图表",         "均值走势图",     "遗漏分布图表",   "数据分布图",
    "田野走势图", "分项统计",         "出现次数统计图", "遗漏次数统计图", "按期数分段走势",
    "遗漏值走势", "单个取值遗漏走势", "余数走势图",     "特征图",         "变化量及尾数图",
};

// Object names of the tab sheets, in the same order as kPageNames.
const char* const kSheetNames[Tf_zbpxz::kPageCount] = {
    "ts_ftc",  "ts_txd",  "ts_average", "ts_ylfb",     "ts_sjfb", "ts_tyzs", "ts_fxtj", "ts_cxcs",
    "ts_ylcs", "ts_fdzs", "ts_ylzs",    "ts_dgqzylzs", "ts_yszs", "ts_tzt",  "ts_bhl",
};

}  // namespace

Tf_zbpxz::Tf_zbpxz(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), balls_(load_ball_strips(ctx.ws.app_dir)) {
    setWindowTitle(QStringLiteral("指标剖析"));
    pc_zbpxz = new QTabWidget;
    pc_zbpxz->setObjectName(QStringLiteral("pc_zbpxz"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_zbpxz);
    for (int i = 0; i < kPageCount; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(kSheetNames[i]));
        auto* sheet_layout = new QVBoxLayout(sheet);
        sheet_layout->setContentsMargins(0, 0, 0, 0);
        sheets[static_cast<std::size_t>(i)] = sheet;
        pc_zbpxz->addTab(sheet, page_name(i));
    }
    connect(pc_zbpxz, &QTabWidget::currentChanged, this, &Tf_zbpxz::pc_zbpxzChange);
}

Tf_zbpxz::~Tf_zbpxz() = default;

QString Tf_zbpxz::page_name(int page) {
    return QString::fromUtf8(kPageNames[page]);
}

// Builds a page's content at most once, since a non-null slot means it already exists. The content
// goes into the sheet layout made in the constructor.
void Tf_zbpxz::build_page(int index) {
    QWidget*& content = contents_[static_cast<std::size_t>(index)];
    if (content) return;
    if (index == kSignalPage) {
        content = signal_page = new SignalPage(*this);
    } else if (index == kCharacteristicPage) {
        content = characteristic_page = new CharacteristicPage(*this);
    } else {
        AnalysisPage* page = statistics_page(index);
        content = page;
        stat_pages_[static_cast<std::size_t>(index)] = page;
    }
    QWidget* sheet = sheets[static_cast<std::size_t>(index)];
    sheet->layout()->addWidget(content);
    content->show();
}

// Tries the three factories in turn; the first non-null page wins, so the omission factory is
// asked before the chart factory.
AnalysisPage* Tf_zbpxz::statistics_page(int index) {
    if (AnalysisPage* page = make_omission_page(*this, index)) return page;
    if (AnalysisPage* page = make_chart_page(*this, index)) return page;
    return make_count_page(*this, index);
}

void Tf_zbpxz::show_series(AnalysisSeries series) {
    series_ = std::move(series);
    setWindowTitle(QString::fromStdString(series_.caption));
    // Every page starts again from this series; pages not built yet start from it when built.
    if (signal_page) signal_page->series_changed();
    if (characteristic_page) characteristic_page->series_changed();
    for (AnalysisPage* page : stat_pages_)
        if (page) page->series_changed();
    // setCurrentIndex emits currentChanged only when the index really changes. When the signal
    // page is already current, the handler is called directly so the page is still shown afresh.
    if (pc_zbpxz->currentIndex() != kSignalPage)
        pc_zbpxz->setCurrentIndex(kSignalPage);  // runs pc_zbpxzChange
    else
        pc_zbpxzChange(kSignalPage);
}

void Tf_zbpxz::set_range(std::int32_t low, std::int32_t high) {
    series_.low = low;
    series_.high = high;
}

// Requires the window to be visible and the current tab's content to be exactly this widget.
bool Tf_zbpxz::is_active(const QWidget* content) const {
    const int index = pc_zbpxz->currentIndex();
    return isVisible() && index >= 0 && contents_[static_cast<std::size_t>(index)] == content;
}

void Tf_zbpxz::pc_zbpxzChange(int index) {
    // The tab widget reports -1 when it has no current tab; there is nothing to build then.
    if (index < 0) return;
    // Read before build_page fills the slot, so the page learns whether it was made just now.
    const bool fresh = !contents_[static_cast<std::size_t>(index)];
    build_page(index);
    if (index == kSignalPage)
        signal_page->page_shown(fresh);
    else if (index == kCharacteristicPage)
        characteristic_page->page_shown(fresh);
    else if (AnalysisPage* page = stat_pages_[static_cast<std::size_t>(index)])
        page->page_shown(fresh);
    Q_EMIT status_changed(windowTitle() + QStringLiteral("的") + page_name(index));
}

// Hiding stops scrolling on every page built so far; showing leaves scrolling to the pages
// themselves.
void Tf_zbpxz::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible) {
        if (signal_page) signal_page->stop_scrolling();
        if (characteristic_page) characteristic_page->stop_scrolling();
        for (AnalysisPage* page : stat_pages_)
            if (page) page->stop_scrolling();
    }
}

}  // namespace duzuvad::gui
