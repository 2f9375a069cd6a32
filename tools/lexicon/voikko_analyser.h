// The analyser over libvoikko's Finnish morphology: of each analysis of a
// word its BASEFORM, number and case, a participle's verb and a pronoun's
// clitic.
#pragma once

#include "forms.h"

namespace vlm::tools::lexicon_build {

// Each call opens a new Voikko handle, so each thread gets its own.
AnalyserFactory voikko_analysers();

}  // namespace vlm::tools::lexicon_build
