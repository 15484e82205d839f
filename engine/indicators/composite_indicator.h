#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula/compiled_formula.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {

// The compiled form of a composite "c_..." code: its kind, its numbers, and for the combination
// codes the formulas read once.
struct CompositeIndicator {
    enum class Kind : std::uint8_t {
        cz,       // c_cz_k: pairs of this draw's numbers k apart
        hz,       // c_hz_k: pairs adding up to k
        xw_cz,    // c_xw_cz_k: pairs with the previous draw k apart
        xw_hz,    // c_xw_hz_k: pairs with the previous draw adding up to k
        ylz,      // c_ylz_s_lo_hi: numbers whose global omission lies in lo..hi
        fq,       // c_fq_s_k_p: numbers in part p of k parts
        hnskhkn,  // c_hnskhkn_mode_cols_rows: empty matrix lines
        hnszhxt,  // c_hnszhxt_mode_cols_rows: matrix line pattern
        ys,       // c_ys_s_d_r: numbers with remainder r by d
        zbzh2,    // c_2zbzh:f1|f2:t
        zbzh3,    // c_3zbzh:f1|f2|f3:t
        zhfx,     // c_zhfx:f1|...|fk:t
        lwr,      // c_lwr_a_lo_hi: numbers seen lo..hi times in the a draws before
        same,     // c_same_0_a_b: draws of the a before sharing at least b numbers
        gqch,     // c_gqch_s_lo_hi: numbers also drawn lo..hi draws between
        twyc,     // c_twyc_s_kind_skip: positions keeping their class from a draw back
    };
    Kind kind = Kind::cz;
    std::array<std::int64_t, 3> p{};
    std::vector<CompiledFormula> formulas;
    int type = 0;
};

// Composite codes nest through getzb; deeper nesting is read as an unknown code so that neither
// reading nor evaluation can recurse without bound.
inline constexpr int kMaxCompositeNesting = 4;

// Pattern values of the combination codes, given the formula values at this draw (now), at the
// draw before (back1) and two draws before (back2).
std::int32_t two_formula_pattern(int type, const std::array<std::int32_t, 2>& now,
                                 const std::array<std::int32_t, 2>& back1,
                                 const std::array<std::int32_t, 2>& back2);
std::int32_t three_formula_pattern(int type, const std::array<std::int32_t, 3>& now,
                                   const std::array<std::int32_t, 3>& back1,
                                   const std::array<std::int32_t, 3>& back2);
// The several-formula features; the values are all valid and not negative.
std::int32_t several_formula_feature(int type, const std::vector<std::int32_t>& now,
                                     const std::vector<std::int32_t>& back1);

// The class of one value in the family of pattern type 0..9 (the families that do not look
// back), and how many classes the family of type 0..13 has; a single-choice pattern weighs its
// positions' classes by powers of that count, the first formula highest.
int pattern_value_class(int type, std::int32_t x);
int pattern_class_count(int type);

// The names of the pattern values of type 0..13 for two or three formulas, in value order
// ("偶偶", "偶奇", "奇偶", "奇奇" ...); empty for the numeric types and anything else.
std::vector<std::string> pattern_names(int formula_count, int type);

}  // namespace duzuvad
