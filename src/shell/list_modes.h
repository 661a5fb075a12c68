#pragma once
// How the file list shows and orders its files, and the texts the settings file stores for them.

#include <string_view>

namespace shell {

// None: the stored text names no mode. The rows then show no detail, and the configuration
// window offers Size.
enum class ShowMode { All, Size, Date, Time, None };
enum class SortMode { Name, Size, Date, Extension };

// Compared exactly: "All", "Size", "Date" and "Time" choose themselves, anything else None.
ShowMode showModeOf(std::string_view text);
// Compared without regard to case, blanks trimmed: "name", "size", "date" and "extension"
// choose themselves, anything else Name.
SortMode sortModeOf(std::string_view text);

// The capitalised texts stored in the settings file: "All", "Size", "Date", "Time" ("" for None)
// and "Name", "Size", "Date", "Extension".
std::string_view showModeText(ShowMode mode);
std::string_view sortModeText(SortMode mode);

} // namespace shell
