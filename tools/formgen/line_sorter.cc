/*
 * Sorts lines by bytes and drops repeats while holding a limited amount in memory. Lines gather in
 * one text buffer with a list of spans over it; when the next line would pass the limit, the batch
 * is sorted and written to a run file. Finishing writes the batch straight out if there are no
 * runs, and otherwise merges the runs. The result goes to a temporary file that is renamed once it
 * is complete.
 */
#include "line_sorter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <queue>
#include <system_error>

namespace vlm::tools {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

base::Result<File> open_file(const std::filesystem::path& path, const char* mode) {
  File f(std::fopen(path.c_str(), mode));
  if (!f) return base::Error::os(errno).context("opening " + path.string());
  return f;
}

base::Status write_all(std::FILE* f, std::string_view bytes, const std::filesystem::path& path) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    return base::Error::os(errno).context("writing " + path.string());
  }
  return {};
}

base::Status close_file(File f, const std::filesystem::path& path) {
  // release keeps the deleter from closing the file twice. The result is checked because buffered
  // bytes may be written, and fail, as late as the close.
  if (std::fclose(f.release()) != 0)
    return base::Error::os(errno).context("writing " + path.string());
  return {};
}

// Writes sorted lines, dropping repeats.
class UniqueWriter {
 public:
  UniqueWriter(std::FILE* f, const std::filesystem::path& path) : f_(f), path_(path) {}
  base::Status put(std::string_view line) {
    // Compares with the previous line alone, so the input must be sorted. The count lets a first
    // empty line through, since last_ starts empty.
    if (count_ > 0 && line == last_) return {};
    last_.assign(line);
    ++count_;
    buffer_.append(line);
    buffer_ += '\n';
    // Writes in pieces of about 1 MiB; the caller must flush at the end for the rest.
    if (buffer_.size() >= (1u << 20)) return flush();
    return {};
  }
  base::Status flush() {
    base::Status s = write_all(f_, buffer_, path_);
    buffer_.clear();
    return s;
  }
  uint64_t count() const { return count_; }

 private:
  std::FILE* f_;
  const std::filesystem::path& path_;
  std::string last_, buffer_;
  uint64_t count_ = 0;
};

// Reads a run file a line at a time.
class RunReader {
 public:
  explicit RunReader(File f) : f_(std::move(f)) {}
  // False at the end of the run.
  bool next() {
    ssize_t n = getline(&buf_, &cap_, f_.get());
    // getline gives -1 for a read error as well as for the end, so the caller must ask failed()
    // afterwards. line_ points into buf_ and holds until the next call.
    if (n <= 0) return false;
    if (buf_[n - 1] == '\n') --n;
    line_ = std::string_view(buf_, static_cast<size_t>(n));
    return true;
  }
  std::string_view line() const { return line_; }
  bool failed() const { return std::ferror(f_.get()) != 0; }
  ~RunReader() { std::free(buf_); }
  RunReader(const RunReader&) = delete;
  RunReader& operator=(const RunReader&) = delete;

 private:
  File f_;
  char* buf_ = nullptr;
  size_t cap_ = 0;
  std::string_view line_;
};

}  // namespace

LineSorter::LineSorter(std::filesystem::path spill_dir, size_t memory_bytes)
    : spill_dir_(std::move(spill_dir)), memory_bytes_(memory_bytes) {}

LineSorter::~LineSorter() {
  std::error_code ec;
  // Runs are left here when finish was not reached or failed. The error code keeps a failed
  // removal from throwing out of the destructor.
  if (!runs_.empty()) std::filesystem::remove_all(spill_dir_, ec);
}

base::Status LineSorter::add(std::string_view line) {
  size_t used = arena_.size() + spans_.size() * sizeof(Span);
  // The second test keeps offsets within 32 bits. A line longer than the memory limit is still
  // stored, after a spill that leaves the memory empty.
  if (used + line.size() > memory_bytes_ || arena_.size() + line.size() > UINT32_MAX) {
    if (base::Status s = spill(); !s) return s;
  }
  spans_.push_back({static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(line.size())});
  arena_.append(line);
  return {};
}

