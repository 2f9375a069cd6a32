// Filling the provenance template: "@NAME@" stands for a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

// Every "@NAME@" (NAME of capitals, digits and "_") replaced by its value;
// fails on a name without a value, naming it.
base::Result<std::string> fill_template(std::string_view text,
                                        const std::map<std::string, std::string>& values);

// 1234567 as "1,234,567".
std::string with_commas(size_t n);

// 45 as "45 s", 200 as "3 min 20 s", 3720 as "1 h 2 min".
std::string duration_text(uint64_t seconds);

}  // namespace vlm::tools::lexicon_build
