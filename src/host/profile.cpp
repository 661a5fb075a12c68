/*
 * Reads and edits ini-style text held as a list of lines, each with its own ending. Reads fetch a
 * shared, constant document through loadProfile, find the section's span of lines and scan it for
 * the key. Writes check every entry, copy the loaded document, apply set to the copy for each
 * entry in turn and hand the result to storeProfile. Lookups reparse the line text each time, so
 * the lines are the only state to keep right.
 */
#include "host/profile.h"

#include "host/dos_path.h"
#include "host/profile_store.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace host {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// "[name]" gives the trimmed name; any other line gives nothing.
bool sectionName(std::string_view line, std::string_view& name)
{
    // The name ends at the first "]" and whatever follows is ignored: "[ Main ] x" gives "Main".
    // "[]" counts as a section with an empty name, while "[Main" is no section line at all.
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[')
        return false;
    const size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

// "key=value" gives the trimmed key and value; comments and lines without "=" give nothing.
bool keyAndValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". "=x" succeeds with
    // an empty key. Both views point into line and last only as long as its text is unchanged.
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return false;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

// A missing file reads as an empty one.
Result<std::shared_ptr<const ProfileDocument>> readableDocument(const std::string& path)
{
    Result<std::shared_ptr<const ProfileDocument>> loaded = loadProfile(path);
    if (loaded || loaded.error().code != ENOENT)
        return loaded;
    // One empty document serves every missing file; callers get it as const, so none can fill it
    // for the others.
    static const auto empty = std::make_shared<const ProfileDocument>();
    return empty;
}

bool holdsLineBreakOrNul(std::string_view s)
{
    // The explicit length 3 keeps the NUL in the set; without it the literal would end before that
    // character.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool storableProfileValue(std::string_view value)
{
    return !holdsLineBreakOrNul(value);
}

// Splits bytes so that serialize gives the same bytes back: each line keeps its own ending, and a
// final "\n" adds no empty line after it.
ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument doc;
    // The mark has to go before splitting, or a "[name]" on the first line would not start with
    // "[" and its section would be missed.
    if (bytes.starts_with(kByteOrderMark)) {
        doc.m_byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    size_t crlf = 0;
    size_t lf = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        Line line;
        // nl > pos keeps the look back for "\r" inside the current line; for an empty first line,
        // nl - 1 would wrap around.
        if (nl == std::string_view::npos) {
            line.text = std::string(bytes.substr(pos));
            pos = bytes.size();
        } else if (nl > pos && bytes[nl - 1] == '\r') {
            line.text = std::string(bytes.substr(pos, nl - 1 - pos));
            line.ending = "\r\n";
            ++crlf;
            pos = nl + 1;
        } else {
            line.text = std::string(bytes.substr(pos, nl - pos));
            line.ending = "\n";
            ++lf;
            pos = nl + 1;
        }
        doc.m_lines.push_back(std::move(line));
    }
    // Lines added later follow the majority. A tie, or a file without line ends, keeps the default
    // "\r\n".
    if (lf > crlf)
        doc.m_newline = "\n";
    return doc;
}

std::string ProfileDocument::serialize() const
{
    size_t total = 0;
    for (const Line& line : m_lines)
        total += line.text.size() + line.ending.size();
    std::string out;
    out.reserve(total + kByteOrderMark.size());
    if (m_byteOrderMark)
        out += kByteOrderMark;
    for (const Line& line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

namespace {

struct SectionSpan {
    size_t header = 0; // index of the "[name]" line
    size_t end = 0; // index of the next section line, or the line count
    bool found = false;
};

// A template because Line is private to ProfileDocument and cannot be named here. For the lines
// "[a]", "x=1", "[b]", looking for "A" gives header 0 and end 2. Any next section line closes the
// span, even one repeating the name, so a second section of that name is never reached. Without a
// match header stays 0, so callers must test found first.
template <class Lines>
SectionSpan findSection(const Lines& lines, std::string_view section)
{
    SectionSpan span;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (!sectionName(lines[i].text, name))
            continue;
        if (span.found) {
            span.end = i;
            return span;
        }
        if (equalsIgnoringCase(name, trim(section))) {
            span.found = true;
            span.header = i;
        }
    }
    span.end = lines.size();
    return span;
}

} // namespace

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const SectionSpan span = findSection(m_lines, section);
    if (!span.found)
        return std::nullopt;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view k, v;
        if (keyAndValue(m_lines[i].text, k, v) && equalsIgnoringCase(k, trim(key)))
            return std::string(v);
    }
    return std::nullopt;
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const
{
    std::vector<std::string> out;
    const SectionSpan span = findSection(m_lines, section);
    if (!span.found)
        return out;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view k, v;
        // A line such as "=x" has no name to list.
        if (!keyAndValue(m_lines[i].text, k, v) || k.empty())
            continue;
        bool seen = false;
        for (const std::string& earlier : out)
            seen = seen || equalsIgnoringCase(earlier, k);
        if (!seen) // a repeated key reads as its first line, so it is listed once
            out.emplace_back(k);
    }
    return out;
}

bool ProfileDocument::hasSection(std::string_view section) const
{
    return findSection(m_lines, section).found;
}

// Changes the first matching line, else adds the key to the section, else appends a new section at
// the end. It does not check for characters that would break the line structure;
// writeProfileEntries does so beforehand.
void ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value)
{
    const SectionSpan span = findSection(m_lines, section);
    if (span.found) {
        size_t lastContent = span.header;
        for (size_t i = span.header + 1; i < span.end; ++i) {
            std::string_view k, v;
            if (keyAndValue(m_lines[i].text, k, v) && equalsIgnoringCase(k, trim(key))) {
                // Compared trimmed, so a value that differs only in outer blanks leaves the line
                // alone.
                if (v == trim(value))
                    return;
                // Keep the key as the file spells it, with its spacing.
                const size_t eq = m_lines[i].text.find('=');
                // Everything after "=" is replaced, blanks included: setting "Path = a" to "b"
                // gives "Path =b". The line's ending is not touched.
                m_lines[i].text = m_lines[i].text.substr(0, eq + 1) + std::string(value);
                return;
            }
            // Comments count as content, blank lines do not, so a new key lands before the blank
            // lines that separate this section from the next. With "[a]", "x=1", "", "[b]" it goes
            // in at index 2.
            if (!trim(m_lines[i].text).empty())
                lastContent = i;
        }
        // Only the last line of a file can lack an ending; without one the new key would run on in
        // the same line.
        if (m_lines[lastContent].ending.empty())
            m_lines[lastContent].ending = m_newline;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastContent) + 1,
                       Line{std::string(key) + "=" + std::string(value), m_newline});
        return;
    }
    if (!m_lines.empty() && m_lines.back().ending.empty())
        m_lines.back().ending = m_newline;
    m_lines.push_back(Line{"[" + std::string(section) + "]", m_newline});
    m_lines.push_back(Line{std::string(key) + "=" + std::string(value), m_newline});
}

