#include "host/copy_temporary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace host {

namespace {

constexpr std::string_view kPrefix = ".zarn-copy-";
constexpr std::size_t kLetters = 6;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

std::string freshName(const std::string& directory)
{
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string path = directory + "/" + std::string(kPrefix);
    for (std::size_t i = 0; i < kLetters; ++i)
        path += kAlphabet[pick(generator)];
    return path;
}

} // namespace

bool isCopyTemporaryName(std::string_view name)
{
    return name.size() == kPrefix.size() + kLetters && name.substr(0, kPrefix.size()) == kPrefix;
}

void holdCopyTemporary(int fd)
{
    (void)::flock(fd, LOCK_EX | LOCK_NB); // a fresh file: nobody else can hold it
}

bool linkUnnamed(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

Result<std::string> nameCopyTemporary(int fd, const std::string& directory)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = freshName(directory);
        if (linkUnnamed(fd, path))
            return path;
        if (errno != EEXIST)
            return lastError();
    }
    return errorFromErrno(EEXIST);
}

Result<int> createCopyTemporary(const std::string& directory, std::string& path)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = freshName(directory);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return lastError();
        }
        holdCopyTemporary(fd);
        return fd;
    }
    return errorFromErrno(EEXIST);
}

bool removeIfStale(int dirFd, const char* name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened;
    struct stat named;
    // Only a regular file of this user that nobody holds, and still the one under that name.
    const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
                       named.st_ino == opened.st_ino;
    const bool removed = stale && ::unlinkat(dirFd, name, 0) == 0;
    ::close(fd);
    return removed;
}

} // namespace host
