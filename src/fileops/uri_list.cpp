/*
 * Splits a dragged list into its URI strings and turns the percent escapes of a path back into
 * bytes. The two functions are independent: uriListItems leaves escapes as they are, and
 * decodedUriPath expects a path alone, without splitting off a scheme or host.
 */
#include "fileops/uri_list.h"

namespace fileops {

namespace {

std::string_view trimmed(std::string_view line)
{
    // Counting CR as blank lets the caller split at LF alone and still handle CRLF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<std::string> uriListItems(std::string_view list)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        const size_t end = list.find('\n');
        const std::string_view line = trimmed(list.substr(0, end));
        if (!line.empty() && line.front() != '#')
            items.emplace_back(line);
        // The last line may have no LF; the whole rest is then taken off, which ends the loop.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return items;
}

std::optional<std::string> decodedUriPath(std::string_view encodedPath)
{
    std::string path;
    path.reserve(encodedPath.size());
    for (size_t i = 0; i < encodedPath.size(); ++i) {
        // Both digits must lie within the input, so a trailing "%4" is kept as it stands.
        const int high = encodedPath[i] == '%' && i + 2 < encodedPath.size() ? hexValue(encodedPath[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(encodedPath[i + 2]) : -1;
        // A '%' that starts no escape stands for itself.
        if (low < 0) {
            path += encodedPath[i];
            continue;
        }
        // For "%41" this is 4 * 16 + 1 = 65, the letter A. Decoded bytes are not scanned again, so
        // "%2541" gives "%41".
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '/' || byte == '\0')
            return std::nullopt;
        path += byte;
        i += 2;
    }
    return path;
}

} // namespace fileops