void LineSorter::sort_memory() {
  auto view = [this](Span s) { return std::string_view(arena_).substr(s.offset, s.size); };
  std::sort(spans_.begin(), spans_.end(), [&](Span a, Span b) { return view(a) < view(b); });
}

base::Status LineSorter::spill() {
  if (spans_.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(spill_dir_, ec);
  if (ec) return base::Error::os(ec.value()).context("creating " + spill_dir_.string());
  std::filesystem::path path = spill_dir_ / ("run-" + std::to_string(runs_.size()));
  auto f = open_file(path, "wb");
  if (!f) return std::move(f).error();
  // Noted before the writing, so that the destructor removes the run if a write fails.
  runs_.push_back(path);
  sort_memory();
  UniqueWriter w(f->get(), path);
  for (Span s : spans_) {
    if (base::Status st = w.put(std::string_view(arena_).substr(s.offset, s.size)); !st) return st;
  }
  if (base::Status st = w.flush(); !st) return st;
  if (base::Status st = close_file(std::move(*f), path); !st) return st;
  arena_.clear();
  spans_.clear();
  return {};
}

base::Result<uint64_t> LineSorter::finish(const std::filesystem::path& out) {
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  auto written = write_sorted(tmp);
  std::error_code ec;
  if (!written) {
    std::filesystem::remove(tmp, ec);  // never leave half a file behind
    return written;
  }
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return base::Error::os(ec.value()).context("renaming " + tmp.string());
  }
  return written;
}

base::Result<uint64_t> LineSorter::write_sorted(const std::filesystem::path& tmp) {
  auto f = open_file(tmp, "wb");
  if (!f) return std::move(f).error();
  UniqueWriter w(f->get(), tmp);

  if (runs_.empty()) {
    sort_memory();
    for (Span s : spans_) {
      if (base::Status st = w.put(std::string_view(arena_).substr(s.offset, s.size)); !st) {
        return std::move(st).error();
      }
    }
  } else {
    // Turns the lines still in memory into a last run, so the merge has just files to read; with
    // none left it does nothing.
    if (base::Status st = spill(); !st) return std::move(st).error();
    std::vector<std::unique_ptr<RunReader>> readers;
    for (const auto& path : runs_) {
      auto rf = open_file(path, "rb");
      if (!rf) return std::move(rf).error();
      readers.push_back(std::make_unique<RunReader>(std::move(*rf)));
    }
    // The queue puts its greatest element on top, so the reversed comparison brings out the
    // smallest line.
    auto later = [&](size_t a, size_t b) { return readers[a]->line() > readers[b]->line(); };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heap(later);
    for (size_t i = 0; i < readers.size(); ++i) {
      if (readers[i]->next()) heap.push(i);
    }
    while (!heap.empty()) {
      size_t i = heap.top();
      // The index leaves the heap before next() changes its line, since the heap order rests on
      // the current lines of the readers in it.
      heap.pop();
      // Equal lines from several runs come out in a row, so put drops the repeats: runs of a, c
      // and a, b give a, b, c and a count of 3.
      if (base::Status st = w.put(readers[i]->line()); !st) return std::move(st).error();
      if (readers[i]->next()) heap.push(i);
    }
    for (size_t i = 0; i < readers.size(); ++i) {
      if (readers[i]->failed()) return base::Error::msg("reading " + runs_[i].string());
    }
  }
  if (base::Status st = w.flush(); !st) return std::move(st).error();
  if (base::Status st = close_file(std::move(*f), tmp); !st) return std::move(st).error();
  arena_.clear();
  spans_.clear();
  std::error_code ec;
  if (!runs_.empty()) std::filesystem::remove_all(spill_dir_, ec);
  // Leaves the destructor nothing to remove.
  runs_.clear();
  return w.count();
}

}  // namespace vlm::tools
