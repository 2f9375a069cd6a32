// Runs a fuzz target over every file of its committed corpus; a failed
// check aborts the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Named after the target, e.g. FuzzCorpus.utf8.
TEST(FuzzCorpus, VLM_FUZZ_TARGET) {
  size_t inputs = 0;
  for (const auto& file : std::filesystem::directory_iterator(VLM_FUZZ_CORPUS)) {
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    SCOPED_TRACE(file.path().string());
    // A copy of exactly the input's size, so that the sanitizers see any
    // read past its end.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
    ++inputs;
  }
  EXPECT_GT(inputs, 0u);
}

}  // namespace
