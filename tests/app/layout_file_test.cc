#include "app/layout_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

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

  // Every temporary file left anywhere under the test's folder.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.path().filename().string().find(".tmp.") != std::string::npos) {
        found.push_back(entry.path().string());
      }
    }
    return found;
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

// A layout file linked into place from a folder of the user's own: the save
// writes the file at the end of the links, beside which its temporary file is
// made, and the links stay. The file keeps its permission bits.
TEST_F(LayoutFileTest, SavesThroughLinksAndKeepsTheMode) {
  const fs::path mine = root_ / "mine";
  const fs::path file = mine / "layout.toml";
  struct Case {
    const char* what;
    std::vector<std::pair<fs::path, fs::path>> links;  // link, what it names
    std::optional<mode_t> mode;                        // of an existing file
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

// The file type bits of what is at `path`, not following a link.
mode_t kind_at(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

bool make_socket(const fs::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof addr.sun_path) return false;
  std::strcpy(addr.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

// A save renames only over a regular file: whatever else is at the first
// place, or at the end of its links, stays as it is, and the save goes to
// the home place.
TEST_F(LayoutFileTest, ReplacesNothingButARegularFile) {
  const fs::path mine = root_ / "mine";
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
    bool linked;                                // the first place is a link to the thing
  } cases[] = {
      {"FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0666) == 0; }, false},
      {"link to a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0666) == 0; }, true},
      {"socket", make_socket, false},
      {"folder", [](const fs::path& p) { return fs::create_directory(p); }, false},
      {"link to a folder", [](const fs::path& p) { return fs::create_directory(p); }, true},
      // Only where the superuser may make one: a device node of our own,
      // never a system one.
      {"link to a device node",
       [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_ / "bin");
    fs::remove_all(root_ / "home");
    fs::remove_all(mine);
    fs::create_directories(root_ / "bin");
    fs::create_directories(mine);
    const fs::path thing = c.linked ? mine / "thing" : fs::path(exe_);
    if (!c.make(thing)) continue;  // a device node needs the right to make one
    if (c.linked) fs::create_symlink(thing, exe_);
    const mode_t kind = kind_at(thing);
    save_layout({55, 45}, exe_, home_);
    EXPECT_EQ(kind_at(thing), kind);
    EXPECT_EQ(fs::is_symlink(exe_), c.linked);
    EXPECT_EQ(read(home_), view::layout_file_text({55, 45}));
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
  }
}

// The saved file keeps the owner and group of the one it replaces where the
// process may set them; where it may not, the save still succeeds.
TEST_F(LayoutFileTest, KeepsTheOwnerAndGroupWhereItMay) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs the superuser";
  write(exe_, "left_pct = 30\n");
  ASSERT_EQ(chown(exe_.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(exe_.c_str(), 0640), 0);
  save_layout({55, 45}, exe_, home_);  // as the superuser, through sudo say
  EXPECT_EQ(read(exe_), view::layout_file_text({55, 45}));
  struct stat st;
  ASSERT_EQ(stat(exe_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A file of the superuser's that anyone may write, saved by another user:
  // it cannot be given back, and is replaced all the same.
  ASSERT_EQ(chown(exe_.c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(exe_.c_str(), 0666), 0);
  ASSERT_EQ(chmod(root_.c_str(), 0777), 0);
  ASSERT_EQ(chmod((root_ / "bin").c_str(), 0777), 0);
  ASSERT_EQ(seteuid(65534), 0);
  save_layout({60, 40}, exe_, home_);
  ASSERT_EQ(seteuid(0), 0);
  EXPECT_EQ(read(exe_), view::layout_file_text({60, 40}));
  ASSERT_EQ(stat(exe_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_FALSE(fs::exists(home_));
}

// A write that fails part-way (here at a file-size limit, as on a full disk)
// fails the save at both places; the old file stays whole and no temporary
// file is left. The program ignores SIGXFSZ, so the test does too.
TEST_F(LayoutFileTest, AFailedWriteLeavesNoTemporaryFile) {
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old_action), 0);
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  for (const rlim_t limit : {rlim_t{0}, rlim_t{10}}) {  // nothing, or a short write
    for (const bool exists : {false, true}) {
      SCOPED_TRACE(testing::Message() << "limit " << limit << (exists ? ", file" : ", none"));
      fs::remove_all(root_ / "home");
      fs::remove(exe_);
      if (exists) write(exe_, "left_pct = 30\n");
      rlimit low = old_limit;
      low.rlim_cur = limit;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
      save_layout({55, 45}, exe_, home_);
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
      if (exists) {
        EXPECT_EQ(read(exe_), "left_pct = 30\n");
      } else {
        EXPECT_FALSE(fs::exists(exe_));
      }
      EXPECT_FALSE(fs::exists(home_));
      EXPECT_EQ(temporaries(), std::vector<std::string>{});
    }
  }
  ASSERT_EQ(sigaction(SIGXFSZ, &old_action, nullptr), 0);
}

// A file over the bound counts as no text, so the home place is read; a file
// that claims gigabytes (a sparse one) is not read whole.
TEST_F(LayoutFileTest, ReadsNoFileOverTheBound) {
  write(home_, "left_pct = 30\n");
  const std::string at_bound = "left_pct = 50\n#" + std::string(kMaxLayoutBytes - 16, 'x') + "\n";
  ASSERT_EQ(at_bound.size(), kMaxLayoutBytes);
  write(exe_, at_bound);
  EXPECT_EQ(read_layout_text(exe_, home_), at_bound);
  write(exe_, at_bound + "\n");
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  write(exe_, "");
  fs::resize_file(exe_, uintmax_t{3} << 30);
  EXPECT_EQ(read_layout_text(exe_, home_), "left_pct = 30\n");
  fs::remove(home_);
  EXPECT_EQ(read_layout_text(exe_, home_), std::nullopt);
}

}  // namespace
}  // namespace vlm::app
