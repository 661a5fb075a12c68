/*
 * Keeps the records of selected files and the highlights of the listed entries in step. Toggling,
 * selecting all, removing an item and clearing edit the records and recolour the entries passed in
 * within the same call. Replacing touches the records only, so markSelected has to follow it to
 * recolour the list. Each of these changes moves the revision on, and records are matched to
 * entries by full path, compared exactly.
 */
#include "panel/selection.h"

#include "host/dos_path.h"
#include "panel/row_texts.h"
#include "panel/scan.h"
#include "shell/app_state.h"
#include "shell/number_format.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace panel {

namespace {

// The set holds views into the records' own path strings, so it is good only while no record is
// moved, changed or erased.
std::unordered_set<std::string_view> pathsOf(const shell::SelectedFiles& records)
{
    std::unordered_set<std::string_view> paths;
    paths.reserve(records.size());
    for (const shell::SelectedFile& r : records)
        paths.insert(r.path);
    return paths;
}

void highlight(FileEntry& e)
{
    e.selected = true;
    e.foreColor = kSelectedFore;
    e.backColor = kSelectedBack;
}

void unhighlight(const shell::AppState& state, FileEntry& e)
{
    e.selected = false;
    e.foreColor = colorOfExt(state, e.extension());
    e.backColor = kNormalBack;
}

} // namespace

std::string selectionItemText(std::string_view name)
{
    return host::upperCase(name);
}

std::string selectionItemText(const FileEntry& e)
{
    return selectionItemText(e.listedName);
}

shell::SelectedFile recordOf(const FileEntry& e, const host::DirIdentity& listedIn)
{
    return {e.fullPath(), e.size, selectionItemText(e), listedIn};
}

std::optional<std::size_t> Selection::indexOf(std::string_view fullPath) const
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [&](const shell::SelectedFile& r) { return r.path == fullPath; });
    if (it == m_records.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - m_records.begin());
}

bool Selection::toggle(const shell::AppState& state, FileEntry& e, const host::DirIdentity& listedIn)
{
    if (e.isEmpty())
        return false;
    changed();
    if (const auto i = indexOf(e.fullPath())) {
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(*i));
        unhighlight(state, e);
        return false;
    }
    m_records.push_back(recordOf(e, listedIn));
    highlight(e);
    return true;
}

void Selection::selectAll(std::span<FileEntry> entries, int fileCount, const host::DirIdentity& listedIn)
{
    changed();
    m_records.clear();
    // A negative fileCount is raised to 0 before the cast, which would otherwise turn -1 into a
    // huge count; the span's size is the other limit.
    const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(std::max(fileCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        FileEntry& e = entries[i];
        if (e.isEmpty())
            break;
        m_records.push_back(recordOf(e, listedIn));
        highlight(e);
    }
}

bool Selection::removeItem(const shell::AppState& state, std::size_t k, std::span<FileEntry> entries)
{
    if (k >= m_records.size())
        return false;
    changed();
    // Taken out before the erase destroys the record, since the search below still needs it.
    const std::string path = std::move(m_records[k].path);
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(k));
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const FileEntry& e) { return !e.isEmpty() && e.hasFullPath(path); });
    if (it != entries.end())
        unhighlight(state, *it);
    return true;
}

void Selection::clear(const shell::AppState& state, std::span<FileEntry> entries)
{
    changed();
    m_records.clear();
    for (FileEntry& e : entries)
        if (!e.isEmpty())
            unhighlight(state, e);
}

shell::SelectedFiles Selection::replace(shell::SelectedFiles records)
{
    changed();
    // Marked before any record moves: the paths seen are looked at where they are.
    std::vector<bool> repeated(records.size());
    {
        std::unordered_set<std::string_view> seen;
        seen.reserve(records.size());
        // insert reports false for a path already seen: A, B, A, C marks only the third, so the
        // first record of a path stays.
        for (std::size_t i = 0; i < records.size(); ++i)
            repeated[i] = !seen.insert(records[i].path).second;
    }
    std::size_t kept = 0;
    // kept counts the records that stay and so names the next free place. With A, B, A, C the last
    // one has i = 3 and kept = 2: C moves to place 2, and the tail from 3 is erased below. A
    // record already in its place is not moved onto itself.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!repeated[i] && kept++ != i)
            records[kept - 1] = std::move(records[i]);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
    return std::exchange(m_records, std::move(records));
}

bool Selection::consistent() const
{
    // Equal paths fall together in the set, so a smaller set means a file held twice.
    if (pathsOf(m_records).size() != m_records.size())
        return false;
    return std::all_of(m_records.begin(), m_records.end(), [](const shell::SelectedFile& r) {
        const std::optional<host::DosPath> path = host::DosPath::parse(r.path);
        return path && !path->name().empty() && r.item == selectionItemText(path->name()) && r.dir.known();
    });
}

void markSelected(const Selection& selection, const shell::AppState& state, std::span<FileEntry> entries)
{
    const std::unordered_set<std::string_view> paths = pathsOf(selection.records());
    for (FileEntry& e : entries) {
        if (e.isEmpty())
            continue;
        // With nothing selected, the first test saves building a path for each entry.
        if (!paths.empty() && paths.contains(e.fullPath()))
            highlight(e);
        else if (e.selected)
            unhighlight(state, e);
    }
}

SelectionTotals selectionTotals(std::size_t count, const shell::ByteTotal& bytes, std::string_view separator,
                                bool extraBlank)
{
    SelectionTotals t;
    t.bytes = bytes.shown();
    t.countText = fileCountText(static_cast<std::int64_t>(count));
    // Zero is formatted as an empty text, so no bytes give "" or a lone blank; 1234567 with ","
    // gives " 1,234,567" when extraBlank is set.
    t.usingText = (extraBlank ? " " : "") + shell::formatThousands(t.bytes, separator);
    return t;
}

} // namespace panel
