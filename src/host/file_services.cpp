#include "host/file_services.h"

#include "host/directory_names.h"
#include "host/dos_path.h"
#include "host/drives.h"
#include "host/listed_dir.h"
#include "host/pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace host {

namespace {

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    return FileKind::Other;
}

// A program file starts as a native binary or as a script naming its interpreter.
bool startsLikeProgram(int dirFd, const std::string& name)
{
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char head[4] = {};
    struct stat st;
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        n = ::read(fd, head, sizeof head);
    ::close(fd);
    return (n == 4 && std::memcmp(head,
                                  "\x7f"
                                  "ELF",
                                  4) == 0) ||
           (n >= 2 && head[0] == '#' && head[1] == '!');
}

// The host path that the last component of path names exactly as given: for a new name the
// spelling the user chose, not an existing name of another case.
Result<std::string> exactHostPath(const Drives& drives, const DosPath& path)
{
    if (path.isRoot())
        return errorFromErrno(EBUSY);
    if (Result<std::string> checked = drives.toHost(path); !checked)
        return checked.error(); // a name no DOS path can carry, or a drive not ready
    const std::string name = path.name();
    Result<std::string> parent = drives.toHost(path.parent());
    if (!parent)
        return parent.error();
    std::string out = *parent;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

} // namespace

Result<FileInfo> fileInfo(const Drives& drives, const DosPath& path)
{
    const Result<std::string> hostPath = drives.toHost(path);
    if (!hostPath)
        return hostPath.error();
    return fileInfoAt(AT_FDCWD, *hostPath);
}

Result<FileInfo> fileInfoAt(int dirFd, const std::string& name)
{
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0)
        return lastError();
    FileInfo info;
    info.kind = kindOf(st.st_mode);
    info.size = st.st_size;
    info.mtime = st.st_mtime;
    info.executable = info.kind == FileKind::Regular && (st.st_mode & 0111) != 0 && startsLikeProgram(dirFd, name);
    return info;
}

Result<std::vector<std::string>> listSubdirectories(const Drives& drives, const DosPath& dir)
{
    const Result<DirectoryNames> read = readDirectoryNames(drives, dir);
    if (!read)
        return read.error();
    return subdirectoriesOf(*read);
}

Result<std::vector<std::string>> listFiles(const Drives& drives, const DosPath& dir, std::string_view pattern,
                                           bool includeHidden)
{
    const Result<DirectoryNames> read = readDirectoryNames(drives, dir);
    if (!read)
        return read.error();
    std::vector<std::string> names;
    for (const DirectoryNames::Entry& e : read->entries) {
        const std::string_view name(read->nameOf(e), e.nameLength);
        if (e.type == DT_DIR || (!includeHidden && name.front() == '.') || !matchesPattern(pattern, name))
            continue;
        struct stat st;
        if (::fstatat(read->dir.get(), name.data(), &st, 0) == 0 && S_ISREG(st.st_mode))
            names.push_back(dosNameFromHost(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return names;
}

Status renamePath(const Drives& drives, const DosPath& from, const DosPath& to, const ListedDir* fromDir)
{
    if (from.isRoot())
        return errorFromErrno(EBUSY);
    // From a held directory, from's name is reached in it; else the path is resolved now.
    const int sourceDir = fromDir ? fromDir->descriptor() : AT_FDCWD;
    const Result<std::string> source = fromDir ? fromDir->entryName(from.name()) : drives.toHost(from);
    if (!source)
        return source.error();
    const Result<std::string> target = exactHostPath(drives, to);
    if (!target)
        return target.error();
    // The new name is taken when it names an existing file, also in another case; only the file
    // itself may take another case of its own name.
    struct stat sourceStat;
    struct stat existing;
    if (::fstatat(sourceDir, source->c_str(), &sourceStat, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (const Result<std::string> resolved = drives.toHost(to);
        resolved && ::lstat(resolved->c_str(), &existing) == 0) {
        const bool sameFile = identityOf(existing) == identityOf(sourceStat);
        const bool caseChange =
            from.parent() == to.parent() && equalsIgnoringCase(from.name(), to.name()) && from.name() != to.name();
        if (!sameFile || !caseChange)
            return errorFromErrno(EEXIST);
    }
    if (::renameat2(sourceDir, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    // The file system cannot refuse an existing target by itself: look first.
    if (::lstat(target->c_str(), &existing) == 0)
        return errorFromErrno(EEXIST);
    if (::renameat(sourceDir, source->c_str(), AT_FDCWD, target->c_str()) != 0)
        return lastError();
    return {};
}

Status makeDirectory(const Drives& drives, const DosPath& path)
{
    // A name that exists in another case is taken, as it was on DOS.
    if (path.isRoot())
        return errorFromErrno(EEXIST);
    const Result<std::string> hostPath = drives.toHost(path);
    if (!hostPath)
        return hostPath.error();
    if (::mkdir(hostPath->c_str(), 0777) != 0)
        return lastError();
    return {};
}

bool hostFileExists(const std::string& hostPath)
{
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Result<std::string> realDirectory(const std::string& given)
{
    char resolved[PATH_MAX];
    if (!::realpath(given.c_str(), resolved))
        return lastError();
    struct stat st;
    if (::stat(resolved, &st) != 0)
        return lastError();
    if (!S_ISDIR(st.st_mode))
        return errorFromErrno(ENOTDIR);
    return std::string(resolved);
}

Result<RealItem> realItem(const std::string& given)
{
    Result<std::string> dir = realDirectory(given);
    if (dir)
        return RealItem{std::move(*dir), {}};
    if (dir.error().code != ENOTDIR)
        return dir.error();
    // Something that is there and no directory: the directory it lies in, and its name.
    const size_t slash = given.find_last_of('/');
    const std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return errorFromErrno(ENOTDIR);
    Result<std::string> parent = realDirectory(slash == std::string::npos ? "."
                                               : slash == 0               ? "/"
                                                                          : given.substr(0, slash));
    if (!parent)
        return parent.error();
    struct stat st;
    if (::fstatat(AT_FDCWD, (*parent + "/" + name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    return RealItem{std::move(*parent), name};
}

} // namespace host
