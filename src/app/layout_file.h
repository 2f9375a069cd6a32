// Where the layout file lives, and reading and saving it. Nothing here ever
// reports a failure: a missing or unreadable file means the default layout,
// and a failed save is silent.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/view/layout.h"

namespace vlm::app {

inline constexpr std::string_view kLayoutFileName = "varjolehtimuki.toml";

// A layout file is about a hundred bytes; a larger one than this is no
// layout file and counts as none.
inline constexpr size_t kMaxLayoutBytes = 64 * 1024;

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
// link to one) of at most kMaxLayoutBytes gives text: anything else there
// counts as none, is never waited on, and is never read past the bound.
std::optional<std::string> read_layout_text();
std::optional<std::string> read_layout_text(const std::optional<std::string>& exe_path,
                                            const std::string& home_path);

// Writes the layout beside the executable, else (creating its folders) in the
// home place. A save replaces the file atomically where the folder allows it;
// a symbolic link is written through, to the file it names, and stays; the
// file keeps its permission bits, and its owner and group where the process
// may set them. Only a regular file is ever replaced (or one created where
// nothing is): a FIFO, a device, a socket or a folder there, and a file this
// user may not write, count as a failed write at that place, and so does a
// write that fails (a full disk, a file-size limit), which leaves no
// temporary file behind.
void save_layout(const view::LayoutConfig& layout);
void save_layout(const view::LayoutConfig& layout, const std::optional<std::string>& exe_path,
                 const std::string& home_path);

}  // namespace vlm::app
