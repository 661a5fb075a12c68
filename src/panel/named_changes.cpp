#include "panel/named_changes.h"

#include "host/dos_path.h"
#include "host/parallel_range.h"
#include "panel/listing_order.h"
#include "panel/scan.h"
#include "panel/selection.h"
#include "shell/app_state.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace panel {

namespace {

struct Found {
    std::vector<int> indexes; // of the listed entries of the names, in no order
    std::int32_t lastScanPos = -1; // the highest scan position of the list
};

// The list's entries of those names, looked for on several threads: a large list is walked whole
// whatever its sort mode, since a file's old size and date are not known.
Found findNamed(const std::vector<FileEntry>& entries, int fileCount, const std::unordered_set<std::string_view>& names)
{
    Found found;
    std::mutex merging;
    // Pieces large enough that meeting at the lock costs nothing beside them.
    const host::ParallelPlan plan{.callerPiece = 16384, .helperPiece = 16384};
    host::forRangeInParallel(static_cast<size_t>(fileCount), plan, [&](size_t from, size_t to) {
        std::vector<int> indexes;
        std::int32_t last = -1;
        for (size_t i = from; i < to; ++i) {
            const FileEntry& e = entries[i];
            last = std::max(last, e.scanPos);
            if (names.contains(e.listedName))
                indexes.push_back(static_cast<int>(i));
        }
        const std::lock_guard lock(merging);
        found.indexes.insert(found.indexes.end(), indexes.begin(), indexes.end());
        found.lastScanPos = std::max(found.lastScanPos, last);
    });
    std::sort(found.indexes.begin(), found.indexes.end());
    return found;
}

// Moves the files but those at removed (ascending) together, in order; returns how many are left.
int closeUp(std::vector<FileEntry>& entries, int fileCount, const std::vector<int>& removed)
{
    if (removed.empty())
        return fileCount;
    int to = removed.front();
    size_t next = 0;
    for (int from = removed.front(); from < fileCount; ++from) {
        if (next < removed.size() && removed[next] == from) {
            ++next;
            continue;
        }
        entries[static_cast<size_t>(to++)] = std::move(entries[static_cast<size_t>(from)]);
    }
    return to;
}

// Puts the new entries (in list order) among the files kept; returns their indexes.
std::vector<int> mergeIn(std::vector<FileEntry>& entries, int kept, std::vector<FileEntry>& added, shell::SortMode mode)
{
    const auto before = [mode](const FileEntry& a, const FileEntry& b) { return listedBefore(mode, a, b); };
    std::vector<int> places; // among the files kept, before which each new one goes
    for (const FileEntry& e : added)
        places.push_back(
            static_cast<int>(std::upper_bound(entries.begin(), entries.begin() + kept, e, before) - entries.begin()));
    const size_t size = static_cast<size_t>(kept) + added.size();
    entries.resize(static_cast<size_t>(kept));
    if (entries.capacity() < size + 1)
        entries.reserve(listCapacity(size));
    entries.resize(size);
    std::vector<int> inserted(added.size());
    int from = kept - 1;
    int to = static_cast<int>(size) - 1;
    for (int j = static_cast<int>(added.size()) - 1; j >= 0; --j) {
        for (; from >= places[static_cast<size_t>(j)]; --from, --to)
            entries[static_cast<size_t>(to)] = std::move(entries[static_cast<size_t>(from)]);
        inserted[static_cast<size_t>(j)] = to;
        entries[static_cast<size_t>(to--)] = std::move(added[static_cast<size_t>(j)]);
    }
    return inserted;
}

} // namespace

int ListEdit::indexAfter(int before) const
{
    if (std::binary_search(removed.begin(), removed.end(), before))
        return -1;
    int at = before - static_cast<int>(std::lower_bound(removed.begin(), removed.end(), before) - removed.begin());
    for (const int place : inserted) {
        if (place > at)
            break;
        ++at;
    }
    return at;
}

ListEdit applyNamedChanges(std::vector<FileEntry>& entries, int& fileCount, shell::ByteTotal& total,
                           const std::vector<std::string>& hostNames, const host::FileListing& now,
                           std::string_view dirPath, const shell::AppState& state, const Selection& selection)
{
    std::vector<std::string> dosNames;
    dosNames.reserve(hostNames.size());
    for (const std::string& name : hostNames)
        dosNames.push_back(host::dosNameFromHost(name));
    const std::unordered_set<std::string_view> named(dosNames.begin(), dosNames.end());

    ListEdit edit;
    Found found = findNamed(entries, fileCount, named);
    edit.removed = std::move(found.indexes);
    // A file still listed keeps its scan position: a reading would meet it where it met it before.
    std::unordered_map<std::string_view, std::int32_t> keptScanPos;
    for (const int i : edit.removed) {
        const FileEntry& e = entries[static_cast<size_t>(i)];
        total.remove(e.size);
        keptScanPos.emplace(e.listedName, e.scanPos);
    }
    const std::shared_ptr<const std::string> dir =
        fileCount > 0 ? entries.front().dir : std::make_shared<const std::string>(directoryPrefix(dirPath));

    std::vector<FileEntry> added;
    std::unordered_set<std::string_view> made;
    for (const host::ListedFile& f : now.files) {
        const std::string_view name = now.nameOf(f);
        if (!named.contains(name) || !made.insert(name).second)
            continue;
        const auto kept = keptScanPos.find(name);
        FileEntry e = listedEntry(name, f, state, kept != keptScanPos.end() ? kept->second : ++found.lastScanPos);
        e.dir = dir;
        total.add(e.size);
        added.push_back(std::move(e));
    }
    keptScanPos.clear(); // its names are the entries', about to move
    markSelected(selection, state, added);
    const shell::SortMode mode = shell::sortModeOf(state.sortMode);
    std::sort(added.begin(), added.end(),
              [mode](const FileEntry& a, const FileEntry& b) { return listedBefore(mode, a, b); });

    const int kept = closeUp(entries, fileCount, edit.removed);
    edit.inserted = mergeIn(entries, kept, added, mode);
    fileCount = static_cast<int>(entries.size());
    if (fileCount == 0)
        entries = emptyEntries();
    else
        entries.emplace_back(); // the end element
    return edit;
}

int entryAfterEdit(const ListEdit& edit, const std::vector<FileEntry>& entries, int before, std::string_view path)
{
    if (path.empty())
        return -1;
    if (const int after = edit.indexAfter(before); after >= 0)
        return static_cast<size_t>(after) < entries.size() && entries[static_cast<size_t>(after)].hasFullPath(path)
                   ? after
                   : -1;
    // A file looked at anew left and came back, maybe elsewhere.
    for (const int i : edit.inserted)
        if (entries[static_cast<size_t>(i)].hasFullPath(path))
            return i;
    return -1;
}

} // namespace panel
