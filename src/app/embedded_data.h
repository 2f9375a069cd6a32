// The four lexicon files, compiled into the executable image. Each span
// views read-only bytes that live as long as the program.
#pragma once

#include <cstddef>
#include <span>

namespace vlm::app {

std::span<const std::byte> glosses_fst();
std::span<const std::byte> glosses_bin();
std::span<const std::byte> inflections_fst();
std::span<const std::byte> inflections_multi_bin();

}  // namespace vlm::app
