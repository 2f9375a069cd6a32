// The event loop: draws a frame when the last event asked for one (a resize
// and a resume always do), waits for input at most 250 ms at a time, and
// hands each event to the bindings.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "base/result.h"
#include "core/view/hit_map.h"
#include "core/view/layout.h"
#include "core/view/state.h"
#include "tui/event.h"
#include "tui/surface.h"
#include "tui/terminal.h"

namespace vlm::app {

// Where events come from: the terminal, or a script in tests.
struct EventSource {
  std::function<base::Result<tui::WaitResult>(std::chrono::milliseconds)> wait;
  std::function<base::Result<tui::Event>()> read;
};

inline constexpr std::chrono::milliseconds kInputTimeout{250};

// Runs until the user quits (success) or a draw, wait or read fails (that
// error). `headword_count` is shown in the title bar.
base::Status run_event_loop(EventSource& input, tui::Surface& surface, view::SearchState& state,
                            view::HitMap& hit, uint64_t headword_count,
                            const std::function<void(const view::LayoutConfig&)>& save);

}  // namespace vlm::app
