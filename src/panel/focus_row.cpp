/*
 * Keeps the focused entry and the scroll position consistent while the focus steps or the list
 * changes. Steps may overshoot, since focusShown then clamps both numbers. After a rescan or an
 * edit the file is looked for by its path first, and its old index serves only as the fallback.
 */
#include "panel/focus_row.h"

#include "panel/current_entry.h"

#include <algorithm>

namespace panel {

namespace {

int lastEntry(int fileCount)
{
    // An empty list gives 0, which keeps the upper bound of the clamps from falling below the
    // lower one.
    return std::max(0, fileCount - 1);
}

} // namespace

FocusPlace focusShown(FocusPlace at, int fileCount)
{
    const int entry = std::clamp(at.entry, 0, lastEntry(fileCount));
    int top = std::clamp(at.topRow, 0, std::max(0, fileCount - kRows));
    // Entry 25 with top 0 lies below rows 0 to 19, so top becomes 6 and the entry shows on the
    // last row.
    if (entry < top)
        top = entry;
    else if (entry > top + kRows - 1)
        top = entry - (kRows - 1);
    return {entry, top};
}

FocusPlace stepFocus(FocusPlace at, FocusStep step, int fileCount)
{
    int entry = at.entry;
    switch (step) {
    case FocusStep::Up: entry -= 1; break;
    case FocusStep::Down: entry += 1; break;
    case FocusStep::PageUp: entry -= kFocusPageStep; break;
    case FocusStep::PageDown: entry += kFocusPageStep; break;
    case FocusStep::Home: entry = 0; break;
    case FocusStep::End: entry = lastEntry(fileCount); break;
    }
    return focusShown({entry, at.topRow}, fileCount);
}

int focusAfterScan(const std::vector<FileEntry>& entries, int fileCount, int entry, std::string_view path,
                   bool sameDirectory)
{
    if (!sameDirectory)
        return 0;
    if (!path.empty()) {
        const host::Result<const FileEntry*> same = currentEntry(entries, true, entry, path);
        // The match must lie among the files, not in the end element after them.
        if (same && *same - entries.data() < fileCount)
            return static_cast<int>(*same - entries.data());
    }
    return std::clamp(entry, 0, lastEntry(fileCount));
}

int focusAfterEdit(const ListEdit& edit, const std::vector<FileEntry>& entries, int fileCount, int entry,
                   std::string_view path)
{
    const int found = entryAfterEdit(edit, entries, entry, path);
    return found >= 0 ? found : std::clamp(entry, 0, lastEntry(fileCount));
}

} // namespace panel
