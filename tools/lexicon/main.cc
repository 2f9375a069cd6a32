// Builds the lexicon's four data files from the dictionary sources:
//
//   vlm-build-lexicon --fin-eng PREFIX --eng-fin PREFIX --words FILE
//                     [--forms FILE]... [--frequency FILE]... --out DIR
//                     [--english-frequency FILE]... [--offensive-english FILE]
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
// first, and measure the lexicon's coverage. --english-frequency lists (of
// the same kind, English) order the English meanings of the headwords read
// from the English-Finnish side; --offensive-english names the list of
// offensive and vulgar English words (tools/lexicon/offensive-english.tsv),
// given to both passes, as it changes the senses. The headwords are read with
// libvoikko to put each record's main sense first and to name the base word
// of a headword that is an inflected form. --started is when the whole build
// began, for the time it took.
#include <chrono>
#include <iostream>

#include "base/error.h"
#include "build_files.h"
#include "build_options.h"
#include "build_stages.h"
#include "provenance.h"

using namespace vlm;
using namespace vlm::tools::lexicon_build;

namespace vlm::tools::lexicon_build {

void say(const std::string& line) { std::cerr << line << std::endl; }

}  // namespace vlm::tools::lexicon_build

namespace {

base::Status run(const Options& o) {
  auto started = std::chrono::steady_clock::now();
  auto hw = build_headwords(o);
  if (!hw) return std::move(hw).error();
  if (o.headwords_only) return {};

  auto frequency = read_frequency_lists(o.frequency);
  if (!frequency) return std::move(frequency).error();
  size_t ranked = 0;
  for (const FrequencyList& list : *frequency) ranked += list.words.size();
  say(with_commas(ranked) + " ranked words in " + std::to_string(frequency->size()) +
      " frequency lists");
  auto listed = analyse_word_list(o, *hw);
  if (!listed) return std::move(listed).error();
  auto extra = read_extra_forms(o, hw->ids, listed->learned_pronouns);
  if (!extra) return std::move(extra).error();
  add_spellings(*hw, *listed, *extra);
  auto encoded = encode_lexicon(o, *hw, *frequency, *listed, *extra);
  if (!encoded) return std::move(encoded).error();
  auto base_check = check_base_order(*hw, *listed, *frequency, *encoded);
  if (!base_check) return std::move(base_check).error();
  if (auto written = write_outputs(o, *encoded, *base_check); !written) {
    return std::move(written).error();
  }

  auto seconds = uint64_t(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
          .count());
  std::map<std::string, std::string> values =
      provenance_values(o, *hw, *listed, *extra, *encoded, *base_check);
  values["BUILDER_TIME"] = duration_text(seconds);
  if (auto written = write_provenance(o, values); !written) return std::move(written).error();
  say("done in " + duration_text(seconds) + ": " + with_commas(hw->lexicon.headwords.size()) +
      " headwords, " + with_commas(encoded->merged.forms) + " forms (" +
      with_commas(encoded->inflections.multi_forms) + " with several base words)");
  return {};
}

}  // namespace

// Exit status 2 means a bad command line and comes with the usage text; 1 means that the build
// itself returned an error.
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
