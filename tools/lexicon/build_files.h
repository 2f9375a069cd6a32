// Reading the builder's sources and writing its outputs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "dictd.h"
#include "frequency.h"

namespace vlm::tools::lexicon_build {

// The whole file; gzip (and dictzip) files are decompressed on the way.
base::Result<std::string> read_file(const std::filesystem::path& path);

// Written beside the target and renamed over it, so a broken run leaves the
// old file whole.
base::Status write_file(const std::filesystem::path& path, std::string_view bytes);
base::Status write_file(const std::filesystem::path& path, const std::vector<std::byte>& bytes);

// The entries of the dictd dictionary PREFIX (PREFIX.index and PREFIX.dict.dz
// or PREFIX.dict).
base::Result<std::vector<SourceEntry>> read_dictionary(const std::string& prefix);

// Each list named by its file's stem.
base::Result<std::vector<FrequencyList>> read_frequency_lists(
    const std::vector<std::string>& paths);

}  // namespace vlm::tools::lexicon_build
