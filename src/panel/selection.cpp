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
    const auto& sel = state.Sel_Files;
    const auto it = std::find_if(sel.begin(), sel.end(),
                                 [&](const shell::Sel_File_Rec& r) { return r.Path == fullPath; });
    if (it == sel.end())
        return std::nullopt;
    return static_cast<size_t>(it - sel.begin());
}

std::string selectionItemText(std::string_view name)
{
    return host::upperCase(name);
}

std::string selectionItemText(const File_Entry& e)
{
    return selectionItemText(e.Listed_Name);
}

void highlight(File_Entry& e)
{
    e.Selected = true;
    e.Fore_Color = kSelectedFore;
    e.Back_Color = kSelectedBack;
}

void unhighlight(const shell::AppState& state, File_Entry& e)
{
    e.Selected = false;
    e.Fore_Color = Color_Of_Ext(state, e.ext());
    e.Back_Color = kNormalBack;
}

bool toggleSelection(shell::AppState& state, File_Entry& e)
{
    if (e.isEmpty())
        return false;
    const std::string path = e.fullPath();
    if (const auto i = selectionIndexOf(state, path)) {
        state.Sel_Files.erase(state.Sel_Files.begin() + static_cast<std::ptrdiff_t>(*i));
        unhighlight(state, e);
        return false;
    }
    state.Sel_Files.push_back({path, e.Size, selectionItemText(e)});
    highlight(e);
    return true;
}

void selectAll(shell::AppState& state, std::vector<File_Entry>& entries, int fileCount)
{
    state.Sel_Files.clear();
    const size_t count = std::min(entries.size(), static_cast<size_t>(std::max(fileCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        File_Entry& e = entries[i];
        if (e.isEmpty())
            break;
        state.Sel_Files.push_back({e.fullPath(), e.Size, selectionItemText(e)});
        highlight(e);
    }
}

bool removeSelectionItem(shell::AppState& state, size_t k, std::vector<File_Entry>& entries)
{
    if (k >= state.Sel_Files.size())
        return false;
    const std::string path = state.Sel_Files[k].Path;
    state.Sel_Files.erase(state.Sel_Files.begin() + static_cast<std::ptrdiff_t>(k));
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const File_Entry& e) { return !e.isEmpty() && e.hasFullPath(path); });
    if (it != entries.end())
        unhighlight(state, *it);
    return true;
}

void clearSelection(shell::AppState& state, std::vector<File_Entry>& entries)
{
    state.Sel_Files.clear();
    for (File_Entry& e : entries)
        if (!e.isEmpty())
            unhighlight(state, e);
}

void markSelected(const shell::AppState& state, std::vector<File_Entry>& entries)
{
    std::unordered_set<std::string_view> paths;
    paths.reserve(state.Sel_Files.size());
    for (const auto& r : state.Sel_Files)
        paths.insert(r.Path);
    for (File_Entry& e : entries) {
        if (e.isEmpty())
            continue;
        if (!paths.empty() && paths.contains(e.fullPath()))
            highlight(e);
        else if (e.Selected)
            unhighlight(state, e);
    }
}

Selection_Totals selectionTotals(const shell::AppState& state, std::string_view separator,
                                 bool extraBlank)
{
    shell::ByteTotal bytes;
    for (const auto& r : state.Sel_Files)
        bytes.add(r.Size);
    return selectionTotals(state.Sel_Files.size(), bytes, separator, extraBlank);
}

Selection_Totals selectionTotals(std::size_t count, const shell::ByteTotal& bytes, std::string_view separator,
                                 bool extraBlank)
{
    Selection_Totals t;
    t.bytes = bytes.shown();
    t.countText = fileCountText(static_cast<std::int64_t>(count));
    t.usingText = (extraBlank ? " " : "") + shell::formatThousands(t.bytes, separator);
    return t;
}

} // namespace panel
