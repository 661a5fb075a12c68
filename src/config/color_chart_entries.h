#pragma once
// The thirteen colours the colour chart offers: every palette colour except black, light gray
// and gray, in rising order, with the names stored as a colour line's colorName.

#include <array>
#include <string_view>

namespace config {

struct ColorChartEntry {
    std::string_view caption;
    int paletteIndex;
};

inline constexpr std::array<ColorChartEntry, 13> kColorChartEntries{{
    {"Blue", 1},
    {"Green", 2},
    {"Cyan", 3},
    {"Red", 4},
    {"Magenta", 5},
    {"Yellow", 6},
    {"Light Blue", 9},
    {"Light Green", 10},
    {"Light Cyan", 11},
    {"Light Red", 12},
    {"Light Magenta", 13},
    {"Light Yellow", 14},
    {"Bright White", 15},
}};

} // namespace config
