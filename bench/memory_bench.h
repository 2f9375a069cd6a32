// The resident-memory probe: run in a fresh process of the benchmark binary
// (its first argument "--vlm-memory-probe"), it loads the program's state
// and prints its resident set as "name value" lines.
#pragma once

namespace vlm::bench {

int memory_probe();

}  // namespace vlm::bench
