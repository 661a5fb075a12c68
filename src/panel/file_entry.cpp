#include "panel/file_entry.h"

#include "host/dos_path.h"

#include <algorithm>

namespace panel {

std::string File_Entry::name() const
{
    return host::lowerCase(Listed_Name);
}

std::string File_Entry::fullPath() const
{
    if (isEmpty() || !Dir)
        return {};
    return *Dir + Listed_Name;
}

bool File_Entry::hasFullPath(std::string_view path) const
{
    if (isEmpty() || !Dir)
        return path.empty();
    const std::string_view dir = *Dir;
    return path.size() == dir.size() + Listed_Name.size() && path.starts_with(dir) && path.ends_with(Listed_Name);
}

std::array<char, kExtChars> extensionFieldOf(std::string_view name)
{
    std::array<char, kExtChars> ext;
    ext.fill(' ');
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return ext;
    const std::string_view after = name.substr(dot + 1, kExtChars);
    std::transform(after.begin(), after.end(), ext.begin(), host::foldCase);
    return ext;
}

std::string extensionOf(std::string_view name)
{
    const std::array<char, kExtChars> ext = extensionFieldOf(name);
    return {ext.begin(), ext.end()};
}

} // namespace panel
