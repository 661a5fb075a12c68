/*
 * Renames by asking the kernel to refuse a taken name, with a look and a plain rename as the
 * fallback.
 */
#include "host/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace host {

int renameNoReplace(int fromFd, const char* from, int toFd, const char* to)
{
    if (::renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EEXIST ends here too; just a call or flag that is not supported goes on.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat existing;
    if (::fstatat(toFd, to, &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFd, from, toFd, to) == 0 ? 0 : errno;
}

} // namespace host
