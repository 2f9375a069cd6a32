// A small lexicon built in memory with the real writers, for tests: the
// four files' bytes and the two stores opened over them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"

namespace vlm::testing {

struct TestSense {
  std::string pos;  // a part-of-speech name; may be empty
  std::vector<std::string> meanings;
};

struct TestWord {
  std::string headword;
  std::vector<TestSense> senses;
};

// An inflected form and its base words in stored order; every base must be
// one of the headwords.
struct TestForm {
  std::string form;
  std::vector<std::string> bases;
};

// Owns the files' bytes, which the stores borrow: keep the TestLexicon alive
// for as long as the stores (or a state they were moved into) are used.
struct TestLexicon {
  std::vector<std::byte> glosses_fst;
  std::vector<std::byte> glosses_bin;
  std::vector<std::byte> inflections_fst;
  std::vector<std::byte> inflections_multi;
  lexicon::Glosses glosses;
  lexicon::Morphology morphology;
};

// Words and forms may come in any order; they are sorted by bytes. A form
// with one base is stored with its base id, one with several through the
// multi-index. Aborts the test program on a malformed fixture.
std::unique_ptr<TestLexicon> make_test_lexicon(std::vector<TestWord> words,
                                               std::vector<TestForm> forms);

}  // namespace vlm::testing
