/*
 * Derives the result lists from the query and the shown entry from the selection. run_search
 * refills both lists, resets selection and focus, and ends in update_entry, which asks chosen_word
 * for the word and looks up its entry, expansions and links. A caller that changes only the
 * selection or focus calls update_entry alone. Lists, selection and focus must be up to date
 * before that call, since chosen_word reads them.
 */
#include "core/view/search.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lexicon/expand.h"
#include "core/lexicon/glosses.h"

namespace vlm::view {
namespace {

// The word whose entry the focused list's selection names, if any.
std::optional<std::string> chosen_word(const SearchState& state) {
  // The index may lie past the end of its list, so it is checked against the size before each use.
  const uint64_t k = state.selected[static_cast<size_t>(state.focus)];
  if (state.focus == Focus::Inflections) {
    if (k < state.inflections.size()) return state.inflections[k].base;
    return std::nullopt;
  }
  if (k < state.matches.size()) return state.matches[k].word;
  // No headword begins with the query: it may still be an inflected form.
  const std::vector<std::string_view> bases = lexicon::lookup_form(state.morphology, state.query);
  if (bases.empty()) return std::nullopt;
  for (std::string_view base : bases) {
    // A base word with an entry is preferred over an earlier one without; if none has an entry,
    // the first base still becomes the headword.
    if (lexicon::glosses_get(state.glosses, base)) return std::string(base);
  }
  return std::string(bases.front());
}

std::vector<std::string_view> meaning_lines(const format::Entry& entry) {
  std::vector<std::string_view> lines;
  for (const format::Sense& sense : entry) {
    lines.insert(lines.end(), sense.meanings.begin(), sense.meanings.end());
  }
  return lines;
}

}  // namespace

bool base_differs(std::string_view base, std::string_view form) { return base != form; }

std::vector<InflectionRow> form_rows(const lexicon::FormMatch& match) {
  std::vector<InflectionRow> rows;
  for (std::string_view base : match.bases) {
    // The form "left" with the bases "leave" and "left" gives one row, for "leave".
    if (base_differs(base, match.form)) rows.push_back({match.form, std::string(base)});
  }
  return rows;
}

void clear_entry(SearchState& state) {
  state.headword.reset();
  state.entry.reset();
  state.expansions.clear();
  state.links.clear();
}

void run_search(SearchState& state) {
  state.matches.clear();
  state.inflections.clear();
  if (!state.query.empty()) {
    state.matches = lexicon::glosses_prefix_search(state.glosses, state.query, kResultLimit);
    for (const lexicon::FormMatch& match :
         lexicon::forms_prefix_search(state.morphology, state.query, kResultLimit)) {
      for (InflectionRow& row : form_rows(match)) {
        // This break leaves only the rows of one form; the one below ends the search. With 99 rows
        // kept, a form with three rows adds just one.
        if (state.inflections.size() == kResultLimit) break;
        state.inflections.push_back(std::move(row));
      }
      if (state.inflections.size() == kResultLimit) break;
    }
  }
  state.selected = {0, 0};
  state.focus = Focus::Matches;
  state.last_headword.reset();
  state.last_entry.reset();
  state.last_expansions.clear();
  state.no_results = !state.query.empty() && state.matches.empty() && state.inflections.empty();
  update_entry(state);
}

void update_entry(SearchState& state) {
  std::optional<std::string> word = chosen_word(state);
  if (!word) {
    clear_entry(state);
    return;
  }
  // Compared now because both clear_entry and the assignment further down replace the headword.
  const bool changed = !state.headword || *state.headword != *word;
  std::optional<format::Entry> found = lexicon::glosses_get(state.glosses, *word);
  if (!found) {
    clear_entry(state);
    // The word is kept even without an entry, so that a repeated call for it sees no change and
    // leaves the scroll alone.
    state.headword = std::move(word);
    if (changed) state.entry_scroll = 0;
    return;
  }
  // The same word already shown keeps its entry, expansions, links and scroll.
  if (!changed && state.entry) return;

  const std::vector<std::string_view> lines = meaning_lines(*found);
  // Expansion and links work on the flat list of meanings: senses with 2 and 1 meanings give three
  // lines and three link lists. `word` and `found` are moved into the state only after this work,
  // which still reads them.
  state.expansions = lexicon::expand_entry(state.glosses, state.morphology, *word, lines);
  const lexicon::SeenSet seen{*word};
  state.links.clear();
  state.links.reserve(lines.size());
  for (std::string_view line : lines) {
    state.links.push_back(lexicon::links_of_line(state.glosses, state.morphology, line, seen));
  }
  state.headword = std::move(word);
  state.entry = std::move(found);
  if (changed) state.entry_scroll = 0;
}

}  // namespace vlm::view
