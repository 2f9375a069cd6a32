// Choosing a pane's title from its variants, most informative first, by the
// pane's outer width (borders included).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vlm::view {

// True when the title's length in scalar values plus the two corner cells of
// the top border is at most `width`.
bool title_fits(std::string_view title, uint16_t width);

// The first variant that fits; the last when none does (the screen layer cuts
// it); the empty text for no variants. The result views one of `variants`.
std::string_view fit_title(std::span<const std::string_view> variants, uint16_t width);

// As fit_title, but the first variant (a typing hint) takes part only while
// the query is empty.
std::string_view pick_title(bool query_empty, std::span<const std::string_view> variants,
                            uint16_t width);

}  // namespace vlm::view
