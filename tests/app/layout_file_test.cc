#include "app/layout_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vlm::app {
namespace {

namespace fs = std::filesystem;

class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vlm-layout-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    exe_ = (root_ / "bin" / "varjolehtimuki.toml").string();
    home_ = home_layout_path((root_ / "home").c_str());
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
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
  EXPECT_EQ(join_path("", "a"), "a");
}

TEST(LayoutPathTest, HomePlace) {
  EXPECT_EQ(home_layout_path("/home/u"), "/home/u/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path("/home/u/"), "/home/u/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path("/"), "/.config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path(""), ".config/varjolehtimuki/varjolehtimuki.toml");
  EXPECT_EQ(home_layout_path(nullptr), "./.config/varjolehtimuki/varjolehtimuki.toml");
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
  EXPECT_EQ(read_layout_text(exe_, home_), "");
  write(exe_, "\xff\xfe");  // not UTF-8: skipped
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  fs::remove(exe_);
  fs::create_directories(exe_);  // a folder: skipped
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  fs::remove(exe_);
  ASSERT_EQ(mkfifo(exe_.c_str(), 0600), 0);  // a FIFO nobody writes: skipped, never waited on
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  fs::remove(exe_);
  write((root_ / "mine" / "layout").string(), "left_pct = 20\n");
  fs::create_symlink("../mine/layout", exe_);  // a link to a file: read through
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 20\n");
}

TEST_F(LayoutFileTest, SavesBesideTheExecutableWhenItCan) {
  save_layout({30, 70}, exe_, home_);
  EXPECT_EQ(read(exe_), view::layout_file_text({30, 70}));
  EXPECT_FALSE(fs::exists(root_ / "home"));
  save_layout({50, 50}, exe_, home_);  // replaces the whole content
  EXPECT_EQ(read(exe_), view::layout_file_text({50, 50}));
  for (const auto& entry : fs::directory_iterator(root_ / "bin")) {
    EXPECT_EQ(entry.path().filename(), "varjolehtimuki.toml");  // no temporary left behind
  }
}

TEST_F(LayoutFileTest, FallsBackToTheHomePlaceWithItsFolders) {
  std::string missing = (root_ / "gone" / "varjolehtimuki.toml").string();
  mode_t old = umask(022);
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

// A layout file linked into place from a folder of the user's own: the save
// writes the file at the end of the links, beside which its temporary file is
// made, and the links stay. The file keeps its permission bits.
TEST_F(LayoutFileTest, SavesThroughLinksAndKeepsTheMode) {
  const fs::path mine = root_ / "mine";
  const fs::path file = mine / "layout.toml";
  struct Case {
    const char* what;
    std::vector<std::pair<fs::path, fs::path>> links;  // link, what it names
    std::optional<mode_t> mode;                         // of an existing file
  } cases[] = {
      {"relative link", {{exe_, "../mine/layout.toml"}}, 0640},
      {"chain of an absolute and a relative link",
       {{exe_, root_ / "mine" / "link"}, {mine / "link", "layout.toml"}},
       0600},
      {"link to no file yet", {{exe_, file}}, std::nullopt},
      {"plain file", {}, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_ / "bin");
    fs::remove_all(mine);
    fs::create_directories(root_ / "bin");
    fs::create_directories(mine);
    const std::string written = c.links.empty() ? exe_ : file.string();
    if (c.mode) {
      write(written, "left_pct = 30\n");
      ASSERT_EQ(chmod(written.c_str(), *c.mode), 0);
    }
    for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
    mode_t old = umask(022);
    save_layout({55, 45}, exe_, home_);
    umask(old);
    EXPECT_EQ(read(written), view::layout_file_text({55, 45}));
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(link.first));
    struct stat st;
    ASSERT_EQ(stat(written.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode.value_or(0644));
    for (const fs::path& folder : {root_ / "bin", mine}) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
      }
    }
    EXPECT_FALSE(fs::exists(root_ / "home"));
  }
}

// Where a plain write would fail, the save goes on to the home place and
// leaves the file alone: a file this user may not write in a folder it may,
// and a loop of links.
TEST_F(LayoutFileTest, AFileThatCannotBeWrittenFallsBackToTheHomePlace) {
  write(exe_, "left_pct = 30\n");
  ASSERT_EQ(chmod(exe_.c_str(), 0444), 0);
  // The superuser may write any file, so the save runs as another user.
  ASSERT_EQ(chmod(root_.c_str(), 0777), 0);
  ASSERT_EQ(chmod((root_ / "bin").c_str(), 0777), 0);
  const uid_t user = geteuid();
  if (user == 0) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  save_layout({55, 45}, exe_, home_);
  if (user == 0) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(read(exe_), "left_pct = 30\n");
  EXPECT_EQ(read(home_), view::layout_file_text({55, 45}));

  fs::remove(exe_);
  fs::remove_all(root_ / "home");
  const std::string other = (root_ / "bin" / "other").string();
  fs::create_symlink(other, exe_);
  fs::create_symlink(exe_, other);
  save_layout({60, 40}, exe_, home_);
  EXPECT_TRUE(fs::is_symlink(exe_));
  EXPECT_TRUE(fs::is_symlink(other));
  EXPECT_EQ(read(home_), view::layout_file_text({60, 40}));
}

}  // namespace
}  // namespace vlm::app
