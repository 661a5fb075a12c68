#pragma once
// The directory scan: the files of a directory that match the file pattern, as file entries in
// display order, with their count and total size.

#include "host/result.h"
#include "panel/file_entry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace host {
class Drives;
}
namespace shell {
struct AppState;
}

namespace panel {

enum class Sort_Kind { Name, Size, Date, Extension };

// Sort_Mode as the scan reads it: lower-cased, blanks trimmed; anything unknown sorts by name.
Sort_Kind sortKindOf(std::string_view sortMode);

struct Scan_Result {
    // The files in display order and one empty entry after them; 20 empty entries when no
    // file matched (or the scan failed).
    std::vector<File_Entry> Entries;
    int File_Count = 0;
    std::uint64_t Total_Bytes = 0;
    // Set when the directory could not be read; Entries then hold 20 empty entries.
    std::optional<host::Error> Error;
};

// Called after every 20 files, so the window can let pending input through. It must not start
// another scan.
using Scan_Yield = std::function<void()>;
inline constexpr int kYieldEvery = 20;

// dirPath is a DOS directory: "C:\" for a root, else without a trailing backslash. Reads
// File_Spec, Sort_Mode and the extension colour table from state.
Scan_Result Scan_Directory(const host::Drives& drives, std::string_view dirPath,
                           const shell::AppState& state, const Scan_Yield& yield = {});

// Sorts files (no empty entries) in place. Size: largest first, empty files last; Date: oldest
// local calendar day first; Extension: files without one first; ties by name, then scan order.
void sortEntries(std::vector<File_Entry>& files, Sort_Kind kind);

// Palette index for a 3-character extension: the first colour line naming it, else 7. A colour
// number outside 0..15 is returned as loaded.
std::int16_t Color_Of_Ext(const shell::AppState& state, std::string_view ext);

// 20 empty entries: the list of a directory without files.
std::vector<File_Entry> emptyEntries();

} // namespace panel
