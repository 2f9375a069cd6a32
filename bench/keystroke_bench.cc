// One keystroke, query to flushed frame: InsertChar through the action
// handler, then the frame composed into a 160 x 50 grid and written through
// the screen layer into memory, for a fixed list of queries drawn from the
// lexicon. Counters give the frame's bytes against what its changed cells
// need at least. The same for one more key at the end of a long query.
#include "bench/keystroke_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/utf8.h"
#include "bench/fixture.h"
#include "core/view/frame.h"
#include "core/view/hit_map.h"
#include "core/view/state.h"
#include "format/glosses_file.h"
#include "tui/grid.h"
#include "tui/output_sink.h"
#include "tui/surface.h"

namespace vlm::bench {
namespace {

constexpr uint16_t kWidth = 160;
constexpr uint16_t kHeight = 50;

// The program's drawing set-up over a fake terminal of fixed size.
struct Screen {
  Screen() : state(make_state()) {
    auto created = tui::Surface::create(
        sink,
        [] {
          return base::Result<tui::TerminalSize>(tui::TerminalSize{kWidth, kHeight});
        },
        false);
    surface.emplace(std::move(*created));
    headword_count = lexicon::len(state.glosses.index);
  }

  static view::SearchState make_state() {
    Stores stores = load_stores();
    return view::SearchState(std::move(stores.glosses), std::move(stores.morphology), {});
  }

  void compose(tui::Grid& grid) { view::draw_frame(grid, state, hit, headword_count); }
  // One frame through the surface; the bytes it wrote.
  size_t draw() {
    sink.data.clear();
    (void)surface->draw([this](tui::Grid& grid) { compose(grid); });
    return sink.data.size();
  }

