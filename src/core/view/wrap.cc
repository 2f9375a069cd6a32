#include "core/view/wrap.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "core/lexicon/words.h"

namespace vlm::view {
namespace {

uint16_t column16(uint32_t c) { return static_cast<uint16_t>(std::min<uint32_t>(c, 65535)); }

// The link of one word and the bytes of the word that its range covers; a
// range that leaves out edge punctuation covers the word only in part.
struct WordLink {
  const lexicon::Link* link = nullptr;  // none: a plain word
  size_t core_start = 0;
  size_t core_end = 0;
};

WordLink link_of(const lexicon::Word& word, std::span<const lexicon::Link> links) {
  for (const lexicon::Link& l : links) {
    if (l.start <= word.start && word.end <= l.end) return {&l, 0, word.text.size()};
  }
  for (const lexicon::Link& l : links) {
    if (l.start < word.end && word.start < l.end) {
      return {&l, std::max(l.start, word.start) - word.start,
              std::min(l.end, word.end) - word.start};
    }
  }
  return {};
}

// The underlined run being gathered on the current line.
struct Run {
  std::string text;
  std::string_view target;  // views the caller's links
  uint32_t start;
};

class Wrapper {
 public:
  Wrapper(std::string_view prefix, tui::Style base, uint16_t width)
      : base_(base),
        link_style_(base.with(tui::kUnderlined)),
        width_(width),
        indent_width_(static_cast<uint32_t>(base::count_scalars(prefix))),
        indent_(indent_width_, ' ') {
    plain(prefix);
    column_ = indent_width_;
  }

  void word(const lexicon::Word& word, const WordLink& wl) {
    uint32_t n = static_cast<uint32_t>(base::count_scalars(word.text));
    if (column_ > indent_width_ && std::min<uint32_t>(column_ + 1 + n, 65535) > width_) {
      push_link_span();
      out_.push_back(std::move(line_));
      line_ = {};
      plain(indent_);
      column_ = indent_width_;
    }
    if (column_ > indent_width_) {
      // The gap is underlined only between two parts of one run; a word with
      // plain punctuation in front of its link starts a run of its own.
      bool joins = run_ && wl.link && wl.core_start == 0 && run_->target == wl.link->target;
      if (joins) {
        run_->text += ' ';
      } else {
        push_link_span();
        plain(" ");
      }
      ++column_;
    }
    if (!wl.link) {
      push_link_span();
      plain(word.text);
      column_ += n;
      return;
    }
    std::string_view text = word.text;
    std::string_view lead = text.substr(0, wl.core_start);
    std::string_view core = text.substr(wl.core_start, wl.core_end - wl.core_start);
    std::string_view trail = text.substr(wl.core_end);
    if (!lead.empty()) {
      push_link_span();
      plain(lead);
      column_ += static_cast<uint32_t>(base::count_scalars(lead));
    }
    if (run_ && run_->target == wl.link->target) {
      run_->text += core;
    } else {
      push_link_span();
      run_ = Run{std::string(core), wl.link->target, column_};
    }
    column_ += static_cast<uint32_t>(base::count_scalars(core));
    if (!trail.empty()) {
      push_link_span();
      plain(trail);
      column_ += static_cast<uint32_t>(base::count_scalars(trail));
    }
  }

  std::vector<WrappedLine> finish() {
    push_link_span();
    out_.push_back(std::move(line_));
    return std::move(out_);
  }

 private:
  void plain(std::string_view text) { line_.line.spans.push_back({std::string(text), base_}); }

  // Closes the open run: its text becomes one underlined span and its
  // columns one LinkSpan.
  void push_link_span() {
    if (!run_) return;
    uint32_t end = run_->start + static_cast<uint32_t>(base::count_scalars(run_->text));
    line_.links.push_back({column16(run_->start), column16(end), std::string(run_->target)});
    line_.line.spans.push_back({std::move(run_->text), link_style_});
    run_.reset();
  }

  tui::Style base_;
  tui::Style link_style_;
  uint16_t width_;
  uint32_t indent_width_;
  std::string indent_;
  uint32_t column_ = 0;
  WrappedLine line_;
  std::optional<Run> run_;
  std::vector<WrappedLine> out_;
};

}  // namespace

std::vector<WrappedLine> wrap_with_links(std::string_view prefix, std::string_view text,
                                         std::span<const lexicon::Link> links, tui::Style base,
                                         uint16_t width) {
  Wrapper wrapper(prefix, base, width);
  for (const lexicon::Word& word : lexicon::split_words(text)) {
    wrapper.word(word, link_of(word, links));
  }
  return wrapper.finish();
}

std::vector<tui::Line> wrap_plain(std::string_view prefix, std::string_view text, tui::Style base,
                                  uint16_t width) {
  std::vector<tui::Line> lines;
  for (WrappedLine& w : wrap_with_links(prefix, text, {}, base, width)) {
    lines.push_back(std::move(w.line));
  }
  return lines;
}

}  // namespace vlm::view
