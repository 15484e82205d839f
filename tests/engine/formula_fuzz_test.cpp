#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/file_io.h"
#include "fuzz/formula_fuzz_check.h"

namespace duzuvad {
namespace {

// Replays the fuzzer's corpus with the same checks, so every build covers what fuzzing found.
TEST(FormulaFuzzCorpus, EveryInputPassesTheFuzzChecks) {
    const std::filesystem::path corpus =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
        "corpus";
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
