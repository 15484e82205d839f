#pragma once

#include <filesystem>
#include <string>

#include "engine/filter/condition_file.h"
#include "engine/filter/restore_files.h"

namespace duzuvad {

// The five automatic condition files "hfset0.zh" ... "hfset4.zh": every run saves its
// conditions into the next one, and "恢复上一次过滤条件" steps back through them.
class RestoreRing {
public:
    static constexpr int kFiles = kRestoreFileCount;

    int newest() const { return newest_; }
    int oldest() const { return oldest_; }
    int steps() const { return steps_; }

    // The index the next run saves to; the ring moves on.
    int advance();
    // Saves the conditions of a finished run into the next file. Empty on success.
    std::string save_run(const std::filesystem::path& app_dir, const FilterConditions& conditions,
                         NumberSpan numbers);
    // Steps back one run and loads its file.
    ConditionFileResult restore(const std::filesystem::path& app_dir, FilterConditions& conditions,
                                NumberSpan numbers);

private:
    int newest_ = -1;
    int oldest_ = -1;
    int steps_ = 0;
};

std::filesystem::path usual_conditions_path(const std::filesystem::path& app_dir);
std::filesystem::path exit_conditions_path(const std::filesystem::path& app_dir);

// "覆盖常规过滤条件" and "载入常规过滤条件".
ConditionFileResult save_usual_conditions(const std::filesystem::path& app_dir,
                                          const FilterConditions& conditions, NumberSpan numbers);
ConditionFileResult load_usual_conditions(const std::filesystem::path& app_dir,
                                          FilterConditions& conditions, NumberSpan numbers);
// "载入上次退出前的过滤条件".
ConditionFileResult load_exit_conditions(const std::filesystem::path& app_dir,
                                         FilterConditions& conditions, NumberSpan numbers);
// At program close: write "exitset.zh", then delete the five restore files.
std::string save_exit_conditions(const std::filesystem::path& app_dir,
                                 const FilterConditions& conditions, NumberSpan numbers);

inline constexpr const char* kNoUsualConditionsMessage =
    "常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件";
inline constexpr const char* kNoExitConditionsMessage =
    "你是第一次使用，上次退出前的过滤条件的文件并不存在";
inline constexpr const char* kNothingToRestoreMessage = "没有过滤条件可供恢复";
inline constexpr const char* kRestoreFileMissingMessage = "恢复上一次过滤条件的相关文件不存在";

}  // namespace duzuvad
