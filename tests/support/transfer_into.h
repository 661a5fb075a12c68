#pragma once
// One file copied or moved into a directory the way a run does each file: reached in its folder
// as listed, into the directory read once, under the file's own name or the name already present
// in another case, replacing a file that holds it.

#include "host/destination_dir.h"
#include "host/dos_path.h"
#include "host/file_copy.h"
#include "host/listed_dir.h"
#include "host/result.h"

namespace testing_support {

enum class Transfer { Copy, Move };

inline host::Status transferIntoDirectory(Transfer transfer, const host::Drives& drives, const host::DosPath& from,
                                          const host::DosPath& dir, const host::BytesCopied& progress = {})
{
    const host::Result<host::ListedDir> listed =
        host::ListedDir::open(drives, from.parent(), host::directoryIdentity(drives, from.parent()));
    if (!listed)
        return listed.error();
    host::Result<host::DestinationDir> into = host::DestinationDir::open(drives, dir);
    if (!into)
        return into.error();
    return transfer == Transfer::Copy ? host::copyInto(*listed, from.name(), *into, host::Replace::Allowed, progress)
                                      : host::moveInto(*listed, from.name(), *into, host::Replace::Allowed, progress);
}

inline host::Status copyIntoDirectory(const host::Drives& drives, const host::DosPath& from, const host::DosPath& dir,
                                      const host::BytesCopied& progress = {})
{
    return transferIntoDirectory(Transfer::Copy, drives, from, dir, progress);
}

inline host::Status moveIntoDirectory(const host::Drives& drives, const host::DosPath& from, const host::DosPath& dir,
                                      const host::BytesCopied& progress = {})
{
    return transferIntoDirectory(Transfer::Move, drives, from, dir, progress);
}

} // namespace testing_support
