#pragma once
// The directories from a walk's start down to the one it stands in, held by descriptors. Only
// the deepest few stay open, so a walk of any depth holds a bounded number of descriptors; a
// parent that was let go is opened again through "..", and must be the very directory that was
// left, so a directory moved or swapped meanwhile cannot lead the walk anywhere else.

#include "host/dir_identity.h"
#include "host/result.h"

#include <sys/stat.h>

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace host {

// Opens a directory (AT_FDCWD for a path of its own) and describes it in st.
Result<int> openDirectoryAt(int dirFd, const char* name, int flags, struct stat& st);

// A system limit on open descriptors or on memory for them, rather than the directory itself.
bool isShortOfDescriptors(int err);

// How many more descriptors this process may open now: its limit less those open.
std::size_t descriptorsFree();

class DirectoryChain {
public:
    // Descriptors held at most, whatever the depth.
    static constexpr std::size_t kHeldDescriptors = 8;

    // Takes ownership of startFd, the open start directory described by startStat. above are the
    // directories over the start, for a walk that goes on one begun elsewhere: a directory that
    // is one of them loops back as well.
    DirectoryChain(int startFd, const struct stat& startStat, const std::vector<DirIdentity>& above = {});
    ~DirectoryChain();
    DirectoryChain(const DirectoryChain&) = delete;
    DirectoryChain& operator=(const DirectoryChain&) = delete;

    int current() const { return m_levels.back().fd; }
    const struct stat& currentStat() const { return m_levels.back().st; }
    // 0 while the walk stands in its start.
    std::size_t depth() const { return m_levels.size() - 1; }
    // Whether the current directory is also one of those above it (a bind mount can bring a
    // directory back below itself).
    bool loopsBack() const { return m_ids.count(identityOf(currentStat())) > 1; }
    // The directory depth levels down from the start: its descriptor, -1 when it was let go.
    int descriptorAt(std::size_t depth) const { return m_levels[depth].fd; }
    const struct stat& statAt(std::size_t depth) const { return m_levels[depth].st; }
    // The directories above the start and those from the start down to depth, top first.
    std::vector<DirIdentity> idsDownTo(std::size_t depth) const;

    // Stands in the subdirectory name of the current directory, never reached through a link.
    // On failure the walk stands where it stood.
    Status enter(const char* name);
    // Back to the parent of the current directory; not at the start. On failure the walk stands
    // where it stood.
    Status leave();

private:
    struct Level {
        struct stat st;
        int fd;
    };

    void letGoOfAllButCurrent();

    std::vector<DirIdentity> m_above;
    std::vector<Level> m_levels;
    std::unordered_multiset<DirIdentity, DirIdentityHash> m_ids;
};

} // namespace host
