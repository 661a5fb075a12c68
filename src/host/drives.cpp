#include "host/drives.h"

#include "host/directory_reader.h"
#include "host/profile.h"
#include "host/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace host {

namespace {

// Mount table fields escape blanks and a few other bytes as "\ooo".
std::string unescapeMountField(std::string_view field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // "\040" is read as octal 40, that is 32, a blank. The bound makes sure three characters
        // follow; a backslash without three octal digits after it is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string oct(field.substr(i + 1, 3));
            if (oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool under(const std::string& path, const std::string& dir)
{
    // The byte after dir must be a slash, so "/media/usb" is under "/media" but "/mediafoo" is
    // not. A path equal to dir is not under it.
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

void appendHostName(std::string& path, std::string_view name)
{
    // A root of "/" already ends in a slash, and a second one is not added.
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
}

std::string joinHost(const std::string& dir, std::string_view name)
{
    std::string out = dir;
    appendHostName(out, name);
    return out;
}

// The refusal of a component that no DOS path can carry, or that climbs out or reaches deeper
// (a component made by hand with DosPath::child).
std::optional<Error> invalidComponent(const std::string& component)
{
    if (component.find(kBackslashStandIn) != std::string::npos || component.find('\\') != std::string::npos)
        return Error{EINVAL,
                     "The name \"" + displayName(component) + "\" holds a backslash, which a DOS path cannot carry"};
    // A slash would make one component span several levels, and a NUL would cut the path short
    // once it is passed on through c_str().
    if (component.empty() || component == "." || component == ".." || component.find('/') != std::string::npos ||
        component.find('\0') != std::string::npos)
        return Error{EINVAL, "\"" + displayName(component) + "\" is not a valid name"};
    return std::nullopt;
}

// The host name in dir that a DOS component names: exact first, then the first case-insensitive
// match in byte order; the component itself when nothing matches.
std::string resolveComponent(const std::string& dir, const std::string& component)
{
    struct stat st;
    const std::string exact = joinHost(dir, component);
    if (::lstat(exact.c_str(), &st) == 0)
        return component;
    // A directory that cannot be read matches nothing: the name as given then fails by itself.
    const UniqueFd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.valid())
        return component;
    std::string best;
    bool found = false;
    std::vector<char> batch;
    (void)readDirectory(d.get(), batch, [&](std::string_view name, unsigned char) {
        if (equalsIgnoringCase(name, component) && (!found || name < best)) {
            best = name;
            found = true;
        }
        return 0;
    });
    return found ? best : component;
}

// The refusal of a DOS path operation on a text that is not one.
Error notAFullPath(std::string_view dosPath)
{
    return Error{EINVAL, "\"" + std::string(dosPath) + "\" is not a full path"};
}

} // namespace

Error driveNotReady(char letter)
{
    return Error{ENXIO, std::string("Drive ") + upperCase(std::string(1, letter)) + ": is not ready"};
}

std::vector<std::string> mediaMountPoints(const std::vector<std::string>& mountLines)
{
    std::vector<std::string> out;
    for (const std::string& line : mountLines) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        fields >> device >> mountPoint;
        // Decoding has to follow the split: a blank inside a mount point is still escaped while
        // the fields are separated by blanks.
        mountPoint = unescapeMountField(mountPoint);
        if (!under(mountPoint, "/media") && !under(mountPoint, "/run/media") && !under(mountPoint, "/mnt"))
            continue;
        // A point mounted over again is one folder: it gets one letter.
        if (std::find(out.begin(), out.end(), mountPoint) == out.end())
            out.push_back(mountPoint);
    }
    return out;
}

std::vector<std::string> mountedMedia()
{
    std::vector<std::string> lines;
    std::ifstream mounts("/proc/self/mounts");
    for (std::string line; std::getline(mounts, line);)
        lines.push_back(line);
    return mediaMountPoints(lines);
}

DriveRoots defaultDriveRoots(const std::vector<std::string>& media)
{
    DriveRoots roots;
    // Index 2 is C. Media fill indexes 3 to 9, so seven of them get letters D to J and further
    // ones are dropped.
    roots[2] = "/";
    for (size_t i = 0; i < media.size() && 3 + i < roots.size(); ++i)
        roots[3 + i] = media[i];
    return roots;
}

DriveRoots loadDriveRoots(const std::string& winIniHostPath)
{
    // win.ini is refused at start-up when it cannot be read; one spoiled since reads as empty.
    if (readProfileKeys("Drives", 4096, winIniHostPath).valueOr({}).empty())
        return defaultDriveRoots(mountedMedia());
    DriveRoots roots;
    for (int i = 0; i < kDriveCount; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        roots[i] = readProfileString("Drives", letter, "", PATH_MAX - 1, winIniHostPath).valueOr({});
        // Trailing slashes are removed because under expects a slash right after the root's
        // length: with "/mnt/x/" as root, "/mnt/x/a" would not be recognized. A lone "/" stays.
        while (roots[i].size() > 1 && roots[i].back() == '/')
            roots[i].pop_back();
    }
    return roots;
}

Drives::Drives(DriveRoots roots) : m_roots(std::move(roots))
{
    for (int i = 0; i < kDriveCount; ++i)
        m_current[i] = DosPath::root(static_cast<char>('A' + i));
}

void Drives::reload(const DriveRoots& roots)
{
    // The comparison needs the old map, so m_roots is replaced only after this loop. Drives with
    // an unchanged root keep their current directory.
    for (int i = 0; i < kDriveCount; ++i)
        if (roots[i] != m_roots[i])
            m_current[i] = DosPath::root(static_cast<char>('A' + i));
    m_roots = roots;
}

int Drives::indexOf(char letter)
{
    if (letter >= 'a' && letter <= 'j')
        return letter - 'a';
    return (letter >= 'A' && letter <= 'J') ? letter - 'A' : -1;
}

bool Drives::isMapped(char letter) const
{
    const int i = indexOf(letter);
    return i >= 0 && !m_roots[i].empty();
}

const std::string& Drives::rootOf(char letter) const
{
    // Gives the returned reference something to refer to for letters outside A..J.
    static const std::string none;
    const int i = indexOf(letter);
    return i >= 0 ? m_roots[i] : none;
}

Status Drives::checkReady(char letter) const
{
    if (!isMapped(letter))
        return driveNotReady(letter);
    struct stat st;
    // stat follows links, so a root may itself be a link to a directory.
    if (::stat(rootOf(letter).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return driveNotReady(letter);
    return {};
}

std::string Drives::hostPathOf(const DosPath& resolved) const
{
    // Joins without any look-up or check, so the path must already have passed canonical, which
    // also makes sure that the drive is mapped.
    std::string hostPath = rootOf(resolved.drive());
    for (const std::string& component : resolved.components())
        appendHostName(hostPath, component);
    return hostPath;
}

Result<std::string> Drives::toHost(const DosPath& path) const
{
    return hostPathSpelled(path, Spelling::AnyCase);
}

Result<std::string> Drives::toHostAsListed(const DosPath& path) const
{
    return hostPathSpelled(path, Spelling::AsGiven);
}

Result<std::string> Drives::hostPathSpelled(const DosPath& path, Spelling spelling) const
{
    struct stat st;
    if (std::optional<std::string> exact = existingAsSpelled(path, st))
        return std::move(*exact);
    Result<DosPath> resolved = canonical(path);
    if (!resolved)
        return resolved.error();
    if (spelling == Spelling::AnyCase)
        return hostPathOf(*resolved);
    // The host path is built from the names as given, so a name that goes between the look-up
    // and the use is not replaced by another case of it either.
    if (!(*resolved == path))
        return errorFromErrno(ENOENT);
    return hostPathOf(path);
}

std::optional<std::string> Drives::existingAsSpelled(const DosPath& path, struct stat& st) const
{
    // A root gives nothing even when it exists, so that canonical puts it through checkReady.
    if (path.isRoot() || !isMapped(path.drive()))
        return std::nullopt;
    std::string exact = rootOf(path.drive());
    for (const std::string& component : path.components()) {
        // A bad name only ends the shortcut here; canonical meets it again and returns the proper
        // error.
        if (invalidComponent(component))
            return std::nullopt;
        appendHostName(exact, component);
    }
    // When the whole path exists as spelled, every component exists under its exact name (and
    // the root is a directory that can be entered): one look-up then stands for one per
    // component and for the readiness check. Paths from a listing always take this way.
    if (::lstat(exact.c_str(), &st) != 0)
        return std::nullopt;
    return exact;
}

Result<DosPath> Drives::canonical(const DosPath& path) const
{
    struct stat st;
    if (existingAsSpelled(path, st))
        return path;
    if (Status ready = checkReady(path.drive()); !ready)
        return ready.error();
    // All names are checked before the first look-up, so a bad last component fails without any
    // directory being searched.
    for (const std::string& component : path.components())
        if (std::optional<Error> invalid = invalidComponent(component))
            return *invalid;
    std::string hostPath = rootOf(path.drive());
    DosPath out = DosPath::root(path.drive());
    for (const std::string& component : path.components()) {
        // Each component is looked up in the directory resolved so far, so hostPath must grow by
        // the name found, not the one given. Below a missing directory neither lstat nor opendir
        // succeeds, and the remaining components stay as given.
        const std::string name = resolveComponent(hostPath, component);
        appendHostName(hostPath, name);
        out = std::move(out).child(dosNameFromHost(name));
    }
    return out;
}

Result<std::string> Drives::toHost(std::string_view dosPath) const
{
    const std::optional<DosPath> parsed = DosPath::parse(dosPath);
    if (!parsed)
        return notAFullPath(dosPath);
    return toHost(*parsed);
}

Result<std::string> Drives::toHostAsListed(std::string_view dosPath) const
{
    const std::optional<DosPath> parsed = DosPath::parse(dosPath);
    if (!parsed)
        return notAFullPath(dosPath);
    return toHostAsListed(*parsed);
}

std::optional<DosPath> Drives::fromHost(const std::string& hostPath) const
{
    int best = -1;
    for (int i = 0; i < kDriveCount; ++i) {
        const std::string& root = m_roots[i];
        if (root.empty())
            continue;
        // "/" is handled apart because under would look for a second slash: for "/home" it would
        // test the 'h'.
        const bool contains = root == "/" ? hostPath.rfind('/', 0) == 0 : (hostPath == root || under(hostPath, root));
        // With C at "/" and D at "/media/usb", both contain "/media/usb/a"; D's longer root wins
        // and the result is D:\a. For equal roots the earlier letter stays.
        if (contains && (best < 0 || root.size() > m_roots[best].size()))
            best = i;
    }
    if (best < 0)
        return std::nullopt;
    DosPath path = DosPath::root(static_cast<char>('A' + best));
    const std::string& root = m_roots[best];
    std::string_view rest = std::string_view(hostPath).substr(root == "/" ? 0 : root.size());
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t end = rest.find('/', pos);
        if (end == std::string_view::npos)
            end = rest.size();
        // Empty pieces, such as the one before the leading slash, add no component.
        if (end > pos)
            path = std::move(path).child(dosNameFromHost(rest.substr(pos, end - pos)));
        pos = end + 1;
    }
    return path;
}

Status Drives::setCurrentDrive(char letter)
{
    // The check comes before the assignment, so a failure leaves m_currentDrive untouched.
    if (Status ready = checkReady(letter); !ready)
        return ready;
    m_currentDrive = upperCase(std::string(1, letter))[0];
    return {};
}

DosPath Drives::currentDirectory(char letter) const
{
    const int i = indexOf(letter);
    // A letter outside A..J has no slot and gets its bare root.
    return i >= 0 ? m_current[i] : DosPath::root(letter);
}

void Drives::setCurrentDirectory(const DosPath& dir)
{
    const int i = indexOf(dir.drive());
    if (i >= 0)
        m_current[i] = dir;
}

void Drives::startAtWorkingDirectory()
{
    // Set before anything can fail: without a working directory, or with one outside C's root, the
    // drive is still C and its current directory stays as it was.
    m_currentDrive = 'C';
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer))
        return;
    // Measured against C's root alone: another drive whose root lies deeper may hold it too.
    Drives onlyC;
    // Only index 2 is filled, so fromHost can answer with a path on C or with nothing. An unmapped
    // C leaves the root empty, which fromHost skips.
    onlyC.m_roots[2] = m_roots[2];
    if (const std::optional<DosPath> cwd = onlyC.fromHost(buffer))
        setCurrentDirectory(*cwd);
}

} // namespace host
