/*
 * Writes what a dictionary build leaves on disk and the figures that describe it. write_outputs
 * stores two TSV reports for people in the work directory and four data files in the output
 * directory. provenance_values flattens the statistics of the build's stages into one map from
 * placeholder name to text, and write_provenance fills a template with that map. The functions
 * share no state beyond their arguments. write_outputs comes before write_provenance, because it
 * is the one that creates the output directory.
 */
#include <chrono>
#include <filesystem>

#include "base_order.h"
#include "build_files.h"
#include "build_stages.h"
#include "provenance.h"
#include "sense_gloss.h"

namespace fs = std::filesystem;

namespace vlm::tools::lexicon_build {
namespace {

// "| list | 96.6 % (966 of 1,000) | ... |" for each list.
std::string coverage_rows(const std::vector<ListCoverage>& coverage) {
  std::string rows;
  for (const ListCoverage& c : coverage) {
    // The line break goes before each row but the first, so the block has no newline at its end
    // and the text around it must supply one. A list without cuts still gets a row, with its name
    // alone.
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
        // A word missing from two cuts of one list gets two lines, told apart by the middle
        // column.
        out += c.name + "\t" + std::to_string(cut.top) + "\t" + w + "\n";
      }
    }
  }
  return out;
}

}  // namespace

// Stops at the first file that can't be written and returns its error; files written before it
// stay on disk, so a failed run can leave a mix of new and old outputs.
base::Status write_outputs(const Options& o, const Encoded& encoded, const BaseCheck& check) {
  if (auto written =
          write_file(fs::path(o.work) / "coverage-missing.tsv", missing_tsv(encoded.coverage));
      !written) {
    return std::move(written).error();
  }
  if (auto written = write_file(fs::path(o.work) / "base-check.tsv", base_check_tsv(check));
      !written) {
    return std::move(written).error();
  }
  // Makes missing parent directories too, and accepts a directory that is already there.
  fs::create_directories(o.out);
  fs::path out(o.out);
  // The pairs hold pointers into `encoded`, so the file contents aren't copied. The four members
  // must share one type, or the list's type can't be deduced.
  for (auto [name, bytes] : {std::pair{"glosses.fst", &encoded.glosses.fst},
                             std::pair{"glosses.bin", &encoded.glosses.bin},
                             std::pair{"inflections.fst", &encoded.inflections.fst},
                             std::pair{"inflections-multi.bin", &encoded.inflections.multi}}) {
    if (auto written = write_file(out / name, *bytes); !written) return std::move(written).error();
  }
  return {};
}

