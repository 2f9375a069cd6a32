#include "tui/output_sink.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace vlm::tui {
namespace {

// A descriptor in non-blocking mode that stops taking bytes (a full pipe, a
// terminal that does not read) is waited for: every byte arrives, in order,
// and no EAGAIN reaches the caller.
TEST(FdSinkTest, ANonBlockingDescriptorThatIsFullIsWaitedFor) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  ASSERT_EQ(fcntl(fds[0], F_SETFL, 0), 0);  // the reader blocks
  const int capacity = fcntl(fds[1], F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  std::string bytes;
  for (int i = 0; bytes.size() < 8 * static_cast<size_t>(capacity); ++i) {
    bytes += std::to_string(i) + ' ';
  }

  std::string got;
  std::thread reader([&] {
    // Only once the pipe is full: the sink has met EAGAIN by then.
    for (int queued = 0; queued < capacity;) {
      ASSERT_EQ(ioctl(fds[0], FIONREAD, &queued), 0);
      if (queued < capacity) std::this_thread::yield();
    }
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) got.append(chunk, n);
  });
  FdSink sink(fds[1]);
  ASSERT_TRUE(sink.write(bytes).ok());
  EXPECT_TRUE(sink.flush().ok());
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(got, bytes);
}

}  // namespace
}  // namespace vlm::tui
