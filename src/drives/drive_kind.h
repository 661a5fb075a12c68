#pragma once
// The kinds of drive, numbered as the "Hardware" keys of the settings file store them.

#include <cstdint>

namespace drives {

enum class DriveKind : std::int16_t { None = 0, Floppy35 = 1, Floppy525 = 2, HardDisk = 3, CdRom = 4, RamDisk = 5 };

// A stored number as a kind: any number but 1..5 (a hand-edited file, the 100 a missing A key
// reads as) is None.
constexpr DriveKind driveKindOf(std::int16_t code)
{
    return code >= 1 && code <= 5 ? static_cast<DriveKind>(code) : DriveKind::None;
}
constexpr std::int16_t codeOf(DriveKind kind)
{
    return static_cast<std::int16_t>(kind);
}

} // namespace drives
