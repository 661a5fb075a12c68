/*
 * Orders two entries by comparing a number for the sort mode, then the folded names, then the scan
 * positions. Smaller keys come first, so a descending order is made by negating.
 */
#include "panel/listing_order.h"

#include "host/dos_path.h"
#include "host/file_attributes.h"

#include <algorithm>

namespace panel {

namespace {

std::int64_t localDayOf(std::int64_t mtime)
{
    const host::DateRecord d = host::dateRecordOf(mtime);
    // Year 2024, month 3, day 5 gives 20240305, so files of one day tie and fall to the name.
    return std::int64_t{d.year} * 10000 + d.month * 100 + d.day;
}

} // namespace

std::int64_t primaryKey(shell::SortMode mode, std::int64_t size, std::int64_t mtime, std::string_view ext)
{
    switch (mode) {
    // Sizes 500 and 20 become -500 and -20, and the 1 of an empty file sorts after both.
    case shell::SortMode::Size: return size == 0 ? 1 : -size;
    case shell::SortMode::Date: return localDayOf(mtime);
    case shell::SortMode::Extension: {
        std::int64_t key = 0;
        for (const char c : ext)
            key = key * 256 + static_cast<unsigned char>(c);
        return key;
    }
    case shell::SortMode::Name: break;
    }
    return 0;
}

int compareFolded(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(host::foldCase(a[i]));
        const auto y = static_cast<unsigned char>(host::foldCase(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool listedBefore(shell::SortMode mode, const FileEntry& a, const FileEntry& b)
{
    const std::int64_t x = primaryKey(mode, a.size, a.mtime, a.extension());
    const std::int64_t y = primaryKey(mode, b.size, b.mtime, b.extension());
    if (x != y)
        return x < y;
    if (const int c = compareFolded(a.listedName, b.listedName); c != 0)
        return c < 0;
    // Names differing only in case tie above; the scan position gives std::sort a repeatable order
    // for them.
    return a.scanPos < b.scanPos;
}

} // namespace panel
