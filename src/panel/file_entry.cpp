/*
 * Builds an entry's texts on demand from the shared directory and the listed name, and cuts the
 * extension field out of a name.
 */
#include "panel/file_entry.h"

#include "host/dos_path.h"

#include <algorithm>

namespace panel {

std::string FileEntry::name() const
{
    return host::lowerCase(listedName);
}

std::string FileEntry::fullPath() const
{
    if (isEmpty() || !dir)
        return {};
    return *dir + listedName;
}

bool FileEntry::hasFullPath(std::string_view path) const
{
    if (isEmpty() || !dir)
        return path.empty();
    const std::string_view dirText = *dir;
    // The length check makes directory and name meet without gap or overlap: "C:\D\" and "A.TXT"
    // need exactly 5 + 5 characters.
    return path.size() == dirText.size() + listedName.size() && path.starts_with(dirText) && path.ends_with(listedName);
}

std::array<char, kExtChars> extensionFieldOf(std::string_view name)
{
    std::array<char, kExtChars> ext;
    ext.fill(' ');
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return ext;
    // "A.HTML" gives "htm"; for "A." the substring is empty and the field stays blank.
    const std::string_view after = name.substr(dot + 1, kExtChars);
    std::transform(after.begin(), after.end(), ext.begin(), host::foldCase);
    return ext;
}

} // namespace panel
