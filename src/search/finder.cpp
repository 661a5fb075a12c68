/*
 * Runs a file search up to a capacity and turns chosen files into selection records. runSearch
 * passes each file to the caller's events as it is found and keeps only a count, while
 * handOverRecords works from a finished list and names each file through handOverName.
 */
#include "search/finder.h"

#include "host/tree_search.h"
#include "panel/selection.h"

namespace search {

std::string countText(std::size_t count)
{
    return " " + std::to_string(count);
}

std::string handOverName(std::string_view fullPath)
{
    const size_t slash = fullPath.rfind('\\');
    return panel::selectionItemText(slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1));
}

std::vector<shell::SelectedFile> handOverRecords(const std::vector<FoundFile>& chosen)
{
    std::vector<shell::SelectedFile> records;
    records.reserve(chosen.size());
    for (const FoundFile& file : chosen)
        records.emplace_back(file.path, 0, handOverName(file.path), file.folder);
    return records;
}

host::Result<FinderEnd> runSearch(const host::Drives& drives, const host::DosPath& start, std::string_view pattern,
                                  const FinderEvents& events, std::size_t capacity)
{
    std::size_t found = 0;
    bool full = false;
    const host::TreeSearchVisitor visitor{
        events.directory,
        [&](std::string_view path, const host::DirIdentity& folder) {
            // Tested before counting, so with a capacity of 2 it is the third file that sets full
            // and ends the walk; exactly 2 files do not count as full.
            if (found == capacity) {
                full = true;
                return false;
            }
            ++found;
            events.found(path, folder);
            return true;
        },
        events.incomplete,
        events.waiting,
    };
    const host::Result<host::TreeSearchEnd> end = host::searchTree(drives, start, pattern, visitor);
    if (!end)
        return end.error();
    // Asked before the walk's own end, because a stop made by the visitor would otherwise come out
    // as Cancelled.
    if (full)
        return FinderEnd::ListFull;
    return *end == host::TreeSearchEnd::Completed ? FinderEnd::Finished : FinderEnd::Cancelled;
}

} // namespace search
