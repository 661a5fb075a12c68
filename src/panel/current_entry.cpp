/*
 * Finds the pressed file again by trying its remembered row first and scanning the whole list only
 * when that row holds another file; the result points into entries, so refilling the list
 * invalidates it.
 */
#include "panel/current_entry.h"

#include <cerrno>

namespace panel {

host::Result<const FileEntry*> currentEntry(const std::vector<FileEntry>& entries, bool listShowsFiles,
                                            int pressedIndex, std::string_view pressedPath)
{
    if (pressedPath.empty()) {
        if (listShowsFiles && !entries.empty())
            return &entries.front();
        return host::errorFromErrno(ENOENT);
    }
    // A negative index becomes a huge size_t and fails the bound check, leaving the scan to
    // decide.
    const size_t index = static_cast<size_t>(pressedIndex);
    if (index < entries.size() && entries[index].hasFullPath(pressedPath))
        return &entries[index];
    for (const FileEntry& e : entries)
        if (e.hasFullPath(pressedPath))
            return &e;
    return host::errorFromErrno(ENOENT);
}

} // namespace panel
