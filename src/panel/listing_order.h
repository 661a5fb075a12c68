#pragma once
// The order of the file list: one number for the sort mode, then the name in lower case, then
// the place the file system listed the file at.

#include "panel/file_entry.h"
#include "shell/list_modes.h"

#include <cstdint>
#include <string_view>

namespace panel {

// The sort mode's number for a file: Size, largest first and empty files last; Date, the local
// calendar day; Extension, the blank-filled extension field; 0 for Name.
std::int64_t primaryKey(shell::SortMode mode, std::int64_t size, std::int64_t mtime, std::string_view ext);

// The order of the lower-cased names, without making them.
int compareFolded(std::string_view a, std::string_view b);

// Whether a comes before b in the list of that sort mode.
bool listedBefore(shell::SortMode mode, const FileEntry& a, const FileEntry& b);

} // namespace panel
