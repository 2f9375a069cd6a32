// Where the layout file lives, and reading and saving it. Nothing here ever
// reports a failure: a missing or unreadable file means the default layout,
// and a failed save is silent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/view/layout.h"

namespace vlm::app {

inline constexpr std::string_view kLayoutFileName = "varjolehtimuki.toml";

// Adds one "/" between `base` and `part` only when `base` is not empty and
// does not already end with one.
std::string join_path(std::string_view base, std::string_view part);

// Beside the running executable; none when its path cannot be learned or has
// no parent folder.
std::optional<std::string> exe_layout_path();

// Under $HOME/.config/varjolehtimuki; "." stands for HOME when it is unset or
// not valid UTF-8.
std::string home_layout_path();
std::string home_layout_path(const char* home);

// The first whole UTF-8 text read from the place beside the executable, else
// from the home place; none when neither gives one. Only a regular file (or a
// link to one) gives text: anything else there counts as none and is never
// waited on.
std::optional<std::string> read_layout_text();
std::optional<std::string> read_layout_text(const std::optional<std::string>& exe_path,
                                            const std::string& home_path);

// Writes the layout beside the executable, else (creating its folders) in the
// home place. A save replaces the file atomically where the folder allows it;
// a symbolic link is written through, to the file it names, and stays; the
// file keeps its permission bits; and a file this user may not write counts
// as a failed write at that place.
void save_layout(const view::LayoutConfig& layout);
void save_layout(const view::LayoutConfig& layout, const std::optional<std::string>& exe_path,
                 const std::string& home_path);

}  // namespace vlm::app
