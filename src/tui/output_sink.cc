#include "tui/output_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vlm::tui {

namespace {

// What the buffer may keep between frames: a whole frame of a large window.
constexpr size_t kKeptCapacity = size_t{1} << 20;

}  // namespace

base::Status FdSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  return {};
}

base::Status FdSink::flush() {
  size_t done = 0;
  int err = 0;
  while (done < buffer_.size() && err == 0) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor that does not block: wait as a blocking write would.
      pollfd fds = {fd_, POLLOUT, 0};
      if (::poll(&fds, 1, -1) < 0 && errno != EINTR) err = errno;
    } else if (errno != EINTR) {
      err = errno;
    }
  }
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
