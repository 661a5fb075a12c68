/*
 * Rejects a pattern that holds a directory or drive character; anything else passes, an empty
 * pattern included.
 */
#include "panel/file_filter.h"

namespace panel {

std::optional<std::string> fileFilterRefusal(std::string_view pattern)
{
    if (pattern.find_first_of("\\/:") == std::string_view::npos)
        return std::nullopt;
    return "\"" + std::string(pattern) +
           "\" is not a file filter: it names files of the current directory only, without \"\\\", \"/\" or \":\"";
}

} // namespace panel
