// Reading the lexicon files of data/ from disk, for the tests that check
// the committed data.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"

namespace vlm::lexicon {

// The bytes of data/<name>; none when the file cannot be read.
inline std::optional<std::vector<std::byte>> read_data(const std::string& name) {
  std::ifstream in(std::string(VLM_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

// A test over both stores built from data/; skipped when the folder holds no
// lexicon. The file bytes are read once per suite and outlive the stores.
class LexiconData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fst_ = read_data("glosses.fst");
    bin_ = read_data("glosses.bin");
    forms_ = read_data("inflections.fst");
    multi_ = read_data("inflections-multi.bin");
  }

  void SetUp() override {
    if (!fst_ || !bin_ || !forms_ || !multi_) GTEST_SKIP() << "no lexicon in " << VLM_DATA_DIR;
    auto glosses = load_glosses(*fst_, *bin_);
    ASSERT_TRUE(glosses.ok()) << base::report(glosses.error());
    glosses_ = std::move(*glosses);
    auto morphology = load_morphology(*forms_, *multi_, glosses_.index);
    ASSERT_TRUE(morphology.ok()) << base::report(morphology.error());
    morphology_ = std::move(*morphology);
  }

  static inline std::optional<std::vector<std::byte>> fst_, bin_, forms_, multi_;
  Glosses glosses_;
  Morphology morphology_;
};

}  // namespace vlm::lexicon
