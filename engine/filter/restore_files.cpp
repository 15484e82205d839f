/*
 * Names the ring files hfset0.zh to hfset4.zh in the application directory and deletes them.
 * Errors go into an error_code, so a file that is absent or cannot be removed is simply not
 * counted.
 */
#include "engine/filter/restore_files.h"

#include <string>
#include <system_error>

namespace duzuvad {

std::filesystem::path restore_file_path(const std::filesystem::path& app_dir, int n) {
    return app_dir / ("hfset" + std::to_string(n) + ".zh");
}

int remove_restore_files(const std::filesystem::path& app_dir) {
    int removed = 0;
    for (int n = 0; n < kRestoreFileCount; ++n) {
        std::error_code ec;
        if (std::filesystem::remove(restore_file_path(app_dir, n), ec)) ++removed;
    }
    return removed;
}

}  // namespace duzuvad
