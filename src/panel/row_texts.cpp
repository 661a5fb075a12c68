/*
 * Formats the fields of an entry into the texts of its row, and the totals beside the list.
 * detailText picks one column by view and hands on to the size, date or time formatter. Names are
 * cut by character rather than by byte, so that a cell never ends inside a valid UTF-8 sequence.
 */
#include "panel/row_texts.h"

#include "host/dos_path.h"
#include "host/file_attributes.h"
#include "shell/number_format.h"

#include <cstdio>

namespace panel {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 1 when it is not a valid one.
size_t characterLength(std::string_view s, size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 pass the end of Unicode,
    // so those bytes count as single characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        len = 4;
    // This check comes before the loop that reads the following bytes, which would otherwise run
    // past the end.
    if (i + len > s.size())
        return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

std::string twoDigitsJoined(int a, int b, int c, char sep)
{
    char buf[16];
    // The remainder cuts a year such as 2024 to 24 and holds each field to two digits, so the text
    // fits buf.
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", a % 100, sep, b % 100, sep, c % 100);
    return buf;
}

} // namespace

std::string displayText(const FileEntry& e)
{
    return host::displayName(e.name());
}

std::string nameCellText(const FileEntry& e)
{
    const std::string shown = displayText(e);
    size_t end = 0;
    // Each pass advances at least one byte, even over invalid ones, so the loop ends, and end
    // never passes the size.
    for (size_t chars = 0; chars < kNameCellChars && end < shown.size(); ++chars)
        end += characterLength(shown, end);
    return " " + shown.substr(0, end);
}

std::string dateText(std::int64_t mtime)
{
    const host::DateRecord d = host::dateRecordOf(mtime);
    return twoDigitsJoined(d.month, d.day, d.year, '/');
}

std::string timeText(std::int64_t mtime)
{
    const host::DateRecord d = host::dateRecordOf(mtime);
    return twoDigitsJoined(d.hour, d.minute, d.second, ':');
}

std::string sizeText(std::int64_t size, shell::ShowMode view, std::string_view separator)
{
    // Catching zero and below here also keeps a negative size from becoming a huge unsigned number
    // in the cast.
    if (size <= 0)
        return view == shell::ShowMode::Size ? "0" : "";
    return shell::formatThousands(static_cast<std::uint64_t>(size), separator);
}

std::string detailText(const FileEntry& e, shell::ShowMode view, std::string_view separator)
{
    switch (view) {
    case shell::ShowMode::All:
    // The view is passed on because an empty file reads "0" in Size but stays blank in All.
    case shell::ShowMode::Size: return sizeText(e.size, view, separator);
    case shell::ShowMode::Date: return dateText(e.mtime);
    case shell::ShowMode::Time: return timeText(e.mtime);
    case shell::ShowMode::None: break;
    }
    return {};
}

std::string fileCountText(std::int64_t count)
{
    return " " + std::to_string(count);
}

std::string totalBytesText(std::uint64_t total, std::string_view separator)
{
    return total == 0 ? "0" : shell::formatThousands(total, separator);
}

} // namespace panel
