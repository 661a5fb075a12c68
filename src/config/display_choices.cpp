/*
 * Converts the show and sort settings between text and enum choice, so that each text produced
 * here reads back as the same choice. Unknown or empty text becomes Size for show and Name for
 * sort.
 */
#include "config/display_choices.h"

#include "host/dos_path.h"

namespace config {

ShowChoice showChoiceFor(std::string_view showMode)
{
    // Case counts here, unlike in the sort mode: "all" gives Size, while "DATE" as a sort mode
    // gives Date.
    if (showMode == "All")
        return ShowChoice::All;
    if (showMode == "Date")
        return ShowChoice::Date;
    if (showMode == "Time")
        return ShowChoice::Time;
    return ShowChoice::Size;
}

SortChoice sortChoiceFor(std::string_view sortMode)
{
    const std::string lower = host::lowerCase(sortMode);
    if (lower == "extension")
        return SortChoice::Extension;
    if (lower == "date")
        return SortChoice::Date;
    if (lower == "size")
        return SortChoice::Size;
    return SortChoice::Name;
}

std::string_view showModeText(ShowChoice choice)
{
    switch (choice) {
    case ShowChoice::All: return "All";
    case ShowChoice::Date: return "Date";
    case ShowChoice::Time: return "Time";
    case ShowChoice::Size: break;
    }
    return "Size";
}

std::string_view sortModeText(SortChoice choice)
{
    switch (choice) {
    case SortChoice::Extension: return "Extension";
    case SortChoice::Date: return "Date";
    case SortChoice::Size: return "Size";
    case SortChoice::Name: break;
    }
    return "Name";
}

} // namespace config
