/*
 * Checks where the layout file is looked for and where it is saved, on the real file system. Each
 * LayoutFileTest works in a fresh folder under /tmp, with exe_ as the first place and home_ as the
 * second, and TearDown() removes the whole tree.
 */
#include "app/layout_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vlm::app {
namespace {

namespace fs = std::filesystem;

class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/vlm-layout-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    exe_ = (root_ / "bin" / "varjolehtimuki.toml").string();
    home_ = home_layout_path((root_ / "home").c_str());
    // Only bin is made; the home folder stays missing, so a test can tell whether a save created
    // it.
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root_;
  std::string exe_;
  std::string home_;
};

TEST(LayoutPathTest, JoinAddsOneSeparator) {
  EXPECT_EQ(join_path("/home/u", "a"), "/home/u/a");
  EXPECT_EQ(join_path("/home/u/", "a"), "/home/u/a");
  EXPECT_EQ(join_path("/", "a"), "/a");
  // No separator after an empty folder, which would turn a relative path into one from the root.
  EXPECT_EQ(join_path("", "a"), "a");
}

TEST(LayoutPathTest, HomePlace) {
  EXPECT_EQ(home_layout_path("/home/u"), "/home/u/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path("/home/u/"), "/home/u/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path("/"), "/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path(""), ".config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path(nullptr), "./.config/varjolehtimuki/varjolehtimuki.toml");
  // The byte FF never occurs in UTF-8, so this value is treated like a missing one and gives "./",
  // while an empty one above gives no prefix.
  EXPECT_EQ(home_layout_path("/h\xff"), "./.config/varjolehtimuki/varjolehtimuki.toml");
}

TEST(LayoutPathTest, ExecutablePlaceIsBesideTheRunningProgram) {
  auto path = exe_layout_path();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(fs::path(*path).filename(), "varjolehtimuki.toml");
  EXPECT_TRUE(fs::is_directory(fs::path(*path).parent_path()));
}

TEST_F(LayoutFileTest, ReadsTheExecutablePlaceFirst) {
  EXPECT_EQ(read_layout_text(exe_, home_), std::nullopt);
  write(home_, "left_pct = 30\n");
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  EXPECT_EQ(read_layout_text(std::nullopt, home_), "left_pct = 30\n");
  write(exe_, "");  // an empty file at the first place still wins
  // Empty text is a found file, unlike the nullopt for no file at all.
  EXPECT_EQ(read_layout_text(exe_, home_), "");
  write(exe_, "\xff\xfe");  // not UTF-8: skipped
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  fs::remove(exe_);
  fs::create_directories(exe_);  // a folder: skipped
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
}

TEST_F(LayoutFileTest, SavesBesideTheExecutableWhenItCan) {
  save_layout({30, 70}, exe_, home_);
  EXPECT_EQ(read(exe_), view::layout_file_text({30, 70}));
  // The second place is not touched when the first one works.
  EXPECT_FALSE(fs::exists(root_ / "home"));
  save_layout({50, 50}, exe_, home_);  // replaces the whole content
  EXPECT_EQ(read(exe_), view::layout_file_text({50, 50}));
  for (const auto& entry : fs::directory_iterator(root_ / "bin")) {
    EXPECT_EQ(entry.path().filename(), "varjolehtimuki.toml");  // no temporary left behind
  }
}

TEST_F(LayoutFileTest, FallsBackToTheHomePlaceWithItsFolders) {
  std::string missing = (root_ / "gone" / "varjolehtimuki.toml").string();
  // Fixes the modes checked below: 0666 without 022 is 0644 for the file, and 0777 without 022 is
  // 0755 for the folder.
  mode_t old = umask(022);
  // The folder "gone" does not exist and the save does not create it, so the text goes to the home
  // place. The next save has no first place at all and replaces 20/80 with 25/75.
  save_layout({20, 80}, missing, home_);
  save_layout({25, 75}, std::nullopt, home_);
  umask(old);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(read(home_), view::layout_file_text({25, 75}));
  struct stat st;
  ASSERT_EQ(stat(home_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(stat(fs::path(home_).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

}  // namespace
}  // namespace vlm::app
