#pragma once
// The helper library's directory enumeration, with whole names and 64-bit sizes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class Drives;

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

struct FindState;

struct FindRecord {
    std::shared_ptr<FindState> state; // the enumeration's own search state
    std::uint8_t attributes = 0;
    std::uint32_t packedDateTime = 0; // DOS packing: date in the high word, time in the low
    std::int64_t size = 0;
    std::int64_t mtime = 0;           // seconds since the epoch
    std::string name;                 // DOS form of the host name (see dosNameFromHost)
    int error = 0;                    // errno when the search ended because of a failure, else 0
};

// spec is a DOS directory with trailing "\" followed by a pattern ("C:\tmp\*.*"). Lists regular
// files and links to them whose attributes are within attrMask (hidden = name starting with ".",
// read-only = no owner write permission); never directories. Returns 0 when a file was found and
// the records describe it, non-zero when there is none. date may be null when the broken-down
// time is not wanted.
int findFirstFile(const Drives& drives, std::string_view spec, int attrMask, FindRecord& record,
                  DateRecord* date);
int findNextFile(FindRecord& record, DateRecord* date);

} // namespace host
