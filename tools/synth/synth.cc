#include "tools/synth/synth.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "tools/synth/english.h"
#include "tools/synth/finnish.h"
#include "tools/synth/rng.h"
#include "tools/writers/fst_writer.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::tools::synth {
namespace {

constexpr uint32_t kMultiBit = uint32_t{1} << 31;

// One (form, base id) pair; the form lies in a chunk's byte arena. The first
// eight bytes, big-endian, decide most comparisons without touching the
// arena.
struct FormRef {
  uint64_t key8;
  uint64_t where;  // offset << 8 | length
  uint32_t base;

  uint64_t offset() const { return where >> 8; }
  size_t length() const { return where & 0xFF; }
};

uint64_t key8_of(std::string_view s) {
  uint64_t k = 0;
  for (size_t i = 0; i < 8; ++i) {
    k = k << 8 | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
  }
  return k;
}

// The forms of one range of headwords, sorted by bytes and then base id.
struct Chunk {
  std::string arena;
  std::vector<FormRef> refs;

  std::string_view text(const FormRef& r) const {
    return std::string_view(arena).substr(r.offset(), r.length());
  }
  // Forms never hold a zero byte, so equal padded prefixes of two forms of
  // at most eight bytes mean equal forms.
  int compare(const FormRef& a, const FormRef& b) const {
    if (a.key8 != b.key8) return a.key8 < b.key8 ? -1 : 1;
    if (a.length() > 8 || b.length() > 8) {
      const int c = text(a).substr(8).compare(text(b).substr(8));
      if (c != 0) return c;
    }
    return 0;
  }
};

void add_form(Chunk& chunk, std::string_view form, uint32_t base) {
  if (form.size() > 255) return;  // longer than any real form; never made
  chunk.refs.push_back(
      {key8_of(form), static_cast<uint64_t>(chunk.arena.size()) << 8 | form.size(), base});
  chunk.arena += form;
}

// Gives forms of headword `self` to other headwords as well, which is what
// the multi-index records. In the transducer a run of forms whose value
// differs from its neighbours' costs the nodes above it that can then no
// longer be shared with other words; the forms are therefore shared in the
// groups that leave the headword's common stem at its first branch (strong
// and weak grade, say), or all of them when that branch is too wide, which
// keeps the index about as small as a real one with as many entries.
void share_forms(const FormList& forms, uint32_t self, uint32_t n, const SynthOptions& options,
                 Rng& rng, Chunk& chunk) {
  size_t common = forms[0].size();
  for (size_t i = 1; i < forms.size(); ++i) {
    const std::string_view a = forms[0], b = forms[i];
    size_t k = 0;
    while (k < common && k < b.size() && a[k] == b[k]) ++k;
    common = k;
  }
  // The byte after the common stem of each form; -1 for the stem itself.
  const auto branch = [&](size_t i) {
    return forms[i].size() > common ? int((unsigned char)forms[i][common]) : -1;
  };
  std::vector<int> groups;
  for (size_t i = 0; i < forms.size(); ++i) {
    if (std::find(groups.begin(), groups.end(), branch(i)) == groups.end())
      groups.push_back(branch(i));
  }
  if (groups.size() > 3) groups.assign(1, 256);  // one group: every form
  for (const int group : groups) {
    std::vector<uint32_t> others;
    size_t size = 2;
    if (rng.chance(options.hub_share)) {
      size = 3;
      while (size < 35 && rng.chance(0.42)) ++size;
      if (rng.chance(0.01)) size = 20 + rng.below(16);
    }
    for (size_t i = 1; i < size; ++i) {
      uint32_t other = rng.below(n - 1);
      if (other >= self) ++other;
      others.push_back(other);
    }
    for (size_t i = 0; i < forms.size(); ++i) {
      if (group != 256 && branch(i) != group) continue;
      for (const uint32_t other : others) add_form(chunk, forms[i], other);
    }
  }
}

// The forms of headwords [begin, end), some of them shared with others.
void make_chunk(const std::vector<Lemma>& lemmas, const SynthOptions& options, size_t begin,
                size_t end, Chunk& chunk) {
  FormList forms;
  const auto n = static_cast<uint32_t>(lemmas.size());
  for (size_t id = begin; id < end; ++id) {
    forms.clear();
    forms_of(lemmas[id], forms);
    const auto self = static_cast<uint32_t>(id);
    for (size_t i = 0; i < forms.size(); ++i) add_form(chunk, forms[i], self);
    if (forms.size() == 0 || n < 2) continue;

    Rng rng(options.seed ^ 0x7769, id);
    if (rng.chance(options.twin_share)) share_forms(forms, self, n, options, rng, chunk);
  }
  std::sort(chunk.refs.begin(), chunk.refs.end(), [&chunk](const FormRef& a, const FormRef& b) {
    const int c = chunk.compare(a, b);
    return c != 0 ? c < 0 : a.base < b.base;
  });
}

struct GlossesPart {
  base::Result<std::vector<std::byte>> fst = std::vector<std::byte>{};
  base::Result<std::vector<std::byte>> bin = std::vector<std::byte>{};
  size_t area = 0;
  size_t senses = 0;
  size_t meanings = 0;
};

void make_glosses(const std::vector<Lemma>& lemmas, const SynthOptions& options,
                  GlossesPart& part) {
  std::vector<std::byte> area;
  FstWriter index;
  for (size_t id = 0; id < lemmas.size(); ++id) {
    const std::vector<RecordSense> senses =
        senses_of(lemmas, static_cast<uint32_t>(id), options.seed);
    part.senses += senses.size();
    for (const RecordSense& s : senses) part.meanings += s.meanings.size();
    if (base::Status s = index.add(lemmas[id].word, area.size()); !s) {
      part.fst = std::move(s).error();
      return;
    }
    if (base::Status s = append_record(area, senses); !s) {
      part.bin = std::move(s).error();
      return;
    }
  }
  part.fst = index.finish();
  part.area = area.size();
  std::vector<std::string> names(kPosNames.begin(), kPosNames.end());
  part.bin = encode_glosses_bin(names, area, options.level);
}

// Merges the sorted chunks into the form index; a form of several headwords
// gets a multi-index entry, one per distinct list of ids.
base::Status make_forms(const std::vector<Chunk>& chunks, SynthFiles& files, SynthStats& stats) {
  struct Head {
    size_t chunk;
    size_t at;
  };
  const auto later = [&chunks](const Head& a, const Head& b) {
    const Chunk& ca = chunks[a.chunk];
    const Chunk& cb = chunks[b.chunk];
    const FormRef& ra = ca.refs[a.at];
    const FormRef& rb = cb.refs[b.at];
    if (ra.key8 != rb.key8) return ra.key8 > rb.key8;
    const int c = ca.text(ra).compare(cb.text(rb));
    return c != 0 ? c > 0 : ra.base > rb.base;
  };
  std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
  for (size_t c = 0; c < chunks.size(); ++c) {
    if (!chunks[c].refs.empty()) heads.push({c, 0});
  }

  FstWriter index;
  std::vector<std::vector<uint32_t>> entries;
  std::unordered_map<std::string, uint32_t> entry_of;
  std::string form;
  std::vector<uint32_t> ids;
  const auto flush = [&]() -> base::Status {
    if (ids.empty()) return {};
    uint64_t value = ids.front();
    if (ids.size() > 1) {
      const std::string key(reinterpret_cast<const char*>(ids.data()), ids.size() * 4);
      auto [it, fresh] = entry_of.try_emplace(key, static_cast<uint32_t>(entries.size()));
      if (fresh) entries.push_back(ids);
      value = kMultiBit | it->second;
    }
    ++stats.forms;
    return index.add(form, value);
  };
  while (!heads.empty()) {
    const Head h = heads.top();
    heads.pop();
    const Chunk& chunk = chunks[h.chunk];
    const FormRef& r = chunk.refs[h.at];
    const std::string_view text = chunk.text(r);
    if (text != form) {
      if (base::Status s = flush(); !s) return s;
      form.assign(text);
      ids.clear();
    }
    // Real entries hold at most 35 ids; chance meetings of shared forms may
    // gather more, and the rest are dropped.
    if ((ids.empty() || ids.back() != r.base) && ids.size() < 35) ids.push_back(r.base);
    if (h.at + 1 < chunk.refs.size()) heads.push({h.chunk, h.at + 1});
  }
  if (base::Status s = flush(); !s) return s;

  files.inflections_fst = index.finish();
  stats.multi_entries = entries.size();
  for (const auto& e : entries) {
    stats.multi_two += e.size() == 2;
    stats.multi_max = std::max(stats.multi_max, e.size());
  }
  auto multi = encode_multi_index(entries);
  if (!multi) return std::move(multi).error();
  files.inflections_multi = std::move(*multi);
  return {};
}

}  // namespace

