// The analyser over libvoikko's Finnish morphology.
#pragma once

#include <memory>

#include "analyser.h"
#include "base/result.h"

namespace vlm::tools {

// A new libvoikko handle for Finnish; fails when the library has no Finnish
// dictionary.
base::Result<std::unique_ptr<Analyser>> open_voikko_analyser();

}  // namespace vlm::tools
