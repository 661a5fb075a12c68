// Profile files of any bytes: parsing and writing back give the same bytes, and a key that is
// set reads back as set, in the document and after a write and a new parse, while every other
// key keeps its value.

#include "fuzz_input.h"
#include "host/profile.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool holdsLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The names that a write accepts and that read back as the key written: a key line must not
// look like a comment or a section header.
bool writableSection(std::string_view s)
{
    return !holdsLineBreakOrNul(s) && s.find(']') == std::string_view::npos;
}

bool writableKey(std::string_view k)
{
    const std::string_view t = trimmed(k);
    return !holdsLineBreakOrNul(k) && k.find('=') == std::string_view::npos && !t.empty() && t.front() != ';' &&
           t.front() != '[';
}

// Section names as this target sees them, in file order (the parser keeps its own).
std::vector<std::string> sectionsIn(std::string_view bytes)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < bytes.size() && out.size() < 16) {
        size_t nl = bytes.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = bytes.size();
        std::string_view line = trimmed(bytes.substr(pos, nl - pos));
        if (!line.empty() && line.back() == '\r')
            line = trimmed(line.substr(0, line.size() - 1));
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos)
            out.emplace_back(trimmed(line.substr(1, line.find(']') - 1)));
        pos = nl + 1;
    }
    return out;
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

Values valuesOf(const host::ProfileDocument& doc, const std::vector<std::string>& sections)
{
    Values out;
    for (const std::string& section : sections)
        for (const std::string& key : doc.keys(section)) {
            const std::optional<std::string> value = doc.value(section, key);
            if (!value)
                std::abort(); // a listed key must be found
            out.emplace(std::make_pair(section, key), *value);
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Input input(data, size);
    const std::string_view section = input.piece();
    const std::string_view key = input.piece();
    const std::string_view value = input.piece();
    const std::string_view bytes = input.rest();

    host::ProfileDocument doc = host::ProfileDocument::parse(bytes);
    if (doc.serialize() != bytes)
        std::abort();

    if (!writableSection(section) || !writableKey(key) || holdsLineBreakOrNul(value))
        return 0;
    const std::vector<std::string> sections = sectionsIn(bytes);
    const Values before = valuesOf(doc, sections);

    doc.set(section, key, value);
    if (doc.value(section, key) != trimmed(value))
        std::abort();
    if (!doc.hasSection(section))
        std::abort();

    const host::ProfileDocument again = host::ProfileDocument::parse(doc.serialize());
    if (again.value(section, key) != trimmed(value))
        std::abort();
    if (again.serialize() != doc.serialize())
        std::abort();
    const Values after = valuesOf(again, sections);
    for (const auto& [where, old] : before) {
        const bool theKeySet = equalsIgnoringCase(trimmed(where.first), trimmed(section)) &&
                               equalsIgnoringCase(where.second, trimmed(key));
        if (theKeySet)
            continue;
        // A last line without a line break gains one; a CR it ended with then belongs to the
        // CRLF and leaves the value.
        std::string_view expected = old;
        if (!expected.empty() && expected.back() == '\r')
            expected = trimmed(expected.substr(0, expected.size() - 1));
        const auto it = after.find(where);
        if (it == after.end() || (it->second != old && it->second != expected))
            std::abort();
    }
    return 0;
}
