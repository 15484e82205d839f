#pragma once

#include <filesystem>

namespace duzuvad {

// The combination window keeps its conditions in a ring of five restore files while it filters.
inline constexpr int kRestoreFileCount = 5;

// app_dir / "hfset<n>.zh".
std::filesystem::path restore_file_path(const std::filesystem::path& app_dir, int n);

// Deletes the restore files that exist; returns how many were removed. A file that cannot be
// removed is left where it is.
int remove_restore_files(const std::filesystem::path& app_dir);

}  // namespace duzuvad
