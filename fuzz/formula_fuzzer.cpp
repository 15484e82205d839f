// libFuzzer entry: the formula reader and evaluator over a small history. Configure a clang build
// with -DDUZUVAD_BUILD_FUZZ=ON, then run from the repository, for instance:
//   formula_fuzzer -dict=fuzz/formula.dict -max_len=512 -timeout=30 WORK_CORPUS fuzz/corpus
// and fold what it finds back with -merge=1 -use_counters=0 -max_len=200.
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
