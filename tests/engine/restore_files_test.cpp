/*
 * Checks that remove_restore_files deletes each restore file hfset<n>.zh for n below
 * kRestoreFileCount, returns how many it deleted, and keeps other files such as hfset5.zh and
 * exitset.zh. A second call finds none.
 */
#include "engine/filter/restore_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(RestoreFiles, RemovesTheRingAndNothingElse) {
    TempDir dir;
    // Only some of the ring exists, so the returned count covers the files found, not every slot.
    for (int n : {0, 2, 4})
        std::ofstream(restore_file_path(dir.path(), n)) << "x";
    std::ofstream(dir.path() / "hfset5.zh") << "x";
    std::ofstream(dir.path() / "exitset.zh") << "x";

    EXPECT_EQ(restore_file_path(dir.path(), 3).filename(), "hfset3.zh");
    EXPECT_EQ(remove_restore_files(dir.path()), 3);
    for (int n = 0; n < kRestoreFileCount; ++n)
        EXPECT_FALSE(std::filesystem::exists(restore_file_path(dir.path(), n)));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hfset5.zh"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "exitset.zh"));
    EXPECT_EQ(remove_restore_files(dir.path()), 0);
}

}  // namespace
}  // namespace duzuvad
