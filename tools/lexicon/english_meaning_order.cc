#include "english_meaning_order.h"

#include <algorithm>
#include <tuple>

namespace vlm::tools::lexicon_build {

std::string meaning_text(const EnglishMeaning& m) {
  std::string text = m.gloss.empty() ? m.english : m.english + " (" + m.gloss + ")";
  return with_register(std::move(text), m.reg);
}

bool order_english_meanings(std::vector<EnglishMeaning>& meanings) {
  std::vector<std::string> before;
  for (const EnglishMeaning& m : meanings) before.push_back(m.english);
  auto key = [](const EnglishMeaning& m) {
    return std::tuple<bool, double, const std::string&>(!m.leads, -m.weight, m.english);
  };
  std::stable_sort(
      meanings.begin(), meanings.end(),
      [&](const EnglishMeaning& a, const EnglishMeaning& b) { return key(a) < key(b); });
  for (size_t i = 0; i < meanings.size(); ++i) {
    if (meanings[i].english != before[i]) return true;
  }
  return false;
}

}  // namespace vlm::tools::lexicon_build
