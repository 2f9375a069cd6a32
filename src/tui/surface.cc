#include "tui/surface.h"

namespace vlm::tui {

base::Result<Surface> Surface::create(OutputSink& out, SizeSource size, bool no_color) {
  auto initial = size();
  if (!initial) return std::move(initial).error();
  return Surface(out, std::move(size), no_color, *initial);
}

Surface::Surface(OutputSink& out, SizeSource size, bool no_color, TerminalSize initial)
    : out_(&out),
      size_source_(std::move(size)),
      no_color_(no_color),
      size_(initial),
      current_(initial.width, initial.height),
      previous_(initial.width, initial.height) {}

Surface::Surface(Surface&& other) noexcept = default;
Surface& Surface::operator=(Surface&& other) noexcept = default;
Surface::~Surface() = default;

base::Status Surface::draw(const std::function<void(Grid&)>& compose) {
  compose(current_);
  return {};
}

base::Status Surface::show_cursor() { return {}; }
base::Status Surface::close() { return {}; }
void Surface::write_diff(std::string&) const {}

}  // namespace vlm::tui
