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

// The English side's part of speech that no single inflected word has.
bool never_of_a_form(uint8_t pos) {
  std::string_view name = kPosNames[pos];
  return name == "prep" || name == "phrase";
}

// Moves the meanings of every sense whose part of speech no reading has and
// no form can have into a sense of `pos`, which takes the place of the first
// of them (or stays where it was); repeats are left out. True when one moved.
bool take_pos(Headword& h, uint8_t pos, const std::vector<bool>& of_reading) {
  auto wrong = [&](const Sense& s) { return never_of_a_form(s.pos) && !of_reading[s.pos]; };
  if (std::none_of(h.senses.begin(), h.senses.end(), wrong)) return false;
  std::vector<Sense> senses;
  size_t target = h.senses.size();
  for (Sense& s : h.senses) {
    if (s.pos == pos || wrong(s)) {
      if (target == h.senses.size()) {
        target = senses.size();
        senses.push_back(Sense{pos, {}});
      }
      std::vector<std::string>& into = senses[target].meanings;
      for (std::string& m : s.meanings) {
        if (std::find(into.begin(), into.end(), m) == into.end()) into.push_back(std::move(m));
      }
    } else {
      senses.push_back(std::move(s));
    }
  }
  std::vector<std::string>& merged = senses[target].meanings;
  merged.resize(std::min(merged.size(), kMaxMeanings));
  h.senses = std::move(senses);
  return true;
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

    std::vector<std::string> bases;
    const WordReading* first_form = nullptr;
    for (const WordReading& r : readings) {
      if (r.base == h.word || !known.contains(r.base)) continue;
      if (!first_form) first_form = &r;
      if (std::find(bases.begin(), bases.end(), r.base) == bases.end()) bases.push_back(r.base);
    }
    if (first_form && !fits(of_own_reading)) {
      std::vector<uint8_t> form_pos = pos_of_class(first_form->word_class);
      if (h.from_eng_fin && !form_pos.empty() && take_pos(h, form_pos.front(), of_reading)) {
        ++stats.pos_corrected;
      }
      h.form_of = std::move(bases);
      ++stats.form_lines;
    }

    auto rank = [&](const Sense& s) { return comes_last(s.pos) ? 2 : of_reading[s.pos] ? 0 : 1; };
    auto before = [&](const Sense& a, const Sense& b) { return rank(a) < rank(b); };
    if (!std::is_sorted(h.senses.begin(), h.senses.end(), before)) {
      std::stable_sort(h.senses.begin(), h.senses.end(), before);
      ++stats.reordered;
    }
  }
  return stats;
}

void add_form_lines(std::vector<Headword>& headwords,
                    const std::function<double(std::string_view base)>& weight) {
  for (Headword& h : headwords) {
    if (h.form_of.empty() || h.senses.empty()) continue;
    std::stable_sort(h.form_of.begin(), h.form_of.end(),
                     [&](const std::string& a, const std::string& b) { return weight(a) > weight(b); });
    std::string line = "form of";
    for (size_t i = 0; i < h.form_of.size(); ++i) line += (i == 0 ? " " : ", ") + h.form_of[i];
    std::vector<std::string>& first = h.senses.front().meanings;
    first.insert(first.begin(), std::move(line));
    if (first.size() > kMaxMeanings) first.pop_back();
    h.form_of.clear();
  }
}

}  // namespace vlm::tools::lexicon_build
