// English-looking meanings for the synthetic headwords: glosses, labels,
// definitions, references to other headwords ("genitive singular of ...",
// "synonym of ...") and usage examples in inflected forms, so that the
// phrase finder meets headwords and forms in the text as it would in the
// real lexicon.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/synth/finnish.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::tools::synth {

// The senses of headword `id` of `lemmas` (sorted, as make_lemmas gives
// them): one per part of speech of the lemma, with 1 to 25 meanings.
std::vector<RecordSense> senses_of(std::span<const Lemma> lemmas, uint32_t id, uint64_t seed);

}  // namespace vlm::tools::synth
