/*
 * Checks how an Error gathers context, how report() lays out its causes, and that Result and
 * Status hold either success or an error.
 */
#include "base/error.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "base/result.h"

namespace vlm::base {
namespace {

TEST(ErrorTest, PlainMessagePrintsAlone) {
  EXPECT_EQ(report(Error::msg("bad magic")), "bad magic");
}

TEST(ErrorTest, OneCauseIsIndentedByFour) {
  // context() makes its text the message and moves the earlier message to the causes.
  Error e = Error::msg("bad magic").context("parsing glosses.bin header");
  EXPECT_EQ(e.message(), "parsing glosses.bin header");
  ASSERT_EQ(e.causes().size(), 1u);
  EXPECT_EQ(report(e), "parsing glosses.bin header\n\nCaused by:\n    bad magic");
}

TEST(ErrorTest, SeveralCausesAreNumberedOutermostFirst) {
  Error e = Error::msg("inner").context("middle").context("outer");
  EXPECT_EQ(report(e), "outer\n\nCaused by:\n    0: middle\n    1: inner");
}

TEST(ErrorTest, MultiLineCausesContinueIndented) {
  EXPECT_EQ(report(Error::msg("a\nb").context("top")), "top\n\nCaused by:\n    a\n    b");
  // A numbered cause continues after seven spaces, four of indent and three for the width of "1:
  // ", so its lines stay aligned.
  EXPECT_EQ(report(Error::msg("a\nb").context("mid").context("top")),
            "top\n\nCaused by:\n    0: mid\n    1: a\n       b");
}

TEST(ErrorTest, OsErrorNamesTheNumber) {
  // The system's wording differs between platforms, so the expected text is built from strerror().
  EXPECT_EQ(Error::os(ENOENT).message(),
            std::string(std::strerror(ENOENT)) + " (os error " + std::to_string(ENOENT) + ")");
  EXPECT_TRUE(Error::os(ENOENT).causes().empty());
}

TEST(ResultTest, HoldsValueOrError) {
  Result<int> good = 5;
  Result<int> bad = Error::msg("no");
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 5);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message(), "no");
  // A default Status is a success.
  Status fine;
  Status failed = Error::msg("x");
  EXPECT_TRUE(fine.ok());
  EXPECT_FALSE(failed.ok());
}

}  // namespace
}  // namespace vlm::base
