/*
 * Collects bytes in memory, and for a descriptor hands them at flush to a loop that carries on
 * through short writes, interrupts and a full descriptor.
 */
#include "tui/output_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vlm::tui {

namespace {

// What the buffer may keep between frames: a whole frame of a large window.
constexpr size_t kKeptCapacity = size_t{1} << 20;

}  // namespace

int write_fully(int fd, std::string_view bytes, int stall_ms) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // The wait starts anew on each pass, so stall_ms limits one stall, not the whole write.
    pollfd fds = {fd, POLLOUT, 0};
    const int ready = ::poll(&fds, 1, stall_ms);
    if (ready == 0) return EAGAIN;
    if (ready < 0 && errno != EINTR) return errno;
  }
  return 0;
}

base::Status FdSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  return {};
}

base::Status FdSink::flush() {
  const int err = write_fully(fd_, buffer_);
  // The bytes go even when the write failed, so the next flush does not send them again. The swap
  // is needed because clear would keep the capacity.
  if (buffer_.capacity() > kKeptCapacity) {
    std::string().swap(buffer_);
  } else {
    buffer_.clear();
  }
  if (err != 0) return base::Error::os(err);
  return {};
}

base::Status StringSink::write(std::string_view bytes) {
  if (fail_errno) return base::Error::os(*fail_errno);
  data.append(bytes);
  return {};
}

base::Status StringSink::flush() {
  if (fail_errno) return base::Error::os(*fail_errno);
  ++flushes;
  return {};
}

}  // namespace vlm::tui
