/*
 * Gives a copy's replacement a random hidden name in its destination directory, either by linking
 * a file made without a name or by creating the file under that name. Both ways leave it to the
 * kernel to refuse a taken name, so nothing is checked beforehand. EEXIST alone leads to another
 * draw; other errors go back to the caller at once.
 */
#include "host/copy_temporary.h"

#include "host/stale_temporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace host {

namespace {

constexpr std::string_view kPrefix = ".zarn-copy-";
constexpr std::size_t kLetters = 6;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

std::string freshName()
{
    // One generator for each thread, so that threads draw names without a lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kLetters; ++i)
        name += kAlphabet[pick(generator)];
    return name;
}

} // namespace

bool isCopyTemporaryName(std::string_view name)
{
    // Length and prefix decide, 11 + 6 = 17 characters; the last six are not checked against
    // kAlphabet.
    return name.size() == kPrefix.size() + kLetters && name.substr(0, kPrefix.size()) == kPrefix;
}

bool linkUnnamed(int fd, int dirFd, const char* name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), dirFd, name, AT_SYMLINK_FOLLOW) == 0;
}

Result<std::string> nameCopyTemporary(int fd, int dirFd)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = freshName();
        if (linkUnnamed(fd, dirFd, name.c_str()))
            return name;
        if (errno != EEXIST)
            return lastError();
    }
    return errorFromErrno(EEXIST);
}

Result<int> createCopyTemporary(int dirFd, std::string& name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = freshName();
        const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return lastError();
        }
        holdTemporary(fd);
        return fd;
    }
    return errorFromErrno(EEXIST);
}

} // namespace host
