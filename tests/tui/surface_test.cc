/*
 * Pins the exact bytes a Surface sends to the terminal. Each draw() hands a Grid to a compose
 * callback, compares the result with the previous frame and writes only the changed cells to the
 * sink, then hides the cursor. Fixture keeps the bytes in a StringSink and lets a test resize the
 * terminal by assigning its size field between frames. Later tests cover what makes a frame start
 * over with a clear, and how close() and failures affect the cursor state.
 */
#include "tui/surface.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>

namespace vlm::tui {
namespace {

// Hides the cursor; a frame with no changed cell consists of this alone.
constexpr std::string_view kHide = "\x1b[?25l";

// The size callback captures this, so a Fixture must stay where it was built.
struct Fixture {
  explicit Fixture(TerminalSize initial, bool no_color = false) : size(initial) {
    auto s = Surface::create(
        sink, [this]() -> base::Result<TerminalSize> { return size; }, no_color);
    EXPECT_TRUE(s.ok());
    surface.emplace(std::move(*s));
  }
  // The bytes of one frame.
  std::string frame(const std::function<void(Grid&)>& compose) {
    // Only the bytes are reset. The flush counter runs on, so tests of later frames have to
    // compare differences.
    sink.data.clear();
    EXPECT_TRUE(surface->draw(compose).ok());
    return sink.data;
  }

