/*
 * Gathers the distinct extensions of a file list and turns them into the choices of the filter
 * dialog. The sorted result of collectExtensions is what extensionOptions caps and captions, and
 * the number offered, not the number found, picks the layout.
 */
#include "panel/extension_filter.h"

#include "shell/fixed_text.h"

#include <algorithm>
#include <set>

namespace panel {

std::vector<std::string> collectExtensions(const std::vector<FileEntry>& entries, int fileCount)
{
    std::set<std::string> found;
    // A negative fileCount reads as 0 and one past the vector is cut to its size, so the loop
    // cannot overrun.
    const size_t count = std::min(entries.size(), static_cast<size_t>(std::max(fileCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const std::string_view ext = entries[i].extension();
        if (!entries[i].isEmpty() && !shell::trimBlanks(ext).empty())
            found.emplace(ext);
    }
    return {found.begin(), found.end()};
}

FilterExtLayout filterExtLayout(int count)
{
    if (count >= 1 && count <= 19)
        return {4920, 1500, 1230, 3690};
    if (count >= 20 && count <= 39)
        return {4920, 840, 2220, 3690};
    if (count >= 40 && count <= 59)
        return {4920, 50, 3150, 3690};
    if (count >= 60 && count <= 70)
        return {5745, 50, 4215, 4635};
    return {6870, 50, 5415, 5790};
}

FilterExtOptions extensionOptions(const std::vector<std::string>& extensions, std::string_view fileSpec)
{
    FilterExtOptions o;
    o.found = static_cast<int>(extensions.size());
    // One place is kept for "*.*": 150 found gives 99 offered and 100 captions.
    o.offered = std::min(o.found, kMaxOfferedExtensions);
    o.captions.reserve(static_cast<size_t>(o.offered) + 1);
    o.captions.emplace_back(kAllFilesPattern);
    for (int k = 0; k < o.offered; ++k)
        o.captions.push_back("*." + extensions[static_cast<size_t>(k)]);
    const auto it = std::find(o.captions.begin(), o.captions.end(), fileSpec);
    // Option 0 is "*.*"; a pattern matching no caption exactly checks nothing.
    o.checked = it == o.captions.end() ? -1 : static_cast<int>(it - o.captions.begin());
    o.layout = filterExtLayout(o.offered);
    return o;
}

} // namespace panel
