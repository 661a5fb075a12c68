#pragma once
// The texts of the free-space and volume-label fields for a drive.

#include <string>
#include <string_view>

namespace host {
class DiskServices;
}

namespace drives {

// "A" = 1 .. "J" = 10 in either case; anything else 0 (the current drive).
int driveNumberOf(std::string_view letter);

struct DiskInfoTexts {
    std::string freeSpace; // "###,###,###", empty for 0
    std::string label; // upper case, "NO LABEL" when the drive has none
};

// A label read back as "MYDISK.01" joins its two parts again: the first "." is dropped.
DiskInfoTexts diskInfoTexts(host::DiskServices& disk, std::string_view letter, std::string_view thousandsSeparator);

} // namespace drives
