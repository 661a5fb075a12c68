/*
 * Breaks a timestamp in seconds down into local calendar fields by way of std::tm.
 */
#include "host/file_attributes.h"

#include <ctime>

namespace host {

namespace {

std::tm localTimeOf(std::int64_t mtime)
{
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    // Fails when the year overflows tm_year; the cleared fields then give year 1900, month 1, day
    // 0.
    if (!::localtime_r(&t, &tm))
        tm = std::tm{};
    return tm;
}

} // namespace

DateRecord dateRecordOf(std::int64_t mtime)
{
    const std::tm tm = localTimeOf(mtime);
    DateRecord r;
    // tm_year counts from 1900, tm_mon from 0: 124 and 0 become 2024 and 1.
    r.year = static_cast<std::int16_t>(tm.tm_year + 1900);
    r.month = static_cast<std::int16_t>(tm.tm_mon + 1);
    r.day = static_cast<std::int16_t>(tm.tm_mday);
    r.hour = static_cast<std::int16_t>(tm.tm_hour);
    r.minute = static_cast<std::int16_t>(tm.tm_min);
    r.second = static_cast<std::int16_t>(tm.tm_sec);
    return r;
}

} // namespace host
