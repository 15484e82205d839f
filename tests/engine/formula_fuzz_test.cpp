#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/file_io.h"
#include "fuzz/formula_fuzz_check.h"

namespace duzuvad {
namespace {

// Replays the fuzzer's corpus with the same checks, so every build covers what fuzzing found.
TEST(FormulaFuzzCorpus, EveryInputPassesTheFuzzChecks) {
    // Named by the build, not by __FILE__, which a compiler cache may make relative.
    const std::filesystem::path corpus = DUZUVAD_FUZZ_CORPUS;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::optional<std::string> text = read_file_bytes(entry.path());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_EQ(fuzz::check_formula_input(*text), "") << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no corpus at " << corpus;
}

}  // namespace
}  // namespace duzuvad
