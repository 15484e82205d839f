/*
 * Builds the starting component list: eight components whose columns follow one another, e.g. 尾号
 * takes columns 1 to 10, so 奇偶 starts at 11.
 */
#include "engine/analysis/analysis_components.h"

namespace duzuvad {

tzbpxz_zj1 default_analysis_components() {
    return {{{"尾号", 10, 1},
             {"奇偶", 2, 11},
             {"质合", 2, 13},
             {"小大", 2, 15},
             {"三区", 3, 17},
             {"四区", 4, 20},
             {"除三余数", 3, 24},
             {"除四余数", 4, 27}}};
}

}  // namespace duzuvad
