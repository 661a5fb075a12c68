#include "host/dos_path.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace host {

std::string lowerCase(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), foldCase);
    return out;
}

namespace {

constexpr char raiseCase(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string upperCase(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), raiseCase);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
        const auto x = static_cast<unsigned char>(foldCase(a[i]));
        const auto y = static_cast<unsigned char>(foldCase(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case still get an order: "README" comes before "readme".
    return a < b;
}

DosPath DosPath::root(char drive)
{
    DosPath p;
    p.m_drive = raiseCase(drive);
    return p;
}

std::optional<DosPath> DosPath::parse(std::string_view text)
{
    if (text.size() < 2 || text[1] != ':')
        return std::nullopt;
    const char letter = raiseCase(text[0]);
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    DosPath p = root(letter);
    std::string_view rest = text.substr(2);
    p.m_components.reserve(
        static_cast<size_t>(std::count_if(rest.begin(), rest.end(), [](char c) { return c == '\\' || c == '/'; })));
    size_t pos = 0;
    // The <= gives the text after the last separator its turn; pos then becomes size + 1 and ends
    // the loop. "c:\a\..\b/" adds a, drops it, adds b and skips the empty parts, giving "C:\b".
    while (pos <= rest.size()) {
        size_t end = pos;
        while (end < rest.size() && rest[end] != '\\' && rest[end] != '/')
            ++end;
        const std::string_view part = rest.substr(pos, end - pos);
        if (part == "..") {
            if (!p.m_components.empty())
                p.m_components.pop_back();
        } else if (!part.empty() && part != ".") {
            p.m_components.emplace_back(part);
        }
        pos = end + 1;
    }
    return p;
}

DosPath DosPath::parent() const
{
    DosPath p = *this;
    if (!p.m_components.empty())
        p.m_components.pop_back();
    return p;
}

bool DosPath::isParentOf(const DosPath& path) const
{
    // The size test must come first: it keeps std::equal inside path's components. Names are
    // compared byte for byte, so case counts.
    return m_drive == path.m_drive && m_components.size() + 1 == path.m_components.size() &&
           std::equal(m_components.begin(), m_components.end(), path.m_components.begin());
}

DosPath DosPath::child(std::string_view name) const&
{
    DosPath p = *this;
    p.m_components.emplace_back(name);
    return p;
}

DosPath DosPath::child(std::string_view name) &&
{
    // The name is stored as one component, neither split nor checked. This path is moved out, so a
    // loop must assign the result back.
    m_components.emplace_back(name);
    return std::move(*this);
}

std::string DosPath::name() const
{
    return m_components.empty() ? std::string() : m_components.back();
}

std::string DosPath::text() const
{
    std::string out{m_drive, ':', '\\'};
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (i)
            out += '\\';
        out += m_components[i];
    }
    return out;
}

Result<DosPath> toDosPath(std::string_view text)
{
    if (std::optional<DosPath> path = DosPath::parse(text))
        return *std::move(path);
    return errorFromErrno(ENOENT);
}

Result<DosPath> toFilePath(std::string_view text)
{
    Result<DosPath> path = toDosPath(text);
    if (path && path->isRoot())
        return errorFromErrno(ENOENT);
    return path;
}

std::string joinDos(std::string_view dir, std::string_view name)
{
    std::string out(dir);
    // "C:\" and "a" give "C:\a"; "C:\docs" and "a" give "C:\docs\a". A longer directory must not
    // end in a backslash, or it gets two.
    if (dir.size() > 3)
        out += '\\';
    out += name;
    return out;
}

std::string dosNameFromHost(std::string_view hostName)
{
    std::string out(hostName);
    // Left as it is, a backslash would make parse split the one name into two components.
    std::replace(out.begin(), out.end(), '\\', kBackslashStandIn);
    return out;
}

std::string displayName(std::string_view dosName)
{
    std::string out(dosName);
    std::replace(out.begin(), out.end(), kBackslashStandIn, '\\');
    return out;
}

} // namespace host
