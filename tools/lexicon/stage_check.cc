/*
 * Prepares the check that compares the base words stored for frequent forms with those a fresh
 * analysis gives. The comparison itself is in check_bases; this code supplies four lookups that
 * translate between words and headword ids. They use the headword stage, the plural-only set and
 * the encoder's saved results, so it must run after encode_lexicon.
 */
#include <algorithm>

#include "base_check.h"
#include "build_stages.h"
#include "voikko_analyser.h"

namespace vlm::tools::lexicon_build {

base::Result<BaseCheck> check_base_order(const HeadwordStage& hw, const ListedForms& listed,
                                         const std::vector<FrequencyList>& frequency,
                                         const Encoded& encoded) {
  auto analyser = voikko_analysers()();
  if (!analyser) return std::move(analyser).error().context("starting the analyser");
  const std::vector<Headword>& headwords = hw.lexicon.headwords;
  auto name = [&](uint32_t id) { return headwords[id].word; };
  BaseCheckInput in;
  in.stored = [&](std::string_view form) {
    std::vector<std::string> out;
    // Only forms among the first kBaseCheckTop of a frequency list were saved; others give an
    // empty list.
    if (auto it = encoded.top_bases.find(form); it != encoded.top_bases.end()) {
      for (uint32_t id : it->second) out.push_back(name(id));
    }
    return out;
  };
  in.read = [&](const std::string& word) {
    ReadBases out;
    std::vector<uint32_t> plain, verbs;
    for (const Analysis& a : (*analyser)->analyse(word)) {
      // Called with the same ids and plural-only set for each analysis, adding to both lists
      // across them.
      reading_bases(a, hw.ids, listed.plural_only, plain, &verbs);
    }
    for (uint32_t id : plain) {
      // Several analyses can lead to one base word; it is listed once, at its first place.
      if (std::find(out.plain.begin(), out.plain.end(), name(id)) == out.plain.end()) {
        out.plain.push_back(name(id));
      }
    }
    for (uint32_t id : verbs) out.verbs.push_back(name(id));
    return out;
  };
  in.first_form_of = [&](std::string_view word) {
    std::vector<std::string> out;
    auto it = hw.ids.find(word);
    if (it == hw.ids.end() || headwords[it->second].senses.empty()) return out;
    const std::vector<std::string>& first = headwords[it->second].senses.front().meanings;
    // Only the first meaning of the first sense is looked at. "form of " is 8 bytes, hence the
    // substr(8) below.
    if (first.empty() || !first.front().starts_with("form of ")) return out;
    for (std::string_view b : split_translations(std::string_view(first.front()).substr(8))) {
      out.emplace_back(b);
    }
    return out;
  };
  in.weight = [&](std::string_view word) {
    auto it = hw.ids.find(word);
    // A word that is no headword weighs 0, as it does when encode_lexicon orders the form lines.
    return it == hw.ids.end() ? 0.0 : encoded.base_weights[it->second];
  };
  return check_bases(frequency, kBaseCheckTop, in);
}

}  // namespace vlm::tools::lexicon_build
