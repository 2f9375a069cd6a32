/*
 * Picks a title in one pass: pick_title may drop the first variant, then fit_title returns the
 * earliest one that title_fits accepts.
 */
#include "core/view/titles.h"

#include "base/text.h"

namespace vlm::view {

bool title_fits(std::string_view title, uint16_t width) {
  return base::count_scalars(title) + 2 <= width;
}

std::string_view fit_title(std::span<const std::string_view> variants, uint16_t width) {
  if (variants.empty()) return {};
  for (std::string_view v : variants) {
    if (title_fits(v, width)) return v;
  }
  return variants.back();
}

std::string_view pick_title(bool query_empty, std::span<const std::string_view> variants,
                            uint16_t width) {
  // With a query typed, a lone hint leaves no variants, and fit_title gives empty text.
  if (!query_empty && !variants.empty()) variants = variants.subspan(1);
  return fit_title(variants, width);
}

}  // namespace vlm::view
