// The keystroke benchmarks are registered at run time, since their queries
// come from the lexicon the binary was built with.
#pragma once

namespace vlm::bench {

void register_keystroke_benchmarks();

}  // namespace vlm::bench
