// Filling the provenance template: "@NAME@" stands for a value.
#pragma once

#include <cstddef>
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

}  // namespace vlm::tools::lexicon_build
