#pragma once
// One file of the current directory as the panel lists it.

#include <cstdint>
#include <string>

namespace panel {

inline constexpr int kRows = 20;              // rows of the file list
inline constexpr size_t kNameCellChars = 13;  // characters of a name that a cell shows
inline constexpr size_t kExtChars = 3;

// Palette indexes of the list.
inline constexpr std::int16_t kNoColorLine = 7;     // light gray: an extension without a line
inline constexpr std::int16_t kNormalBack = 0;      // black
inline constexpr std::int16_t kSelectedFore = 0;    // black on
inline constexpr std::int16_t kSelectedBack = 14;   // light yellow

struct File_Entry {
    std::string Name;      // the whole name (DOS form of the host name), lower case
    std::string Full_Path; // DOS directory + the name exactly as listed
    std::string Ext;       // up to 3 characters after the last ".", blank-filled to 3
    std::int64_t Size = 0;
    std::int64_t Mtime = 0; // seconds since the epoch; texts are made only when shown
    std::int16_t Fore_Color = 0;
    std::int16_t Back_Color = 0;
    bool Selected = false;
    std::int32_t Scan_Pos = 0;

    // The element that ends the list (and fills an empty one): no name, everything zero.
    bool isEmpty() const { return Name.empty(); }
};

// The extension field of a lower-case name: what follows its last "." (at most 3 characters,
// blank-filled); a name whose only "." is its first character has none.
std::string extensionOf(const std::string& name);

} // namespace panel
