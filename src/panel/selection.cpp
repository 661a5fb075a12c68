#include "panel/selection.h"

#include "host/dos_path.h"
#include "panel/row_texts.h"
#include "panel/scan.h"
#include "shell/app_state.h"
#include "shell/number_format.h"

#include <algorithm>
#include <unordered_set>

namespace panel {

std::optional<size_t> selectionIndexOf(const shell::AppState& state, std::string_view fullPath)
{
    const auto& sel = state.selectedFiles;
    const auto it =
        std::find_if(sel.begin(), sel.end(), [&](const shell::SelectedFile& r) { return r.path == fullPath; });
    if (it == sel.end())
        return std::nullopt;
    return static_cast<size_t>(it - sel.begin());
}

std::string selectionItemText(std::string_view name)
{
    return host::upperCase(name);
}

std::string selectionItemText(const FileEntry& e)
{
    return selectionItemText(e.listedName);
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

bool toggleSelection(shell::AppState& state, FileEntry& e, const host::DirIdentity& listedIn)
{
    if (e.isEmpty())
        return false;
    const std::string path = e.fullPath();
    if (const auto i = selectionIndexOf(state, path)) {
        state.selectedFiles.erase(state.selectedFiles.begin() + static_cast<std::ptrdiff_t>(*i));
        unhighlight(state, e);
        return false;
    }
    state.selectedFiles.emplace_back(path, e.size, selectionItemText(e), listedIn);
    highlight(e);
    return true;
}

void selectAll(shell::AppState& state, std::vector<FileEntry>& entries, int fileCount,
               const host::DirIdentity& listedIn)
{
    state.selectedFiles.clear();
    const size_t count = std::min(entries.size(), static_cast<size_t>(std::max(fileCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        FileEntry& e = entries[i];
        if (e.isEmpty())
            break;
        state.selectedFiles.emplace_back(e.fullPath(), e.size, selectionItemText(e), listedIn);
        highlight(e);
    }
}

bool removeSelectionItem(shell::AppState& state, size_t k, std::vector<FileEntry>& entries)
{
    if (k >= state.selectedFiles.size())
        return false;
    const std::string path = state.selectedFiles[k].path;
    state.selectedFiles.erase(state.selectedFiles.begin() + static_cast<std::ptrdiff_t>(k));
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const FileEntry& e) { return !e.isEmpty() && e.hasFullPath(path); });
    if (it != entries.end())
        unhighlight(state, *it);
    return true;
}

void clearSelection(shell::AppState& state, std::vector<FileEntry>& entries)
{
    state.selectedFiles.clear();
    for (FileEntry& e : entries)
        if (!e.isEmpty())
            unhighlight(state, e);
}

void markSelected(const shell::AppState& state, std::vector<FileEntry>& entries)
{
    std::unordered_set<std::string_view> paths;
    paths.reserve(state.selectedFiles.size());
    for (const auto& r : state.selectedFiles)
        paths.insert(r.path);
    for (FileEntry& e : entries) {
        if (e.isEmpty())
            continue;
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
    t.usingText = (extraBlank ? " " : "") + shell::formatThousands(t.bytes, separator);
    return t;
}

} // namespace panel
