#include "host/file_copy.h"

#include "host/copy_ahead.h"
#include "host/copy_temporary.h"
#include "host/destination_dir.h"
#include "host/listed_dir.h"
#include "host/stale_temporary.h"
#include "host/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio> // renameat2
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace host {

namespace {

// copy_file_range pieces, and the read/write buffer where the kernel cannot copy by itself.
// Large enough that the calls cost nothing next to the data, small enough that a window
// repaints several times a second on a slow disk.
constexpr size_t kPiece = size_t{8} << 20;
constexpr size_t kBuffer = size_t{1} << 20;

// Closing a written file is where some file systems report a failed write.
Status closeNow(UniqueFd& fd)
{
    return fd.close() == 0 ? Status{} : Status{lastError()};
}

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

// A file reached by its name in an open directory: each call costs the system no walk of a path,
// and reaches that directory whatever its path names by now.
struct Entry {
    int dir = -1;
    std::string name;
    const char* at() const { return name.c_str(); }
};

// The source, opened without blocking on a FIFO and checked to be the regular file it was when
// it was looked at. listed is the source's entry as it was found; only a link needs another
// look, at what it leads to.
Result<int> openSource(const Entry& file, const struct stat& listed, struct stat& st)
{
    st = listed;
    if (S_ISLNK(listed.st_mode) && ::fstatat(file.dir, file.at(), &st, 0) != 0)
        return lastError();
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return notRegularError();
    const int fd = ::openat(file.dir, file.at(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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

Error nameTakenError()
{
    return errorFromErrno(EEXIST);
}

// What may stand at the destination: nothing, or a writable file that is not the source, which
// only replace allows. The answer tells whether the name is taken (a dangling link takes it too).
Result<bool> checkDestination(const struct stat& source, const Entry& to, Replace replace)
{
    struct stat st;
    if (::fstatat(to.dir, to.at(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Result<bool>(false) : Result<bool>(lastError());
    if (replace == Replace::Never)
        return nameTakenError(); // whatever took it is asked about first
    if (S_ISLNK(st.st_mode) && ::fstatat(to.dir, to.at(), &st, 0) != 0)
        return errno == ENOENT ? Result<bool>(true) : Result<bool>(lastError());
    if (sameInode(st, source))
        return sameFileError();
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    if (isReadOnly(st))
        return errorFromErrno(EACCES);
    return true;
}

Status writeAllAt(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        data += n;
        offset += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

bool kernelCannotCopy(int err)
{
    return err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL || err == EBADF;
}

// Copies data between offsets, in pieces, through the kernel where it can, else through
// buffer (made on first need). Ends early at the end of the source. Gives where it stopped.
Result<off_t> copyRange(int in, int out, off_t from, off_t to, std::unique_ptr<char[]>& buffer,
                        const std::function<void(off_t)>& advanced)
{
    off_t inOffset = from;
    while (inOffset < to) {
        const size_t want = static_cast<size_t>(std::min<off_t>(to - inOffset, static_cast<off_t>(kPiece)));
        ssize_t n;
        if (!buffer) {
            off_t inPosition = inOffset;
            off_t outPosition = inOffset;
            n = ::copy_file_range(in, &inPosition, out, &outPosition, want, 0);
            if (n < 0 && kernelCannotCopy(errno)) {
                buffer.reset(new char[kBuffer]);
                continue;
            }
        } else {
            n = ::pread(in, buffer.get(), std::min(want, kBuffer), inOffset);
            if (n > 0)
                if (Status written = writeAllAt(out, buffer.get(), static_cast<size_t>(n), inOffset); !written)
                    return written.error();
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            break;
        inOffset += n;
        advanced(inOffset);
    }
    return inOffset;
}

// Copies only the data of the source: its holes stay holes in the copy, which then takes the
// source's full length. Progress counts the holes as done, so that it reaches the file's size.
// A source whose blocks cover its length has no holes to look for.
Status copyData(int in, int out, const struct stat& source, const BytesCopied& progress)
{
    const std::int64_t total = source.st_size;
    const bool mayHaveHoles = static_cast<std::int64_t>(source.st_blocks) * 512 < total;
    if (progress)
        progress(0, total);
    std::unique_ptr<char[]> buffer;
    std::int64_t reported = 0;
    const auto advanced = [&](off_t done) {
        if (progress && done - reported >= static_cast<std::int64_t>(kPiece)) {
            progress(done, std::max<std::int64_t>(total, done));
            reported = done;
        }
    };
    off_t written = 0;
    for (off_t position = 0;;) {
        off_t data = mayHaveHoles ? ::lseek(in, position, SEEK_DATA) : position;
        off_t hole = mayHaveHoles && data >= 0 ? ::lseek(in, data, SEEK_HOLE) : -1;
        if (data < 0) {
            if (errno == ENXIO)
                break; // nothing but a hole up to the end
            // A file system that cannot tell holes: all of it is data.
            data = position;
        }
        if (hole < 0)
            hole = std::numeric_limits<off_t>::max();
        const Result<off_t> reached = copyRange(in, out, data, hole, buffer, advanced);
        if (!reached)
            return reached.error();
        written = std::max(written, *reached);
        if (*reached < hole)
            break; // the end of the source
        position = hole;
    }
    // A hole at the end has no data to write, only a length. Without holes the copy ends where
    // the data did.
    off_t length = written;
    if (mayHaveHoles) {
        struct stat st;
        if (::fstat(in, &st) != 0)
            return lastError();
        length = std::max(written, st.st_size);
        if (length > written && ::ftruncate(out, length) != 0)
            return lastError();
    }
    const std::int64_t done = length;
    if (progress && reported != done)
        progress(done, std::max(total, done));
    return {};
}

// The source's data, permission bits and modification time, written to the copy out.
Status writeCopy(int in, int out, const struct stat& source, const BytesCopied& progress)
{
    if (Status copied = copyData(in, out, source, progress); !copied)
        return copied;
    if (::fchmod(out, source.st_mode & 0777) != 0)
        return lastError();
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (::futimens(out, times) != 0)
        return lastError();
    return {};
}

// Naming a file made without a name goes through its /proc descriptor link.
bool procFdAvailable()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

Error cannotNameSafelyError()
{
    return Error{EOPNOTSUPP,
                 "This file system cannot give a file a free name without the risk of replacing another file"};
}

enum class Naming { Renamed, Linked };

// Gives the file from the free name to and never replaces what takes that name meanwhile (EEXIST
// then): a rename that replaces nothing or, where the file system has no such rename, a second
// name, the first of which the caller removes (Linked). A file system with neither is refused: a
// plain rename would replace a file that took the name meanwhile.
Result<Naming> nameWithoutReplacing(const Entry& from, const Entry& to)
{
    if (::renameat2(from.dir, from.at(), to.dir, to.at(), RENAME_NOREPLACE) == 0)
        return Naming::Renamed;
    // EINVAL, ENOSYS, EOPNOTSUPP: a file system or kernel without the no-replace rename.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return lastError();
    if (::linkat(from.dir, from.at(), to.dir, to.at(), 0) == 0)
        return Naming::Linked;
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
        return cannotNameSafelyError();
    return lastError();
}

// copied receives what the source was when it was opened.
Status copyHostFileAs(const Entry& from, const struct stat& listed, const Entry& to, Replace replace,
                      const BytesCopied& progress, struct stat& copied)
{
    struct stat sourceStat;
    Result<int> opened = openSource(from, listed, sourceStat);
    if (!opened)
        return opened.error();
    UniqueFd source(*opened);
    copied = sourceStat;
    const Result<bool> taken = checkDestination(sourceStat, to, replace);
    if (!taken)
        return taken.error();

    // The copy is written to a file without a name, so that nothing is left behind even if the
    // process dies. A free name is then given to it at once, and never replaces a file that took
    // the name meanwhile. A taken name is replaced through a short hidden name beside it (same
    // directory, so the rename stays within one file system; short, so a long name leaves room),
    // given only once the copy is complete. Where the file system cannot make a file without a
    // name, the copy is written under the hidden name.
    UniqueFd target(procFdAvailable() ? ::openat(to.dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1);
    const bool unnamed = target.valid();
    Entry temp{to.dir, {}};
    if (!unnamed) {
        const Result<int> created = createCopyTemporary(to.dir, temp.name);
        if (!created)
            return created.error();
        target.reset(*created);
    }

    Status result = writeCopy(source.get(), target.get(), sourceStat, progress);
    // The old file goes only once the new one is on the disk: after a crash of the machine the
    // name holds the one or the other. A new name may lose its copy, as with cp.
    if (result && *taken && ::fdatasync(target.get()) != 0)
        result = lastError();
    if (unnamed && !*taken) {
        if (result && !linkUnnamed(target.get(), to.dir, to.at()))
            result = lastError();
        else if (Status closed = closeNow(target); result && !closed) {
            ::unlinkat(to.dir, to.at(), 0);
            result = closed;
        }
        return result;
    }
    if (result && unnamed) {
        // Held before it has a name, so that no other run takes it for one a killed run left.
        holdTemporary(target.get());
        Result<std::string> named = nameCopyTemporary(target.get(), to.dir);
        if (named)
            temp.name = std::move(*named);
        else
            result = named.error();
    }
    // A replacement stays open, and so held, until its hidden name is gone; its write errors were
    // reported by the flush. A new name has no flush, so its close is the last word on them.
    if (Status closed = *taken ? Status{} : closeNow(target); result && !closed)
        result = closed;
    if (result && *taken && ::renameat(temp.dir, temp.at(), to.dir, to.at()) != 0)
        result = lastError();
    if (result && !*taken) {
        const Result<Naming> named = nameWithoutReplacing(temp, to);
        if (!named)
            result = named.error();
        else if (*named == Naming::Renamed)
            temp.name.clear();
    }
    // The hidden name goes in any case: after a failure, or as the second name of a linked copy.
    if (!temp.name.empty())
        ::unlinkat(temp.dir, temp.at(), 0);
    if (Status closed = closeNow(target); result && !closed)
        result = closed;
    return result;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file is still as it was when its copy began: what was written to it since would
// be in neither place if it went.
bool unchangedSince(const struct stat& now, const struct stat& then)
{
    return sameInode(now, then) && now.st_size == then.st_size && now.st_mode == then.st_mode &&
           sameTime(now.st_mtim, then.st_mtim) && sameTime(now.st_ctim, then.st_ctim);
}

// A copy made ahead (see CopyAhead) stands for the copy of the file in its turn when the source
// is still the regular file it was made from, unchanged since, and the name is free: it is only
// named then. Nothing, when it cannot stand for it. The name is never replaced here: one that is
// taken refuses the link (as does a destination moved to another file system since), and the
// file is then copied in its turn with every check of a copy.
std::optional<Status> namePreparedCopy(PreparedCopy& prepared, const struct stat& listed, const Entry& to,
                                       const BytesCopied& progress)
{
    if (!S_ISREG(listed.st_mode) || !unchangedSince(listed, prepared.source))
        return std::nullopt;
    if (!linkUnnamed(prepared.file.get(), to.dir, to.at()))
        return std::nullopt;
    const std::int64_t size = prepared.source.st_size;
    if (progress)
        progress(0, size);
    if (Status closed = closeNow(prepared.file); !closed) {
        ::unlinkat(to.dir, to.at(), 0);
        return closed;
    }
    if (progress)
        progress(size, size);
    return Status{};
}

// A copy's or move's source: its name exactly as listed in its open directory, and the status of
// the entry there (a link's own), looked at once.
struct ListedSource {
    Entry file;
    struct stat entry;
};

Status copyHostFile(const ListedSource& from, const Entry& to, Replace replace, const BytesCopied& progress)
{
    struct stat copied;
    return copyHostFileAs(from.file, from.entry, to, replace, progress, copied);
}

Error replacedDuringMoveError()
{
    return Error{0, "The file was replaced while it was moved, so it was left where it is"};
}

Error changedDuringMoveError()
{
    return Error{0, "The file was changed while it was moved, so it was left where it is"};
}

// Ends a move that copied. Only the file that was copied goes, and only as it was copied: one
// renamed over its name in the meantime stays, as does one written to or changed since, and the
// exact host name is removed, never another case of it. A source that is gone already leaves
// nothing to do; a read-only one stays, as DOS kept it. listed is the source's entry as the
// move found it (a link, or the file), copied the file as its copy began.
Status deleteMovedSource(const Entry& source, const struct stat& listed, const struct stat& copied)
{
    struct stat now;
    if (::fstatat(source.dir, source.at(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Status{} : Status{lastError()};
    if (!sameInode(now, listed))
        return replacedDuringMoveError();
    struct stat data = now;
    if (S_ISLNK(now.st_mode) && ::fstatat(source.dir, source.at(), &data, 0) != 0)
        return changedDuringMoveError(); // the link leads nowhere now
    if (!unchangedSince(data, copied))
        return changedDuringMoveError();
    if (isReadOnly(now))
        return errorFromErrno(EACCES);
    if (::unlinkat(source.dir, source.at(), 0) != 0)
        return lastError();
    return {};
}

Status moveHostFile(const ListedSource& from, const Entry& target, Replace replace, const BytesCopied& progress)
{
    const Entry& source = from.file;
    const struct stat& link = from.entry;
    // Only a link needs a second look, at what it leads to.
    struct stat sourceStat = link;
    if (S_ISLNK(link.st_mode) && ::fstatat(source.dir, source.at(), &sourceStat, 0) != 0)
        return lastError();
    // A rename gives the same outcome as copy-and-delete only for a plain writable file: a link
    // would be moved as a link, a read-only file must stay behind.
    const bool renamable = S_ISREG(link.st_mode) && !isReadOnly(link);
    // Onto a free name the naming itself makes sure that nothing is replaced, with no look
    // beforehand; a taken name is looked at as before.
    int refused = 0;
    if (renamable) {
        const Result<Naming> named = nameWithoutReplacing(source, target);
        if (named && *named == Naming::Renamed)
            return {};
        if (named)
            return ::unlinkat(source.dir, source.at(), 0) == 0 ? Status{} : Status{lastError()};
        refused = named.error().code;
        if (refused != EEXIST && refused != EXDEV && refused != EOPNOTSUPP)
            return named.error();
    }
    const Result<bool> taken = checkDestination(sourceStat, target, replace);
    if (!taken)
        return taken.error();
    if (renamable && refused != EXDEV) {
        // Free now, though it was taken a moment ago or cannot be given safely.
        if (!*taken)
            return refused == EEXIST ? nameTakenError() : cannotNameSafelyError();
        if (::renameat(source.dir, source.at(), target.dir, target.at()) == 0)
            return {};
        if (errno != EXDEV)
            return lastError();
    }
    struct stat copiedStat;
    if (Status copied = copyHostFileAs(source, link, target, replace, progress, copiedStat); !copied)
        return copied;
    return deleteMovedSource(source, link, copiedStat);
}

using HostOperation = std::function<Status(const ListedSource&, const Entry&, Replace, const BytesCopied&)>;

Result<ListedSource> sourceIn(const ListedDir& dir, std::string_view name)
{
    Result<std::string> entryName = dir.entryName(name); // refuses a name a DOS path cannot carry
    if (!entryName)
        return entryName.error();
    ListedSource source;
    source.file = Entry{dir.descriptor(), std::move(*entryName)};
    if (::fstatat(source.file.dir, source.file.at(), &source.entry, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    return source;
}

} // namespace

bool isNameTaken(const Status& status)
{
    return !status && status.error().code == EEXIST;
}

bool canNameUnnamedFiles()
{
    return procFdAvailable();
}

Result<PreparedCopy> prepareCopy(int sourceDir, const std::string& name, int destinationDir, std::int64_t largest,
                                 const std::function<bool()>& mayWrite)
{
    const Entry source{sourceDir, name};
    struct stat entry;
    if (::fstatat(source.dir, source.at(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (!S_ISREG(entry.st_mode) || entry.st_size > largest)
        return notRegularError(); // a link or a large file is copied in its turn
    PreparedCopy prepared;
    Result<int> opened = openSource(source, entry, prepared.source);
    if (!opened)
        return opened.error();
    const UniqueFd in(*opened);
    if (!mayWrite())
        return errorFromErrno(ECANCELED);
    prepared.file.reset(::openat(destinationDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!prepared.file.valid())
        return lastError();
    if (Status written = writeCopy(in.get(), prepared.file.get(), prepared.source, {}); !written)
        return written.error();
    return prepared;
}

Error sameFileError()
{
    return Error{EINVAL, "Source and destination are the same file"};
}

namespace {

enum class Transfer { Copy, Move };

Status intoDestination(const Result<ListedSource>& source, std::string_view name, DestinationDir& into,
                       Transfer transfer, const HostOperation& operation, Replace replace, const BytesCopied& progress)
{
    const Result<std::string> target = into.hostNameFor(name);
    Status done = !source   ? Status{source.error()}
                  : !target ? Status{target.error()}
                            : operation(*source, Entry{into.descriptor(), *target}, replace, progress);
    // A failed move may still have written the file (its delete failed): look again.
    if (done)
        into.added(*target);
    else if (transfer == Transfer::Move)
        into.invalidate();
    return done;
}

// What the copies made ahead may be holding: space on the disk and descriptors.
bool shortOfWhatAheadHolds(const Status& status)
{
    const int code = status.ok() ? 0 : status.error().code;
    return code == ENOSPC || code == EDQUOT || code == EMFILE;
}

} // namespace

Status copyInto(const ListedDir& from, std::string_view name, DestinationDir& into, Replace replace,
                const BytesCopied& progress)
{
    return intoDestination(sourceIn(from, name), name, into, Transfer::Copy, copyHostFile, replace, progress);
}

Status copyInto(const ListedDir& from, std::string_view name, DestinationDir& into, CopyAhead& ahead, Replace replace,
                const BytesCopied& progress)
{
    std::optional<PreparedCopy> prepared = ahead.take(from, name);
    const auto copy = [&](const ListedSource& source, const Entry& target, Replace mode, const BytesCopied& shown) {
        if (prepared)
            if (std::optional<Status> named = namePreparedCopy(*prepared, source.entry, target, shown))
                return *named;
        prepared.reset();
        Status copied = copyHostFile(source, target, mode, shown);
        if (shortOfWhatAheadHolds(copied)) {
            ahead.clear();
            copied = copyHostFile(source, target, mode, shown);
        }
        return copied;
    };
    return intoDestination(sourceIn(from, name), name, into, Transfer::Copy, copy, replace, progress);
}

Status moveInto(const ListedDir& from, std::string_view name, DestinationDir& into, Replace replace,
                const BytesCopied& progress)
{
    return intoDestination(sourceIn(from, name), name, into, Transfer::Move, moveHostFile, replace, progress);
}

} // namespace host
