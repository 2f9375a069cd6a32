/*
 * Builds errors as a chain of messages and renders them as text. Each context call puts a new
 * outer message at the front of the chain, and report prints the error's message followed by its
 * causes.
 */
#include "base/error.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace vlm::base {

Error Error::msg(std::string message) { return Error(std::move(message)); }

Error Error::os(int errnum) {
  return Error(std::string(std::strerror(errnum)) + " (os error " + std::to_string(errnum) + ")");
}

Error Error::context(std::string outer) const& {
  Error copy = *this;
  // The move selects the overload below; without it this function would call itself endlessly.
  return std::move(copy).context(std::move(outer));
}

Error Error::context(std::string outer) && {
  chain_.insert(chain_.begin(), std::move(outer));
  return std::move(*this);
}

namespace {

// Appends `text`, the first line after `first_prefix`, every later line after
// `indent` spaces.
void append_indented(std::string& out, std::string_view first_prefix, size_t indent,
                     std::string_view text) {
  out += first_prefix;
  size_t pos = 0;
  while (true) {
    size_t nl = text.find('\n', pos);
    // Copies up to the next newline, or the whole rest when there is none, so empty lines are kept
    // and get the indent too.
    out += text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (nl == std::string_view::npos) break;
    out += '\n';
    out.append(indent, ' ');
    pos = nl + 1;
  }
}

}  // namespace

std::string report(const Error& error) {
  std::string out = error.message();
  auto causes = error.causes();
  if (causes.empty()) return out;
  out += "\n\nCaused by:";
  // A single cause is shown without a number.
  if (causes.size() == 1) {
    out += '\n';
    append_indented(out, "    ", 4, causes[0]);
    return out;
  }
  for (size_t i = 0; i < causes.size(); ++i) {
    char number[32];
    // Five digits' width plus colon and space make 7 columns, matching the indent of 7 passed
    // below, so later lines align with the first: "    0: ".
    std::snprintf(number, sizeof number, "%5zu: ", i);
    out += '\n';
    append_indented(out, number, 7, causes[i]);
  }
  return out;
}

}  // namespace vlm::base
