#include "tui/input_decoder.h"

namespace vlm::tui {

void InputDecoder::feed(std::string_view, std::vector<Event>&) {}
void InputDecoder::timeout(std::chrono::milliseconds, std::vector<Event>&) {}

}  // namespace vlm::tui
