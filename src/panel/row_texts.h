#pragma once
// The texts of the file list's cells and totals, made from an entry only when it is shown.

#include "panel/file_entry.h"
#include "shell/list_modes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace panel {

// The whole name as drawn (a stand-in for "\" shown as "\").
std::string displayText(const FileEntry& e);
// " " + the first 13 characters of the drawn name (a character is a UTF-8 sequence, or one byte
// of a name that is not UTF-8).
std::string nameCellText(const FileEntry& e);
// "mm/dd/yy" and "hh:mm:ss" of the modification time, local time.
std::string dateText(std::int64_t mtime);
std::string timeText(std::int64_t mtime);
// The size cell: "###,###,###"; an empty file shows "0" in the Size view and "" in the others.
std::string sizeText(std::int64_t size, shell::ShowMode view, std::string_view separator);
// The detail cell of the one-column views and the size cell of the All view.
std::string detailText(const FileEntry& e, shell::ShowMode view, std::string_view separator);
// " " + the decimal count.
std::string fileCountText(std::int64_t count);
// The directory total: "###,###,###,###", "0" for nothing.
std::string totalBytesText(std::uint64_t total, std::string_view separator);

} // namespace panel
