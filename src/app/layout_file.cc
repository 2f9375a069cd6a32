#include "app/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(__FreeBSD__)
#include <sys/sysctl.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/utf8.h"

namespace vlm::app {

std::string join_path(std::string_view base, std::string_view part) {
  std::string out(base);
  if (!out.empty() && out.back() != '/') out += '/';
  out += part;
  return out;
}

namespace {

std::optional<std::string> executable_path() {
#if defined(__FreeBSD__)
  int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
  char buf[4096];
  size_t len = sizeof buf;
  if (sysctl(mib, 4, buf, &len, nullptr, 0) != 0 || len == 0) return std::nullopt;
  // The length reported by sysctl includes the terminating NUL, so strnlen cuts the string before
  // it.
  return std::string(buf, strnlen(buf, len));
#else
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  // readlink adds no terminator and cuts a long path without an error. A result that fills the
  // buffer may be cut, so 4095 bytes is the longest path accepted.
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::nullopt;
  buf.resize(static_cast<size_t>(n));
  return buf;
#endif
}

// The parent folder of a path: none for a path with no "/" or for the root.
std::optional<std::string> parent_folder(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // With trailing slashes gone, "/a/b" gives "/a", "/b" gives "/", and "b" gives none.
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || path == "/") return std::nullopt;
  if (slash == 0) return std::string("/");
  return std::string(path.substr(0, slash));
}

// Only a regular file holds text: a FIFO, a device or a folder counts as no
// text and is never opened (opening without blocking covers one that takes
// its place meanwhile). A file over the bound counts as none, whatever size
// it claims: at most one byte past the bound is read.
std::optional<std::string> read_utf8_file(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > static_cast<off_t>(kMaxLayoutBytes)) {
    close(fd);
    return std::nullopt;
  }
  std::string text(kMaxLayoutBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got > kMaxLayoutBytes) return std::nullopt;
  text.resize(got);
  if (!base::is_valid_utf8(text)) return std::nullopt;
  return text;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // EFBIG past a file-size limit, ENOSPC, ...
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Rewrites the regular file at `path`. It is opened without following a link
// or blocking and emptied only once it proves a regular file, so that what
// took its place since it was looked at is left alone.
bool write_in_place(const std::string& path, std::string_view text) {
  int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, 0) == 0 &&
            ftruncate(fd, 0) == 0 && write_all(fd, text);
  return close(fd) == 0 && ok;
}

// Whether a save may rename over `path`: nothing is there, or a regular file.
// Anything else (a FIFO, a device, a socket, a folder, a link) stays.
bool replaceable(const std::string& path, struct stat* st) {
  if (lstat(path.c_str(), st) == 0) return S_ISREG(st->st_mode);
  st->st_mode = 0;
  return errno == ENOENT;
}

// Gives the new file the owner, group and permission bits of the one it
// replaces. Only the superuser may give a file to another owner, and others
// may give it only a group they belong to: where the change is refused the
// new file stays ours (or takes just the group), which is no failed write.
// The owner goes first, as changing it may clear the set-ID bits.
bool keep_owner_and_mode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// The path that a chain of symbolic links at `path` ends in (`path` itself
// when it is no link), so that a save replaces the file the link names and
// keeps the link; none for a chain too long to be anything but a loop.
std::optional<std::string> resolve_links(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    if (target.front() == '/') {
      path = std::move(target);
    } else {
      auto folder = parent_folder(path);
      path = folder ? join_path(*folder, target) : target;
    }
  }
  return std::nullopt;
}

// Writes a temporary file beside the file at `path` (the end of its links)
// and renames it over that file, so that a failed or interrupted save never
// leaves a shortened file; the new file keeps the old one's owner, group and
// permission bits. Only a regular file is replaced, and one this user may
// not write is not: anything else is a failed write, as writing it in place
// would be. The target is looked at again right before the rename, in case
// something else took its place meanwhile. Every failure removes the
// temporary file. Where the folder refuses the temporary file but the file is
// writable, it is written in place so that it stays the one read at start-up.
bool write_file(const std::string& path, std::string_view text) {
  const std::optional<std::string> target = resolve_links(path);
  if (!target) return false;
  struct stat old;
  if (!replaceable(*target, &old)) return false;
  const bool exists = S_ISREG(old.st_mode);
  if (exists && faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return false;

  static std::atomic<unsigned> counter{0};
  std::string tmp = *target + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return exists && write_in_place(*target, text);
  bool ok = (!exists || keep_owner_and_mode(fd, old)) && write_all(fd, text) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  struct stat now;
  if (ok && replaceable(*target, &now) && rename(tmp.c_str(), target->c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

void create_folders(const std::string& folder) {
  // Makes each folder from the outermost inwards: "/a/b" gives mkdir of "/a" at i = 2 and "/a/b"
  // at i = 4. Starting at 1 skips a leading slash. Results are ignored, because a folder that is
  // really absent makes the later write fail.
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string prefix = folder.substr(0, i);
      if (!prefix.empty()) mkdir(prefix.c_str(), 0777);  // an existing folder is fine
    }
  }
}

}  // namespace

std::optional<std::string> exe_layout_path() {
  auto exe = executable_path();
  if (!exe) return std::nullopt;
  auto folder = parent_folder(*exe);
  if (!folder) return std::nullopt;
  return join_path(*folder, kLayoutFileName);
}

std::string home_layout_path(const char* home) {
  // The null test must come first, as the validity check reads the string. An empty HOME is valid
  // and yields a relative path that starts at .config.
  std::string base = home != nullptr && base::is_valid_utf8(home) ? home : ".";
  return join_path(join_path(base, ".config/varjolehtimuki"), kLayoutFileName);
}

std::string home_layout_path() { return home_layout_path(std::getenv("HOME")); }

std::optional<std::string> read_layout_text(const std::optional<std::string>& exe_path,
                                            const std::string& home_path) {
  // A file that is unreadable or not UTF-8 falls through to the home place, but an empty one
  // counts as text and is used.
  if (exe_path) {
    if (auto text = read_utf8_file(*exe_path)) return text;
  }
  return read_utf8_file(home_path);
}

std::optional<std::string> read_layout_text() {
  return read_layout_text(exe_layout_path(), home_layout_path());
}

void save_layout(const view::LayoutConfig& layout, const std::optional<std::string>& exe_path,
                 const std::string& home_path) {
  std::string text = view::layout_file_text(layout);
  // The home folders are created only after the first place has refused the save.
  if (exe_path && write_file(*exe_path, text)) return;
  if (auto folder = parent_folder(home_path)) create_folders(*folder);
  (void)write_file(home_path, text);
}

void save_layout(const view::LayoutConfig& layout) {
  save_layout(layout, exe_layout_path(), home_layout_path());
}

}  // namespace vlm::app
