/*
 * Turns pairs of linker-level begin and end symbols into byte spans, without copying the data.
 */
#include "app/embedded_data.h"

extern "C" {
// Declared as arrays, the names themselves are the addresses; the end symbol marks one past the
// last byte, so each span's length is end minus begin.
extern const std::byte vlm_glosses_fst_begin[], vlm_glosses_fst_end[];
extern const std::byte vlm_glosses_bin_begin[], vlm_glosses_bin_end[];
extern const std::byte vlm_inflections_fst_begin[], vlm_inflections_fst_end[];
extern const std::byte vlm_inflections_multi_bin_begin[], vlm_inflections_multi_bin_end[];
}

namespace vlm::app {

std::span<const std::byte> glosses_fst() { return {vlm_glosses_fst_begin, vlm_glosses_fst_end}; }
std::span<const std::byte> glosses_bin() { return {vlm_glosses_bin_begin, vlm_glosses_bin_end}; }
std::span<const std::byte> inflections_fst() {
  return {vlm_inflections_fst_begin, vlm_inflections_fst_end};
}
std::span<const std::byte> inflections_multi_bin() {
  return {vlm_inflections_multi_bin_begin, vlm_inflections_multi_bin_end};
}

}  // namespace vlm::app
