/*
 * One sink collects bytes and hands them to the descriptor on `flush`, the other keeps them in a
 * string and can be told to fail.
 */
#include "tui/output_sink.h"

#include <unistd.h>

#include <cerrno>

namespace vlm::tui {

base::Status FdSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  return {};
}

base::Status FdSink::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    // One call may take only part of the bytes, so the loop goes on from `done`.
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      buffer_.clear();
      return base::Error::os(err);
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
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