std::map<std::string, std::string> provenance_values(const Options& o, const HeadwordStage& hw,
                                                     const ListedForms& listed,
                                                     const ExtraForms& extra,
                                                     const Encoded& encoded,
                                                     const BaseCheck& check) {
  // The caller's own values go in first, so a computed value of the same name replaces them.
  std::map<std::string, std::string> v = o.sets;
  // For quantities, shown with digit grouping (1000 as "1,000"). Settings such as the compression
  // level are set through std::to_string instead and stay plain digits.
  auto count = [&](const char* name, size_t n) { v[name] = with_commas(n); };
  const AssemblyStats& st = hw.lexicon.stats;
  const EntryStats& entry_stats = hw.entry_stats;
  const GlossesFiles& glosses = encoded.glosses;
  const InflectionFiles& inflections = encoded.inflections;
  const MergeStats& merged = encoded.merged;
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
  count("ENGLISH_MEANINGS_REORDERED", st.english_meanings_reordered);
  count("SENSE_GLOSSES", st.sense_glosses);
  count("PROVERBS_WHOLE", st.proverbs_whole);
  count("PROVERBS_SPLIT", st.proverbs_split);
  count("OFFENSIVE_LABELLED", st.offensive_labelled);
  count("OFFENSIVE_DROPPED", st.offensive_dropped);
  v["MAX_GLOSS_BYTES"] = std::to_string(kMaxGlossBytes);
  v["FILLER_RECORDS"] = with_commas(kFillerRecords);
  count("SENSES_REORDERED", entry_stats.reordered);
  count("FORM_OF_LINES", entry_stats.form_lines);
  count("POS_FROM_MORPHOLOGY", entry_stats.pos_corrected);
  // HEADWORDS and RECORDS show the same number under two names; a template may use either.
  count("HEADWORDS", hw.lexicon.headwords.size());
  count("RECORDS", hw.lexicon.headwords.size());
  count("SENSES", glosses.senses);
  count("MEANINGS", glosses.meanings);
  count("POS_COUNT", glosses.pos_names.size());
  std::string names;
  // Joined with ", " in the order of pos_names, with nothing after the last; no names give an
  // empty text.
  for (const std::string& n : glosses.pos_names) names += (names.empty() ? "" : ", ") + n;
  v["POS_NAMES"] = names;
  count("PLAIN_SIZE", glosses.plain_size);
  v["ZSTD_LEVEL"] = std::to_string(o.level);
  count("WORD_LIST_ENTRIES", listed.list_entries);
  count("WORDS", listed.words);
  count("ANALYSED_FORMS", listed.forms_found);
  count("ANALYSED_MULTI_FORMS", listed.multi);
  v["FORM_SOURCES"] = std::to_string(o.forms.size());
  count("EXTRA_FORM_LINES", extra.stats.lines);
  count("EXTRA_UNKNOWN_BASES", extra.stats.unknown_bases);
  count("EXTRA_INVALID_FORMS", extra.stats.invalid_forms);
  count("PLURAL_ONLY_BASES", listed.plural_only.size());
  count("PARTICIPLE_VERB_WORDS", listed.rules.participle_verbs);
  count("CLITIC_PRONOUN_WORDS", listed.rules.clitic_pronouns);
  count("PLURAL_ONLY_WORDS", listed.rules.plural_only);
  count("STEM_VERB_WORDS", listed.rules.stem_verbs);
  count("VERBAL_NOUN_VERB_WORDS", listed.rules.verbal_noun_verbs);
  count("CLITIC_IN_ENDING_WORDS", listed.rules.clitics_in_ending);
  count("LEARNED_PRONOUNS", listed.learned_pronouns.size());
  count("LEARNED_PRONOUN_WORDS", listed.rules.learned_pronouns);
  count("LEARNED_PRONOUN_PAIRS", extra.learned_pairs);
  count("ORDER_BY_CLITIC", encoded.by_clitic);
  count("ORDER_BY_CASE", encoded.by_case);
  count("ORDER_BY_PARTICIPLE", encoded.by_participle);
  // The cast to int drops any fraction: 2.5 would show as "2".
  v["CLEARLY"] = std::to_string(int(kClearly));
  v["NAME_FACTOR"] = std::to_string(int(kNameFactor));
  count("FORM_LINES_OWN_POS", encoded.form_lines.own_pos);
  count("FORM_LINES_OTHER_FIRST", encoded.form_lines.other_first);
  count("FORM_LINES_OTHER_AFTER", encoded.form_lines.other_after);
  count("BASE_CHECK_TOP", kBaseCheckTop);
  count("BASE_CHECK_WORDS", check.words);
  count("BASE_CHECK_FOUND", check.found);
  count("BASE_CHECK_UNCHECKED", check.unchecked);
  count("BASE_CHECK_SUSPECTS", check.suspects.size());
  count("LOWER_CASE_PAIRS", extra.lowered_pairs);
  count("BARE_PREFIX_FORMS", extra.prefix_forms);
  count("BARE_PREFIX_ENGLISH", extra.english_prefixes);
  count("ABBREVIATIONS_LOWERED", extra.lower_case.abbreviations_kept);
  count("ABBREVIATIONS_ENGLISH", extra.lower_case.english);
  count("ABBREVIATIONS_OTHER_WORD", extra.lower_case.other_word);
  count("COLON_FORMS", encoded.colon_forms);
  count("MINEN_HEADWORDS", encoded.minen_headwords);
  count("MINEN_WITH_FORMS", encoded.minen_with_forms);
  // A block of several lines under one name, unlike the single figures around it.
  v["COVERAGE"] = coverage_rows(encoded.coverage);
  count("FORMS", merged.forms);
  count("FORMS_LISTED", merged.listed);
  count("FORMS_EXTRA", merged.extra);
  count("FORMS_BOTH", merged.both);
  // `listed` and `extra` both include the forms in `both`: with 10 listed, 7 extra and 4 in both,
  // these two lines show 6 and 3. `both` must not exceed either, since count takes an unsigned
  // number and a negative difference would show as a huge one.
  count("FORMS_LISTED_ONLY", merged.listed - merged.both);
  count("FORMS_EXTRA_ONLY", merged.extra - merged.both);
  count("HEADWORDS_WITH_FORMS", merged.with_forms);
  count("MULTI_FORMS", inflections.multi_forms);
  count("MULTI_ENTRIES", inflections.multi_entries);
  // Sizes of the same buffers write_outputs stores, so they match the files only while `encoded`
  // stays unchanged between the two calls.
  count("GLOSSES_FST_BYTES", glosses.fst.size());
  count("GLOSSES_BIN_BYTES", glosses.bin.size());
  count("INFLECTIONS_FST_BYTES", inflections.fst.size());
  count("INFLECTIONS_MULTI_BYTES", inflections.multi.size());
  // Without a start time BUILD_TIME isn't computed, and is in the map only if the caller's own
  // values hold it.
  if (o.started) {
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // `started` counts seconds since the epoch, like `now`. If the system clock was set back
    // during the build, the difference is negative: started at 100 and now 95 gives 0 here, where
    // the bare cast of -5 would give a number near 2^64.
    v["BUILD_TIME"] = duration_text(uint64_t(std::max<int64_t>(0, now - *o.started)));
  }
  return v;
}

base::Status write_provenance(const Options& o, const std::map<std::string, std::string>& values) {
  // No template path means no provenance is wanted: this succeeds and writes nothing.
  if (o.provenance.empty()) return {};
  auto text = read_file(o.provenance);
  if (!text) return std::move(text).error();
  // Filled in full before anything is written, so a template that fails leaves an earlier
  // PROVENANCE.md as it was.
  auto filled = fill_template(*text, values);
  if (!filled) return std::move(filled).error().context("filling " + o.provenance);
  return write_file(fs::path(o.out) / "PROVENANCE.md", *filled);
}

}  // namespace vlm::tools::lexicon_build
