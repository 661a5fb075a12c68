#pragma once
// The directory scan: the files of a directory that match the file pattern, as file entries in
// display order, with their count and total size.

#include "host/dir_identity.h"
#include "host/directory_names.h"
#include "host/file_listing.h"
#include "host/result.h"
#include "panel/file_entry.h"
#include "shell/list_modes.h"
#include "shell/number_format.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Drives;
}
namespace shell {
struct AppState;
}

namespace panel {

struct ScanResult {
    // The files in display order and one empty entry after them; 20 empty entries when no
    // file matched (or the scan failed).
    std::vector<FileEntry> entries;
    int fileCount = 0;
    shell::ByteTotal total; // of the files' sizes
    // Set when the directory could not be read; entries then hold 20 empty entries.
    std::optional<host::Error> error;
    // Which directory was read, for a look at files named later (see host::listNamedFiles) in that
    // directory only; unknown when it could not be read.
    host::DirIdentity readFrom;
};

// Called after every 20 files, so the window can let pending input through. It must not start
// another scan.
using ScanYield = std::function<void()>;
inline constexpr int kYieldEvery = 20;

// dirPath is a DOS directory: "C:\" for a root, else without a trailing backslash. Reads
// fileSpec, sortMode and the extension colour table from state.
// The files come in the order of the sort mode: Name; Size, largest first and empty files last;
// Date, oldest local calendar day first; Extension, files without one first. Ties go by name
// (lower-cased), then by scan order.
ScanResult scanDirectory(const host::Drives& drives, std::string_view dirPath, const shell::AppState& state,
                         const ScanYield& yield = {});
// The same from a reading of the directory made already (see host::readDirectoryNames).
ScanResult scanDirectory(host::DirectoryNames read, std::string_view dirPath, const shell::AppState& state,
                         const ScanYield& yield = {});

// The room a list of that many files is given: enough for the files a live view adds for a long
// while, since moving a list of a million entries stalls the window. The room is only reserved: no
// memory is used until entries fill it.
size_t listCapacity(size_t fileCount);

// The directory's DOS path as a file's name is put after it: with a trailing "\\" below a root.
std::string directoryPrefix(std::string_view dirPath);

// The entry of a file listed under name, without its directory; not highlighted.
FileEntry listedEntry(std::string_view name, const host::ListedFile& listed, const shell::AppState& state,
                      std::int32_t scanPos);

// Palette index for a 3-character extension: the first colour line naming it, else 7, as for a
// line without a chosen colour (0). A colour number outside 0..15 is returned as loaded.
std::int16_t colorOfExt(const shell::AppState& state, std::string_view ext);

// 20 empty entries: the list of a directory without files.
std::vector<FileEntry> emptyEntries();

} // namespace panel
