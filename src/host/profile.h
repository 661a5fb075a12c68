#pragma once
// Private profile files (".ini"): sections in brackets, "key=value" lines. Section and key
// names match without regard to case, blanks around values are trimmed, a missing file,
// section or key reads as the default. A write creates what is missing, keeps every other
// line, its order and its line endings, and replaces the file atomically.

#include "host/result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// Parsed form of a profile file; kept line by line so that a write changes one line only.
class ProfileDocument {
public:
    static ProfileDocument parse(std::string_view bytes);
    std::string serialize() const;

    // The value of the first matching key of the first matching section, trimmed.
    bool find(std::string_view section, std::string_view key, std::string& value) const;
    // Names of the keys of the first matching section, in file order.
    std::vector<std::string> keys(std::string_view section) const;
    bool hasSection(std::string_view section) const;
    void set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;   // without its line ending
        std::string ending; // "\r\n", "\n" or "" for a last line without one
    };
    std::vector<Line> m_lines;
    std::string m_newline = "\r\n";
};

// Reads one key. The result holds at most bufferSize - 1 characters, as a fixed buffer would.
std::string readProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& hostFile);

// Writes one key, creating the file, the section or the key when missing.
Status writeProfileString(std::string_view section, std::string_view key,
                                 std::string_view value, const std::string& hostFile);

// Writes several keys of one section in one atomic replacement of the file.
Status writeProfileStrings(std::string_view section,
                                  const std::vector<std::pair<std::string, std::string>>& keysAndValues,
                                  const std::string& hostFile);

// Whether the file has the section, even an empty one.
bool profileHasSection(std::string_view section, const std::string& hostFile);

// The key names of a section, each ended by NUL, the list ended by one more NUL, cut to the
// buffer size (the last two bytes of a full buffer are NULs).
std::string readProfileKeyList(std::string_view section, size_t bufferSize,
                                     const std::string& hostFile);

} // namespace host
