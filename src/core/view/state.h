// The dictionary state of the running program and the one handler through
// which user actions change it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/lexicon/expand.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "core/view/layout.h"
#include "format/glosses_file.h"

namespace vlm::view {

enum class Focus : uint8_t { Matches = 0, Inflections = 1 };

enum class LegalDoc : uint8_t { License = 0, Privacy = 1, Sources = 2, Verify = 3 };

struct LegalScreen {
  uint16_t scroll = 0;  // first shown wrapped line
  LegalDoc doc = LegalDoc::License;

  friend bool operator==(const LegalScreen&, const LegalScreen&) = default;
};

// One row of the inflections list: a form and one of its base words, which
// never equals the form.
struct InflectionRow {
  std::string form;
  std::string base;

  friend bool operator==(const InflectionRow&, const InflectionRow&) = default;
};

// The 13 user actions, in this order.
struct InsertChar { char32_t c; };
struct Backspace {};
struct MoveSelection { int64_t delta; };
struct ScrollEntry { int64_t delta; };
struct Enter {};
struct Tab {};
struct FocusPane { Focus focus; };
struct ToggleFullscreen {};
struct SelectMatch { uint64_t index; };
struct SelectInflection { uint64_t index; };
struct SetQuery { std::string text; };
struct ToggleLegal {};
struct Escape {};

using Action = std::variant<InsertChar, Backspace, MoveSelection, ScrollEntry, Enter, Tab,
                            FocusPane, ToggleFullscreen, SelectMatch, SelectInflection, SetQuery,
                            ToggleLegal, Escape>;

struct SearchState {
  SearchState(lexicon::Glosses glosses, lexicon::Morphology morphology, LayoutConfig layout);

  std::string query;
  std::vector<lexicon::Match> matches;  // at most 100
  std::vector<InflectionRow> inflections;  // at most 100
  std::array<uint64_t, 2> selected{0, 0};  // indexed by Focus
  Focus focus = Focus::Matches;

  std::optional<std::string> headword;  // set also when the word has no entry
  std::optional<format::Entry> entry;
  std::vector<std::vector<lexicon::Expansion>> expansions;  // one list per meaning line
  std::vector<std::vector<lexicon::Link>> links;            // one list per meaning line

  // The entry kept by Enter on the matches list; set and cleared together.
  std::optional<std::string> last_headword;
  std::optional<format::Entry> last_entry;
  std::vector<std::vector<lexicon::Expansion>> last_expansions;

  bool no_results = false;
  bool fullscreen = false;
  uint16_t entry_scroll = 0;
  std::optional<LegalScreen> legal_screen;
  LayoutConfig layout;

  lexicon::Glosses glosses;
  lexicon::Morphology morphology;
  uint64_t generation = 0;  // moves with every action; keys the entry-line cache
};

// Applies one action; never fails.
void apply_action(SearchState& state, Action action);
void set_focus(SearchState& state, Focus focus);
LegalDoc next_doc(LegalDoc doc);

// Moves a 16-bit scroll by a delta, saturating at 0 and 65535.
uint16_t scroll_by(uint16_t value, int64_t delta);

// True when the form index holds any key: the left column then has an
// inflections list, whatever the current query found.
bool has_inflections(const SearchState& state);

}  // namespace vlm::view
