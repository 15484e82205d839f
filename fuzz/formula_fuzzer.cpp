// libFuzzer entry: the formula reader and evaluator over a small history.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/formula_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = duzuvad::fuzz::check_formula_input(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
