#include "host/tree_delete.h"

#include "host/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The mount a directory belongs to; the mount id also tells bind mounts of one file system
// apart, the device number serves where the kernel gives no mount id.
struct MountKey {
    std::uint64_t id = 0;
    bool isMountId = false;
    bool operator==(const MountKey&) const = default;
};

Result<MountKey> mountOf(int fd)
{
    struct statx stx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &stx) != 0)
        return lastError();
    if (stx.stx_mask & STATX_MNT_ID)
        return MountKey{stx.stx_mnt_id, true};
    return MountKey{(static_cast<std::uint64_t>(stx.stx_dev_major) << 32) | stx.stx_dev_minor, false};
}

Error otherFileSystem(std::string_view name)
{
    return Error{EXDEV, "Another file system is mounted on " + std::string(name) + "; it was left in place"};
}

bool isHidden(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

class Walker {
public:
    Walker(const TreeDeleteEvents& events, MountKey mount) : m_events(events), m_mount(mount) {}

    // Removes what dirFd holds, depth first. Takes ownership of dirFd.
    Status emptyDirectory(int dirFd)
    {
        DIR* dir = ::fdopendir(dirFd);
        if (!dir) {
            const Error error = lastError();
            ::close(dirFd);
            return error;
        }
        std::unique_ptr<DIR, int (*)(DIR*)> owner(dir, ::closedir);
        std::vector<std::string> subdirs;
        std::vector<std::string> files;
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || isHidden(name))
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue; // gone since it was listed
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
            }
            if (type == DT_DIR)
                subdirs.emplace_back(name);
            else if (type == DT_REG || type == DT_LNK)
                files.emplace_back(name);
            // Special files are not listed as files, so they stay and keep their directory.
        }
        if (errno != 0)
            return lastError();
        std::sort(subdirs.begin(), subdirs.end(), lessIgnoringCase);
        std::sort(files.begin(), files.end(), lessIgnoringCase);

        for (const std::string& name : subdirs) {
            if (Status s = removeSubdirectory(dirFd, name); !s)
                return s;
        }
        for (const std::string& name : files) {
            if (Status s = removeFile(dirFd, name); !s)
                return s;
        }
        return {};
    }

    void removed(std::string_view relativeDir)
    {
        if (m_events.directoryRemoved)
            m_events.directoryRemoved(relativeDir);
    }

private:
    Status removeSubdirectory(int parentFd, const std::string& name)
    {
        const int fd = ::openat(parentFd, name.c_str(), kDirOpenFlags);
        if (fd < 0) {
            const int err = errno;
            if (err == ENOENT)
                return {}; // removed by someone else meanwhile
            if (err == ELOOP || err == ENOTDIR)
                return removeFile(parentFd, name); // swapped for a link or a file since the listing
            return errorFromErrno(err);
        }
        Fd sub(fd);
        const Result<MountKey> mount = mountOf(sub.get());
        if (!mount)
            return mount.error();
        if (!(*mount == m_mount))
            return otherFileSystem(name);

        const size_t restore = m_relative.size();
        if (!m_relative.empty())
            m_relative += '/';
        m_relative += name;
        Status emptied = emptyDirectory(sub.release());
        if (emptied && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
            emptied = lastError();
        if (emptied)
            removed(m_relative);
        m_relative.resize(restore);
        return emptied;
    }

    Status removeFile(int dirFd, const std::string& name)
    {
        if (m_events.beforeFile)
            m_events.beforeFile(m_relative, name);
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Status{} : Status{lastError()};
        if (S_ISDIR(st.st_mode))
            return errorFromErrno(EISDIR); // a directory put in its place since the listing
        // A read-only file is refused as DOS refused it, whatever the process may do.
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
            return errorFromErrno(EACCES);
        if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
            return lastError();
        return {};
    }

    const TreeDeleteEvents& m_events;
    const MountKey m_mount;
    std::string m_relative;
};

} // namespace

Status deleteTree(const std::string& hostDir, const TreeDeleteEvents& events)
{
    std::string path = hostDir;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || path == "/")
        return errorFromErrno(EBUSY); // the root of the host itself is never a tree to delete
    const std::string parentPath = slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = path.substr(slash + 1);

    Fd parent(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0)
        return lastError();
    struct stat st;
    if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (S_ISLNK(st.st_mode)) {
        if (::unlinkat(parent.get(), name.c_str(), 0) != 0)
            return lastError();
        return {};
    }
    Fd start(::openat(parent.get(), name.c_str(), kDirOpenFlags));
    if (start.get() < 0)
        return lastError();
    const Result<MountKey> parentMount = mountOf(parent.get());
    if (!parentMount)
        return parentMount.error();
    const Result<MountKey> startMount = mountOf(start.get());
    if (!startMount)
        return startMount.error();
    if (!(*startMount == *parentMount))
        return otherFileSystem(name);

    Walker walker(events, *startMount);
    if (Status s = walker.emptyDirectory(start.release()); !s)
        return s;
    if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) != 0)
        return lastError();
    walker.removed("");
    return {};
}

} // namespace host
