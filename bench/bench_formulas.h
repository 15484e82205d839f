#pragma once

#include <string>
#include <vector>

namespace duzuvad::bench {

// Catalogue formulas: plain codes, remainders, amplitudes and omissions of expressions, shifts,
// a combination code.
inline const std::vector<std::string> kFormulas = {
    "z_hz",
    "z_num1%3",
    "f_num1+f_num2",
    "getzf(z_dsgs)",
    "getzf(z_num1%5)",
    "getylz(z_num1%3)",
    "getylz(xh21)",
    "getylzzf(z_ac)",
    "getzfylz(z_num1)%10",
    "getylz(getylz(f_num1)%10)",
    "max(f_num1,[-1]f_num1,[-2]f_num1)",
    "abs(f_num2-f_num1)",
    "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:27)",
};

}  // namespace duzuvad::bench
