#pragma once
// One file deleted the way a delete run deletes each: inside its folder held open (see
// host::ListedDir), by its name exactly as listed.

#include "host/dos_path.h"
#include "host/listed_dir.h"
#include "host/result.h"

namespace testing_support {

inline host::Status deleteListedFile(const host::Drives& drives, const host::DosPath& file)
{
    const host::Result<host::ListedDir> dir = host::ListedDir::open(drives, file.parent(), {});
    if (!dir)
        return dir.error();
    return dir->deleteFile(file.name());
}

} // namespace testing_support
