/*
 * Tests a sorter that takes lines one by one and, on finish, writes them to a file in byte order
 * without repeats. Small memory limits push it into spilling runs to disk, and the result must
 * match a sort held in memory. Every test works in a temporary directory of its own, removed
 * afterwards.
 */
#include "line_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace vlm::tools {
namespace {

namespace fs = std::filesystem;

class LineSorterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("formgen-sorter-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Sorts `lines` under a limit of `memory` bytes and returns the output file's content, checking
  // on the way that finish has removed the runs directory.
  std::string write(const std::vector<std::string>& lines, size_t memory, const char* name) {
    LineSorter sorter(dir_ / (std::string(name) + ".runs"), memory);
    for (const std::string& l : lines) EXPECT_TRUE(sorter.add(l).ok());
    auto n = sorter.finish(dir_ / name);
    EXPECT_TRUE(n.ok());
    EXPECT_FALSE(fs::exists(dir_ / (std::string(name) + ".runs")));
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(LineSorterTest, SortsByBytesAndDropsRepeats) {
  // A tab sorts below letters, so "a\tb" precedes "ab\ta"; "ä" starts with byte 0xC3 and lands
  // after "z".
  EXPECT_EQ(write({"ä\tb", "z\ta", "a\tb", "z\ta", "a\ta", "ab\ta"}, 1 << 20, "small"),
            "a\ta\na\tb\nab\ta\nz\ta\nä\tb\n");
  EXPECT_EQ(write({}, 1 << 20, "empty"), "");
}

TEST_F(LineSorterTest, SpilledRunsGiveTheSameFileInAnyOrder) {
  std::vector<std::string> lines;
  std::mt19937 rng(1);
  // 3000 draws from 1000 values guarantee repeats, which end up in different runs once spilled.
  for (int i = 0; i < 3000; ++i) lines.push_back("w" + std::to_string(rng() % 1000) + "\tb");
  std::set<std::string> distinct(lines.begin(), lines.end());
  std::string in_memory = write(lines, 1 << 24, "memory");
  std::shuffle(lines.begin(), lines.end(), rng);
  std::string spilled = write(lines, 2000, "spilled");  // dozens of runs
  EXPECT_EQ(spilled, in_memory);
  std::string want;
  for (const std::string& l : distinct) want += l + "\n";
  EXPECT_EQ(in_memory, want);
}

TEST_F(LineSorterTest, UnwritableOutputIsAnError) {
  LineSorter sorter(dir_ / "runs", 1 << 20);
  ASSERT_TRUE(sorter.add("a\tb").ok());
  // The "missing" directory is never created, so the error has to come from finish and not from
  // add.
  auto n = sorter.finish(dir_ / "missing" / "out.tsv");
  ASSERT_FALSE(n.ok());
  EXPECT_NE(n.error().message().find("opening"), std::string::npos);
}

}  // namespace
}  // namespace vlm::tools
