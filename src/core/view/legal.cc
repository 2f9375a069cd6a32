/*
 * Wraps one of four built-in documents to the box width and draws it with a bounded scroll.
 * draw_legal fetches the document, wrap_doc splits it at newlines, and wrap_line fills screen
 * lines greedily, word by word. The scroll bound depends on the number of wrapped lines, so
 * wrapping has to come before clamping and clamping before drawing. Widths are counted in scalar
 * values throughout, not in bytes.
 */
#include "core/view/legal.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/text.h"
#include "base/utf8.h"
#include "core/view/titles.h"
#include "tui/box.h"
#include "tui/paragraph.h"

namespace vlm::view {

// Defined in the source that the build generates from docs/legal.
namespace legal_text {
// A const object at namespace scope has internal linkage by default; extern makes these names
// refer to the definitions in the generated source.
extern const std::string_view license;
extern const std::string_view privacy;
extern const std::string_view sources;
extern const std::string_view verify;
}  // namespace legal_text

const LegalDocument& legal_document(LegalDoc doc) {
  // The row order has to follow the numeric values of LegalDoc, which index the table. As a local
  // static it is built on the first call, not at program start, when strings of another source
  // might not be initialised yet.
  static const LegalDocument docs[] = {
      {"Varjolehtimuki License Agreement", "License", legal_text::license},
      {"Privacy Policy", "Privacy", legal_text::privacy},
      {"Attribution and Data Sources", "Sources", legal_text::sources},
      {"Verifying Your Download", "Verify", legal_text::verify},
  };
  return docs[static_cast<size_t>(doc) % 4];
}

namespace {

// Byte length of the leading whitespace of `text`.
size_t leading_space_bytes(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = pos;
    if (!base::is_white_space(base::decode_utf8(text, next))) break;
    pos = next;
  }
  return pos;
}

// Byte length of the first word of `text`, which starts with no whitespace.
size_t word_bytes(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = pos;
    if (base::is_white_space(base::decode_utf8(text, next))) break;
    pos = next;
  }
  return pos;
}

// With w = 10, "  alpha beta gamma" gives "  alpha", "  beta" and "  gamma": after alpha the
// column is 7, and 7 + 1 + 4 exceeds 10.
void wrap_line(std::string_view line, size_t w, std::vector<std::string>& out) {
  size_t indent_bytes = leading_space_bytes(line);
  std::string_view rest = line.substr(indent_bytes);
  if (rest.empty()) {
    out.emplace_back();
    return;
  }
  std::string_view indent = line.substr(0, indent_bytes);
  size_t ind = base::count_scalars(indent);
  // An indentation survives only when it leaves two columns, so that every
  // piece of a cut word holds a character.
  if (ind + 1 >= w) {
    // At w = 10 an indentation of 8 is kept and one of 9 is dropped.
    indent = {};
    ind = 0;
  }

  std::string current(indent);
  size_t column = ind;
  bool holds_word = false;
  auto place_on_fresh_line = [&](std::string_view word) {
    size_t n = base::count_scalars(word);
    // With ind = 2 and w = 6, a word of 10 is cut into 4 and 4, and the last 2 stay in `current`
    // so that the next word can join them. A remainder that fits exactly is not cut, so no empty
    // piece arises.
    while (ind + n > w) {
      size_t cut = base::scalar_prefix_bytes(word, w - ind);
      out.push_back(std::string(indent).append(word.substr(0, cut)));
      word.remove_prefix(cut);
      n -= w - ind;
    }
    current.assign(indent).append(word);
    column = ind + n;
    holds_word = true;
  };

  while (!rest.empty()) {
    std::string_view word = rest.substr(0, word_bytes(rest));
    rest.remove_prefix(word.size());
    // Taking the whitespace after the word as well means that `rest` starts with a word on each
    // pass, so the loop advances, and that trailing blanks vanish.
    rest.remove_prefix(leading_space_bytes(rest));
    size_t n = base::count_scalars(word);
    if (holds_word) {
      if (column + 1 + n <= w) {
        current.append(" ").append(word);
        column += 1 + n;
      } else {
        out.push_back(std::move(current));
        place_on_fresh_line(word);
      }
    } else if (column + n <= w) {
      current.append(word);
      column += n;
      holds_word = true;
    } else {
      // `current` holds only the indentation here and is overwritten, not pushed, so a long first
      // word leaves no blank line before it.
      place_on_fresh_line(word);
    }
  }
  out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> wrap_doc(std::string_view text, uint16_t width) {
  size_t w = width == 0 ? 1 : width;
  std::vector<std::string> out;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (nl == std::string_view::npos) {
      text = {};
    } else {
      text.remove_prefix(nl + 1);
      // Only a "\r" directly before a "\n" is removed; one at the very end of the text stays and
      // counts as whitespace or text like other characters.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    wrap_line(line, w, out);
  }
  return out;
}

void draw_legal(tui::Grid& frame, LegalScreen& legal, tui::ScreenRect area) {
  const LegalDocument& doc = legal_document(legal.doc);
  const std::string title(doc.title), short_name(doc.short_name);
  const std::array<std::string, 3> variants{" " + title + "  ·  Tab: next document  ·  Esc: close ",
                                            " " + title + "  ·  Tab  ·  Esc ",
                                            " " + short_name + " "};
  // These views point into `variants`, which has to outlive the fit_title call below.
  const std::array<std::string_view, 3> views{variants[0], variants[1], variants[2]};
  const tui::ScreenRect inside = tui::inner(area);

  std::vector<tui::Line> lines;
  for (std::string& text : wrap_doc(doc.text, inside.width)) {
    lines.push_back({{{std::move(text), {}}}});
  }
  // 50 lines in 20 rows give a bound of 30. The comparison keeps the unsigned subtraction from
  // wrapping when the text is shorter than the box.
  const size_t bound = lines.size() > inside.height ? lines.size() - inside.height : 0;
  if (legal.scroll > bound) legal.scroll = static_cast<uint16_t>(bound);

  tui::render_box(frame, area, {fit_title(views, area.width), {}, {}, {}});
  tui::render_paragraph(frame, inside, {lines, {}, legal.scroll, 0});
}

}  // namespace vlm::view
