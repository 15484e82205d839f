#pragma once

#include <optional>
#include <string>

#include "cli/cli.h"
#include "engine/analysis/indicator_analysis.h"

namespace duzuvad::cli {

// What `analyse-page` read: the page, its options (each page reads its own and refuses what it
// does not take) and the analysed series.
struct PageOptions {
    std::string page;
    std::string code;
    std::string formula;
    std::optional<int> low;
    std::optional<int> high;
    std::optional<int> from;  // issues
    std::optional<int> to;
    std::string order;  // 遗漏分布图表: regular|prime|parity|modN
    std::string last;   // 出现次数统计图: N|all
    std::string sort;   // value|asc|desc
    bool percent = false;
    std::string item;  // 分项统计: parity|prime|zone|mod
    std::optional<int> n;
    std::optional<int> min;  // 数据分布图
    std::optional<int> max;
    std::optional<int> style;  // 数据分布图 1…15, 余数走势图 1…6
    std::optional<int> rows;   // 田野走势图
    std::optional<int> layout;
    std::optional<int> length;  // 按期数分段走势
    std::optional<int> position;
    std::string show;
    std::optional<int> value;  // 单个取值遗漏走势
};

struct PageInput {
    const PageOptions& options;
    const AnalysisSeries& series;
    // The page's draws, 0-based in the series: --from … --to (issues; reversed, the draws
    // between), by default the 100th draw from the end to the last.
    int from = 0;
    int to = 0;
};

// Each family prints its pages; false for a page of another family. Bad options throw Failure
// with status 2.
bool print_omission_page(Context& ctx, const PageInput& in);
bool print_chart_page(Context& ctx, const PageInput& in);
bool print_count_page(Context& ctx, const PageInput& in);

// One line, cells tab-separated.
void print_cells(std::ostream& out, const std::vector<std::string>& cells);

}  // namespace duzuvad::cli
