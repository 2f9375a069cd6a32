// Against the real Finnish morphology of libvoikko; skipped where the
// library has no Finnish dictionary.
#include <gtest/gtest.h>

#include <algorithm>

#include "inflect.h"
#include "voikko_analyser.h"

namespace vlm::tools {
namespace {

TEST(Voikko, ConfirmsCommonForms) {
  auto analyser = open_voikko_analyser();
  if (!analyser.ok()) GTEST_SKIP() << analyser.error().message();
  struct Case {
    const char* headword;
    const char* pos;
    std::vector<std::string> forms;
  } cases[] = {
      {"koira", "noun", {"koirille", "koirillekin", "koiran", "koiraksi"}},
      {"talo", "noun", {"taloissammekin", "taloon", "taloja"}},
      {"kuusi", "noun", {"kuusessa", "kuusta", "kuusten"}},
      {"juosta", "verb", {"juoksen", "juoksi", "juostaan", "juoksemassa", "juostessani"}},
      {"suuri", "adj", {"suurempi", "suurimmillaan"}},
      // Case forms after a colon, in lower case too, the harmony as Voikko has it.
      {"EU", "name", {"EU:n", "EU:ssa", "EU:hun", "eu:n", "EU:kin"}},
      {"TV", "noun", {"TV:ssä", "tv:ssä", "TV:hen"}},
      // Read as the fourth infinitive of a verb that is no headword.
      {"syrjäytyminen", "noun", {"syrjäytymisen", "syrjäytymiseen", "syrjäytymisessäkin"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = inflect(c.headword, kinds_from_pos(c.pos), **analyser).forms;
    for (const std::string& f : c.forms) {
      EXPECT_TRUE(std::binary_search(got.begin(), got.end(), f)) << c.headword << ": " << f;
    }
    // Every form read with another base only stays out.
    EXPECT_FALSE(std::binary_search(got.begin(), got.end(), "kuu")) << c.headword;
  }
}

}  // namespace
}  // namespace vlm::tools
