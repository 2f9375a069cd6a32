// Lines gathered in bounded memory and written out sorted by bytes, each
// once. When the lines outgrow the memory budget they are sorted and spilled
// as a run file; `finish` merges the runs. The result only depends on the
// set of lines added, never on their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::tools {

class LineSorter {
 public:
  // Run files go to `spill_dir`, which is created on the first spill and
  // removed by `finish`.
  LineSorter(std::filesystem::path spill_dir, size_t memory_bytes);
  ~LineSorter();
  LineSorter(const LineSorter&) = delete;
  LineSorter& operator=(const LineSorter&) = delete;

  // `line` holds no line feed.
  base::Status add(std::string_view line);
  // Writes every line with a final line feed to a file beside `out` that
  // then replaces it. Returns the number of lines written.
  base::Result<uint64_t> finish(const std::filesystem::path& out);

 private:
  struct Span {
    uint32_t offset, size;
  };
  void sort_memory();
  base::Status spill();
  base::Result<uint64_t> write_sorted(const std::filesystem::path& tmp);

  std::filesystem::path spill_dir_;
  size_t memory_bytes_;
  std::string arena_;
  std::vector<Span> spans_;
  std::vector<std::filesystem::path> runs_;
};

}  // namespace vlm::tools
