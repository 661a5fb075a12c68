#include "panel/file_entry.h"

namespace panel {

std::string extensionOf(const std::string& name)
{
    std::string ext(kExtChars, ' ');
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return ext;
    ext.replace(0, kExtChars, name, dot + 1, kExtChars);
    ext.resize(kExtChars, ' ');
    return ext;
}

} // namespace panel
