#pragma once
// The selection: AppState::selectedFiles, one record per item of the selection list, in the order
// of selection. Files are known by their full path, so a same-named file of another directory
// is a different file; the highlights of the entries follow the records.

#include "host/dir_identity.h"
#include "panel/file_entry.h"
#include "shell/number_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {
struct AppState;
}

namespace panel {

// The position of the record of fullPath, if the file is selected.
std::optional<size_t> selectionIndexOf(const shell::AppState& state, std::string_view fullPath);

// The text of a file's item in the selection list: its whole name in capitals.
std::string selectionItemText(std::string_view name);
std::string selectionItemText(const FileEntry& e);

// A press on a file's name: adds the file (highlighting its entry) or removes it (restoring its
// extension colour). Returns true when the file is selected afterwards. Empty entries are
// ignored (false). When the last record goes, the caller clears the selection panel. listedIn is
// the directory the entries were read from.
bool toggleSelection(shell::AppState& state, FileEntry& e, const host::DirIdentity& listedIn);

// Every file of the list (not the empty end element), in list order; replaces the selection.
void selectAll(shell::AppState& state, std::vector<FileEntry>& entries, int fileCount,
               const host::DirIdentity& listedIn);

// A press on item k of the selection list: removes its record and un-highlights the listed
// file of that path. Nothing happens past the last item. Returns true when a record went.
bool removeSelectionItem(shell::AppState& state, size_t k, std::vector<FileEntry>& entries);

// Empties the selection and gives every entry its normal colours.
void clearSelection(shell::AppState& state, std::vector<FileEntry>& entries);

// Brings the highlights in line with the selection: entries whose path is selected are
// highlighted (again, after a rescan), the others get their normal colours.
void markSelected(const shell::AppState& state, std::vector<FileEntry>& entries);

void highlight(FileEntry& e);
void unhighlight(const shell::AppState& state, FileEntry& e);

struct SelectionTotals {
    std::string countText; // Sel_No_files: " " + count
    std::string usingText; // Sel_Using: "###,###,###"
    std::uint64_t bytes = 0;
};
// From the number of selected files and their total, kept up to date as files come and go, so
// that no record is walked. extraBlank: after "Select All" and after a removal through the
// selection list the total carries one more leading blank.
SelectionTotals selectionTotals(std::size_t count, const shell::ByteTotal& bytes, std::string_view separator,
                                bool extraBlank);

} // namespace panel
