/*
 * Binds file operations to one open directory instead of to a path that may since lead elsewhere.
 * ListedDir::open resolves the DOS path, opens it and compares the identity; what follows mostly
 * goes through that descriptor with *at calls. Names pass first through entryName, which judges
 * the text alone, and ownEntry adds the entry's own status without following a link. Creating and
 * renaming also scan the directory for the new name in other cases, because the host may hold
 * names that differ in case alone.
 */
#include "host/listed_dir.h"

#include "host/directory_reader.h"
#include "host/drives.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace host {

namespace {

// Refuses, as EEXIST, a name that another entry of the open directory than the file self (when
// given) carries in any case.
Status noOtherFileNamed(int dirFd, std::string_view name, const struct stat* self)
{
    // A descriptor of its own, read from the start whatever was read through dirFd before.
    const UniqueFd dir(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return lastError();
    std::vector<char> batch;
    // The name is passed to fstatat as a C string, so it must be terminated where the view ends.
    // An entry whose status cannot be read, for instance because it has just vanished, does not
    // count as taking the name.
    return readDirectory(dir.get(), batch, [&](std::string_view entryName, unsigned char) {
        struct stat st;
        if (!equalsIgnoringCase(entryName, name) || ::fstatat(dirFd, entryName.data(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        // Without self, as in makeDirectory, a match in any case refuses. With self, as in rename,
        // the file's own entry passes, which lets "readme" become "README".
        return self && identityOf(st) == identityOf(*self) ? 0 : EEXIST;
    });
}

} // namespace

DirIdentity directoryIdentity(const Drives& drives, const DosPath& dir)
{
    const Result<std::string> hostDir = drives.toHostAsListed(dir);
    struct stat st;
    // stat follows a final link, so a linked folder gives its target's identity, the same one that
    // open gets from fstat on its descriptor.
    if (!hostDir || ::stat(hostDir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return identityOf(st);
}

Error folderChangedError(const DosPath& dir, std::string_view spared)
{
    return Error{ESTALE,
                 "The folder " + displayName(dir.text()) + " has changed since it was listed; " + std::string(spared)};
}

ListedDir::ListedDir(UniqueFd fd, DosPath dos, std::string host, DirIdentity identity)
    : m_fd(std::move(fd)), m_dos(std::move(dos)), m_host(std::move(host)), m_identity(identity)
{}

Result<ListedDir> ListedDir::open(const Drives& drives, const DosPath& dir, const DirIdentity& listed)
{
    Result<std::string> hostDir = drives.toHostAsListed(dir);
    // With a known identity the folder did exist when listed, so a missing path means that it has
    // changed. Without one there is nothing to compare with, and the plain error goes back.
    if (!hostDir)
        return listed.known() && hostDir.error().code == ENOENT ? folderChangedError(dir) : hostDir.error();
    UniqueFd fd(::open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        const Error e = lastError();
        // ENOTDIR comes from O_DIRECTORY when something other than a directory now stands at the
        // path; for a listed folder that is a change too.
        return listed.known() && (e.code == ENOENT || e.code == ENOTDIR) ? folderChangedError(dir) : e;
    }
    struct stat st;
    // The identity is read from the descriptor, not from the path again, so the directory compared
    // is the very one that later calls use.
    if (::fstat(fd.get(), &st) != 0)
        return lastError();
    if (listed.known() && !(identityOf(st) == listed))
        return folderChangedError(dir);
    return ListedDir(std::move(fd), dir, std::move(*hostDir), identityOf(st));
}

UniqueFd ListedDir::duplicateDescriptor() const
{
    // The duplicate shares its read position with m_fd, so reading entries through one moves the
    // other. If fcntl fails, the result holds -1 and the caller has to check it.
    return UniqueFd(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
}

Result<std::string> ListedDir::entryName(std::string_view dosName) const
{
    // The refusals of any DOS path to the file (see Drives::canonical).
    if (dosName.find(kBackslashStandIn) != std::string_view::npos)
        return Error{EINVAL,
                     "The name \"" + displayName(dosName) + "\" holds a backslash, which a DOS path cannot carry"};
    // The explicit length 3 keeps the NUL in the set of refused characters. A name with a NUL
    // inside would be cut short at c_str() and reach another entry.
    if (dosName.empty() || dosName == "." || dosName == ".." ||
        dosName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return Error{EINVAL, "\"" + displayName(dosName) + "\" is not a valid name"};
    return std::string(dosName);
}

Result<std::pair<std::string, struct stat>> ListedDir::ownEntry(std::string_view dosName) const
{
    Result<std::string> name = entryName(dosName);
    if (!name)
        return name.error();
    struct stat st;
    // The link itself is looked at, so a dangling link still counts as an entry.
    if (::fstatat(m_fd.get(), name->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    return std::pair(std::move(*name), st);
}

Result<std::string> ListedDir::pathForProgram(std::string_view dosName) const
{
    const Result<std::pair<std::string, struct stat>> entry = ownEntry(dosName);
    if (!entry)
        return entry.error();
    // A root directory "/" already ends in the separator: "/" and "a" give "/a", while "/tmp" and
    // "a" give "/tmp/a".
    return m_host + (m_host.size() > 1 ? "/" : "") + entry->first;
}

Result<FileInfo> ListedDir::fileInfo(std::string_view dosName) const
{
    Result<std::string> name = entryName(dosName);
    if (!name)
        return name.error();
    return fileInfoAt(m_fd.get(), *name);
}

Status ListedDir::deleteFile(std::string_view dosName) const
{
    const Result<std::pair<std::string, struct stat>> entry = ownEntry(dosName);
    if (!entry)
        return entry.error();
    const auto& [name, st] = *entry;
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    // Read-only protects a file from deletion whoever asks; a link is removed as a link.
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
        return errorFromErrno(EACCES);
    if (::unlinkat(m_fd.get(), name.c_str(), 0) != 0)
        return lastError();
    return {};
}

Result<struct stat> ListedDir::listedSubdirectory(std::string_view dosName, const DirIdentity& listed) const
{
    const Result<std::pair<std::string, struct stat>> entry = ownEntry(dosName);
    if (!entry)
        return entry.error();
    const auto& [name, own] = *entry;
    struct stat target = own;
    // For a dangling link the target stays the link's own status, which is no directory, and the
    // next test refuses it.
    if (S_ISLNK(own.st_mode) && ::fstatat(m_fd.get(), name.c_str(), &target, 0) != 0)
        target = own;
    if (!S_ISDIR(target.st_mode) || (listed.known() && !(identityOf(target) == listed)))
        return folderChangedError(m_dos.child(dosName), "nothing was done to it");
    // The entry's own status goes back, not the target's, so the caller can tell a link from a
    // real directory.
    return own;
}

Status ListedDir::makeDirectory(std::string_view dosName) const
{
    Result<std::string> name = entryName(dosName);
    if (!name)
        return name.error();
    // A name that exists in another case is taken, as it was on DOS.
    if (Status free = noOtherFileNamed(m_fd.get(), *name, nullptr); !free)
        return free;
    // The process's umask narrows 0777. An entry of the same name created since the scan still
    // makes mkdirat fail with EEXIST.
    if (::mkdirat(m_fd.get(), name->c_str(), 0777) != 0)
        return lastError();
    return {};
}

Status ListedDir::rename(std::string_view oldName, std::string_view newName) const
{
    Result<std::string> from = entryName(oldName);
    if (!from)
        return from.error();
    Result<std::string> to = entryName(newName);
    if (!to)
        return to.error();
    struct stat self;
    // The source's identity is needed before the scan, to tell its own entry from another file's.
    if (::fstatat(m_fd.get(), from->c_str(), &self, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (Status free = noOtherFileNamed(m_fd.get(), *to, &self); !free)
        return free;
    // An unchanged name passes the scan as the file's own entry. It is refused here because the
    // plain renameat below would report success without doing anything.
    if (*from == *to)
        return errorFromErrno(EEXIST);
    if (::renameat2(m_fd.get(), from->c_str(), m_fd.get(), to->c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // EINVAL and ENOSYS mean that the flag or the call is not supported, so the fallback is tried;
    // other errors are final.
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    // The file system cannot refuse an existing target by itself: look first.
    struct stat existing;
    // On a file system that ignores case, the new spelling finds the source itself, so an entry
    // with the same identity does not block the rename.
    if (::fstatat(m_fd.get(), to->c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        !(identityOf(existing) == identityOf(self)))
        return errorFromErrno(EEXIST);
    if (::renameat(m_fd.get(), from->c_str(), m_fd.get(), to->c_str()) != 0)
        return lastError();
    return {};
}

} // namespace host
