#include "entries.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "base_order.h"

namespace vlm::tools::lexicon_build {
namespace {

constexpr uint8_t kNoPos = 0xFF;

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
      if (r.participle) continue;
      for (uint8_t pos : pos_of_class(r.word_class)) {
        of_reading[pos] = true;
        if (r.base == h.word) of_own_reading[pos] = true;
      }
    }
    auto fits = [&](const std::vector<bool>& of) {
      return std::any_of(h.senses.begin(), h.senses.end(),
                         [&](const Sense& s) { return of[s.pos]; });
    };

    std::vector<std::string> bases, other;
    std::vector<uint8_t> base_pos, other_pos;
    auto add_base = [](std::vector<std::string>& to, std::vector<uint8_t>& to_pos,
                       const WordReading& r) {
      if (std::find(to.begin(), to.end(), r.base) != to.end()) return;
      to.push_back(r.base);
      std::vector<uint8_t> pos = pos_of_class(r.word_class);
      to_pos.push_back(pos.empty() ? kNoPos : pos.front());
    };
    const WordReading* first_form = nullptr;
    for (const WordReading& r : readings) {
      if (r.base == h.word || !known.contains(r.base)) continue;
      if (!first_form) first_form = &r;
      add_base(bases, base_pos, r);
      if (!r.participle && !r.possessive && !is_clitic_form(h.word, r.base)) {
        add_base(other, other_pos, r);
      }
    }
    if (first_form && !fits(of_own_reading)) {
      std::vector<uint8_t> form_pos = pos_of_class(first_form->word_class);
      if (h.from_eng_fin && !form_pos.empty() && take_pos(h, form_pos.front(), of_reading)) {
        ++stats.pos_corrected;
      }
      h.form_of = std::move(bases);
      h.form_pos = std::move(base_pos);
      ++stats.form_lines;
    } else if (!other.empty()) {
      h.form_of = std::move(other);
      h.form_pos = std::move(other_pos);
      h.other_reading = true;
      h.own_uninflected = std::all_of(readings.begin(), readings.end(), [&](const WordReading& r) {
        return r.base != h.word || r.word_class == "seikkasana" || r.word_class == "sidesana" ||
               r.word_class == "suhdesana" || r.word_class == "huudahdussana";
      });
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

FormLineStats add_form_lines(std::vector<Headword>& headwords,
                             const std::function<double(std::string_view word)>& weight,
                             const std::function<double(std::string_view word)>& own_weight) {
  FormLineStats stats;
  for (Headword& h : headwords) {
    if (h.form_of.empty() || h.senses.empty()) continue;
    std::vector<std::pair<std::string, uint8_t>> bases;
    for (size_t i = 0; i < h.form_of.size(); ++i) {
      bases.emplace_back(std::move(h.form_of[i]), i < h.form_pos.size() ? h.form_pos[i] : kNoPos);
    }
    h.form_of.clear();
    h.form_pos.clear();
    std::vector<double> weights;
    const bool capital = starts_capital(h.word);
    for (const auto& b : bases) {
      weights.push_back(weight(b.first) / (starts_capital(b.first) != capital ? kNameFactor : 1.0));
    }
    std::vector<size_t> order(bases.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return weights[a] > weights[b]; });
    bool first = true;
    if (h.other_reading) {
      // Only a reading likelier than the headword's own deserves the line.
      const double own = h.own_uninflected && own_weight ? own_weight(h.word) : weight(h.word);
      std::erase_if(order, [&](size_t i) { return !(weights[i] > own); });
      if (order.empty()) continue;
      first = weights[order.front()] >= kClearly * own;
    }
    std::string line = "form of";
    for (size_t i = 0; i < order.size(); ++i) line += (i == 0 ? " " : ", ") + bases[order[i]].first;

    // The sense of the first base's reading takes the line.
    const uint8_t first_sense_pos = h.senses.front().pos;
    uint8_t pos = bases[order.front()].second;
    if (pos == kNoPos) pos = first ? h.senses.front().pos : h.senses.back().pos;
    auto sense = std::find_if(h.senses.begin(), h.senses.end(),
                              [&](const Sense& s) { return s.pos == pos; });
    if (sense == h.senses.end()) {
      if (h.senses.size() >= kMaxSenses) {
        sense = first ? h.senses.begin() : h.senses.end() - 1;
      } else {
        sense = h.senses.insert(first ? h.senses.begin() : h.senses.end(), Sense{pos, {}});
      }
    }
    if (first) {
      std::rotate(h.senses.begin(), sense, sense + 1);
      std::vector<std::string>& meanings = h.senses.front().meanings;
      meanings.insert(meanings.begin(), std::move(line));
      if (meanings.size() > kMaxMeanings) meanings.pop_back();
    } else if (sense->meanings.size() < kMaxMeanings) {
      sense->meanings.push_back(std::move(line));
    } else {
      continue;
    }
    ++stats.lines;
    stats.own_pos += !h.other_reading && pos != first_sense_pos;
    if (h.other_reading) ++(first ? stats.other_first : stats.other_after);
  }
  return stats;
}

}  // namespace vlm::tools::lexicon_build
