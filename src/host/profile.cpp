#include "host/profile.h"

#include "host/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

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

Result<std::string> readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const Error e = lastError();
            ::close(fd);
            return e;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// A missing file reads as an empty one.
ProfileDocument loadDocument(const std::string& path)
{
    Result<std::string> bytes = readWholeFile(path);
    return ProfileDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryPrefix(const std::string& path)
{
    return "." + baseNameOf(path) + ".tmp-";
}

// A profile reached through a link is replaced where it really lives, so the link survives.
std::string realTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

// Writes bytes beside path and renames the copy over it, so that the file is always either the
// old or the new version, whatever happens meanwhile.
Status replaceAtomically(const std::string& path, std::string_view bytes)
{
    struct stat old;
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    // A read-only file stays as it is, whoever asks: replacing it beside would get round that.
    if (hadOld && (old.st_mode & S_IWUSR) == 0)
        return errorFromErrno(EACCES);
    const std::string dir = directoryOf(path);
    const std::string prefix = dir + "/" + temporaryPrefix(path);

    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix;
        for (int i = 0; i < 6; ++i)
            temp += digits[pick() % (sizeof digits - 1)];
        const mode_t mode = hadOld ? (old.st_mode & 07777) : 0666;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd < 0)
        return lastError();

    auto fail = [&](Error e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status(std::move(e));
    };
    if (hadOld) {
        // Ownership may be kept only by a privileged process; the bits always are.
        (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(lastError());
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return fail(lastError());
    if (::close(fd) != 0) {
        const Error e = lastError();
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const Error e = lastError();
        ::unlink(temp.c_str());
        return e;
    }
    // Makes the rename itself durable; a failure here leaves a complete file either way.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

bool holdsLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument doc;
    size_t crlf = 0;
    size_t lf = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        Line line;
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
    out.reserve(total);
    for (const Line& line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

namespace {

struct SectionSpan {
    size_t header = 0;   // index of the "[name]" line
    size_t end = 0;      // index of the next section line, or the line count
    bool found = false;
};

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

bool ProfileDocument::find(std::string_view section, std::string_view key, std::string& value) const
{
    const SectionSpan span = findSection(m_lines, section);
    if (!span.found)
        return false;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view k, v;
        if (keyAndValue(m_lines[i].text, k, v) && equalsIgnoringCase(k, trim(key))) {
            value = std::string(v);
            return true;
        }
    }
    return false;
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const
{
    std::vector<std::string> out;
    const SectionSpan span = findSection(m_lines, section);
    if (!span.found)
        return out;
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::string_view k, v;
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

void ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value)
{
    const SectionSpan span = findSection(m_lines, section);
    if (span.found) {
        size_t lastContent = span.header;
        for (size_t i = span.header + 1; i < span.end; ++i) {
            std::string_view k, v;
            if (keyAndValue(m_lines[i].text, k, v) && equalsIgnoringCase(k, trim(key))) {
                // Keep the key as the file spells it, with its spacing.
                const size_t eq = m_lines[i].text.find('=');
                m_lines[i].text = m_lines[i].text.substr(0, eq + 1) + std::string(value);
                return;
            }
            if (!trim(m_lines[i].text).empty())
                lastContent = i;
        }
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

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& hostFile)
{
    if (bufferSize == 0)
        return {};
    std::string value;
    if (!loadDocument(hostFile).find(section, key, value))
        value = std::string(defaultValue);
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

namespace {

bool acceptableKey(std::string_view key)
{
    return !holdsLineBreakOrNul(key) && key.find('=') == std::string_view::npos && !trim(key).empty();
}

} // namespace

Status WritePrivateProfileStrings(std::string_view section,
                                  const std::vector<std::pair<std::string, std::string>>& keysAndValues,
                                  const std::string& hostFile)
{
    // A line break would smuggle further lines into the file; a NUL would cut it when read back.
    if (holdsLineBreakOrNul(section) || section.find(']') != std::string_view::npos)
        return errorFromErrno(EINVAL);
    for (const auto& [key, value] : keysAndValues)
        if (!acceptableKey(key) || holdsLineBreakOrNul(value))
            return errorFromErrno(EINVAL);
    const std::string target = realTarget(hostFile);
    Result<std::string> bytes = readWholeFile(target);
    if (!bytes && bytes.error().code != ENOENT)
        return bytes.error(); // never replace a file we could not read
    ProfileDocument doc = ProfileDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
    for (const auto& [key, value] : keysAndValues)
        doc.set(section, key, value);
    return replaceAtomically(target, doc.serialize());
}

Status WritePrivateProfileString(std::string_view section, std::string_view key,
                                 std::string_view value, const std::string& hostFile)
{
    return WritePrivateProfileStrings(section, {{std::string(key), std::string(value)}}, hostFile);
}

bool profileHasSection(std::string_view section, const std::string& hostFile)
{
    return loadDocument(hostFile).hasSection(section);
}

std::string GetPrivateProfileKeyList(std::string_view section, size_t bufferSize,
                                     const std::string& hostFile)
{
    std::string list;
    for (const std::string& k : loadDocument(hostFile).keys(section)) {
        list += k;
        list += '\0';
    }
    list += '\0';
    if (list.size() > bufferSize) {
        if (bufferSize < 2)
            return std::string(bufferSize, '\0');
        list.resize(bufferSize);
        list[bufferSize - 2] = '\0';
        list[bufferSize - 1] = '\0';
    }
    return list;
}

void removeStaleProfileTemporaries(const std::string& hostFile)
{
    const std::string target = realTarget(hostFile);
    const std::string dir = directoryOf(target);
    const std::string prefix = temporaryPrefix(target);
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d)
        return;
    const int dirFd = ::dirfd(d.get());
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, e->d_name, 0);
    }
}

} // namespace host
