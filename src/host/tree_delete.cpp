#include "host/tree_delete.h"

#include "host/directory_chain.h"
#include "host/directory_reader.h"
#include "host/dos_path.h"
#include "host/listed_dir.h"
#include "host/parallel_range.h"
#include "host/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Enough pieces that threads finishing at different times rarely wait for each other.
constexpr std::size_t kParallelPieces = 16;
// Smaller trees go one entry after another: threads would cost more than they save.
constexpr std::size_t kParallelFrom = 2048;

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

bool isHidden(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

// One directory of the walk: what was listed in it and how far the walk has come.
struct Frame {
    std::string name; // in its parent; empty for the start
    std::vector<std::string> subdirs; // in name order, removed from the front
    std::size_t nextSubdir = 0;
    std::vector<std::string> files;
    std::size_t relativeLength = 0; // of the directory's path relative to the start
};

// A walk that gives up when another walk of the same deletion failed.
constexpr int kStoppedByAnother = ECANCELED;

class Walker {
public:
    // relative is the chain's start relative to the tree's start; stop, when given, ends the
    // walk once it is set.
    Walker(const TreeDeleteEvents& events, MountKey mount, std::string relative = {},
           const std::atomic<bool>* stop = nullptr)
        : m_events(events), m_mount(mount), m_relative(std::move(relative)), m_stop(stop)
    {}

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
            if (m_stop && m_stop->load(std::memory_order_relaxed))
                return errorFromErrno(kStoppedByAnother);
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
        const Status read = readDirectory(dirFd, m_buffer, [&](std::string_view entryName, unsigned char type) {
            if (isHidden(entryName))
                return 0;
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(dirFd, entryName.data(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                    return 0; // gone since it was listed
                type = S_ISDIR(st.st_mode)   ? DT_DIR
                       : S_ISREG(st.st_mode) ? DT_REG
                       : S_ISLNK(st.st_mode) ? DT_LNK
                                             : DT_FIFO;
            }
            if (type == DT_DIR)
                frame.subdirs.emplace_back(entryName);
            else if (type == DT_REG || type == DT_LNK)
                frame.files.emplace_back(entryName);
            // Special files are not listed as files, so they stay and keep their directory.
            return 0;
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
            return mount ? otherFileSystemError(name) : mount.error();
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
    const std::atomic<bool>* m_stop;
    std::vector<char> m_buffer;
};

// Whether a tree holds nothing that stops a deletion or that the deletion leaves, and the
// pieces it can go in side by side: its subdirectories one or two levels down.
struct Survey {
    bool clean = true;
    std::size_t entries = 0;
    std::vector<std::string> pieces; // relative to the start, "/"-separated
};

// Walks the tree as the deletion would, removing nothing. Hidden entries, special files,
// read-only files, entries of unknown type, other mounts and loops make it unclean: such a
// tree is deleted one entry after another in walk order, so that it stops where it always did.
Result<Survey> surveyTree(DirectoryChain& chain, MountKey mount, std::size_t piecesWanted)
{
    struct Level {
        std::vector<std::string> subdirs;
        std::size_t next = 0;
        std::string relative;
    };
    Survey survey;
    std::vector<std::string> depthOne;
    std::vector<std::string> depthTwo;
    std::vector<char> buffer;
    std::vector<Level> levels;
    auto list = [&](const std::string& relative) -> Status {
        Level level;
        level.relative = relative;
        const int dirFd = chain.current();
        const Status read = readDirectory(dirFd, buffer, [&](std::string_view name, unsigned char type) {
            if (!survey.clean)
                return 0;
            ++survey.entries;
            if (isHidden(name) || (type != DT_DIR && type != DT_REG && type != DT_LNK)) {
                survey.clean = false;
                return 0;
            }
            if (type == DT_DIR) {
                level.subdirs.emplace_back(name);
                return 0;
            }
            struct stat st;
            if (type == DT_REG && (::fstatat(dirFd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                                   !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)))
                survey.clean = false;
            return 0;
        });
        if (!read)
            return read;
        for (const std::string& sub : level.subdirs) {
            const std::string below = relative.empty() ? sub : relative + "/" + sub;
            if (chain.depth() == 0)
                depthOne.push_back(below);
            else if (chain.depth() == 1)
                depthTwo.push_back(below);
        }
        levels.push_back(std::move(level));
        return {};
    };
    if (Status s = list(std::string()); !s)
        return s.error();
    while (survey.clean && !levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.subdirs.size()) {
            levels.pop_back();
            if (!levels.empty())
                if (Status left = chain.leave(); !left)
                    return left.error();
            continue;
        }
        const std::string& name = level.subdirs[level.next++];
        const std::string relative = level.relative.empty() ? name : level.relative + "/" + name;
        if (Status entered = chain.enter(name.c_str()); !entered)
            return entered.error();
        const Result<MountKey> inside = mountOf(chain.current());
        if (!inside)
            return inside.error();
        if (!(*inside == mount) || chain.loopsBack()) {
            survey.clean = false;
            break;
        }
        if (Status s = list(relative); !s)
            return s.error();
    }
    survey.pieces = depthOne.size() >= piecesWanted || depthTwo.empty() ? std::move(depthOne) : std::move(depthTwo);
    return survey;
}

// Opens a directory below the start through its relative path, never through a link nor onto
// another mount; its parent is opened too, for the directory's own removal.
struct OpenedPiece {
    int parentFd = -1; // the start's own, or ownParent's
    UniqueFd ownParent;
    std::string name;
    UniqueFd dir;
    struct stat st {};
};

Status openPiece(int startFd, const std::string& relative, MountKey mount, OpenedPiece& piece)
{
    const size_t slash = relative.rfind('/');
    piece.name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
    piece.parentFd = startFd;
    if (slash != std::string::npos) {
        struct stat st;
        const std::string parentName = relative.substr(0, slash);
        const Result<int> opened = openDirectoryAt(startFd, parentName.c_str(), kDirOpenFlags, st);
        if (!opened)
            return opened.error();
        piece.ownParent.reset(*opened);
        piece.parentFd = *opened;
    }
    const Result<int> opened = openDirectoryAt(piece.parentFd, piece.name.c_str(), kDirOpenFlags, piece.st);
    if (!opened)
        return opened.error();
    piece.dir.reset(*opened);
    const Result<MountKey> inside = mountOf(*opened);
    if (!inside)
        return inside.error();
    if (!(*inside == mount))
        return otherFileSystemError(piece.name);
    return {};
}

// Removes one piece of a clean tree with everything below it.
Status removePiece(int startFd, const std::string& relative, MountKey mount, const TreeDeleteEvents& events,
                   const std::atomic<bool>& stop)
{
    OpenedPiece piece;
    if (Status opened = openPiece(startFd, relative, mount, piece); !opened)
        return opened.error().code == ENOENT ? Status{} : opened; // removed by someone else meanwhile
    DirectoryChain chain(piece.dir.release(), piece.st);
    Walker walker(events, mount, relative, &stop);
    if (Status s = walker.emptyStart(chain); !s)
        return s;
    if (::unlinkat(piece.parentFd, piece.name.c_str(), AT_REMOVEDIR) != 0)
        return lastError();
    walker.removed(relative);
    return {};
}

// The pieces of a clean tree side by side: the calling thread reports its own files and
// directories through events, the others report nothing. The first failure stops them all.
Status removePiecesInParallel(int startFd, const std::vector<std::string>& pieces, MountKey mount,
                              const TreeDeleteEvents& events)
{
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    std::optional<Error> failure;
    const TreeDeleteEvents silent;
    const std::thread::id caller = std::this_thread::get_id();
    // Removals wait on the file system's journal more than on the processor: every processor
    // keeps one going.
    const ParallelPlan plan{std::max(std::thread::hardware_concurrency(), 1u), 2, 1, 1};
    forRangeInParallel(pieces.size(), plan, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && !stop.load(std::memory_order_relaxed); ++i) {
            const bool own = std::this_thread::get_id() == caller;
            const Status s = removePiece(startFd, pieces[i], mount, own ? events : silent, stop);
            if (!s && s.error().code != kStoppedByAnother) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure)
                    failure = s.error();
                stop = true;
            }
        }
    });
    if (failure)
        return *failure;
    return {};
}

} // namespace

