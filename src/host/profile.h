#pragma once
// Private profile files (".ini"): sections in brackets, "key=value" lines. Section and key
// names match without regard to case, blanks around values are trimmed, a missing file,
// section or key reads as the default, and a leading UTF-8 byte-order mark is no part of the
// first line. A write creates what is missing, keeps every other line, its order, its line
// endings and the byte-order mark, and replaces the file atomically.

#include "host/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// Longest path value a profile holds whole: the longest host path, without its NUL.
inline constexpr size_t kProfilePathLimit = 4095;

// One key of one section, as a write takes it.
struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Whether a value can be written and read back as it is: a line break would smuggle further
// lines into the file, a NUL would cut it when read back.
bool storableProfileValue(std::string_view value);

// Parsed form of a profile file; kept line by line so that a write changes one line only.
class ProfileDocument {
public:
    static ProfileDocument parse(std::string_view bytes);
    std::string serialize() const;

    // The value of the first matching key of the first matching section, trimmed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Names of the keys of the first matching section, in file order.
    std::vector<std::string> keys(std::string_view section) const;
    bool hasSection(std::string_view section) const;
    // A key that already holds the value keeps its line as it stands.
    void set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text; // without its line ending
        std::string ending; // "\r\n", "\n" or "" for a last line without one
    };
    std::vector<Line> m_lines;
    std::string m_newline = "\r\n";
    bool m_byteOrderMark = false;
};

// Reads one key: its value, else defaultValue, cut to maxChars characters as the fixed field it
// is read into would cut it. A missing file reads as one without the key; a file that is there
// but cannot be read as a profile fails with the host's error (see checkProfileFile).
Result<std::string> readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                      size_t maxChars, const std::string& hostFile);

// Writes one key, creating the file, the section or the key when missing.
Status writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& hostFile);

// Writes several keys in one atomic replacement of the file: all of them, or, when one cannot
// be stored, none.
Status writeProfileEntries(const std::vector<ProfileEntry>& entries, const std::string& hostFile);

// Whether the file has the section, even an empty one; failures as readProfileString.
Result<bool> profileHasSection(std::string_view section, const std::string& hostFile);

// The key names of a section in file order, as many as a list of listBytes bytes holds with
// each name ended by NUL and the list by one more: the last two bytes of a full list are NULs,
// so the last name that fits may be cut short. Failures as readProfileString.
Result<std::vector<std::string>> readProfileKeys(std::string_view section, size_t listBytes,
                                                 const std::string& hostFile);

} // namespace host
