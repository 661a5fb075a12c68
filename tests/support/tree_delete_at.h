#pragma once
// A whole tree deleted by its host path, the way Delete Directory deletes the tree's directory:
// through its parent held open, and only while it is the directory it was when asked for.

#include "host/drives.h"
#include "host/listed_dir.h"
#include "host/tree_delete.h"

#include <string>

namespace testing_support {

inline host::Status deleteTreeAt(const std::string& hostDir, const host::TreeDeleteEvents& events = {})
{
    const size_t slash = hostDir.rfind('/');
    host::DriveRoots roots;
    roots[2] = slash == 0 ? "/" : hostDir.substr(0, slash);
    const host::Drives drives(roots);
    const host::DosPath dir = host::DosPath::root('C').child(hostDir.substr(slash + 1));
    const host::Result<host::ListedDir> parent = host::ListedDir::open(drives, dir.parent(), {});
    if (!parent)
        return parent.error();
    return host::deleteTree(*parent, dir.name(), host::directoryIdentity(drives, dir), events);
}

} // namespace testing_support
