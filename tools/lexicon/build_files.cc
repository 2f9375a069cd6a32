/*
 * Moves whole files between disk and memory for the builder. The two readers of sources go through
 * read_file, so each takes plain and gzip files alike, and hand the text to the parsers. An error
 * ends the work at once and is returned with the path it concerns, so no partly read dictionary or
 * set of lists comes back.
 */
#include "build_files.h"

#include <zlib.h>

#include <cerrno>
#include <fstream>

#include "base/error.h"

namespace fs = std::filesystem;

namespace vlm::tools::lexicon_build {

base::Result<std::string> read_file(const fs::path& path) {
  // gzopen passes a file without a gzip header through unchanged, so no test of the file's name is
  // needed.
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return base::Error::os(errno).context("opening " + path.string());
  std::string data;
  // The size on disk, the whole of a plain file: a text of gigabytes is then
  // never copied as it grows.
  std::error_code size_error;
  // Only a hint: for a compressed file it is usually too small and the string grows, and a size
  // that can't be had is no error.
  if (auto size = fs::file_size(path, size_error); !size_error) data.reserve(size);
  char buf[1 << 16];
  int n;
  while ((n = gzread(file, buf, sizeof buf)) > 0) data.append(buf, size_t(n));
  bool failed = n < 0;
  gzclose(file);
  if (failed) return base::Error::msg("reading " + path.string() + " failed");
  return data;
}

base::Status write_file(const fs::path& path, std::string_view bytes) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing brings out errors of buffered writes while the target is still untouched.
    if (!out.flush()) return base::Error::msg("writing " + tmp.string() + " failed");
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) return base::Error::os(ec.value()).context("renaming " + tmp.string());
  return {};
}

base::Status write_file(const fs::path& path, const std::vector<std::byte>& bytes) {
  return write_file(path,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Where both files exist, PREFIX.dict.dz is read and PREFIX.dict is not. One entry that does not
// parse fails the whole dictionary.
base::Result<std::vector<SourceEntry>> read_dictionary(const std::string& prefix) {
  auto index = read_file(prefix + ".index");
  if (!index) return std::move(index).error();
  std::string dict_path = fs::exists(prefix + ".dict.dz") ? prefix + ".dict.dz" : prefix + ".dict";
  auto dict = read_file(dict_path);
  if (!dict) return std::move(dict).error();
  auto texts = dictd_entries(*index, *dict);
  if (!texts) return std::move(texts).error().context("reading " + prefix + ".index");
  std::vector<SourceEntry> entries;
  entries.reserve(texts->size());
  for (const std::string& text : *texts) {
    auto entry = parse_entry(text);
    if (!entry) return std::move(entry).error().context("parsing an entry of " + dict_path);
    entries.push_back(std::move(*entry));
  }
  return entries;
}

base::Result<std::vector<FrequencyList>> read_frequency_lists(
    const std::vector<std::string>& paths) {
  std::vector<FrequencyList> lists;
  for (const std::string& path : paths) {
    auto text = read_file(path);
    if (!text) return std::move(text).error();
    auto words = parse_word_array(*text);
    if (!words) return std::move(words).error().context("reading " + path);
    // stem() takes off only the last extension, so "fi.txt.gz" is named "fi.txt".
    lists.push_back({fs::path(path).stem().string(), std::move(*words)});
  }
  return lists;
}

}  // namespace vlm::tools::lexicon_build
