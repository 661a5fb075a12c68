#include "host/file_copy.h"

#include "host/destination_dir.h"
#include "host/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

namespace host {

namespace {

// copy_file_range pieces, and the read/write buffer where the kernel cannot copy by itself.
// Large enough that the calls cost nothing next to the data, small enough that a window
// repaints several times a second on a slow disk.
constexpr size_t kPiece = size_t{8} << 20;
constexpr size_t kBuffer = size_t{1} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closing a written file is where some file systems report a failed write.
    Status closeNow()
    {
        if (m_fd < 0)
            return {};
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? Status{} : Status{lastError()};
    }

private:
    int m_fd;
};

Error notRegularError()
{
    return Error{EINVAL, "Not a regular file"};
}

bool sameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isReadOnly(const struct stat& st)
{
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

// The source, opened without blocking on a FIFO and checked to be the regular file it was when
// it was looked at.
Result<int> openSource(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) != 0)
        return lastError();
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return notRegularError();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return lastError();
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameInode(opened, st)) {
        ::close(fd);
        return notRegularError();
    }
    ::fcntl(fd, F_SETFL, 0); // reads of the file block again
    st = opened;
    return fd;
}

// What may stand at the destination: nothing, or a writable file that is not the source. The
// answer tells whether the name is taken (a dangling link takes it too).
Result<bool> checkDestination(const struct stat& source, const std::string& to)
{
    struct stat st;
    if (::lstat(to.c_str(), &st) != 0)
        return errno == ENOENT ? Result<bool>(false) : Result<bool>(lastError());
    if (S_ISLNK(st.st_mode) && ::stat(to.c_str(), &st) != 0)
        return errno == ENOENT ? Result<bool>(true) : Result<bool>(lastError());
    if (sameInode(st, source))
        return sameFileError();
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    if (isReadOnly(st))
        return errorFromErrno(EACCES);
    return true;
}

Status writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

bool kernelCannotCopy(int err)
{
    return err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL || err == EBADF;
}

Status copyData(int in, int out, std::int64_t total, const CopyProgress& progress)
{
    if (progress)
        progress(0, total);
    std::unique_ptr<char[]> buffer;
    std::int64_t done = 0;
    std::int64_t reported = 0;
    for (;;) {
        ssize_t n;
        if (!buffer) {
            n = ::copy_file_range(in, nullptr, out, nullptr, kPiece, 0);
            if (n < 0 && kernelCannotCopy(errno)) {
                buffer.reset(new char[kBuffer]);
                continue;
            }
        } else {
            n = ::read(in, buffer.get(), kBuffer);
            if (n > 0)
                if (Status written = writeAll(out, buffer.get(), static_cast<size_t>(n)); !written)
                    return written;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            break;
        done += n;
        if (progress && done - reported >= static_cast<std::int64_t>(kPiece)) {
            progress(done, std::max(total, done));
            reported = done;
        }
    }
    if (progress && reported != done)
        progress(done, std::max(total, done));
    return {};
}

// Naming a file made without a name goes through its /proc descriptor link.
bool procFdAvailable()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Status copyHostFile(const std::string& from, const std::string& to, const CopyProgress& progress)
{
    struct stat sourceStat;
    Result<int> opened = openSource(from, sourceStat);
    if (!opened)
        return opened.error();
    Descriptor source(*opened);
    const Result<bool> taken = checkDestination(sourceStat, to);
    if (!taken)
        return taken.error();
    const std::string directory = directoryOf(to);

    // A new name gets a file without a name until it is complete, which then takes the name at
    // once; nothing is left behind even if the process dies. A taken name gets a short hidden
    // file beside it (same directory, so the rename stays within one file system; short, so a
    // long name leaves room), renamed over it when complete.
    Descriptor target(!*taken && procFdAvailable()
                          ? ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
                          : -1);
    const bool unnamed = target.valid();
    std::string temp;
    if (!unnamed) {
        temp = directory + "/.zarn-copy-XXXXXX";
        target.reset(::mkostemp(temp.data(), O_CLOEXEC));
        if (!target.valid())
            return lastError();
    }

    Status result = copyData(source.get(), target.get(), sourceStat.st_size, progress);
    if (result && ::fchmod(target.get(), sourceStat.st_mode & 0777) != 0)
        result = lastError();
    if (result) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, sourceStat.st_mtim};
        if (::futimens(target.get(), times) != 0)
            result = lastError();
    }
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(target.get());
        if (result && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0)
            result = lastError();
        else if (Status closed = target.closeNow(); result && !closed) {
            ::unlink(to.c_str());
            result = closed;
        }
        return result;
    }
    if (Status closed = target.closeNow(); result && !closed)
        result = closed;
    if (result && ::rename(temp.c_str(), to.c_str()) != 0)
        result = lastError();
    if (!result)
        ::unlink(temp.c_str());
    return result;
}

