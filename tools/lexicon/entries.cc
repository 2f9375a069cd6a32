#include "entries.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace vlm::tools::lexicon_build {
namespace {

uint8_t pos_index(std::string_view name) {
  return static_cast<uint8_t>(std::find(kPosNames.begin(), kPosNames.end(), name) -
                              kPosNames.begin());
}

bool comes_last(uint8_t pos) {
  std::string_view name = kPosNames[pos];
  return name == "suffix" || name == "prefix" || name == "interfix" || name == "abbrev";
}

// Each sense's pos in its own sense, meanings in order, repeats left out.
void merge_into_one(Headword& h, uint8_t pos) {
  Sense merged{pos, {}};
  for (Sense& s : h.senses) {
    for (std::string& m : s.meanings) {
      if (std::find(merged.meanings.begin(), merged.meanings.end(), m) == merged.meanings.end()) {
        merged.meanings.push_back(std::move(m));
      }
    }
  }
  merged.meanings.resize(std::min(merged.meanings.size(), kMaxMeanings));
  h.senses.assign(1, std::move(merged));
}

}  // namespace

std::vector<uint8_t> pos_of_class(std::string_view word_class) {
  static const std::map<std::string_view, std::vector<std::string_view>> kClasses{
      {"nimisana", {"noun"}},
      {"laatusana", {"adj"}},
      {"nimisana_laatusana", {"noun", "adj"}},
      {"teonsana", {"verb"}},
      {"kieltosana", {"verb"}},
      {"seikkasana", {"adv"}},
      {"asemosana", {"pron", "det"}},
      {"suhdesana", {"postp", "prep"}},
      {"huudahdussana", {"intj"}},
      {"sidesana", {"conj"}},
      {"lukusana", {"num"}},
      {"etunimi", {"name"}},
      {"sukunimi", {"name"}},
      {"paikannimi", {"name"}},
      {"nimi", {"name"}},
      {"lyhenne", {"abbrev"}},
      {"etuliite", {"prefix"}},
  };
  std::vector<uint8_t> out;
  auto it = kClasses.find(word_class);
  if (it == kClasses.end()) return out;
  for (std::string_view name : it->second) out.push_back(pos_index(name));
  return out;
}

EntryStats order_entries(std::vector<Headword>& headwords, const ReadWord& read) {
  EntryStats stats;
  std::unordered_set<std::string_view> known;
  known.reserve(headwords.size());
  for (const Headword& h : headwords) known.insert(h.word);

  for (Headword& h : headwords) {
    std::vector<WordReading> readings = read(h.word);
    std::vector<bool> of_reading(kPosNames.size()), of_own_reading(kPosNames.size());
    for (const WordReading& r : readings) {
      for (uint8_t pos : pos_of_class(r.word_class)) {
        of_reading[pos] = true;
        if (r.base == h.word) of_own_reading[pos] = true;
      }
    }
    auto fits = [&](const std::vector<bool>& of) {
      return std::any_of(h.senses.begin(), h.senses.end(),
                         [&](const Sense& s) { return of[s.pos]; });
    };

    std::string form_line;
    std::vector<std::string> bases;
    const WordReading* first_form = nullptr;
    for (const WordReading& r : readings) {
      if (r.base == h.word || !known.contains(r.base)) continue;
      if (!first_form) first_form = &r;
      if (std::find(bases.begin(), bases.end(), r.base) == bases.end()) bases.push_back(r.base);
    }
    if (first_form && !fits(of_own_reading)) {
      std::vector<uint8_t> form_pos = pos_of_class(first_form->word_class);
      if (h.from_eng_fin && !fits(of_reading) && !form_pos.empty()) {
        merge_into_one(h, form_pos.front());
        ++stats.pos_corrected;
      }
      form_line = "form of";
      for (size_t i = 0; i < bases.size(); ++i) form_line += (i == 0 ? " " : ", ") + bases[i];
    }

    auto rank = [&](const Sense& s) { return comes_last(s.pos) ? 2 : of_reading[s.pos] ? 0 : 1; };
    auto before = [&](const Sense& a, const Sense& b) { return rank(a) < rank(b); };
    if (!std::is_sorted(h.senses.begin(), h.senses.end(), before)) {
      std::stable_sort(h.senses.begin(), h.senses.end(), before);
      ++stats.reordered;
    }
    if (!form_line.empty()) {
      std::vector<std::string>& first = h.senses.front().meanings;
      first.insert(first.begin(), std::move(form_line));
      if (first.size() > kMaxMeanings) first.pop_back();
      ++stats.form_lines;
    }
  }
  return stats;
}

}  // namespace vlm::tools::lexicon_build
