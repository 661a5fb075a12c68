#pragma once
// A whole directory's files at once, in the order the file system lists them: regular files and
// links to them (see listing_rules.h), read in large batches, and looked at on several threads when
// the directory is large.

#include "host/dir_identity.h"
#include "host/directory_names.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ListedFile {
    std::uint32_t nameAt = 0; // where the DOS name starts in the listing's names
    std::uint16_t nameLength = 0;
    std::uint8_t attributes = 0;
    std::int64_t size = 0;
    std::int64_t mtime = 0; // seconds since the epoch
};

struct FileListing {
    std::string names; // every name in one buffer, so that a file costs no allocation
    std::vector<ListedFile> files; // in the order the file system lists them
    int error = 0; // errno when the directory could not be read to its end, else 0
    DirIdentity identity; // of the directory listed

    std::string_view nameOf(const ListedFile& f) const { return {names.data() + f.nameAt, f.nameLength}; }
};

// Called on the calling thread while the listing is made, at least once every yieldEvery files
// it looks at itself and after every batch of names read, so that a window can let pending
// input through. Other threads never call it.
struct ListingYield {
    std::function<void()> call;
    std::size_t yieldEvery = 20;
};

// Directories of at least this many candidate entries are looked at on several threads.
inline constexpr std::size_t kParallelListingFrom = 2048;

// spec is a DOS directory with trailing "\" followed by a pattern ("C:\tmp\*.*"). A file is
// listed when its attributes (hidden = name starting with ".", read-only = no owner write
// permission) are within attrMask. threads caps the threads that look at the files (0: the
// machine's choice); 1 looks at every file on the calling thread.
FileListing listFiles(const Drives& drives, std::string_view spec, int attrMask, const ListingYield& yield = {},
                      unsigned threads = 0);
// The same from a reading of the directory made already; pattern as after the spec's last "\".
FileListing listFiles(DirectoryNames read, std::string_view pattern, int attrMask, const ListingYield& yield = {},
                      unsigned threads = 0);
// The files among hostNames, entries of the open directory dirFd, as a listing of that directory
// would list them now; those it would not (gone, directories, other patterns) are left out. On
// the calling thread; the identity is left unknown.
FileListing listNamedFiles(int dirFd, const std::vector<std::string>& hostNames, std::string_view pattern,
                           int attrMask);

} // namespace host
