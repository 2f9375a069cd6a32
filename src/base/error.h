// An error value: a message over a chain of causes, outermost first.
//
// Errors are cheap values made by the named factories below. A caller that
// knows what it was doing puts its own message over the inner error with
// `context`, so the printed report reads from the outermost step inwards.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vlm::base {

class Error {
 public:
  // A plain message with no cause.
  static Error msg(std::string message);
  // An operating-system error: the system's text for `errnum`, then
  // " (os error N)". It has no cause.
  static Error os(int errnum);

  // A new error whose message is `outer` and whose causes are this error's
  // message followed by this error's own causes.
  Error context(std::string outer) const&;
  Error context(std::string outer) &&;

  const std::string& message() const { return chain_.front(); }
  // The causes, outermost first; empty for a plain message.
  std::span<const std::string> causes() const {
    return std::span<const std::string>(chain_).subspan(1);
  }

  friend bool operator==(const Error&, const Error&) = default;

 private:
  explicit Error(std::string message) { chain_.push_back(std::move(message)); }
  std::vector<std::string> chain_;  // never empty
};

// The printed form: the message; then, when there are causes, a blank line,
// "Caused by:" and one line per cause (indented by four spaces for a single
// cause, numbered "    0: " for several). A cause of several lines continues
// indented by four spaces, or seven when numbered. No final line feed.
std::string report(const Error& error);

}  // namespace vlm::base
