#pragma once
// One file moved into a directory the way a move run moves each file: into the directory read
// once, under the file's own name or the name already present in another case.

#include "host/destination_dir.h"
#include "host/dos_path.h"
#include "host/file_copy.h"
#include "host/result.h"

namespace testing_support {

inline host::Status moveIntoDirectory(const host::Drives& drives, const host::DosPath& from, const host::DosPath& dir,
                                      const host::CopyProgress& progress = {})
{
    host::Result<host::DestinationDir> into = host::DestinationDir::open(drives, dir);
    if (!into)
        return into.error();
    return host::moveInto(drives, from, *into, progress);
}

} // namespace testing_support
