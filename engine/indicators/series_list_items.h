#pragma once

#include <span>

#include "engine/indicators/series_lists.h"

// The fixed items of each tab, split over two files to keep them readable.
namespace duzuvad {

std::span<const SeriesItem> regular_items();
std::span<const SeriesItem> sums_items();
std::span<const SeriesItem> amplitudes_items();
std::span<const SeriesItem> omissions_items();
std::span<const SeriesItem> lines_items();
std::span<const SeriesItem> operators_items();
std::span<const SeriesItem> omission_amplitudes_items();
std::span<const SeriesItem> amplitude_omissions_items();
std::span<const SeriesItem> specials_items();
std::span<const SeriesItem> tails_items();

}  // namespace duzuvad
