#include "cli/analyse_pages.h"

namespace duzuvad::cli {

// Not built yet: no page of this family is known.
bool print_count_page(Context& /*ctx*/, const PageInput& /*in*/) {
    return false;
}

}  // namespace duzuvad::cli