base::Result<SynthFiles> make_lexicon(const SynthOptions& options, SynthStats& stats) {
  const std::vector<Lemma> lemmas = make_lemmas(options.seed, options.headwords);
  stats = {};
  stats.headwords = lemmas.size();

  GlossesPart glosses;
  std::thread glosses_thread([&] { make_glosses(lemmas, options, glosses); });

  const size_t parts = std::max(1u, options.threads);
  std::vector<Chunk> chunks(parts);
  {
    std::vector<std::thread> workers;
    for (size_t t = 0; t < parts; ++t) {
      const size_t begin = lemmas.size() * t / parts;
      const size_t end = lemmas.size() * (t + 1) / parts;
      workers.emplace_back(
          [&, t, begin, end] { make_chunk(lemmas, options, begin, end, chunks[t]); });
    }
    for (std::thread& w : workers) w.join();
  }

  SynthFiles files;
  base::Status forms = make_forms(chunks, files, stats);
  chunks.clear();
  glosses_thread.join();
  if (!forms) return std::move(forms).error();
  if (!glosses.fst) return std::move(glosses.fst).error();
  if (!glosses.bin) return std::move(glosses.bin).error();
  files.glosses_fst = std::move(*glosses.fst);
  files.glosses_bin = std::move(*glosses.bin);
  stats.record_area = glosses.area;
  stats.senses = glosses.senses;
  stats.meanings = glosses.meanings;
  return files;
}

}  // namespace vlm::tools::synth