  StringSink sink;
  TerminalSize size;
  // Declared last, so it is destroyed before the sink and the size it was created with. It is
  // optional because create() can fail and runs only in the constructor body.
  std::optional<Surface> surface;
};

TEST(SurfaceTest, FirstFrameWritesOnlyTheCellsDrawn) {
  Fixture f({6, 2});
  std::string bytes = f.frame([](Grid& g) {
    g.put_text(1, 0, "ab", Style{}.with_fg(Color::Red).with(kBold), 6);
    g.put_text(3, 0, "c", {}, 6);
    g.put_text(0, 1, "日x", Style{}.with(kReversed), 6);
  });
  // Positions are sent as row;column counted from 1, so column 1 of row 0 is 1;2. The c follows b
  // directly and needs no move, only bold off (22) and the default colour (39). Untouched blanks
  // are not sent.
  EXPECT_EQ(bytes,
            "\x1b[1;2H\x1b[1;38;5;1mab\x1b[22;39mc"
            "\x1b[2;1H\x1b[7m日x\x1b[0m\x1b[?25l");
  EXPECT_TRUE(f.surface->cursor_hidden());
  EXPECT_EQ(f.sink.flushes, 2);
}

TEST(SurfaceTest, LaterFramesWriteTheDifference) {
  Fixture f({5, 2});
  // The grid starts blank for every frame, so a callback has to draw all it wants to keep; the
  // last frame here leaves out row 1 and thereby erases it.
  auto compose = [](std::string_view row1) {
    return [row1](Grid& g) {
      g.put_text(0, 0, "abcde", {}, 5);
      g.put_text(0, 1, row1, Style{}.with(kUnderlined | kDim), 5);
    };
  };
  f.frame(compose("vwxyz"));
  // Only column 2 of row 1 differs, hence one move to 2;3 and one character.
  EXPECT_EQ(f.frame(compose("vwQyz")), "\x1b[2;3H\x1b[2;4mQ\x1b[0m\x1b[?25l");
  EXPECT_EQ(f.frame(compose("vwQyz")), kHide);  // idle: no cell, no reset
  // Cells back to blank are written as blanks in the default rendition.
  EXPECT_EQ(f.frame([](Grid& g) { g.put_text(0, 0, "abcde", {}, 5); }),
            "\x1b[2;1H     \x1b[0m\x1b[?25l");
}

TEST(SurfaceTest, AttributeChangesAreMinimal) {
  Fixture f({4, 1});
  std::string bytes = f.frame([](Grid& g) {
    g.put_text(0, 0, "a", Style{}.with(kBold | kDim | kUnderlined), 4);
    g.put_text(1, 0, "b", Style{}.with(kDim | kUnderlined), 4);
    g.put_text(2, 0, "c", Style{}.with(kReversed), 4);
    g.put_text(3, 0, "d", Style{}.with(kReversed).with_fg(Color::DarkGray), 4);
  });
  // Code 22 ends bold and dim together, so dropping bold alone takes 22 and then 2 to bring dim
  // back. From c to d reverse stays on and only the colour is sent.
  EXPECT_EQ(bytes, "\x1b[1;1H\x1b[1;2;4ma\x1b[22;2mb\x1b[22;24;7mc\x1b[38;5;8md\x1b[0m\x1b[?25l");
}

TEST(SurfaceTest, ResizeClearsAndRedrawsEverything) {
  Fixture f({4, 1});
  auto compose = [](Grid& g) { g.put_text(0, 0, "ab", {}, g.width()); };
  f.frame(compose);
  // Nothing is told to the surface; the next draw() asks for the size and notices the change.
  f.size = {5, 1};
  EXPECT_EQ(f.frame(compose), "\x1b[2J\x1b[1;1Hab\x1b[0m\x1b[?25l");
  f.size = {3, 2};
  int flushes = f.sink.flushes;
  // Going from 5x1 to 3x2 clears twice, while widening from 4x1 to 5x1 cleared once.
  EXPECT_EQ(f.frame(compose), "\x1b[2J\x1b[2J\x1b[1;1Hab\x1b[0m\x1b[?25l");
  EXPECT_EQ(f.sink.flushes - flushes, 4);
  EXPECT_EQ(f.surface->size(), (TerminalSize{3, 2}));
  f.frame([&](Grid& g) {
    EXPECT_EQ(g.area(), (ScreenRect{0, 0, 3, 2}));
    compose(g);
  });
}

// A terminal larger than any real one (a window size can claim 65535 x
// 65535) draws into the grid's bound, at creation and after a resize.
TEST(SurfaceTest, HugeTerminalsDrawIntoTheGridBound) {
  struct Case {
    TerminalSize size;
    ScreenRect area;
  } cases[] = {
      {{65535, 65535}, {0, 0, kMaxGridWidth, kMaxGridHeight}},
      {{65535, 3}, {0, 0, kMaxGridWidth, 3}},
      {{3000, 1000}, {0, 0, 3000, 1000}},
  };
  auto check = [](Fixture& f, const Case& c) {
    std::string bytes = f.frame([&](Grid& g) {
      EXPECT_EQ(g.area(), c.area);
      // Text in the last row and the last column shows that the bound is reached; as positions
      // count from 1, they equal the height and the width.
      g.put_text(0, static_cast<uint16_t>(c.area.height - 1), "ab", {}, g.width());
      g.put_text(static_cast<uint16_t>(g.width() - 1), 0, "z", {}, 65535);
    });
    // size() still reports what the terminal claimed; only the grid is bounded. At the full claim
    // it would need over four billion cells.
    EXPECT_EQ(f.surface->size(), c.size);
    EXPECT_NE(bytes.find("\x1b[" + std::to_string(c.area.height) + ";1Hab"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[1;" + std::to_string(c.area.width) + "Hz"), std::string::npos);
  };
  Fixture started(cases[0].size);
  check(started, cases[0]);
  // Starts small, so the first case is also a resize from an ordinary size into the bound.
  Fixture resized({80, 24});
  for (const Case& c : cases) {
    resized.size = c.size;
    check(resized, c);
  }
}

// After another program drew on the screen (a stop and a continue), and after
// memory ran out, the next frame clears and writes every cell; the frame
// after it writes the difference again.
TEST(SurfaceTest, AForgottenScreenIsClearedAndDrawnWhole) {
  Fixture f({4, 1});
  auto compose = [](Grid& g) { g.put_text(0, 0, "ab", {}, g.width()); };
  const std::string whole = "\x1b[2J\x1b[1;1Hab\x1b[0m\x1b[?25l";
  f.frame(compose);
  f.surface->redraw_all();
  EXPECT_EQ(f.frame(compose), whole);
  EXPECT_EQ(f.frame(compose), kHide);

  // An exception for lack of memory does not leave draw(); it comes back as ENOMEM. What the
  // screen shows is then unknown, so the next frame is drawn whole.
  base::Status failed = f.surface->draw([](Grid&) { throw std::bad_alloc(); });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), base::Error::os(ENOMEM));
  EXPECT_EQ(f.frame(compose), whole);
  EXPECT_EQ(f.frame(compose), kHide);
}

TEST(SurfaceTest, NoColorKeepsAttributes) {
  Fixture f({3, 1}, /*no_color=*/true);
  std::string bytes = f.frame([](Grid& g) {
    g.put_text(0, 0, "a", Style{}.with_fg(Color::Cyan), 3);
    g.put_text(1, 0, "b", Style{}.with_fg(Color::Red).with(kReversed), 3);
  });
  // The colour of a leaves no code at all, and b gets 7 without the red.
  EXPECT_EQ(bytes, "\x1b[1;1Ha\x1b[7mb\x1b[0m\x1b[?25l");
}

TEST(SurfaceTest, WideCharactersMoveTheCursorByTwo) {
  Fixture f({6, 1});
  f.frame([](Grid& g) { g.put_text(0, 0, "abcdef", {}, 6); });
  // 日 covers b and c; d stays; e changes and needs a cursor move.
  EXPECT_EQ(f.frame([](Grid& g) { g.put_text(0, 0, "a日dXf", {}, 6); }),
            "\x1b[1;2H日\x1b[1;5HX\x1b[0m\x1b[?25l");
  // After the wide character in columns 1 and 2, d sits in column 3, so its change is sent to 1;4.
  // The wide character itself is not repeated.
  EXPECT_EQ(f.frame([](Grid& g) { g.put_text(0, 0, "a日zXf", {}, 6); }),
            "\x1b[1;4Hz\x1b[0m\x1b[?25l");
}

TEST(SurfaceTest, CursorShownAgainOnClose) {
  Fixture f({2, 1});
  f.frame([](Grid&) {});
  f.sink.data.clear();
  ASSERT_TRUE(f.surface->close().ok());
  EXPECT_EQ(f.sink.data, "\x1b[?25h");
  EXPECT_FALSE(f.surface->cursor_hidden());
  // A second close() succeeds and adds nothing: the bytes still hold a single show sequence.
  ASSERT_TRUE(f.surface->close().ok());
  EXPECT_EQ(f.sink.data, "\x1b[?25h");

  // A surface whose cursor was shown already writes nothing on close.
  Fixture g({2, 1});
  g.frame([](Grid&) {});
  ASSERT_TRUE(g.surface->show_cursor().ok());
  g.sink.data.clear();
  ASSERT_TRUE(g.surface->close().ok());
  EXPECT_EQ(g.sink.data, "");
}

TEST(SurfaceTest, FailuresReachTheCaller) {
  Fixture f({2, 1});
  f.frame([](Grid&) {});
  // From here on the sink's writes fail with EIO.
  f.sink.fail_errno = EIO;
  base::Status s = f.surface->close();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), base::Error::os(EIO));
  // The cursor counts as shown only once the sequence has been written, so after the failure it is
  // still recorded as hidden.
  EXPECT_TRUE(f.surface->cursor_hidden());

  StringSink sink;
  // Without a size there is no surface: the callback's error is passed on and the terminal gets no
  // bytes.
  auto no_size = Surface::create(
      sink, []() -> base::Result<TerminalSize> { return base::Error::os(ENOTTY); }, false);
  ASSERT_FALSE(no_size.ok());
  EXPECT_EQ(no_size.error(), base::Error::os(ENOTTY));
  EXPECT_EQ(sink.data, "");
}

}  // namespace
}  // namespace vlm::tui
