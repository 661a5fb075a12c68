#pragma once
// One reading of a directory's entries, held with the directory open: the tree's subdirectories
// and the list's files can both come from it, so that a large directory is read once for both.

#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/result.h"
#include "host/unique_fd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Drives;

struct DirectoryNames {
    struct Entry {
        std::uint32_t nameAt = 0; // where the host name starts in names
        std::uint16_t nameLength = 0;
        unsigned char type = 0; // the entry's d_type
    };

    UniqueFd dir;
    DirIdentity identity; // of the directory read, whatever its path names by now
    std::string names; // every name, each ended by a NUL, so that an entry costs no allocation
    std::vector<Entry> entries; // in the order the file system lists them, "." and ".." left out

    const char* nameOf(const Entry& e) const { return names.data() + e.nameAt; }
};

// Reads the open directory dir to its end; afterFullBatch as for readDirectory.
Result<DirectoryNames> readDirectoryNames(UniqueFd dir, const std::function<void()>& afterFullBatch = {});
// Opens dir and reads it. opened, when given, runs once the directory is open and before its
// entries are read: a watch set up there misses no change the reading does not see.
Result<DirectoryNames> readDirectoryNames(const Drives& drives, const DosPath& dir,
                                          const std::function<void()>& opened = {});

// The subdirectories (and links to directories) among the names, as DOS names sorted without
// regard to case.
std::vector<std::string> subdirectoriesOf(const DirectoryNames& read);

} // namespace host
