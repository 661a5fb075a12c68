#pragma once
// The attributes a listing gives its files, and the moment of a file in local time.

#include <cstdint>

namespace host {

enum FileAttribute : std::uint8_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
};

// Attribute mask of the directory scan: normal, read-only, hidden and system files.
inline constexpr int kScanAttributes = 7;

// The moment of a file broken down in local time.
struct DateRecord {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
};

DateRecord dateRecordOf(std::int64_t mtime);

} // namespace host
