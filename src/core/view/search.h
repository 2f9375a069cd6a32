// Keeps the result lists and the shown entry of the search state in step
// with the query and the selection. Nothing here fails or reports: lookups
// that find nothing count as absent.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/lexicon/morphology.h"
#include "core/view/state.h"

namespace vlm::view {

// Most matches, forms and inflection rows one search keeps.
inline constexpr size_t kResultLimit = 100;

// Recomputes both lists from the query, selects their first rows, gives the
// matches list the focus, drops the kept entry, sets no_results, then
// update_entry. An empty query looks nothing up.
void run_search(SearchState& state);

// Shows the entry of the focused list's selection; on the matches list with
// no match selected, of the first base word of the query read as an
// inflected form. The entry with its expansions and links is recomputed, and
// the entry scroll reset, only when the word changes (or no entry is shown).
void update_entry(SearchState& state);

// No headword, entry, expansions or links; the kept entry and the entry
// scroll stay.
void clear_entry(SearchState& state);

// One row per base word of `match` that differs from the form, in stored
// order.
std::vector<InflectionRow> form_rows(const lexicon::FormMatch& match);

// Byte-for-byte inequality: no case folding, no normalisation.
bool base_differs(std::string_view base, std::string_view form);

}  // namespace vlm::view
