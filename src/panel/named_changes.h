#pragma once
// A change of a few files applied to the list without reading the directory again. The files the
// kernel's notices named are looked at anew (host::listNamedFiles); their entries leave the list,
// and those the directory still lists come back where the sort mode puts them, with the colours,
// highlights and totals a reading of the whole directory would give them.

#include "host/file_listing.h"
#include "panel/file_entry.h"
#include "shell/number_format.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell {
struct AppState;
}

namespace panel {

class Selection;

// What an edit did to the list's indexes.
struct ListEdit {
    std::vector<int> removed; // the entries that left, by their index before the edit, ascending
    std::vector<int> inserted; // the entries that came, by their index after it, ascending

    bool any() const { return !removed.empty() || !inserted.empty(); }
    // The index after the edit of the entry at before, -1 for one that left.
    int indexAfter(int before) const;
};

// hostNames: the files the notices named, as the host names them (repeats allowed). now: those of
// them the directory lists now, looked at just now. The entries hold fileCount files in the order
// of the sort mode, then the end element (20 empty entries when there are none); total is their
// sizes'. A file that was listed keeps its place among files of the same name in another case. An
// entry whose file is selected is highlighted; the records of files that left stay as they are.
ListEdit applyNamedChanges(std::vector<FileEntry>& entries, int& fileCount, shell::ByteTotal& total,
                           const std::vector<std::string>& hostNames, const host::FileListing& now,
                           std::string_view dirPath, const shell::AppState& state, const Selection& selection);

// Where the file of path, at before until the edit, is listed after it; -1 when it is no longer.
int entryAfterEdit(const ListEdit& edit, const std::vector<FileEntry>& entries, int before, std::string_view path);

} // namespace panel
