/*
 * Turns a word list and tab-separated form sources into one sorted stream of forms, each with the
 * ids of the headwords it leads to. The plural-only map feeds the threaded analysis, which returns
 * the forms of the list and the pronoun table that is then applied to the source pairs. Lower-case
 * and bare prefix spellings are built as pairs over buffers of their own, ready to be merged in.
 * The last step walks both sorted lists side by side. Binary searches and merges rely on sorted
 * input without checking it, and borrowed text must outlive its pairs.
 */
#include "forms.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/text.h"
#include "base/utf8.h"
#include "letters.h"
#include "paradigm.h"

namespace vlm::tools::lexicon_build {
namespace {

// Words in one unit of work: 10,000 words make three blocks, the last of 1,808.
constexpr size_t kBlock = 4096;

// std::unique drops only neighbouring repeats, hence the sort first: {7, 3, 7} becomes {3, 7}.
void sort_unique(std::vector<uint32_t>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Hands out views into the text, without the line feed or a carriage return before it. Empty lines
// are passed on, but a final line feed starts no further line: "a\n\nb\n" gives "a", "" and "b".
// The callback cannot stop the walk.
template <class F>
void for_each_line(std::string_view text, F&& f) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    f(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Byte order of the form, then id. It agrees with the order of std::string, which merge_forms
// needs when it compares listed forms with pairs.
bool pair_less(const FormPair& a, const FormPair& b) {
  int c = a.form().compare(b.form());
  return c < 0 || (c == 0 && a.id < b.id);
}

// Forms made as strings of their own, laid out in one buffer that no longer
// grows, so that the pairs can point into it.
OwnedForms owned_forms(std::vector<std::pair<std::string, uint32_t>> forms) {
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  OwnedForms out;
  size_t bytes = 0;
  for (const auto& [form, id] : forms) bytes += form.size();
  out.text.reserve(bytes);
  out.pairs.reserve(forms.size());
  for (const auto& [form, id] : forms) {
    // Taken before the insert, so it is where this form will begin: "ab" and "cde" start at
    // offsets 0 and 2 of a 5-byte buffer.
    const char* data = out.text.data() + out.text.size();
    out.text.insert(out.text.end(), form.begin(), form.end());
    out.pairs.push_back(FormPair{data, static_cast<uint32_t>(form.size()), id});
  }
  return out;
}

}  // namespace

PluralOnly plural_only_headwords(const std::vector<std::string_view>& headwords, const BaseIds& ids,
                                 Analyser& analyser) {
  PluralOnly out;
  std::string word;
  for (size_t id = 0; id < headwords.size(); ++id) {
    if (!headwords[id].ends_with('t')) continue;
    word.assign(headwords[id]);
    for (const Analysis& a : analyser.analyse(word)) {
      // A base that is a headword itself needs no entry, because reading_bases finds it directly
      // and looks in this map only when that fails.
      if (!a.plural || !a.nominative || a.base == word || ids.contains(a.base)) continue;
      std::vector<uint32_t>& plurals = out[a.base];
      // Ids are visited in ascending order, so comparing with the last one is enough to drop
      // repeats from several readings, and each list comes out ascending.
      if (plurals.empty() || plurals.back() != id) plurals.push_back(uint32_t(id));
    }
  }
  return out;
}

unsigned reading_bases(const Analysis& reading, const BaseIds& ids, const PluralOnly& plural_only,
                       std::vector<uint32_t>& out, std::vector<uint32_t>* verbs) {
  auto headword = [&](std::string_view word) -> const uint32_t* {
    auto it = ids.find(word);
    return it == ids.end() ? nullptr : &it->second;
  };
  // A pronoun found here replaces the base, and the early return skips the verb as well. When no
  // candidate is a headword, the reading falls through to its plain base, which analyse_forms may
  // later exchange for a learned pronoun.
  if (!reading.clitic.empty()) {
    for (const std::string& pronoun : clitic_pronouns(reading.base, reading.clitic)) {
      if (const uint32_t* id = headword(pronoun)) {
        out.push_back(*id);
        return kCliticPronoun;
      }
    }
  }
  unsigned rules = 0;
  if (const uint32_t* id = headword(reading.base)) {
    out.push_back(*id);
  } else if (auto it = plural_only.find(reading.base); it != plural_only.end()) {
    // Any reading: the morphology reads "kasvonsa" (kasvot) as singular.
    out.insert(out.end(), it->second.begin(), it->second.end());
    rules |= kPluralOnly;
  }
  // Independent of the base: a participle that is a headword itself leads both to its own entry
  // and to its verb.
  if (!reading.verb.empty()) {
    if (const uint32_t* id = headword(reading.verb)) {
      (verbs ? *verbs : out).push_back(*id);
      rules |= kParticipleVerb;
    }
  }
  return rules;
}

std::vector<std::string> read_word_list(std::string_view text) {
  std::vector<std::string> words;
  for_each_line(text, [&](std::string_view line) {
    if (!line.empty() && !line.starts_with('~')) words.emplace_back(line);
  });
  // Byte order without repeats is what lower_case_forms and merge_forms later expect of the
  // analysed list.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

base::Result<std::vector<FormBases>> analyse_forms(const std::vector<std::string>& words,
                                                   const BaseIds& ids,
                                                   const PluralOnly& plural_only,
                                                   const AnalyserFactory& make, unsigned threads,
                                                   const Progress& progress, RuleCounts* rules,
                                                   CliticPronouns* learned) {
  // With zero threads no worker would run and the result would be empty.
  threads = std::max(1u, threads);
  std::vector<std::unique_ptr<Analyser>> analysers;
  // Every analyser is made before the first thread starts, so a failure can return with no thread
  // left to join.
  for (unsigned t = 0; t < threads; ++t) {
    auto analyser = make();
    if (!analyser) return std::move(analyser).error().context("starting the analyser");
    analysers.push_back(std::move(*analyser));
  }

  // Each block's results land in its own slot, so the merge below is in
  // word order whatever the threads' timing.
  size_t blocks = (words.size() + kBlock - 1) / kBlock;
  std::vector<std::vector<FormBases>> results(blocks);
  std::vector<RuleCounts> block_rules(blocks);
  // Per block: the pronouns its words teach, by plain pronoun and clitic
  // with how many words teach each; and the words that wait for them, by
  // their place in the block's results, with their base id and clitic.
  struct Waiting {
    size_t at;
    uint32_t id;
    std::string clitic;
  };
  using Taught = std::map<std::pair<std::string, std::string>, std::map<uint32_t, size_t>>;
  std::vector<Taught> taught(blocks);
  std::vector<std::vector<Waiting>> waiting(blocks);
  std::atomic<size_t> next_block{0};
  std::atomic<size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = threads;

  auto work = [&](Analyser& analyser) {
    // The atomic counter gives each block to one thread alone, so the vectors indexed by block are
    // written without a lock.
    for (size_t b; (b = next_block.fetch_add(1)) < blocks;) {
      size_t end = std::min(words.size(), (b + 1) * kBlock);
      for (size_t i = b * kBlock; i < end; ++i) {
        // Verbs of participles are gathered apart from the other ids, so that those reached in no
        // other way can be told afterwards.
        std::vector<uint32_t> found, verbs;
        unsigned used = 0;
        bool stem_verb = false, clitic_in_ending = false, verbal_noun = false;
        std::vector<Waiting> waits;
        for (const Analysis& reading : analyser.analyse(words[i])) {
          // Where this reading's ids begin: when the clitic rule applies, the pronoun is the one
          // id it added, at this position.
          const size_t before = found.size();
          unsigned rules_used = reading_bases(reading, ids, plural_only, found, &verbs);
          used |= rules_used;
          // The pronoun the clitic rule made teaches it too, for the form
          // sources' pairs of the plain pronoun.
          if ((rules_used & kCliticPronoun) && found.size() > before) {
            ++taught[b][{reading.base, reading.clitic}][found[before]];
          }
          // A reading of "ketään" with base kukaan and plain pronoun ken teaches that ken with
          // -kaan makes kukaan. The clitic of the key is read off the base.
          if (!reading.plain_pronoun.empty()) {
            if (auto it = ids.find(reading.base); it != ids.end()) {
              std::string clitic(final_clitic(reading.base));
              ++taught[b][{reading.plain_pronoun, clitic}][it->second];
            }
          }
          if (!reading.clitic.empty() && !(rules_used & kCliticPronoun)) {
            if (auto it = ids.find(reading.base); it != ids.end()) {
              // The place 0 is filled in below, once the word has its position in the block's
              // results.
              waits.push_back({0, it->second, reading.clitic});
            }
          }
          stem_verb |= reading.verb_from_stem && (rules_used & kParticipleVerb);
          verbal_noun |= reading.verbal_noun && (rules_used & kParticipleVerb);
          clitic_in_ending |= reading.clitic_in_ending && (rules_used & kCliticPronoun);
        }
        sort_unique(found);
        sort_unique(verbs);
        // With found {3, 9} and verbs {5, 9}, late is {5} and the ids become {3, 5, 9}: verb 9 is
        // also reached by a plain reading, so it is not late.
        std::vector<uint32_t> late;
        std::set_difference(verbs.begin(), verbs.end(), found.begin(), found.end(),
                            std::back_inserter(late));
        found.insert(found.end(), late.begin(), late.end());
        // No waiting entry is lost here: a reading that waits has already put its base into found.
        if (found.empty()) continue;
        // Adds 0 or 1, so a word counts once for a rule however many of its readings used it.
        block_rules[b].participle_verbs += (used & kParticipleVerb) != 0;
        block_rules[b].clitic_pronouns += (used & kCliticPronoun) != 0;
        block_rules[b].plural_only += (used & kPluralOnly) != 0;
        block_rules[b].stem_verbs += stem_verb;
        block_rules[b].verbal_noun_verbs += verbal_noun;
        block_rules[b].clitics_in_ending += clitic_in_ending;
        // The late ids were appended at the end, and FormBases promises ascending ids.
        sort_unique(found);
        results[b].push_back(FormBases{words[i], std::move(found), std::move(late)});
        for (Waiting& w : waits) {
          w.at = results[b].size() - 1;
          waiting[b].push_back(std::move(w));
        }
      }
      done.fetch_add(end - b * kBlock);
    }
    // The count changes under the mutex, so the last worker cannot finish unnoticed between the
    // waiter's test and its sleep.
    std::lock_guard lock(mutex);
    if (--running == 0) finished.notify_all();
  };
  std::vector<std::thread> pool;
  // std::thread copies its arguments, hence std::ref for the analyser. The copied lambda still
  // refers to this function's locals, which the join below keeps alive long enough.
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, std::ref(*analysers[t]));
  {
    std::unique_lock lock(mutex);
    // Wakes at least every five seconds to report. Progress runs on the calling thread with the
    // mutex held, so a slow callback delays workers that are finishing, though not the blocks
    // still being analysed.
    while (!finished.wait_for(lock, std::chrono::seconds(5), [&] { return running == 0; })) {
      if (progress) progress(done.load(), words.size());
    }
  }
  for (std::thread& t : pool) t.join();
  // Gives a closing report even when the work ended before the first five seconds were up.
  if (progress) progress(words.size(), words.size());

  // The pronoun most words teach, the first in byte order among equals.
  std::map<std::pair<std::string, std::string>, std::map<uint32_t, size_t>> all_taught;
  // Sums over all blocks before choosing, so the choice depends neither on block borders nor on
  // which thread took which block.
  for (const Taught& t : taught) {
    for (const auto& [key, counts] : t) {
      for (const auto& [id, n] : counts) all_taught[key][id] += n;
    }
  }
  CliticPronouns made;
  for (const auto& [key, counts] : all_taught) {
    // Lessons are keyed by the pronoun's text until here; one whose plain pronoun is no headword
    // has no id and is dropped.
    auto it = ids.find(key.first);
    if (it == ids.end()) continue;
    // Fewer votes rank lower, and among equal votes the higher id does: counts {4: 2, 7: 2, 9: 1}
    // give 4.
    auto best = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
      return a.second < b.second || (a.second == b.second && a.first > b.first);
    });
    made[{it->second, key.second}] = best->first;
  }
  size_t learned_words = 0;
  for (size_t b = 0; b < blocks; ++b) {
    // A word's waiting entries are neighbours, so remembering the last place counts a word once
    // even when several of its readings are exchanged. SIZE_MAX matches no place.
    size_t last = SIZE_MAX;
    for (const Waiting& w : waiting[b]) {
      auto it = made.find({w.id, w.clitic});
      if (it == made.end()) continue;
      std::vector<uint32_t>& found = results[b][w.at].ids;
      std::replace(found.begin(), found.end(), w.id, it->second);
      // The new id may be out of order or already present: replacing 9 by 2 in {4, 9} gives {4,
      // 2}, sorted to {2, 4}.
      sort_unique(found);
      learned_words += w.at != last;
      last = w.at;
    }
  }
  // Moved out only now, after the last lookup in the waiting loop.
  if (learned) *learned = std::move(made);

