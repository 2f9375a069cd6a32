/*
 * Builds both lexicon stores in memory for tests, from words and forms in any order. It first
 * numbers the parts of speech, then sorts the words and writes their records, which settles the
 * headword ids, and only then turns the bases of each form into ids. The encoded bytes are stored
 * in the returned object before the stores are loaded from them. A duplicate, an unknown base or a
 * failed step ends the process with a message.
 */
#include "tests/support/test_lexicon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "base/error.h"
#include "tools/writers/fst_writer.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::testing {

namespace {

// Aborts instead of reporting to a test framework, so the helper does not depend on one. As it
// never returns, the callers below need no path for a missing value.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_test_lexicon: %s\n", what.c_str());
  std::abort();
}

// Unwraps a result or aborts, naming the step that failed. The result is taken by value so that
// its content can be moved out.
template <class T>
T need(base::Result<T> result, const char* what) {
  if (!result) fail(std::string(what) + ": " + base::report(result.error()));
  return std::move(result).value();
}

void need(base::Status status, const char* what) {
  if (!status) fail(std::string(what) + ": " + base::report(status.error()));
}

// Marks an index value as the number of a multi-index entry instead of a headword id.
constexpr uint64_t kMultiBit = uint64_t{1} << 31;

}  // namespace

std::unique_ptr<TestLexicon> make_test_lexicon(std::vector<TestWord> words,
                                               std::vector<TestForm> forms) {
  // Part-of-speech names in order of first use, as the caller wrote them.
  std::vector<std::string> pos_names;
  std::map<std::string, uint8_t> pos_index;
  // Has to run before the words are sorted, which would change the order of first use.
  for (const TestWord& word : words) {
    for (const TestSense& sense : word.senses) {
      if (pos_index.count(sense.pos)) continue;
      // Checked before the insertion, so 255 names numbered 0 to 254 are accepted and the next one
      // fails.
      if (pos_names.size() == 255) fail("more than 255 part-of-speech names");
      pos_index.emplace(sense.pos, static_cast<uint8_t>(pos_names.size()));
      pos_names.push_back(sense.pos);
    }
  }

  // std::string compares as unsigned bytes, which is the indexes' order.
  auto by_headword = [](const TestWord& a, const TestWord& b) { return a.headword < b.headword; };
  std::sort(words.begin(), words.end(), by_headword);
  // The keys are views of the headwords in words, which must not be moved or changed from here on.
  std::map<std::string_view, uint64_t> base_id;
  std::vector<std::byte> area;
  std::vector<std::pair<std::string, uint64_t>> headwords;
  for (const TestWord& word : words) {
    // The number of headwords so far is the position of this one in sorted order, and so its id.
    // emplace does not overwrite, so a repeated word is noticed.
    if (!base_id.emplace(word.headword, headwords.size()).second) {
      fail("headword \"" + word.headword + "\" given twice");
    }
    std::vector<tools::RecordSense> senses;
    for (const TestSense& sense : word.senses)
      senses.push_back({pos_index[sense.pos], sense.meanings});
    // The offset has to be read before append_record makes the area longer.
    headwords.emplace_back(word.headword, area.size());
    need(tools::append_record(area, senses), "record");
  }

  auto by_form = [](const TestForm& a, const TestForm& b) { return a.form < b.form; };
  std::sort(forms.begin(), forms.end(), by_form);
  std::vector<std::vector<uint32_t>> multi;
  std::vector<std::pair<std::string, uint64_t>> form_keys;
  for (const TestForm& form : forms) {
    // After sorting, equal forms are neighbours, so comparing with the previous one is enough.
    if (!form_keys.empty() && form_keys.back().first == form.form) {
      fail("form \"" + form.form + "\" given twice");
    }
    std::vector<uint32_t> ids;
    for (const std::string& base : form.bases) {
      auto it = base_id.find(base);
      if (it == base_id.end())
        fail("base \"" + base + "\" of \"" + form.form + "\" is no headword");
      ids.push_back(static_cast<uint32_t>(it->second));
    }
    // One base is named directly; none or several go through the multi-index.
    if (ids.size() == 1) {
      form_keys.emplace_back(form.form, ids[0]);
    } else {
      // The size is read before the push, so it is the index the new entry will get: with one
      // entry present, the value is kMultiBit | 1.
      form_keys.emplace_back(form.form, kMultiBit | multi.size());
      multi.push_back(std::move(ids));
    }
  }

  auto out = std::make_unique<TestLexicon>();
  out->glosses_fst = need(tools::build_fst(headwords), "glosses.fst");
  out->glosses_bin = need(tools::encode_glosses_bin(pos_names, area, 3), "glosses.bin");
  out->inflections_fst = need(tools::build_fst(form_keys), "inflections.fst");
  out->inflections_multi = need(tools::encode_multi_index(multi), "inflections-multi.bin");
  // Loaded from the buffers inside the returned object, not from locals, so the bytes live as long
  // as the stores.
  out->glosses = need(lexicon::load_glosses(out->glosses_fst, out->glosses_bin), "glosses store");
  // Comes after the glosses, whose index supplies the words behind the base ids.
  out->morphology = need(
      lexicon::load_morphology(out->inflections_fst, out->inflections_multi, out->glosses.index),
      "inflection store");
  return out;
}

}  // namespace vlm::testing
