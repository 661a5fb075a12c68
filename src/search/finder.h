#pragma once
// The file finder's rules, without a window: the search with its capacity, the texts of the
// found count and the records handed to the main window's selection.

#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/result.h"
#include "shell/selected_file.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Drives;
}

namespace search {

// Far more than anyone reads through; the search stops there rather than exhaust memory.
inline constexpr std::size_t kFoundListCapacity = 1'000'000;
inline constexpr std::string_view kListFullMessage = "You've filled the listbox. Search being abandoned...";
// Said after a search that could not reach part of the tree, followed by the host's reason.
inline constexpr std::string_view kIncompleteSearchMessage = "Not every directory could be searched: ";
// The found count before anything is found; once files are found it reads " 1", " 2"...
inline constexpr std::string_view kNoneFoundText = "0";

// A count written with one leading blank: " 1", " 12" (and " 0").
std::string countText(std::size_t count);

// The name a found file is listed under in the selection: its whole name, as the file panel
// lists a file selected there.
std::string handOverName(std::string_view fullPath);

// A file found, with the directory it was found in: operations on it reach it only there.
struct FoundFile {
    std::string path;
    host::DirIdentity folder;
};

// One selection record per chosen file, in the given order; the size is not looked up.
std::vector<shell::SelectedFile> handOverRecords(const std::vector<FoundFile>& chosen);

enum class FinderEnd { Finished, Cancelled, ListFull };

struct FinderEvents {
    // Once per directory searched, with its DOS path; false stops the search (Cancel).
    std::function<bool(std::string_view dosDirectory)> directory;
    std::function<void(std::string_view dosPath, const host::DirIdentity& folder)> found;
    // Once, when part of the tree could not be searched (see host::searchTree); the search goes
    // on with the rest.
    std::function<void(const host::Error& error)> incomplete;
    // While the walk has kept the search busy for a while without entering a directory (see
    // host::TreeSearchVisitor::waiting); false stops the search (Cancel). May be left empty.
    std::function<bool()> waiting;
};

// Searches start and everything below it; stops as if cancelled once `capacity` files are found.
// Fails only when start cannot be opened.
host::Result<FinderEnd> runSearch(const host::Drives& drives, const host::DosPath& start, std::string_view pattern,
                                  const FinderEvents& events, std::size_t capacity = kFoundListCapacity);

} // namespace search
