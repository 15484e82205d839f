/*
 * Saves and loads filter conditions. RestoreRing tracks which of the five ring files holds the
 * newest run and how many earlier runs can still be stepped back to. Free functions handle the
 * usual file under save and the exit file. Loads go through load_if_present, which turns a missing
 * file into its own message before any parsing.
 */
#include "engine/filter/restore_ring.h"

#include <system_error>

namespace duzuvad {
namespace {

ConditionFileResult load_if_present(const std::filesystem::path& file, const char* missing,
                                    FilterConditions& conditions, NumberSpan numbers) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {false, missing};
    return load_main_conditions(file, conditions, numbers);
}

}  // namespace

std::filesystem::path usual_conditions_path(const std::filesystem::path& app_dir) {
    return app_dir / "save" / "cgset.zh";
}

std::filesystem::path exit_conditions_path(const std::filesystem::path& app_dir) {
    return app_dir / "exitset.zh";
}

int RestoreRing::advance() {
    // The first run goes to file 0 without adding a step, because there is no earlier run to
    // return to.
    if (newest_ < 0) {
        newest_ = oldest_ = 0;
        return newest_;
    }
    newest_ = (newest_ + 1) % kFiles;
    // Wrapping onto the oldest file overwrites it, so oldest moves on by one. After seven runs,
    // newest is 1, oldest is 2 and steps is 4.
    if (newest_ == oldest_) oldest_ = (newest_ + 1) % kFiles;
    if (steps_ < kFiles - 1) ++steps_;
    return newest_;
}

std::string RestoreRing::save_run(const std::filesystem::path& app_dir,
                                  const FilterConditions& conditions, NumberSpan numbers) {
    int k = advance();
    return save_main_conditions(restore_file_path(app_dir, k), conditions, numbers).message;
}

ConditionFileResult RestoreRing::restore(const std::filesystem::path& app_dir,
                                         FilterConditions& conditions, NumberSpan numbers) {
    if (steps_ <= 0 || newest_ < 0) return {false, kNothingToRestoreMessage};
    // Steps back with wraparound, from 0 to 4, without deleting any file. The next save_run writes
    // into the slot just after the restored one.
    newest_ = (newest_ + kFiles - 1) % kFiles;
    --steps_;
    return load_if_present(restore_file_path(app_dir, newest_), kRestoreFileMissingMessage,
                           conditions, numbers);
}

ConditionFileResult save_usual_conditions(const std::filesystem::path& app_dir,
                                          const FilterConditions& conditions, NumberSpan numbers) {
    std::error_code ec;
    std::filesystem::create_directories(app_dir / "save", ec);
    return save_main_conditions(usual_conditions_path(app_dir), conditions, numbers);
}

ConditionFileResult load_usual_conditions(const std::filesystem::path& app_dir,
                                          FilterConditions& conditions, NumberSpan numbers) {
    return load_if_present(usual_conditions_path(app_dir), kNoUsualConditionsMessage, conditions,
                           numbers);
}

ConditionFileResult load_exit_conditions(const std::filesystem::path& app_dir,
                                         FilterConditions& conditions, NumberSpan numbers) {
    return load_if_present(exit_conditions_path(app_dir), kNoExitConditionsMessage, conditions,
                           numbers);
}

std::string save_exit_conditions(const std::filesystem::path& app_dir,
                                 const FilterConditions& conditions, NumberSpan numbers) {
    std::string err =
        save_main_conditions(exit_conditions_path(app_dir), conditions, numbers).message;
    // The restore files are removed whether or not the exit file was written.
    remove_restore_files(app_dir);
    return err;
}

}  // namespace duzuvad
