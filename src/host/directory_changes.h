#pragma once
// What the kernel's notices say has changed in one directory. The files are named while they are
// few, so that the list can look at just those; past that, or when notices were dropped, only a
// reading of the whole directory can tell.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace host {

// More files named in one go than this are left to a reading of the whole directory.
inline constexpr std::size_t kMostNamedFiles = 1000;

struct DirectoryChanges {
    bool files = false; // an entry that is not a directory changed
    // The host names of those entries, each once, while all of them are known.
    std::unordered_set<std::string> fileNames;
    bool tooManyFiles = false; // more files changed than are named
    bool directories = false; // a subdirectory came, went or was renamed
    bool gone = false; // the watched directory itself was removed or renamed
    // The kernel dropped notices: anything may have changed.
    bool overflowed = false;

    bool any() const { return files || directories || gone || overflowed; }
    // Every change of a file is one that fileNames names: the file list can follow without a
    // reading (subdirectories are the tree's).
    bool filesNamed() const { return files && !tooManyFiles && !gone && !overflowed; }
};

// A notice about the file hostName.
void noteFile(DirectoryChanges& changes, std::string_view hostName);
// Gathers later notices into earlier ones.
void gather(DirectoryChanges& into, DirectoryChanges&& later);

} // namespace host