Result<std::string> readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                      size_t maxChars, const std::string& hostFile)
{
    const Result<std::shared_ptr<const ProfileDocument>> doc = readableDocument(hostFile);
    if (!doc)
        return doc.error();
    std::string value = (*doc)->value(section, key).value_or(std::string(defaultValue));
    // The cut applies to defaultValue as well as to a stored value.
    if (value.size() > maxChars)
        value.resize(maxChars);
    return value;
}

namespace {

// A key holding "=" would come back split elsewhere: "a=b" with value "1" reads as key "a" with
// value "b=1".
bool acceptableKey(std::string_view key)
{
    return !holdsLineBreakOrNul(key) && key.find('=') == std::string_view::npos && !trim(key).empty();
}

} // namespace

Status writeProfileEntries(const std::vector<ProfileEntry>& entries, const std::string& hostFile)
{
    // All entries are checked before the file is loaded, so one bad entry leaves everything
    // unwritten. A "]" in a section would end its name early when read back.
    for (const ProfileEntry& e : entries)
        if (holdsLineBreakOrNul(e.section) || e.section.find(']') != std::string::npos || !acceptableKey(e.key) ||
            !storableProfileValue(e.value))
            return errorFromErrno(EINVAL);
    Result<std::shared_ptr<const ProfileDocument>> old = loadProfile(hostFile);
    if (!old && old.error().code != ENOENT)
        return old.error(); // never replace a file we could not read
    // The loaded document is shared and constant, so the edits go into a copy. If two entries name
    // the same key, the later one wins.
    ProfileDocument doc = old ? **old : ProfileDocument();
    for (const ProfileEntry& e : entries)
        doc.set(e.section, e.key, e.value);
    return storeProfile(hostFile, doc);
}

Status writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& hostFile)
{
    return writeProfileEntries({{std::string(section), std::string(key), std::string(value)}}, hostFile);
}

Result<bool> profileHasSection(std::string_view section, const std::string& hostFile)
{
    const Result<std::shared_ptr<const ProfileDocument>> doc = readableDocument(hostFile);
    if (!doc)
        return doc.error();
    return (*doc)->hasSection(section);
}

Result<std::vector<std::string>> readProfileKeys(std::string_view section, size_t listBytes,
                                                 const std::string& hostFile)
{
    const Result<std::shared_ptr<const ProfileDocument>> doc = readableDocument(hostFile);
    if (!doc)
        return doc.error();
    std::vector<std::string> keys = (*doc)->keys(section);
    // Each name takes its length and its NUL; the list's own NUL comes after the last one.
    size_t used = 1;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (used + keys[i].size() + 1 <= listBytes) {
            used += keys[i].size() + 1;
            continue;
        }
        // The list is full: what is left before its last two bytes holds the start of this name.
        const size_t room = listBytes >= used + 1 ? listBytes - used - 1 : 0;
        keys[i].resize(std::min(room, keys[i].size()));
        // A name cut to nothing is dropped rather than listed as empty, and all later names go
        // with it.
        keys.resize(keys[i].empty() ? i : i + 1);
        break;
    }
    return keys;
}

} // namespace host
