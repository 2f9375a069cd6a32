// Builds the lexicon's four data files from the dictionary sources:
//
//   vlm-build-lexicon --fin-eng PREFIX --eng-fin PREFIX --words FILE
//                     [--forms FILE]... [--frequency FILE]... --out DIR
//                     --work DIR [--jobs N]
//                     [--level N] [--provenance TEMPLATE [--set NAME=VALUE]...]
//                     [--started UNIX_SECONDS]
//   vlm-build-lexicon --headwords-only --fin-eng PREFIX --eng-fin PREFIX --work DIR
//
// PREFIX names a dictd dictionary (PREFIX.index and PREFIX.dict.dz or
// PREFIX.dict); FILE of --words is a word list, one a line; FILE of --forms
// has "form TAB base" lines. Writes glosses.fst, glosses.bin,
// inflections.fst and inflections-multi.bin (and, with --provenance,
// PROVENANCE.md from the template) into the --out folder, and headwords.tsv
// and coverage-missing.tsv (the commonest words of the --frequency lists
// that the lexicon does not know) into the --work folder; with
// --headwords-only, only headwords.tsv, which the form generator reads. FILE
// of --frequency is a frequency-ranked word list, a JSON array of strings,
// commonest first; the lists order the base words of each form, likeliest
// first, and measure the lexicon's coverage. The headwords are read with
// libvoikko to put each record's main sense first and to name the base word
// of a headword that is an inflected form. --started is when the whole build
// began, for the time it took.
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "base/result.h"
#include "base_check.h"
#include "base_order.h"
#include "coverage.h"
#include "dictd.h"
#include "entries.h"
#include "forms.h"
#include "frequency.h"
#include "lexicon.h"
#include "output.h"
#include "provenance.h"
#include "voikko_analyser.h"

namespace fs = std::filesystem;
using namespace vlm;
using namespace vlm::tools::lexicon_build;

namespace {

struct Options {
  std::string fin_eng, eng_fin, words, out, work, provenance;
  std::vector<std::string> forms;
  std::vector<std::string> frequency;
  std::map<std::string, std::string> sets;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  int level = 19;
  bool headwords_only = false;
  std::optional<int64_t> started;  // seconds since the epoch
};

const char* kUsage =
    "usage: vlm-build-lexicon --fin-eng PREFIX --eng-fin PREFIX --words FILE [--forms FILE]...\n"
    "       [--frequency FILE]...\n"
    "       --out DIR --work DIR [--jobs N] [--level N]\n"
    "       [--provenance TEMPLATE [--set NAME=VALUE]...] [--started UNIX_SECONDS]\n"
    "       vlm-build-lexicon --headwords-only --fin-eng PREFIX --eng-fin PREFIX --work DIR\n";

base::Result<Options> parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headwords-only") {
      o.headwords_only = true;
      continue;
    }
    if (i + 1 >= argc) return base::Error::msg("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--fin-eng") {
      o.fin_eng = value;
    } else if (arg == "--eng-fin") {
      o.eng_fin = value;
    } else if (arg == "--words") {
      o.words = value;
    } else if (arg == "--forms") {
      o.forms.push_back(value);
    } else if (arg == "--frequency") {
      o.frequency.push_back(value);
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--work") {
      o.work = value;
    } else if (arg == "--provenance") {
      o.provenance = value;
    } else if (arg == "--set") {
      size_t eq = value.find('=');
      if (eq == std::string::npos) return base::Error::msg("--set wants NAME=VALUE");
      o.sets[value.substr(0, eq)] = value.substr(eq + 1);
    } else if (arg == "--started") {
      char* end = nullptr;
      long long t = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || t < 0) {
        return base::Error::msg("--started wants seconds since 1970");
      }
      o.started = t;
    } else if (arg == "--jobs" || arg == "--level") {
      int n = std::atoi(value.c_str());
      if (n < 1) return base::Error::msg(arg + " wants a positive number");
      if (arg == "--jobs") {
        o.jobs = unsigned(n);
      } else {
        o.level = n;
      }
    } else {
      return base::Error::msg("unknown option " + arg);
    }
  }
  if (o.headwords_only) {
    if (o.fin_eng.empty() || o.eng_fin.empty() || o.work.empty()) {
      return base::Error::msg("--fin-eng, --eng-fin and --work are required");
    }
  } else if (o.fin_eng.empty() || o.eng_fin.empty() || o.words.empty() || o.out.empty() ||
             o.work.empty()) {
    return base::Error::msg("--fin-eng, --eng-fin, --words, --out and --work are required");
  }
  return o;
}