Error otherFileSystemError(std::string_view name)
{
    return Error{EXDEV, "Another file system is mounted on " + std::string(name) + "; it was left in place"};
}

Status deleteTree(const ListedDir& parent, std::string_view dosName, const DirIdentity& listed,
                  const TreeDeleteEvents& events)
{
    const Result<struct stat> entry = parent.listedSubdirectory(dosName, listed);
    if (!entry)
        return entry.error();
    const std::string name(dosName);
    if (S_ISLNK(entry->st_mode)) {
        if (::unlinkat(parent.descriptor(), name.c_str(), 0) != 0)
            return lastError();
        return {};
    }
    struct stat startStat;
    const Result<int> opened = openDirectoryAt(parent.descriptor(), name.c_str(), kDirOpenFlags, startStat);
    if (!opened)
        return opened.error();
    UniqueFd start(*opened);
    // Swapped between the look and the opening: the directory opened is not the one shown.
    if (!(identityOf(startStat) == identityOf(*entry)))
        return folderChangedError(parent.dosPath().child(dosName), "nothing was done to it");
    const Result<MountKey> parentMount = mountOf(parent.descriptor());
    if (!parentMount)
        return parentMount.error();
    const Result<MountKey> startMount = mountOf(start.get());
    if (!startMount)
        return startMount.error();
    if (!(*startMount == *parentMount))
        return otherFileSystemError(name);

    // A tree without anything a deletion stops at goes in pieces side by side; what is left
    // above the pieces, or a tree that is not clean, goes one entry after another.
    struct stat surveyStat;
    if (const Result<int> again = openDirectoryAt(start.get(), ".", kDirOpenFlags, surveyStat); again) {
        DirectoryChain surveyChain(*again, surveyStat);
        const Result<Survey> survey = surveyTree(surveyChain, *startMount, kParallelPieces);
        if (survey && survey->clean && survey->pieces.size() > 1 && survey->entries >= kParallelFrom)
            if (Status s = removePiecesInParallel(start.get(), survey->pieces, *startMount, events); !s)
                return s;
    }
    DirectoryChain chain(start.release(), startStat);
    Walker walker(events, *startMount);
    if (Status s = walker.emptyStart(chain); !s)
        return s;
    if (::unlinkat(parent.descriptor(), name.c_str(), AT_REMOVEDIR) != 0)
        return lastError();
    walker.removed("");
    return {};
}

} // namespace host
