#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/filter/filter_conditions.h"

namespace duzuvad {

// Answers, for one draw, whether it meets each set condition. The summary judges nothing.
class ConditionJudge {
public:
    virtual ~ConditionJudge() = default;
    virtual bool selectable_ok() const = 0;
    virtual bool bankers_ok() const = 0;
    virtual bool value_ok(int slot) const = 0;    // value-set and range conditions
    virtual bool custom_ok(int index) const = 0;  // 1-based entries
    virtual bool self_set_ok(int index) const = 0;
    virtual bool tail_ok(int index) const = 0;
    virtual bool equal_gaps_ok() const = 0;
    virtual bool special_runs_ok() const = 0;
    virtual bool history_ok() const = 0;
    // Said after a custom-indicator line, for a formula that could not be evaluated.
    virtual std::string custom_note(int) const { return {}; }
};

enum class Judgement : unsigned char { none, right, wrong };

struct ListingLine {
    std::string text;
    Judgement judgement = Judgement::none;
};

// The conditions as readable lines, in slot order, with the judge's verdicts when there is one.
std::vector<ListingLine> condition_listing(const FilterConditions& conditions, int top,
                                           const ConditionJudge* judge);

// "显示条件": the listing as UTF-8 text with LF line ends.
std::string condition_summary_text(const FilterConditions& conditions, int top);
// Writes it as "database/showcond.txt" under the data folder (GBK, CR LF). Empty on success.
std::string write_condition_summary(const std::filesystem::path& app_dir,
                                    const FilterConditions& conditions, int top);
std::filesystem::path condition_summary_path(const std::filesystem::path& app_dir);

}  // namespace duzuvad
