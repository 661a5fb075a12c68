#pragma once
// DOS paths as the program shows them: a drive letter, a colon, a backslash and the
// components, which are the host's names as bytes ("C:\home\me\notes.txt").

#include "host/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A host name holding "\" cannot travel inside a DOS path; it is carried with this byte in
// the backslash's place, shown as "\", and refused by every operation (see Drives::toHost).
inline constexpr char kBackslashStandIn = '\x01';

class DosPath {
public:
    DosPath() = default;
    static DosPath root(char drive);
    // "c:\a\b", "C:\", "c:" (the root); "." and ".." are folded, never above the root.
    // Forward slashes are accepted as separators. Anything without "X:" gives nothing.
    static std::optional<DosPath> parse(std::string_view text);

    char drive() const { return m_drive; } // upper case
    const std::vector<std::string>& components() const { return m_components; }
    bool isRoot() const { return m_components.empty(); }
    DosPath parent() const;
    // Whether path is a child of this one: parent() == *this, without making the parent.
    bool isParentOf(const DosPath& path) const;
    DosPath child(std::string_view name) const&;
    DosPath child(std::string_view name) &&; // grows this path in place, for loops that build one
    // Last component, empty for a root.
    std::string name() const;
    // "C:\" for a root, else "C:\a\b" (no trailing backslash).
    std::string text() const;

    bool operator==(const DosPath&) const = default;

private:
    char m_drive = 'C';
    std::vector<std::string> m_components;
};

// A path that names something, for the operations on it: a text that is not a DOS path names
// nothing there, and fails as "No such file or directory".
Result<DosPath> toDosPath(std::string_view text);
// The same for a file in a directory, which a root is not.
Result<DosPath> toFilePath(std::string_view text);

// The classic join: "\" goes between directory and name only when the directory is longer than
// three characters (a root already ends in "\").
std::string joinDos(std::string_view dir, std::string_view name);

// A host name as a DOS path component can carry it, and back (for drawing).
std::string dosNameFromHost(std::string_view hostName);
std::string displayName(std::string_view dosName);

// ASCII case folding for names: DOS names compare without regard to case.
constexpr char foldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string lowerCase(std::string_view s);
std::string upperCase(std::string_view s);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Ordering without regard to case, ties broken by bytes so the order is total.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace host
