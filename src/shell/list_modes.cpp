/*
 * Turns stored mode texts into enum values and back. The readers compare against the writers'
 * texts, so each spelling lives in one switch, and a new mode needs both its case there and a
 * place in the reader's list.
 */
#include "shell/list_modes.h"

#include "host/dos_path.h"
#include "shell/fixed_text.h"

#include <string>

namespace shell {

ShowMode showModeOf(std::string_view text)
{
    for (const ShowMode mode : {ShowMode::All, ShowMode::Size, ShowMode::Date, ShowMode::Time})
        if (text == showModeText(mode))
            return mode;
    // An empty text also ends here, because None is not among the modes tried.
    return ShowMode::None;
}

SortMode sortModeOf(std::string_view text)
{
    // Both sides are folded, since the loaded sort text is already lower case: "extension" still
    // matches "Extension".
    const std::string folded = host::lowerCase(trimBlanks(text));
    for (const SortMode mode : {SortMode::Size, SortMode::Date, SortMode::Extension})
        if (folded == host::lowerCase(sortModeText(mode)))
            return mode;
    return SortMode::Name;
}

std::string_view showModeText(ShowMode mode)
{
    switch (mode) {
    case ShowMode::All: return "All";
    case ShowMode::Size: return "Size";
    case ShowMode::Date: return "Date";
    case ShowMode::Time: return "Time";
    case ShowMode::None: break;
    }
    return "";
}

std::string_view sortModeText(SortMode mode)
{
    switch (mode) {
    case SortMode::Name: return "Name";
    case SortMode::Size: return "Size";
    case SortMode::Date: return "Date";
    case SortMode::Extension: return "Extension";
    }
    return "Name";
}

} // namespace shell
