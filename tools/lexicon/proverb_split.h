// A proverb's translation on the English-Finnish side is one saying, even
// where it has commas ("voit viedä hevosen veden ääreen, mutta et voi
// pakottaa sitä juomaan"); a line holds two or more sayings only where they
// are alternatives ("ei omena kauas puusta putoa, omena ei putoa kauas
// puusta").
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace vlm::tools::lexicon_build {

// Whether a text is a saying the sources give on its own.
using SayingCheck = std::function<bool(std::string_view)>;

// The sayings of one translation line, each borrowing `line`: the whole
// line, or the runs of its comma-separated parts into which it divides such
// that every run is a whole saying: one `is_saying` knows, or one that is a
// near copy of another run (of three words or more each, half of the longer
// one's words shared), and no run after the first begins with a word that
// continues a clause ("mutta", "joka", "niin"). The division with the most
// runs wins.
std::vector<std::string_view> proverb_sayings(std::string_view line, const SayingCheck& is_saying);

}  // namespace vlm::tools::lexicon_build
