#pragma once
// One file of the current directory as the panel lists it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace panel {

inline constexpr int kRows = 20; // rows of the file list
inline constexpr size_t kNameCellChars = 13; // characters of a name that a cell shows
inline constexpr size_t kExtChars = 3;

// Palette indexes of the list.
inline constexpr std::int16_t kNoColorLine = 7; // light gray: an extension without a line
inline constexpr std::int16_t kNormalBack = 0; // black
inline constexpr std::int16_t kSelectedFore = 0; // black on
inline constexpr std::int16_t kSelectedBack = 14; // light yellow

// A directory of a million files is held in memory whole, so an entry keeps only what a row,
// a sort key or an operation needs: the name once, as listed, and the directory shared.
struct FileEntry {
    std::shared_ptr<const std::string> dir; // DOS directory with its trailing "\", one per scan
    std::string listedName; // DOS form of the host name, exactly as listed
    std::int64_t size = 0;
    std::int64_t mtime = 0; // seconds since the epoch; texts are made only when shown
    std::int16_t foreColor = 0;
    std::int16_t backColor = 0;
    std::int32_t scanPos = 0;
    std::array<char, kExtChars> ext{}; // up to 3 characters after the last ".", blank-filled
    bool selected = false;

    // The element that ends the list (and fills an empty one): no name, everything zero.
    bool isEmpty() const { return listedName.empty(); }
    // The whole name in lower case.
    std::string name() const;
    std::string_view extension() const { return {ext.data(), ext.size()}; }
    // The directory and the name as listed; empty for the end element.
    std::string fullPath() const;
    // Whether fullPath() is path, without making it.
    bool hasFullPath(std::string_view path) const;
};

// The extension field of a name, in lower case: what follows its last "." (at most 3
// characters, blank-filled); a name whose only "." is its first character has none.
std::array<char, kExtChars> extensionFieldOf(std::string_view name);

} // namespace panel
