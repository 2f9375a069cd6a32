/*
 * Sets the base each top word leads to beside the base its readings make likeliest, and keeps a
 * row for each disagreement. The lexicon and the morphology are reached only through the callbacks
 * of BaseCheckInput. The clitic test, the capital test and kNameFactor are the ones order_bases
 * sorts by, so a change to them moves the order and this check together.
 */
#include "base_check.h"

#include <algorithm>
#include <unordered_set>

#include "base_order.h"

namespace vlm::tools::lexicon_build {
namespace {

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

BaseCheck check_bases(const std::vector<FrequencyList>& lists, size_t top,
                      const BaseCheckInput& in) {
  BaseCheck out;
  std::unordered_set<std::string> seen;
  for (const FrequencyList& list : lists) {
    for (size_t r = 0; r < std::min(top, list.words.size()); ++r) {
      const std::string& word = list.words[r];
      // A word that several lists hold is judged once, under the list and rank where it first
      // turns up.
      if (!seen.insert(word).second) continue;
      ++out.words;
      std::vector<std::string> stored = in.stored(word);
      if (stored.empty()) continue;
      ++out.found;
      ReadBases read = in.read(word);
      if (read.plain.empty() && read.verbs.empty()) {
        ++out.unchecked;
        continue;
      }
      std::string leads = stored.front();
      bool through_record = false;
      if (leads == word) {
        std::vector<std::string> line = in.first_form_of(word);
        if (!line.empty()) {
          leads = line.front();
          through_record = true;
        }
      }
      std::string meant;
      for (const std::string& b : read.plain) {
        if (is_clitic_form(word, b)) meant = b;
      }
      if (meant.empty()) {
        const bool capital = starts_capital(word);
        auto weighed = [&](const std::string& b) {
          double w = in.weight(b);
          return starts_capital(b) != capital ? w / kNameFactor : w;
        };
        const std::vector<std::string>& candidates = read.plain.empty() ? read.verbs : read.plain;
        // Starting below zero lets a base of weight 0 still be chosen, and the strict comparison
        // keeps the earlier of equals. For a word in lower case, a capitalised base of weight 8
        // counts 8 / 16 = 0.5 and loses to a lower-case base of weight 1.
        double best = -1;
        for (const std::string& b : candidates) {
          if (weighed(b) > best) best = weighed(b), meant = b;
        }
        // A base as heavy as the heaviest is as likely.
        if (contains(candidates, leads) && weighed(leads) == best) meant = leads;
      }
      if (leads == meant) continue;
      std::string why;
      // The first reason that holds is given, so the order of the branches matters: from the third
      // on, `leads` is known to be among the plain readings.
      if (!contains(read.plain, leads) && contains(read.verbs, leads)) {
        why = "a participle's verb first";
      } else if (!contains(read.plain, leads) && !contains(read.verbs, leads)) {
        why = "a base no reading gives";
      } else if (through_record) {
        why = "the record's form of line";
      } else if (leads == word) {
        why = "the word's own headword first";
      } else if (starts_capital(leads) != starts_capital(word)) {
        why = "the other spelling first";
      } else {
        why = "a lighter base first";
      }
      out.suspects.push_back({list.name, r + 1, word, leads, meant, why});
    }
  }
  return out;
}

std::string base_check_tsv(const BaseCheck& check) {
  std::string out;
  for (const BaseSuspect& s : check.suspects) {
    out += s.list + "\t" + std::to_string(s.rank) + "\t" + s.word + "\t" + s.leads_to + "\t" +
           s.meant + "\t" + s.why + "\n";
  }
  return out;
}

}  // namespace vlm::tools::lexicon_build
