#pragma once
// File entries and lists built in memory for the panel's logic tests.

#include "panel/file_entry.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace panel_testing {

inline panel::FileEntry fileEntry(const std::string& name, std::int64_t size = 0, std::int64_t mtime = 0,
                                  int scanPos = 0, const std::string& dir = "C:\\DATA\\")
{
    panel::FileEntry e;
    e.dir = std::make_shared<const std::string>(dir);
    e.listedName = name;
    e.ext = panel::extensionFieldOf(name);
    e.size = size;
    e.mtime = mtime;
    e.foreColor = panel::kNoColorLine;
    e.scanPos = scanPos;
    return e;
}

// count files "f0000.txt"... of size i + 1 bytes, followed by the empty end element.
inline std::vector<panel::FileEntry> listOf(int count)
{
    std::vector<panel::FileEntry> entries;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%04d.txt", i);
        entries.push_back(fileEntry(name, i + 1, 0, i));
    }
    entries.emplace_back();
    return entries;
}

// Seconds since the epoch of a local date and time.
inline std::int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

} // namespace panel_testing
