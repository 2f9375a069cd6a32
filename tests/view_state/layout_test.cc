/*
 * Covers the stored pane percentages: clamping to 10..90, reading them from TOML text and writing
 * them back. Reading has two outcomes for a bad file. An integer that fits uint16_t but lies
 * outside the range is clamped on its own, while a wrong type, a larger number or a syntax error
 * gives the defaults 40 and 60 for both fields.
 */
#include "core/view/layout.h"

#include <gtest/gtest.h>

#include <string>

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
