// Where the screen layer's bytes go: a buffered sink with an explicit flush.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vlm::tui {

// Writes all of `bytes` to `fd`. A descriptor in non-blocking mode (left so
// by another program) that takes no more for now is waited for, at most
// `stall_ms` at a time (-1: as long as it takes). Returns 0, or the errno of
// the failure (EAGAIN for a stall past the wait). Only write(2) and poll(2):
// safe in a signal handler.
int write_fully(int fd, std::string_view bytes, int stall_ms = -1);

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Adds bytes to the sink; they reach their destination by `flush` at the
  // latest.
  virtual base::Status write(std::string_view bytes) = 0;
  virtual base::Status flush() = 0;
};

// Buffers in memory and writes everything with write_fully per flush. After a
// flush the buffer keeps
// at most a small capacity, so that one huge frame does not hold its memory.
// Borrows `fd`, which must stay open while the sink is used.
class FdSink final : public OutputSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  base::Status write(std::string_view bytes) override;
  base::Status flush() override;

 private:
  int fd_;
  std::string buffer_;
};

// Captures everything written, for tests. With `fail_errno` set every write
// and flush fails with that operating-system error.
class StringSink final : public OutputSink {
 public:
  base::Status write(std::string_view bytes) override;
  base::Status flush() override;

  std::string data;  // every byte written so far
  int flushes = 0;
  std::optional<int> fail_errno;
};

}  // namespace vlm::tui
