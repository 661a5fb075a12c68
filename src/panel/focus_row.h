#pragma once
// The focus row of the file list: the file the keyboard acts on. It moves over the whole list,
// and the twenty rows scroll just far enough to show it.

#include "panel/file_entry.h"
#include "panel/named_changes.h"

#include <string_view>
#include <vector>

namespace panel {

// Page Up and Page Down move as far as the scroll bar's page step.
inline constexpr int kFocusPageStep = kRows - 1;

enum class FocusStep { Up, Down, PageUp, PageDown, Home, End };

struct FocusPlace {
    int entry = 0; // index into the entries of the focus row's file
    int topRow = 0; // index of the file shown on row 0
    bool operator==(const FocusPlace&) const = default;
};

// at with its entry kept within a list of fileCount files and the rows scrolled, as little as
// they must, to show it.
FocusPlace focusShown(FocusPlace at, int fileCount);

// The focus moved by one step, shown.
FocusPlace stepFocus(FocusPlace at, FocusStep step, int fileCount);

// The focus row's file after the list was read again: the file it was on (entry, path) while
// the directory is the same one and still lists it, else the entry at the same place within
// the new list; the first file of another directory.
int focusAfterScan(const std::vector<FileEntry>& entries, int fileCount, int entry, std::string_view path,
                   bool sameDirectory);
// The same after an edit of the list (see applyNamedChanges).
int focusAfterEdit(const ListEdit& edit, const std::vector<FileEntry>& entries, int fileCount, int entry,
                   std::string_view path);

} // namespace panel
