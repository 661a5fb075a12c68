#pragma once
// Removal of a whole directory tree, held by directory descriptors: nothing is reached through
// a symbolic link and nothing on another mounted file system is touched, even when the tree is
// changed while the walk runs.

#include "host/dir_identity.h"
#include "host/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace host {

class ListedDir;

// Directories are given relative to the start directory, "/"-separated; "" is the start itself.
struct TreeDeleteEvents {
    // Before a file (or a link) is removed.
    std::function<void(std::string_view relativeDir, std::string_view name)> beforeFile;
    // After a directory has been removed.
    std::function<void(std::string_view relativeDir)> directoryRemoved;
};

// The refusal of a deletion that meets another mounted file system at name.
Error otherFileSystemError(std::string_view name);

// Deletes the directory name of parent, which must be the directory `listed` (see
// ListedDir::listedSubdirectory): another one of that name is refused and nothing is touched.
// Depth first, subdirectories in name order without regard to case: each directory's
// subdirectories go first, then its files, then the directory itself. Links are removed as
// links. Hidden entries (names starting ".") and special files stay, so their directory is not
// empty; a read-only file is refused with "Permission denied". A directory on another mounted
// file system is left and stops the walk. The first failure stops the walk with the host's
// text; what was removed stays removed. A start that is itself a link loses the link only.
Status deleteTree(const ListedDir& parent, std::string_view name, const DirIdentity& listed,
                  const TreeDeleteEvents& events = {});

} // namespace host
