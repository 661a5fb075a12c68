#pragma once
// The texts of the free-space and volume-label fields for a drive.

#include <string>
#include <string_view>

namespace host {
class DiskServices;
}

namespace drives {

struct DiskInfoTexts {
    std::string freeSpace; // "###,###,###", empty for 0
    std::string label; // upper case, "NO LABEL" when the drive has none
};

// A label read back as "MYDISK.01" joins its two parts again: the first "." is dropped.
// letter in either case.
DiskInfoTexts diskInfoTexts(host::DiskServices& disk, char letter, std::string_view thousandsSeparator);

} // namespace drives
