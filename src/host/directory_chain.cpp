/*
 * Walks down and up a directory tree by names relative to open descriptors, and counts the
 * descriptors the process can still open. enter and leave change m_levels and m_ids together, and
 * only once the opening has succeeded, so a failure leaves the walk in place. A level let go has
 * fd -1 but keeps its stat, against which leave checks what ".." opened. When descriptors run
 * short, both close every level but the current one and try once more.
 */
#include "host/directory_chain.h"

#include "host/directory_reader.h"
#include "host/unique_fd.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string_view>
#include <vector>

namespace host {

namespace {

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Error changedError()
{
    return Error{ESTALE, "The directory was moved while it was read"};
}

} // namespace

Result<int> openDirectoryAt(int dirFd, const char* name, int flags, struct stat& st)
{
    const int fd = ::openat(dirFd, name, flags | O_DIRECTORY);
    if (fd < 0)
        return lastError();
    if (::fstat(fd, &st) != 0) {
        // Taken before close, which may change errno.
        const Error error = lastError();
        ::close(fd);
        return error;
    }
    return fd;
}

bool isShortOfDescriptors(int err)
{
    return err == EMFILE || err == ENFILE || err == ENOMEM;
}

// A limit or a count that cannot be read gives 0, as if none were free.
std::size_t descriptorsFree()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    const UniqueFd open(::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!open.valid())
        return 0;
    std::size_t used = 0;
    std::vector<char> batch;
    if (!readDirectory(open.get(), batch, [&used](std::string_view, unsigned char) {
            ++used;
            return 0;
        }))
        return 0;
    // used includes the descriptor opened here for the count: with a limit of 1024 and 20 open
    // before, used is 21 and 1003 is returned.
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// A start that is also in above is counted twice in m_ids, so loopsBack is true before the first
// enter.
DirectoryChain::DirectoryChain(int startFd, const struct stat& startStat, const std::vector<DirIdentity>& above)
    : m_above(above), m_ids(above.begin(), above.end())
{
    m_levels.push_back({startStat, startFd});
    m_ids.insert(identityOf(startStat));
}

std::vector<DirIdentity> DirectoryChain::idsDownTo(std::size_t depth) const
{
    std::vector<DirIdentity> ids = m_above;
    for (std::size_t i = 0; i <= depth; ++i)
        ids.push_back(identityOf(m_levels[i].st));
    return ids;
}

DirectoryChain::~DirectoryChain()
{
    for (const Level& level : m_levels)
        if (level.fd >= 0)
            ::close(level.fd);
}

Status DirectoryChain::enter(const char* name)
{
    struct stat st;
    Result<int> fd = openDirectoryAt(current(), name, kDirOpenFlags, st);
    if (!fd && isShortOfDescriptors(fd.error().code)) {
        letGoOfAllButCurrent();
        fd = openDirectoryAt(current(), name, kDirOpenFlags, st);
    }
    if (!fd)
        return fd.error();
    m_levels.push_back({st, *fd});
    m_ids.insert(identityOf(st));
    // The open levels are always the deepest ones, one after another.
    if (m_levels.size() > kHeldDescriptors) {
        // With 9 levels this is index 9 - 1 - 8 = 0, leaving 1 to 8 open. Each enter adds one
        // level, so closing one is enough.
        Level& oldest = m_levels[m_levels.size() - 1 - kHeldDescriptors];
        if (oldest.fd >= 0) {
            ::close(oldest.fd);
            oldest.fd = -1;
        }
    }
    return {};
}

Status DirectoryChain::leave()
{
    // Needs a depth of at least 1; with the start alone the index would wrap around.
    Level& parent = m_levels[m_levels.size() - 2];
    if (parent.fd < 0) {
        struct stat st;
        Result<int> fd = openDirectoryAt(current(), "..", kDirOpenFlags, st);
        if (!fd && isShortOfDescriptors(fd.error().code)) {
            letGoOfAllButCurrent();
            fd = openDirectoryAt(current(), "..", kDirOpenFlags, st);
        }
        if (!fd)
            return fd.error();
        // A current directory that was moved has another parent behind "..", which shows as
        // another device or inode.
        if (!(identityOf(st) == identityOf(parent.st))) {
            ::close(*fd);
            return changedError();
        }
        parent.fd = *fd;
    }
    ::close(m_levels.back().fd);
    // Erased by iterator: erasing by value would also remove an equal directory higher up, and
    // loopsBack would then miss it.
    m_ids.erase(m_ids.find(identityOf(m_levels.back().st)));
    m_levels.pop_back();
    return {};
}

void DirectoryChain::letGoOfAllButCurrent()
{
    for (std::size_t i = 0; i + 1 < m_levels.size(); ++i) {
        if (m_levels[i].fd >= 0) {
            ::close(m_levels[i].fd);
            m_levels[i].fd = -1;
        }
    }
}

} // namespace host