  view::SearchState state;
  view::HitMap hit;
  tui::StringSink sink;
  std::optional<tui::Surface> surface;
  uint64_t headword_count = 0;
};

Screen& screen() {
  static Screen s;
  return s;
}

// Where the last scalar value of a non-empty text begins.
size_t last_scalar(const std::string& text) {
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// The least a writer of only the changed cells sends: each cell's text, a
// cursor move before each run of cells, a full rendition where it changes,
// the reset after the last cell and the cursor hide.
size_t needed_bytes(const tui::Grid& before, const tui::Grid& after, size_t& changed) {
  size_t bytes = 0;
  changed = 0;
  int next_x = -1, next_y = -1;
  tui::Color fg = tui::Color::Default;
  uint8_t attrs = tui::kNone;
  for (uint16_t y = 0; y < after.height(); ++y) {
    for (uint16_t x = 0; x < after.width(); ++x) {
      const tui::Cell& cell = after.at(x, y);
      if (cell.continuation() || cell == before.at(x, y)) continue;
      ++changed;
      if (x != next_x || y != next_y) {
        bytes += 4 + std::to_string(y + 1).size() + std::to_string(x + 1).size();
      }
      if (cell.fg != fg || cell.attrs != attrs) {
        bytes += 3 + 1;  // ESC [ 0 ... m
        for (uint8_t bit = 1; bit <= tui::kReversed; bit <<= 1) bytes += (cell.attrs & bit) ? 2 : 0;
        bytes += cell.fg == tui::Color::Default ? 0 : 7;  // ;38;5;n
        fg = cell.fg;
        attrs = cell.attrs;
      }
      bytes += cell.symbol.size();
      const bool wide = x + 1 < after.width() && after.at(x + 1, y).continuation();
      next_x = x + (wide ? 2 : 1);
      next_y = y;
    }
  }
  if (changed > 0) bytes += 4;  // ESC [ 0 m
  return bytes + 6;             // ESC [ ? 2 5 l
}

struct Query {
  std::string label;
  std::string text;
};

void BM_Keystroke(benchmark::State& state, const std::string& query) {
  Screen& s = screen();
  const size_t cut = last_scalar(query);
  const std::string before = query.substr(0, cut);
  size_t pos = cut;
  const char32_t typed = base::decode_utf8(query, pos);

  // What the frame must write at least, from the two frames drawn apart.
  view::apply_action(s.state, view::SetQuery{before});
  tui::Grid old_frame(kWidth, kHeight), new_frame(kWidth, kHeight);
  s.compose(old_frame);
  view::apply_action(s.state, view::InsertChar{typed});
  s.compose(new_frame);
  size_t changed = 0;
  const size_t needed = needed_bytes(old_frame, new_frame, changed);

  size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view::apply_action(s.state, view::SetQuery{before});
    s.draw();
    state.ResumeTiming();
    view::apply_action(s.state, view::InsertChar{typed});
    written = s.draw();
  }
  state.counters["bytes"] = static_cast<double>(written);
  state.counters["changed_cells"] = static_cast<double>(changed);
  state.counters["needed_bytes"] = static_cast<double>(needed);
  state.counters["bytes_ratio"] = static_cast<double>(written) / static_cast<double>(needed);
  state.counters["matches"] = static_cast<double>(s.state.matches.size());
  state.counters["inflections"] = static_cast<double>(s.state.inflections.size());
  size_t expansions = 0;
  for (const auto& line : s.state.expansions) expansions += line.size();
  state.counters["expansions"] = static_cast<double>(expansions);
}

// A frame after no change at all writes only the cursor hide.
void BM_UnchangedFrame(benchmark::State& state) {
  Screen& s = screen();
  view::apply_action(s.state, view::SetQuery{"ka"});
  s.draw();
  size_t written = 0;
  for (auto _ : state) written = s.draw();
  state.counters["bytes"] = static_cast<double>(written);
}

// Text typed without paste markers: a sentence repeated, so that a long
// query stops matching within its first word.
std::string typed_text(size_t length) {
  constexpr std::string_view kSentence = "kissa istuu puussa ja katsoo alas ";
  std::string text;
  text.reserve(length);
  while (text.size() < length) text.append(kSentence.substr(0, length - text.size()));
  return text;
}

// One more key at the end of a query of `length` characters, query to
// flushed frame: what a key costs while a long line is typed.
void BM_KeystrokeAtLength(benchmark::State& state) {
  Screen& s = screen();
  const auto length = static_cast<size_t>(state.range(0));
  const std::string text = typed_text(length + 1);
  const auto typed = static_cast<char32_t>(text.back());
  view::apply_action(s.state, view::SetQuery{text.substr(0, length)});
  s.draw();
  size_t written = 0;
  for (auto _ : state) {
    view::apply_action(s.state, view::InsertChar{typed});
    written = s.draw();
    state.PauseTiming();
    view::apply_action(s.state, view::Backspace{});
    s.draw();
    state.ResumeTiming();
  }
  view::apply_action(s.state, view::InsertChar{typed});
  state.counters["query_bytes"] = static_cast<double>(s.state.query.size());
  state.counters["matches"] = static_cast<double>(s.state.matches.size());
  state.counters["bytes"] = static_cast<double>(written);
}

std::vector<std::string> prefix_counts(size_t chars, size_t top) {
  std::map<std::string, size_t> counts;
  lexicon::KeyStream all = lexicon::stream(shared_stores().glosses.index);
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(all)) {
    const size_t bytes = base::scalar_prefix_bytes(kv->key, chars);
    if (bytes < kv->key.size() && base::count_scalars(kv->key.substr(0, bytes)) == chars) {
      ++counts[std::string(kv->key.substr(0, bytes))];
    }
  }
  std::vector<std::pair<size_t, std::string>> ranked;
  for (auto& [prefix, n] : counts) ranked.emplace_back(n, prefix);
  std::sort(ranked.begin(), ranked.end(), std::greater<>());
  std::vector<std::string> out;
  for (size_t i = 0; i < std::min(top, ranked.size()); ++i) out.push_back(ranked[i].second);
  return out;
}

// The queries: single letters, the commonest prefixes, whole words,
// inflected forms and the entries with the most meanings and the most text.
std::vector<Query> queries() {
  const Stores& stores = shared_stores();
  std::vector<Query> out;
  for (std::string letter : {"a", "k", "s", "\xc3\xa4"}) {
    if (!lexicon::glosses_prefix_search(stores.glosses, letter, 1).empty()) {
      out.push_back({"letter/" + letter, letter});
    }
  }
  for (const std::string& p : prefix_counts(2, 2)) out.push_back({"prefix/" + p, p});
  for (const std::string& p : prefix_counts(3, 2)) out.push_back({"prefix/" + p, p});

  size_t words = 0;
  for (const std::string& w : sample_keys(stores.glosses.index, 64)) {
    if (words == 3) break;
    if (base::count_scalars(w) < 4 || w.find(' ') != std::string::npos) continue;
    out.push_back({"word/" + w, w});
    ++words;
  }
  size_t forms = 0;
  for (const std::string& f : sample_keys(stores.morphology.index, 256)) {
    if (forms == 3) break;
    if (lexicon::glosses_get(stores.glosses, f)) continue;  // a form, not a headword
    const auto bases = lexicon::lookup_form(stores.morphology, f);
    if (bases.empty() || bases.front() == f) continue;
    out.push_back({"form/" + f, f});
    ++forms;
  }

  std::string most_meanings, most_text;
  size_t meanings_max = 0, text_max = 0;
  lexicon::KeyStream all = lexicon::stream(stores.glosses.index);
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(all)) {
    if (kv->value >= stores.glosses.records.size()) continue;
    auto entry = format::decode_record(std::span(stores.glosses.records).subspan(kv->value),
                                       stores.glosses.pos_names);
    if (!entry) continue;
    size_t meanings = 0, text = 0;
    for (const format::Sense& sense : *entry) {
      meanings += sense.meanings.size();
      for (const std::string& m : sense.meanings) text += m.size();
    }
    if (meanings > meanings_max) {
      meanings_max = meanings;
      most_meanings.assign(kv->key);
    }
    if (text > text_max) {
      text_max = text;
      most_text.assign(kv->key);
    }
  }
  if (!most_meanings.empty()) out.push_back({"most-meanings/" + most_meanings, most_meanings});
  if (!most_text.empty() && most_text != most_meanings) {
    out.push_back({"most-text/" + most_text, most_text});
  }
  return out;
}

}  // namespace

void register_keystroke_benchmarks() {
  for (const Query& q : queries()) {
    benchmark::RegisterBenchmark(("BM_Keystroke/" + q.label).c_str(), BM_Keystroke, q.text)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_UnchangedFrame", BM_UnchangedFrame)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_KeystrokeAtLength", BM_KeystrokeAtLength)
      ->Arg(0)
      ->Arg(10'000)
      ->Arg(300'000)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace vlm::bench
