#include "host/tree_delete.h"

#include "host/directory_chain.h"
#include "host/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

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

// One directory of the walk: what was listed in it and how far the walk has come.
struct Frame {
    std::string name;                  // in its parent; empty for the start
    std::vector<std::string> subdirs;  // in name order, removed from the front
    std::size_t nextSubdir = 0;
    std::vector<std::string> files;
    std::size_t relativeLength = 0;    // of the directory's path relative to the start
};

class Walker {
public:
    Walker(const TreeDeleteEvents& events, MountKey mount) : m_events(events), m_mount(mount) {}

    // Removes everything below the chain's start, depth first and without recursion, so that
    // no depth of tree can exhaust the stack.
    Status emptyStart(DirectoryChain& chain)
    {
        std::vector<Frame> frames;
        Result<Frame> start = list(chain.current(), std::string());
        if (!start)
            return start.error();
        frames.push_back(std::move(*start));
        for (;;) {
            Frame& frame = frames.back();
            if (frame.nextSubdir < frame.subdirs.size()) {
                std::string name = std::move(frame.subdirs[frame.nextSubdir++]);
                Result<bool> entered = enterSubdirectory(chain, name);
                if (!entered)
                    return entered.error();
                if (!*entered)
                    continue;
                m_relative.resize(frame.relativeLength);
                if (!m_relative.empty())
                    m_relative += '/';
                m_relative += name;
                Result<Frame> below = list(chain.current(), std::move(name));
                if (!below)
                    return below.error();
                frames.push_back(std::move(*below));
                continue;
            }
            m_relative.resize(frame.relativeLength);
            for (const std::string& file : frame.files) {
                if (Status s = removeFile(chain.current(), file); !s)
                    return s;
            }
            if (frames.size() == 1)
                return {};
            if (Status left = chain.leave(); !left)
                return left;
            if (::unlinkat(chain.current(), frame.name.c_str(), AT_REMOVEDIR) != 0)
                return lastError();
            removed(m_relative);
            frames.pop_back();
        }
    }

    void removed(std::string_view relativeDir)
    {
        if (m_events.directoryRemoved)
            m_events.directoryRemoved(relativeDir);
    }

private:
    Result<Frame> list(int dirFd, std::string name)
    {
        Frame frame;
        frame.name = std::move(name);
        frame.relativeLength = m_relative.size();
        const Status read = readDirectory(dirFd, m_buffer, [&](const char* entryName, unsigned char type) {
            if (isHidden(entryName))
                return;
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(dirFd, entryName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    return; // gone since it was listed
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
            }
            if (type == DT_DIR)
                frame.subdirs.emplace_back(entryName);
            else if (type == DT_REG || type == DT_LNK)
                frame.files.emplace_back(entryName);
            // Special files are not listed as files, so they stay and keep their directory.
        });
        if (!read)
            return read.error();
        std::sort(frame.subdirs.begin(), frame.subdirs.end(), lessIgnoringCase);
        std::sort(frame.files.begin(), frame.files.end(), lessIgnoringCase);
        return frame;
    }

    // True when the walk now stands in the subdirectory; false when there was nothing to enter.
    Result<bool> enterSubdirectory(DirectoryChain& chain, const std::string& name)
    {
        if (Status entered = chain.enter(name.c_str()); !entered) {
            const int err = entered.error().code;
            if (err == ENOENT)
                return false; // removed by someone else meanwhile
            if (err == ELOOP || err == ENOTDIR) {
                // swapped for a link or a file since the listing
                if (Status s = removeFile(chain.current(), name); !s)
                    return s.error();
                return false;
            }
            return entered.error();
        }
        const Result<MountKey> mount = mountOf(chain.current());
        if (!mount || !(*mount == m_mount)) {
            (void)chain.leave(); // the walk stops here either way
            return mount ? otherFileSystem(name) : mount.error();
        }
        return true;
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
    std::vector<char> m_buffer;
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
    struct stat startStat;
    const Result<int> opened = openDirectoryAt(parent.get(), name.c_str(), kDirOpenFlags, startStat);
    if (!opened)
        return opened.error();
    Fd start(*opened);
    const Result<MountKey> parentMount = mountOf(parent.get());
    if (!parentMount)
        return parentMount.error();
    const Result<MountKey> startMount = mountOf(start.get());
    if (!startMount)
        return startMount.error();
    if (!(*startMount == *parentMount))
        return otherFileSystem(name);

    DirectoryChain chain(start.release(), startStat);
    Walker walker(events, *startMount);
    if (Status s = walker.emptyStart(chain); !s)
        return s;
    if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) != 0)
        return lastError();
    walker.removed("");
    return {};
}

} // namespace host
