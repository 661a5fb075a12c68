#include "host/stale_temporary.h"

#include "host/dir_identity.h"
#include "host/directory_reader.h"
#include "host/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace host {

void holdTemporary(int fd)
{
    (void)::flock(fd, LOCK_EX | LOCK_NB); // a fresh file: nobody else can hold it
}

bool removeIfStale(int dirFd, const char* name)
{
    const UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    struct stat opened;
    struct stat named;
    // Only a regular file of this user that nobody holds, and still the one under that name.
    const bool stale = ::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                       ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                       identityOf(named) == identityOf(opened);
    return stale && ::unlinkat(dirFd, name, 0) == 0;
}

void removeStaleTemporaries(const std::string& directory, const std::function<bool(std::string_view)>& isTemporary)
{
    const UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return; // the write itself reports a directory it cannot use
    std::vector<char> batch;
    (void)readDirectory(dir.get(), batch, [&](std::string_view name, unsigned char) {
        if (isTemporary(name))
            removeIfStale(dir.get(), name.data());
        return 0;
    });
}

} // namespace host