  if (rules) {
    // Adds to what the caller's counts already hold rather than resetting them.
    rules->learned_pronouns += learned_words;
    for (const RuleCounts& r : block_rules) {
      rules->participle_verbs += r.participle_verbs;
      rules->clitic_pronouns += r.clitic_pronouns;
      rules->plural_only += r.plural_only;
      rules->stem_verbs += r.stem_verbs;
      rules->verbal_noun_verbs += r.verbal_noun_verbs;
      rules->clitics_in_ending += r.clitics_in_ending;
    }
  }
  std::vector<FormBases> forms;
  size_t total = 0;
  for (const auto& block : results) total += block.size();
  forms.reserve(total);
  // Blocks in index order, each filled in word order, give back the order of the input words.
  for (auto& block : results) {
    for (FormBases& f : block) forms.push_back(std::move(f));
  }
  return forms;
}

base::Status read_form_source(std::string_view text, const BaseIds& ids, std::vector<FormPair>& out,
                              FormSourceStats& stats) {
  const size_t before = out.size();
  // Reserved to the line, so tens of millions of pairs are never copied.
  out.reserve(before + size_t(std::count(text.begin(), text.end(), '\n')) + 1);
  // Counted apart and added to the caller's figures at the end, so a failed source leaves them
  // untouched.
  FormSourceStats counted;
  std::optional<base::Error> error;
  size_t line_no = 0;
  for_each_line(text, [&](std::string_view line) {
    ++line_no;
    // for_each_line runs to the end regardless, so after the first error the remaining lines are
    // passed over and that error is kept.
    if (error || line.empty()) return;
    size_t tab = line.find('\t');
    // An empty form, with the tab in first place, fails like a missing tab.
    if (tab == std::string_view::npos || tab == 0) {
      error = base::Error::msg("line " + std::to_string(line_no) + ": expected \"form TAB base\"");
      return;
    }
    ++counted.lines;
    std::string_view form = line.substr(0, tab);
    if (!base::is_valid_utf8(form)) {
      ++counted.invalid_forms;
      return;
    }
    // The base is everything after the first tab, so a second tab would become part of it and the
    // lookup would miss.
    auto it = ids.find(line.substr(tab + 1));
    if (it == ids.end()) {
      ++counted.unknown_bases;
      return;
    }
    out.push_back(FormPair{form.data(), static_cast<uint32_t>(form.size()), it->second});
  });
  if (error) {
    // Nothing has been sorted yet, so cutting off the new pairs restores the old contents exactly.
    out.resize(before);
    return *std::move(error);
  }
  stats.lines += counted.lines;
  stats.unknown_bases += counted.unknown_bases;
  stats.invalid_forms += counted.invalid_forms;

  // The generator writes its lines sorted, so the sort is mostly skipped.
  auto less = pair_less;
  auto middle = out.begin() + std::ptrdiff_t(before);
  if (!std::is_sorted(middle, out.end(), less)) std::sort(middle, out.end(), less);
  if (before > 0 && !less(*(middle - 1), *middle)) {
    std::inplace_merge(out.begin(), middle, out.end(), less);
  }
  return {};
}

OwnedForms lower_case_forms(const std::vector<std::string_view>& headwords,
                            const std::vector<FormBases>& listed,
                            const std::vector<FormPair>& extra, const WordSet& english,
                            LowerCaseStats* stats) {
  // Whether `form` is a headword or a form of one other than `id`.
  auto other_word = [&](std::string_view form, uint32_t id) {
    // One entry is examined, which suffices because the listed forms are distinct.
    auto l = std::lower_bound(listed.begin(), listed.end(), form,
                              [](const FormBases& f, std::string_view w) { return f.form < w; });
    if (l != listed.end() && l->form == form &&
        std::any_of(l->ids.begin(), l->ids.end(), [&](uint32_t i) { return i != id; })) {
      return true;
    }
    auto e = std::lower_bound(extra.begin(), extra.end(), form,
                              [](const FormPair& p, std::string_view w) { return p.form() < w; });
    // Extra pairs repeat a form once per base, so the whole run of equal forms is searched for a
    // different id.
    for (; e != extra.end() && e->form() == form; ++e) {
      if (e->id != id) return true;
    }
    // No id test is needed: the lower-case spelling differs from the headword it came from, so a
    // match is another headword.
    auto h = std::lower_bound(headwords.begin(), headwords.end(), form);
    return h != headwords.end() && *h == form;
  };
  LowerCaseStats counted;
  // Marks the ids whose forms get lower-case spellings. The marks are complete before any form is
  // added, because one headword's decision covers all its forms.
  std::vector<bool> capital(headwords.size());
  for (size_t id = 0; id < headwords.size(); ++id) {
    std::string_view w = headwords[id];
    if (w.empty() || !base::is_valid_utf8(w)) continue;
    size_t end = 0;
    base::decode_utf8(w, end);
    std::string_view first = w.substr(0, end);
    // A first character that lower-casing leaves alone is small or has no case, so the headword is
    // passed over.
    if (base::to_lower_full(first) == first) continue;
    // "Helsinki" is accepted at once; only words wholly in capitals face the tests below.
    if (!tools::all_capitals(w)) {
      capital[id] = true;
      continue;
    }
    std::string lower = base::to_lower_full(w);
    if (english.contains(lower)) {
      ++counted.english;
    } else if (other_word(lower, uint32_t(id))) {
      ++counted.other_word;
    } else {
      capital[id] = true;
      ++counted.abbreviations_kept;
    }
  }
  std::vector<std::pair<std::string, uint32_t>> lowered;
  auto add = [&](std::string_view form, uint32_t id) {
    if (id >= capital.size() || !capital[id]) return;
    // Lowers the whole form, not just its first letter. A form that comes out unchanged adds
    // nothing.
    std::string lower = base::to_lower_full(form);
    if (lower != form) lowered.emplace_back(std::move(lower), id);
  };
  for (size_t id = 0; id < headwords.size(); ++id) add(headwords[id], uint32_t(id));
  for (const FormBases& f : listed) {
    for (uint32_t id : f.ids) add(f.form, id);
  }
  // A form found in both the list and the extra sources is added twice here with the same id;
  // owned_forms drops the repeat.
  for (const FormPair& p : extra) add(p.form(), p.id);
  if (stats) *stats = counted;
  return owned_forms(std::move(lowered));
}

OwnedForms bare_prefix_forms(const std::vector<std::string_view>& headwords, const BaseIds& ids,
                             const WordSet& english, size_t* english_skipped) {
  std::vector<std::pair<std::string, uint32_t>> bare;
  size_t skipped = 0;
  for (size_t id = 0; id < headwords.size(); ++id) {
    std::string_view w = headwords[id];
    // Leaves out a lone "-" and words with a hyphen at both ends.
    if (w.size() < 2 || !w.ends_with('-') || w.starts_with('-')) continue;
    std::string_view stem = w.substr(0, w.size() - 1);
    if (stem.find_first_of(" -") != std::string_view::npos || ids.contains(stem)) continue;
    // The English set is in lower case, so the stem is lowered for the test only; the spelling
    // added keeps its capitals.
    if (english.contains(base::to_lower_full(stem))) {
      ++skipped;
      continue;
    }
    bare.emplace_back(stem, uint32_t(id));
  }
  if (english_skipped) *english_skipped = skipped;
  return owned_forms(std::move(bare));
}

size_t remap_clitic_pronouns(std::vector<FormPair>& pairs, const CliticPronouns& made) {
  if (made.empty()) return 0;
  // Indexed by base id, so a pair whose base has no entry in the table is passed by before its
  // form is looked at.
  std::vector<bool> remapped_base;
  for (const auto& [key, id] : made) {
    if (key.first >= remapped_base.size()) remapped_base.resize(key.first + 1);
    remapped_base[key.first] = true;
  }
  std::vector<size_t> changed;
  for (size_t i = 0; i < pairs.size(); ++i) {
    FormPair& p = pairs[i];
    if (p.id >= remapped_base.size() || !remapped_base[p.id]) continue;
    std::string_view clitic = final_clitic(p.form());
    // "missään": the -an/-än of -kaan after a case ending's vowel.
    if (clitic.empty() && (p.form().ends_with("aan") || p.form().ends_with("\u00e4\u00e4n"))) {
      clitic = "kaan";
    }
    if (clitic.empty()) continue;
    if (auto it = made.find({p.id, std::string(clitic)}); it != made.end()) {
      p.id = it->second;
      changed.push_back(i);
    }
  }
  // Back into id order among the pairs of the same form.
  size_t sorted_to = 0;
  // The new ids can only disturb order within a run of equal forms. If pairs 5 to 7 share a form
  // and 5 and 7 changed, the first sort covers all three and sets sorted_to to 8, so 7 is skipped.
  for (size_t i : changed) {
    if (i < sorted_to) continue;
    size_t begin = i, end = i + 1;
    while (begin > 0 && pairs[begin - 1].form() == pairs[i].form()) --begin;
    while (end < pairs.size() && pairs[end].form() == pairs[i].form()) ++end;
    std::sort(pairs.begin() + std::ptrdiff_t(begin), pairs.begin() + std::ptrdiff_t(end),
              pair_less);
    sorted_to = end;
  }
  return changed.size();
}

// Equal pairs from both sides are kept; merge_forms folds them together later. The two vectors
// must be different objects, and the text behind the added pairs must live as long as the result.
void merge_pairs(std::vector<FormPair>& into, const std::vector<FormPair>& more) {
  const size_t before = into.size();
  into.insert(into.end(), more.begin(), more.end());
  // The iterators are taken after the insert, which may have moved the storage.
  std::inplace_merge(into.begin(), into.begin() + std::ptrdiff_t(before), into.end(), pair_less);
}

base::Result<MergeStats> merge_forms(const std::vector<FormBases>& listed,
                                     const std::vector<FormPair>& extra, const FormSink& sink) {
  MergeStats stats;
  std::vector<bool> reached;
  std::vector<uint32_t> ids, late, plain;
  size_t i = 0, j = 0;
  while (i < listed.size() || j < extra.size()) {
    std::string_view form;
    // Takes the smaller of the two next forms. On a tie the extra side supplies the text, and both
    // loops below consume it.
    if (j == extra.size() || (i < listed.size() && listed[i].form < extra[j].form())) {
      form = listed[i].form;
    } else {
      form = extra[j].form();
    }
    ids.clear();
    late.clear();
    plain.clear();
    bool from_list = false, from_extra = false;
    for (; i < listed.size() && listed[i].form == form; ++i) {
      ids.insert(ids.end(), listed[i].ids.begin(), listed[i].ids.end());
      late.insert(late.end(), listed[i].late.begin(), listed[i].late.end());
      std::set_difference(listed[i].ids.begin(), listed[i].ids.end(), listed[i].late.begin(),
                          listed[i].late.end(), std::back_inserter(plain));
      from_list = true;
    }
    for (; j < extra.size() && extra[j].form() == form; ++j) {
      ids.push_back(extra[j].id);
      from_extra = true;
    }
    sort_unique(ids);
    if (!late.empty()) {
      sort_unique(late);
      sort_unique(plain);
      // An id is late only if no listed entry of this form reaches it plainly: {3, 5} with 5 late,
      // followed by another entry {5}, leaves nothing late. Ids from the extra pairs do not clear
      // the mark.
      std::erase_if(
          late, [&](uint32_t id) { return std::binary_search(plain.begin(), plain.end(), id); });
    }
    // One flag per id, grown as needed, counts each headword at the first form that leads to it.
    for (uint32_t id : ids) {
      if (id >= reached.size()) reached.resize(id + 1);
      if (!reached[id]) {
        reached[id] = true;
        ++stats.with_forms;
      }
    }
    ++stats.forms;
    stats.listed += from_list;
    stats.extra += from_extra;
    stats.both += from_list && from_extra;
    // Both id lists are reused for the next form, so a sink has to copy whatever it keeps.
    if (auto sunk = sink(form, ids, late); !sunk) return std::move(sunk).error();
  }
  return stats;
}

}  // namespace vlm::tools::lexicon_build