Error replacedDuringMoveError()
{
    return Error{0, "The file was replaced while it was moved, so it was left where it is"};
}

// Ends a move that copied. Only the file that was copied goes: one renamed over its name in the
// meantime stays, and the exact host name is removed, never another case of it. A source that
// is gone already leaves nothing to do; a read-only one stays, as DOS kept it.
Status deleteMovedSource(const std::string& source, const struct stat& copied)
{
    struct stat now;
    if (::lstat(source.c_str(), &now) != 0)
        return errno == ENOENT ? Status{} : Status{lastError()};
    if (!sameInode(now, copied))
        return replacedDuringMoveError();
    if (isReadOnly(now))
        return errorFromErrno(EACCES);
    if (::unlink(source.c_str()) != 0)
        return lastError();
    return {};
}

Status moveHostFile(const std::string& source, const std::string& target, const CopyProgress& progress)
{
    struct stat link;
    if (::lstat(source.c_str(), &link) != 0)
        return lastError();
    // Only a link needs a second look, at what it leads to.
    struct stat sourceStat = link;
    if (S_ISLNK(link.st_mode) && ::stat(source.c_str(), &sourceStat) != 0)
        return lastError();
    if (const Result<bool> taken = checkDestination(sourceStat, target); !taken)
        return taken.error();
    // A rename gives the same outcome as copy-and-delete only for a plain writable file: a link
    // would be moved as a link, a read-only file must stay behind.
    if (S_ISREG(link.st_mode) && !isReadOnly(link)) {
        if (::rename(source.c_str(), target.c_str()) == 0)
            return {};
        if (errno != EXDEV)
            return lastError();
    }
    if (Status copied = copyHostFile(source, target, progress); !copied)
        return copied;
    return deleteMovedSource(source, link);
}

using HostOperation = Status (*)(const std::string&, const std::string&, const CopyProgress&);

// Runs a copy or move on host paths: the source exactly as it was listed, the target resolved by
// the caller. A source that cannot be reached is reported before the target.
Status onHostPaths(const Drives& drives, const DosPath& from, const Result<std::string>& target,
                   HostOperation operation, const CopyProgress& progress)
{
    const Result<std::string> source = drives.toHostAsListed(from);
    if (!source)
        return source.error();
    if (!target)
        return target.error();
    return operation(*source, *target, progress);
}

} // namespace

Error sameFileError()
{
    return Error{EINVAL, "Source and destination are the same file"};
}

Status copyFile(const Drives& drives, const DosPath& from, const DosPath& to, const CopyProgress& progress)
{
    return onHostPaths(drives, from, drives.toHost(to), copyHostFile, progress);
}

Status moveFile(const Drives& drives, const DosPath& from, const DosPath& to, const CopyProgress& progress)
{
    return onHostPaths(drives, from, drives.toHost(to), moveHostFile, progress);
}

Status copyInto(const Drives& drives, const DosPath& from, DestinationDir& into, const CopyProgress& progress)
{
    const Result<std::string> target = into.hostPathFor(from.name());
    Status copied = onHostPaths(drives, from, target, copyHostFile, progress);
    if (copied)
        into.added(*target);
    return copied;
}

Status moveInto(const Drives& drives, const DosPath& from, DestinationDir& into, const CopyProgress& progress)
{
    const Result<std::string> target = into.hostPathFor(from.name());
    Status moved = onHostPaths(drives, from, target, moveHostFile, progress);
    // A failed move may still have written the file (its delete failed): look again.
    if (moved)
        into.added(*target);
    else
        into.invalidate();
    return moved;
}

} // namespace host
