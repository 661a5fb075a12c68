#pragma once
// The display and sort preferences as the configuration window's option buttons offer them,
// and the stored texts they come from and go to.

#include <string_view>

namespace config {

enum class ShowChoice { All, Size, Date, Time };
enum class SortChoice { Name, Size, Date, Extension };

// Compared exactly: "All", "Date" and "Time" choose themselves, anything else Size.
ShowChoice showChoiceFor(std::string_view showMode);
// Compared without regard to case: "extension", "date" and "size" choose themselves, anything
// else Name.
SortChoice sortChoiceFor(std::string_view sortMode);

// The capitalised texts stored in the settings file: "All", "Size", "Date", "Time" and
// "Name", "Size", "Date", "Extension".
std::string_view showModeText(ShowChoice choice);
std::string_view sortModeText(SortChoice choice);

} // namespace config