// The whole file; gzip (and dictzip) files are decompressed on the way.
base::Result<std::string> read_file(const fs::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return base::Error::os(errno).context("opening " + path.string());
  std::string data;
  // The size on disk, the whole of a plain file: a text of gigabytes is then
  // never copied as it grows.
  std::error_code size_error;
  if (auto size = fs::file_size(path, size_error); !size_error) data.reserve(size);
  char buf[1 << 16];
  int n;
  while ((n = gzread(file, buf, sizeof buf)) > 0) data.append(buf, size_t(n));
  bool failed = n < 0;
  gzclose(file);
  if (failed) return base::Error::msg("reading " + path.string() + " failed");
  return data;
}

// Written beside the target and renamed over it, so a broken run leaves the
// old file whole.
base::Status write_file(const fs::path& path, std::string_view bytes) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) return base::Error::msg("writing " + tmp.string() + " failed");
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) return base::Error::os(ec.value()).context("renaming " + tmp.string());
  return {};
}

base::Status write_file(const fs::path& path, const std::vector<std::byte>& bytes) {
  return write_file(path,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

base::Result<std::vector<SourceEntry>> read_dictionary(const std::string& prefix) {
  auto index = read_file(prefix + ".index");
  if (!index) return std::move(index).error();
  std::string dict_path = fs::exists(prefix + ".dict.dz") ? prefix + ".dict.dz" : prefix + ".dict";
  auto dict = read_file(dict_path);
  if (!dict) return std::move(dict).error();
  auto texts = dictd_entries(*index, *dict);
  if (!texts) return std::move(texts).error().context("reading " + prefix + ".index");
  std::vector<SourceEntry> entries;
  entries.reserve(texts->size());
  for (const std::string& text : *texts) {
    auto entry = parse_entry(text);
    if (!entry) return std::move(entry).error().context("parsing an entry of " + dict_path);
    entries.push_back(std::move(*entry));
  }
  return entries;
}

void say(const std::string& line) { std::cerr << line << std::endl; }

// The cuts of the frequency lists that coverage is measured at.
const std::vector<size_t> kCoverageTops{1000, 10000};
// The commonest words whose first base is checked.
constexpr size_t kBaseCheckTop = 1000;

// "| list | 96.6 % (966 of 1,000) | ... |" for each list.
std::string coverage_rows(const std::vector<ListCoverage>& coverage) {
  std::string rows;
  for (const ListCoverage& c : coverage) {
    rows += (rows.empty() ? "| " : "\n| ") + c.name + " |";
    for (const CoverageCut& cut : c.cuts) {
      rows += " " + percent_text(cut.known, cut.words) + " (" + with_commas(cut.known) + " of " +
              with_commas(cut.words) + ") |";
    }
  }
  return rows;
}

// "list TAB top TAB word" for each word a cut misses, commonest first.
std::string missing_tsv(const std::vector<ListCoverage>& coverage) {
  std::string out;
  for (const ListCoverage& c : coverage) {
    for (const CoverageCut& cut : c.cuts) {
      for (const std::string& w : cut.missing) {
        out += c.name + "\t" + std::to_string(cut.top) + "\t" + w + "\n";
      }
    }
  }
  return out;
}

base::Result<std::vector<FrequencyList>> read_frequency_lists(
    const std::vector<std::string>& paths) {
  std::vector<FrequencyList> lists;
  for (const std::string& path : paths) {
    auto text = read_file(path);
    if (!text) return std::move(text).error();
    auto words = parse_word_array(*text);
    if (!words) return std::move(words).error().context("reading " + path);
    lists.push_back({fs::path(path).stem().string(), std::move(*words)});
  }
  return lists;
}

base::Status run(const Options& o) {
  auto started = std::chrono::steady_clock::now();
  std::map<std::string, std::string> v = o.sets;
  auto count = [&](const char* name, size_t n) { v[name] = with_commas(n); };

  say("reading " + o.fin_eng);
  auto fin_eng = read_dictionary(o.fin_eng);
  if (!fin_eng) return std::move(fin_eng).error();
  say("reading " + o.eng_fin);
  auto eng_fin = read_dictionary(o.eng_fin);
  if (!eng_fin) return std::move(eng_fin).error();
  auto word_analyser = voikko_analysers()();
  if (!word_analyser) return std::move(word_analyser).error();
  auto is_word = [&](std::string_view word) {
    return !(*word_analyser)->analyse(std::string(word)).empty();
  };
  auto lexicon = assemble_lexicon(*fin_eng, *eng_fin, is_word);
  if (!lexicon) return std::move(lexicon).error();
  fin_eng->clear();
  eng_fin->clear();
  say("ordering senses");
  // A headword's readings lead to base words by the same rules as the forms
  // of the word list, so that "form of" names the headword a search of that
  // form would find ("jotakin": jokin, not joka). Ordering moves no
  // headword, so the ids hold for the rest of the build.
  const BaseIds ids = base_ids(lexicon->headwords);
  std::vector<uint32_t> reading_ids, verb_ids;
  const EntryStats entry_stats = order_entries(lexicon->headwords, [&](const std::string& word) {
    std::vector<WordReading> out;
    for (const Analysis& a : (*word_analyser)->analyse(word)) {
      reading_ids.clear();
      verb_ids.clear();
      reading_bases(a, ids, {}, reading_ids, &verb_ids);
      if (reading_ids.empty()) out.push_back({a.base, a.word_class});
      for (uint32_t id : reading_ids) {
        out.push_back({lexicon->headwords[id].word, a.word_class, false, a.possessive});
      }
      for (uint32_t id : verb_ids) out.push_back({lexicon->headwords[id].word, "teonsana", true});
    }
    return out;
  });
  word_analyser->reset();
  const std::vector<Headword>& headwords = lexicon->headwords;
  const AssemblyStats& st = lexicon->stats;
  say(with_commas(headwords.size()) + " headwords");
  fs::create_directories(o.work);
  if (auto written = write_file(fs::path(o.work) / "headwords.tsv", headwords_tsv(headwords));
      !written) {
    return std::move(written).error();
  }
  if (o.headwords_only) return {};

  auto frequency = read_frequency_lists(o.frequency);
  if (!frequency) return std::move(frequency).error();
  size_t ranked = 0;
  for (const FrequencyList& list : *frequency) ranked += list.words.size();
  say(with_commas(ranked) + " ranked words in " + std::to_string(frequency->size()) +
      " frequency lists");

  size_t list_entries = 0;
  std::vector<std::string> words;
  {
    auto word_text = read_file(o.words);
    if (!word_text) return std::move(word_text).error();
    for (char ch : *word_text) list_entries += ch == '\n';
    words = read_word_list(*word_text);
  }
  say("analysing " + with_commas(words.size()) + " words on " + std::to_string(o.jobs) +
      " threads");
  std::vector<std::string_view> words_by_id;
  words_by_id.reserve(headwords.size());
  for (const Headword& h : headwords) words_by_id.push_back(h.word);
  PluralOnly plural_only;
  {
    auto analyser = voikko_analysers()();
    if (!analyser) return std::move(analyser).error().context("starting the analyser");
    plural_only = plural_only_headwords(words_by_id, ids, **analyser);
  }
  RuleCounts rules;
  CliticPronouns learned_pronouns;
  auto analysed = analyse_forms(
      words, ids, plural_only, voikko_analysers(), o.jobs,
      [](size_t done, size_t total) { say("  " + with_commas(done) + " / " + with_commas(total)); },
      &rules, &learned_pronouns);
  if (!analysed) return std::move(analysed).error();
  const size_t word_count = words.size();
  words = {};
  size_t analysed_multi = 0;
  for (const FormBases& f : *analysed) analysed_multi += f.ids.size() > 1;

  // The pairs borrow the texts, which therefore live, unmoved, until the forms
  // are encoded.
  std::vector<std::string> texts;
  texts.reserve(o.forms.size());
  std::vector<FormPair> extra;
  FormSourceStats extra_stats;
  for (const std::string& path : o.forms) {
    say("reading forms from " + path);
    auto text = read_file(path);
    if (!text) return std::move(text).error();
    texts.push_back(std::move(*text));
    if (auto read = read_form_source(texts.back(), ids, extra, extra_stats); !read) {
      return std::move(read).error().context("reading " + path);
    }
  }
  const size_t learned_pairs = remap_clitic_pronouns(extra, learned_pronouns);
  // Names are stored with a capital; a search typed in lower case finds the
  // second spelling of each of their forms.
  OwnedForms lowered = lower_case_forms(words_by_id, *analysed, extra);
  merge_pairs(extra, lowered.pairs);
  OwnedForms prefixes = bare_prefix_forms(words_by_id, ids);
  merge_pairs(extra, prefixes.pairs);
  say("encoding " + with_commas(analysed->size()) + " analysed and " + with_commas(extra.size()) +
      " extra forms");
  // Two passes: the weights of the base words first, then the forms with
  // their base words in that order.
  const WordWeights weights = word_weights(*frequency);
  LemmaWeights lemma_weights(weights, headwords.size());
  if (auto weighed = merge_forms(
          *analysed, extra,
          [&](std::string_view form, std::span<const uint32_t> b, std::span<const uint32_t>) {
            lemma_weights.add(form, b);
            return base::Status{};
          });
      !weighed) {
    return std::move(weighed).error();
  }
  lemma_weights.finish();
  // A "form of" line names the likeliest base first, as a form's bases are.
  // A headword that does not inflect ("kuin") is weighed at its fullest.
  const FormLineStats form_lines = add_form_lines(
      lexicon->headwords,
      [&](std::string_view word) {
        auto it = ids.find(word);
        return it == ids.end() ? 0.0 : lemma_weights.of(it->second);
      },
      [&](std::string_view word) {
        auto it = ids.find(word);
        return it == ids.end() ? 0.0 : lemma_weights.full(it->second);
      });
  say("encoding glosses");
  auto glosses = encode_glosses(headwords, o.level);
  if (!glosses) return std::move(glosses).error();
  CommonWords common(*frequency, kCoverageTops.back());
  for (const Headword& h : headwords) common.saw(h.word);
  InflectionEncoder encoder;
  // The commonest words' bases as stored, for the check of the base order.
  std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> top_bases;
  for (const FrequencyList& list : *frequency) {
    for (size_t r = 0; r < std::min(kBaseCheckTop, list.words.size()); ++r) {
      top_bases.try_emplace(list.words[r]);
    }
  }
  std::vector<uint32_t> ordered;
  size_t by_clitic = 0, by_case = 0, by_participle = 0;
  auto merged = merge_forms(
      *analysed, extra,
      [&](std::string_view form, std::span<const uint32_t> b, std::span<const uint32_t> late) {
        common.saw(form);
        ordered.assign(b.begin(), b.end());
        unsigned changed = order_bases(ordered, lemma_weights, {form, &words_by_id, late});
        by_clitic += (changed & kByClitic) != 0;
        by_case += (changed & kByCase) != 0;
        by_participle += (changed & kByParticiple) != 0;
        if (auto top = top_bases.find(form); top != top_bases.end()) top->second = ordered;
        return encoder.add(form, ordered);
      });
  if (!merged) return std::move(merged).error();
  BaseCheck base_check;
  {
    auto analyser = voikko_analysers()();
    if (!analyser) return std::move(analyser).error().context("starting the analyser");
    auto name = [&](uint32_t id) { return std::string(words_by_id[id]); };
    BaseCheckInput in;
    in.stored = [&](std::string_view form) {
      std::vector<std::string> out;
      if (auto it = top_bases.find(form); it != top_bases.end()) {
        for (uint32_t id : it->second) out.push_back(name(id));
      }
      return out;
    };
    in.read = [&](const std::string& word) {
      ReadBases out;
      std::vector<uint32_t> plain, verbs;
      for (const Analysis& a : (*analyser)->analyse(word)) {
        reading_bases(a, ids, plural_only, plain, &verbs);
      }
      for (uint32_t id : plain) {
        if (std::find(out.plain.begin(), out.plain.end(), name(id)) == out.plain.end()) {
          out.plain.push_back(name(id));
        }
      }
      for (uint32_t id : verbs) out.verbs.push_back(name(id));
      return out;
    };
    in.first_form_of = [&](std::string_view word) {
      std::vector<std::string> out;
      auto it = ids.find(word);
      if (it == ids.end() || headwords[it->second].senses.empty()) return out;
      const std::vector<std::string>& first = headwords[it->second].senses.front().meanings;
      if (first.empty() || !first.front().starts_with("form of ")) return out;
      for (std::string_view b : split_translations(std::string_view(first.front()).substr(8))) {
        out.emplace_back(b);
      }
      return out;
    };
    in.weight = [&](std::string_view word) {
      auto it = ids.find(word);
      return it == ids.end() ? 0.0 : lemma_weights.of(it->second);
    };
    base_check = check_bases(*frequency, kBaseCheckTop, in);
  }
  if (auto written = write_file(fs::path(o.work) / "base-check.tsv", base_check_tsv(base_check));
      !written) {
    return std::move(written).error();
  }
  const size_t analysed_forms = analysed->size();
  const size_t lowered_pairs = lowered.pairs.size();
  const size_t prefix_forms = prefixes.pairs.size();
  *analysed = {};
  extra = {};
  texts = {};
  lowered = {};
  prefixes = {};
  const std::vector<ListCoverage> coverage = measure_coverage(*frequency, kCoverageTops, common);
  if (auto written = write_file(fs::path(o.work) / "coverage-missing.tsv", missing_tsv(coverage));
      !written) {
    return std::move(written).error();
  }
  for (const ListCoverage& c : coverage) {
    std::string line = c.name;
    for (const CoverageCut& cut : c.cuts) {
      line += ", top " + with_commas(cut.top) + ": " + percent_text(cut.known, cut.words);
    }
    say(line);
  }
  auto inflections = encoder.finish();
  if (!inflections) return std::move(inflections).error();

  fs::create_directories(o.out);
  fs::path out(o.out);
  for (auto [name, bytes] :
       {std::pair{"glosses.fst", &glosses->fst}, std::pair{"glosses.bin", &glosses->bin},
        std::pair{"inflections.fst", &inflections->fst},
        std::pair{"inflections-multi.bin", &inflections->multi}}) {
    if (auto written = write_file(out / name, *bytes); !written) return std::move(written).error();
  }

  count("FIN_ENG_ENTRIES", st.fin_eng_entries);
  count("FIN_ENG_HEADWORDS", st.fin_eng_headwords);
  count("ENG_FIN_ENTRIES", st.eng_fin_entries);
  count("ENG_FIN_HEADWORDS", st.eng_fin_headwords);
  count("EMPTY_LINES", st.empty_lines);
  count("UNUSABLE_TRANSLATIONS", st.unusable_translations);
  count("MEANINGS_CUT", st.meanings_cut);
  count("MEANINGS_SHORTENED", st.meanings_shortened);
  count("HEADWORDS_WITHOUT_MEANINGS", st.headwords_without_meanings);
  count("AFFIX_TRANSLATIONS_DROPPED", st.affix_translations_dropped);
  count("AFFIX_HEADWORDS_DROPPED", st.affix_headwords_dropped);
  count("TRANSLATIONS_SPLIT", st.translations_split);
  count("REPEATED_MEANINGS", st.repeated_meanings);
  count("FILLER_LINES", st.filler_lines);
  count("GAPS_CLOSED", st.gaps_closed);
  v["FILLER_RECORDS"] = with_commas(kFillerRecords);
  count("SENSES_REORDERED", entry_stats.reordered);
  count("FORM_OF_LINES", entry_stats.form_lines);
  count("POS_FROM_MORPHOLOGY", entry_stats.pos_corrected);
  count("HEADWORDS", headwords.size());
  count("RECORDS", headwords.size());
  count("SENSES", glosses->senses);
  count("MEANINGS", glosses->meanings);
  count("POS_COUNT", glosses->pos_names.size());
  std::string names;
  for (const std::string& n : glosses->pos_names) names += (names.empty() ? "" : ", ") + n;
  v["POS_NAMES"] = names;
  count("PLAIN_SIZE", glosses->plain_size);
  v["ZSTD_LEVEL"] = std::to_string(o.level);
  count("WORD_LIST_ENTRIES", list_entries);
  count("WORDS", word_count);
  count("ANALYSED_FORMS", analysed_forms);
  count("ANALYSED_MULTI_FORMS", analysed_multi);
  v["FORM_SOURCES"] = std::to_string(o.forms.size());
  count("EXTRA_FORM_LINES", extra_stats.lines);
  count("EXTRA_UNKNOWN_BASES", extra_stats.unknown_bases);
  count("EXTRA_INVALID_FORMS", extra_stats.invalid_forms);
  count("PLURAL_ONLY_BASES", plural_only.size());
  count("PARTICIPLE_VERB_WORDS", rules.participle_verbs);
  count("CLITIC_PRONOUN_WORDS", rules.clitic_pronouns);
  count("PLURAL_ONLY_WORDS", rules.plural_only);
  count("STEM_VERB_WORDS", rules.stem_verbs);
  count("CLITIC_IN_ENDING_WORDS", rules.clitics_in_ending);
  count("LEARNED_PRONOUNS", learned_pronouns.size());
  count("LEARNED_PRONOUN_WORDS", rules.learned_pronouns);
  count("LEARNED_PRONOUN_PAIRS", learned_pairs);
  count("ORDER_BY_CLITIC", by_clitic);
  count("ORDER_BY_CASE", by_case);
  count("ORDER_BY_PARTICIPLE", by_participle);
  v["CLEARLY"] = std::to_string(int(kClearly));
  v["NAME_FACTOR"] = std::to_string(int(kNameFactor));
  count("FORM_LINES_OWN_POS", form_lines.own_pos);
  count("FORM_LINES_OTHER_FIRST", form_lines.other_first);
  count("FORM_LINES_OTHER_AFTER", form_lines.other_after);
  count("BASE_CHECK_TOP", kBaseCheckTop);
  count("BASE_CHECK_WORDS", base_check.words);
  count("BASE_CHECK_FOUND", base_check.found);
  count("BASE_CHECK_UNCHECKED", base_check.unchecked);
  count("BASE_CHECK_SUSPECTS", base_check.suspects.size());
  count("LOWER_CASE_PAIRS", lowered_pairs);
  count("BARE_PREFIX_FORMS", prefix_forms);
  v["COVERAGE"] = coverage_rows(coverage);
  count("FORMS", merged->forms);
  count("FORMS_LISTED", merged->listed);
  count("FORMS_EXTRA", merged->extra);
  count("FORMS_BOTH", merged->both);
  count("FORMS_LISTED_ONLY", merged->listed - merged->both);
  count("FORMS_EXTRA_ONLY", merged->extra - merged->both);
  count("HEADWORDS_WITH_FORMS", merged->with_forms);
  count("MULTI_FORMS", inflections->multi_forms);
  count("MULTI_ENTRIES", inflections->multi_entries);
  count("GLOSSES_FST_BYTES", glosses->fst.size());
  count("GLOSSES_BIN_BYTES", glosses->bin.size());
  count("INFLECTIONS_FST_BYTES", inflections->fst.size());
  count("INFLECTIONS_MULTI_BYTES", inflections->multi.size());
  auto seconds = uint64_t(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
          .count());
  v["BUILDER_TIME"] = duration_text(seconds);
  if (o.started) {
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    v["BUILD_TIME"] = duration_text(uint64_t(std::max<int64_t>(0, now - *o.started)));
  }
  if (!o.provenance.empty()) {
    auto text = read_file(o.provenance);
    if (!text) return std::move(text).error();
    auto filled = fill_template(*text, v);
    if (!filled) return std::move(filled).error().context("filling " + o.provenance);
    if (auto written = write_file(out / "PROVENANCE.md", *filled); !written) {
      return std::move(written).error();
    }
  }
  say("done in " + duration_text(seconds) + ": " + with_commas(headwords.size()) + " headwords, " +
      with_commas(merged->forms) + " forms (" + with_commas(inflections->multi_forms) +
      " with several base words)");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse_options(argc, argv);
  if (!options) {
    std::cerr << "Error: " << base::report(options.error()) << "\n" << kUsage;
    return 2;
  }
  if (auto status = run(*options); !status) {
    std::cerr << "Error: " << base::report(status.error()) << "\n";
    return 1;
  }
  return 0;
}
