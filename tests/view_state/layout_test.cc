#include "core/view/layout.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::view {
namespace {

TEST(LayoutTest, ClampsToTenThroughNinety) {
  EXPECT_EQ(clamp_pct(0), 10);
  EXPECT_EQ(clamp_pct(9), 10);
  EXPECT_EQ(clamp_pct(10), 10);
  EXPECT_EQ(clamp_pct(55), 55);
  EXPECT_EQ(clamp_pct(90), 90);
  EXPECT_EQ(clamp_pct(91), 90);
  EXPECT_EQ(clamp_pct(65535), 90);
}

struct LoadCase {
  const char* text;
  uint16_t left;
  uint16_t matches;
};

TEST(LayoutTest, LoadsOnlyTopLevelIntegersAndFallsBackWhole) {
  // Where an entry is to be rejected, the other key often holds a good 70. Expecting 60 there
  // proves that the whole file was dropped and not just the bad field. A missing key is no error:
  // left_pct = 5 alone gives 10 and the default 60.
  const LoadCase cases[] = {
      {"", 40, 60},
      {"# varjolehtimuki layout, written automatically. Safe to delete.\n", 40, 60},
      {"left_pct = 30\nmatches_pct = 70\n", 30, 70},
      {"left_pct = 5\n", 10, 60},
      {"left_pct = 95\nmatches_pct = 0\n", 90, 10},
      {"left_pct = 65535\n", 90, 60},
      {"left_pct = 0x1E\nmatches_pct = 0o106\n", 30, 70},  // any integer notation
      {"left_pct = 3_0\n", 30, 60},
      {"matches_pct = +70\n", 40, 70},
      // Any value that is not an integer in 0..65535 spoils both fields.
      {"left_pct = 65536\nmatches_pct = 70\n", 40, 60},
      {"left_pct = -1\nmatches_pct = 70\n", 40, 60},
      {"left_pct = 30.0\nmatches_pct = 70\n", 40, 60},
      {"left_pct = \"30\"\nmatches_pct = 70\n", 40, 60},
      {"left_pct = true\nmatches_pct = 70\n", 40, 60},
      {"left_pct = 1979-05-27\nmatches_pct = 70\n", 40, 60},
      {"left_pct = 07:32:00\nmatches_pct = 70\n", 40, 60},
      {"left_pct = [30]\nmatches_pct = 70\n", 40, 60},
      {"left_pct = { v = 30 }\nmatches_pct = 70\n", 40, 60},
      {"matches_pct = 70\n[left_pct]\nv = 30\n", 40, 60},
      {"matches_pct = 70\nleft_pct.v = 30\n", 40, 60},
      // Not TOML at all, or a key given twice.
      {"left_pct = 30\nleft_pct = 31\n", 40, 60},
      {"matches_pct = 70\nleft_pct =\n", 40, 60},
      {"left_pct 30\n", 40, 60},
      {"left_pct = 99999999999999999999\n", 40, 60},
      // Other keys and keys under tables are skipped, whatever they hold.
      {"matches_pct = 70\nother = [1, \"x\"]\n[section]\nleft_pct = 20\n", 40, 70},
      {"matches_pct = 70\n[[rows]]\nleft_pct = 20\n", 40, 70},
      {"LEFT_PCT = 20\nLeft_pct = 20\nmatches_pct = 70\n", 40, 70},
      {"\"left_pct\" = 25\n", 25, 60},  // a quoted key is the same key
  };
  for (const LoadCase& c : cases) {
    const LayoutConfig got = load_layout(c.text);
    EXPECT_EQ(got, (LayoutConfig{c.left, c.matches})) << c.text;
  }
}

std::string repeat(std::string_view part, size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// A dotted key or table name of `parts` parts: a.a.a...
std::string dotted(size_t parts) { return "a" + repeat(".a", parts - 1); }

// What a program started under a low stack limit has; frames under
// AddressSanitizer are several times as large.
#if defined(__SANITIZE_ADDRESS__)
#define VLM_BIG_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VLM_BIG_FRAMES 1
#endif
#endif
#ifdef VLM_BIG_FRAMES
constexpr size_t kSmallStack = size_t{1} << 20;
#else
constexpr size_t kSmallStack = size_t{256} << 10;
#endif

// Loads each text on a thread with a small stack.
std::vector<LayoutConfig> load_on_small_stack(const std::vector<std::string>& texts) {
  std::vector<LayoutConfig> got;
  std::function<void()> run = [&] {
    for (const std::string& text : texts) got.push_back(load_layout(text));
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kSmallStack);
  pthread_t thread;
  auto body = [](void* fn) -> void* {
    (*static_cast<std::function<void()>*>(fn))();
    return nullptr;
  };
  EXPECT_EQ(pthread_create(&thread, &attr, body, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return got;
}

struct NestCase {
  const char* what;
  std::string text;  // follows "matches_pct = 70"
};

std::vector<LayoutConfig> load_after_matches(const std::vector<NestCase>& cases) {
  std::vector<std::string> texts;
  for (const NestCase& c : cases) texts.push_back("matches_pct = 70\n" + c.text);
  return load_on_small_stack(texts);
}

// The reader recurses per level, so a deep text would overflow the stack: it
// reads as no TOML at all, also where each way of nesting alone is shallow.
TEST(LayoutTest, DeeplyNestedTextsGiveTheDefaults) {
  const std::vector<NestCase> cases = {
      {"dotted key of 250000 parts", dotted(250000) + " = 1\n"},
      {"table header of 250000 parts", "[" + dotted(250000) + "]\n"},
      {"array-of-tables header", "[[" + dotted(250000) + "]]\n"},
      {"nested arrays", "x = " + repeat("[", 100000) + repeat("]", 100000) + "\n"},
      {"nested arrays never closed", "x = " + repeat("[", 100000)},
      {"nested inline tables", "x = " + repeat("{a=", 100000) + "1" + repeat("}", 100000)},
      {"arrays of inline tables", "x = " + repeat("[{a=", 50000) + "1" + repeat("}]", 50000)},
      {"inline tables of dotted keys", "x = " + repeat("{a.a.a=", 30) + "1" + repeat("}", 30)},
      {"header and dotted key", "[" + dotted(40) + "]\n" + dotted(40) + " = 1\n"},
      {"header and arrays", "[" + dotted(40) + "]\nx = " + repeat("[", 40) + repeat("]", 40)},
      {"multi-line arrays", "x = [\n" + repeat("[\n", 100) + repeat("]\n", 100) + "]\n"},
  };
  const std::vector<LayoutConfig> got = load_after_matches(cases);
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], (LayoutConfig{40, 60})) << cases[i].what;
  }
}

// Brackets and dots in strings and comments, floats and long flat arrays
// nest nothing; nesting up to near the bound reads as ever, and fits the
// small stack.
TEST(LayoutTest, ShallowNestingAndBracketsInStringsStillRead) {
  const std::string b = repeat("[{.", 1000);
  const std::vector<NestCase> cases = {
      {"dotted key of 30 parts", dotted(30) + " = 1\n"},
      {"header of 30 parts", "[" + dotted(30) + "]\nb.b.b = 1\n"},
      {"60 nested arrays", "x = " + repeat("[", 60) + repeat("]", 60) + "\n"},
      {"60 nested inline tables", "x = " + repeat("{a=", 60) + "1" + repeat("}", 60) + "\n"},
      {"basic string", "s = \"" + b + "\\\"" + b + "\"\n"},
      {"literal string", "s = '" + b + "\\'\n"},
      {"quoted key", "\"" + b + "\" = 1\n"},
      {"multi-line basic string", "s = \"\"\"\n" + b + "\n\\\"\"\"" + b + "\"\"\"\"\"\n"},
      {"multi-line literal string", "s = '''\n" + b + "\n" + b + "'''''\n"},
      {"comments", "# " + b + "\nx = 1 # " + b + "\n"},
      {"floats in a flat array", "x = [" + repeat("1.5, ", 1000) + "2.5]\n"},
      {"floats in a multi-line array", "x = [\n" + repeat("  1.5,\n", 1000) + "]\n"},
      {"many tables", repeat("[[r]]\nk = 1.5\nv = 1979-05-27T07:32:00.5\n", 1000)},
      {"many inline tables", "x = [" + repeat("{a.b = 1.5}, ", 1000) + "]\n"},
  };
  const std::vector<LayoutConfig> got = load_after_matches(cases);
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], (LayoutConfig{40, 70})) << cases[i].what;
  }
}

TEST(LayoutTest, WritesThreeLinesOfClampedValues) {
  EXPECT_EQ(layout_file_text({40, 60}),
            "# varjolehtimuki layout, written automatically. Safe to delete.\n"
            "left_pct = 40\n"
            "matches_pct = 60\n");
  EXPECT_EQ(layout_file_text({5, 200}),
            "# varjolehtimuki layout, written automatically. Safe to delete.\n"
            "left_pct = 10\n"
            "matches_pct = 90\n");
  // Only values already within 10..90 survive the round trip; 5 would come back as 10. The first
  // line starts with #, a TOML comment, so reading skips it.
  for (const LayoutConfig config : {LayoutConfig{10, 90}, LayoutConfig{57, 33}}) {
    EXPECT_EQ(load_layout(layout_file_text(config)), config);
  }
}

}  // namespace
}  // namespace vlm::view
