/*
 * Encodes headwords and their glosses into an FST index with a record area, encodes inflected
 * forms into a second index with a table of shared id lists, and lists the headwords as plain
 * text. A headword's position in the input vector is its base id, so reordering that vector
 * changes the ids base_ids gives out. InflectionEncoder gathers its state over many add calls and
 * gives it up in finish.
 */
#include "output.h"

#include <array>
#include <utility>

#include "tools/writers/lexicon_writer.h"

namespace vlm::tools::lexicon_build {

base::Result<GlossesFiles> encode_glosses(const std::vector<Headword>& headwords, int level) {
  GlossesFiles files;
  std::array<bool, kPosNames.size()> used{};
  for (const Headword& h : headwords) {
    for (const Sense& s : h.senses) used[s.pos] = true;
  }
  // Renumbers the parts of speech in use without gaps: if only 0 and 3 occur, table_index[3] is 1
  // and pos_names holds two names.
  std::array<uint8_t, kPosNames.size()> table_index{};
  for (size_t i = 0; i < kPosNames.size(); ++i) {
    if (!used[i]) continue;
    table_index[i] = static_cast<uint8_t>(files.pos_names.size());
    files.pos_names.emplace_back(kPosNames[i]);
  }

  std::vector<std::byte> area;
  FstWriter index;
  std::vector<RecordSense> record;
  for (const Headword& h : headwords) {
    record.clear();
    for (const Sense& s : h.senses) {
      record.push_back(RecordSense{table_index[s.pos], s.meanings});
      files.meanings += s.meanings.size();
    }
    files.senses += record.size();
    // The offset is read before append_record grows the area, so it points at the start of this
    // headword's record.
    if (auto added = index.add(h.word, area.size()); !added) {
      return std::move(added).error().context("indexing headwords");
    }
    if (auto appended = append_record(area, record); !appended) {
      return std::move(appended).error().context("record of \"" + h.word + "\"");
    }
  }
  files.plain_size = area.size();
  files.fst = index.finish();
  auto bin = encode_glosses_bin(files.pos_names, area, level);
  if (!bin) return std::move(bin).error().context("encoding glosses.bin");
  files.bin = std::move(*bin);
  return files;
}

base::Status InflectionEncoder::add(std::string_view form, std::span<const uint32_t> ids) {
  if (ids.empty()) return base::Error::msg("form \"" + std::string(form) + "\" has no base word");
  uint64_t value = ids.front();
  if (ids.size() > 1) {
    ++multi_forms_;
    key_.assign(ids.begin(), ids.end());
    // A new list gets the number of the slot that push_back fills next; a known list keeps the
    // number it has.
    auto [it, added] = entry_of_.try_emplace(key_, static_cast<uint32_t>(entries_.size()));
    if (added) entries_.push_back(key_);
    // Entry 5 is stored as 0x80000005, so plain ids and entry numbers must both stay below 2^31 to
    // be told apart.
    value = 0x80000000u | it->second;
  }
  if (auto added = index_.add(form, value); !added) {
    return std::move(added).error().context("indexing forms");
  }
  return {};
}

base::Result<InflectionFiles> InflectionEncoder::finish() {
  InflectionFiles files;
  files.multi_forms = multi_forms_;
  files.multi_entries = entries_.size();
  files.fst = index_.finish();
  auto multi = encode_multi_index(entries_);
  if (!multi) return std::move(multi).error().context("encoding inflections-multi.bin");
  files.multi = std::move(*multi);
  return files;
}

std::string headwords_tsv(const std::vector<Headword>& headwords) {
  std::string out;
  for (const Headword& h : headwords) {
    out += h.word;
    out += '\t';
    for (size_t i = 0; i < h.senses.size(); ++i) {
      if (i > 0) out += ',';
      out += kPosNames[h.senses[i].pos];
    }
    out += '\n';
  }
  return out;
}

BaseIds base_ids(const std::vector<Headword>& headwords) {
  BaseIds ids;
  ids.reserve(headwords.size());
  for (size_t i = 0; i < headwords.size(); ++i) {
    ids.emplace(headwords[i].word, static_cast<uint32_t>(i));
  }
  return ids;
}

}  // namespace vlm::tools::lexicon_build
