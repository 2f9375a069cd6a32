// The tiny dictd dictionaries and word list in fixture/, in the grammar of
// the real sources.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dictd.h"

namespace vlm::tools::lexicon_build::testing {

inline std::string fixture_text(const std::string& name) {
  std::ifstream in(std::string(VLM_LEXICON_FIXTURE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parsed entries of fixture/NAME.index and NAME.dict.
inline std::vector<SourceEntry> fixture_entries(const std::string& name) {
  auto texts = dictd_entries(fixture_text(name + ".index"), fixture_text(name + ".dict"));
  EXPECT_TRUE(texts.ok());
  std::vector<SourceEntry> entries;
  if (!texts.ok()) return entries;
  for (const std::string& text : *texts) {
    auto entry = parse_entry(text);
    EXPECT_TRUE(entry.ok()) << text;
    if (entry.ok()) entries.push_back(*entry);
  }
  return entries;
}

}  // namespace vlm::tools::lexicon_build::testing
