#pragma once
// Tests that need limits or privileges of their own run their body in a child process, so the
// test runner keeps its own.

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>

namespace testing_support {

// Runs body in a child process and gives its exit code; 0 is success. -1: no child could be
// made; -2: the child did not exit normally.
inline int inChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status);
}

// Makes every write beyond bytes fail with "File too large" instead of killing the process, as a
// full disk makes writes fail.
inline void limitFileSize(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Lowers this process's limit of open descriptors to count.
inline void limitDescriptors(rlim_t count)
{
    struct rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = count;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Gives a child a user and mount namespace of its own, as the same user, in which it may mount a
// tmpfs of a size of its choosing that nobody else sees and that goes with it. False where the
// system allows no such namespace.
inline bool enterOwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto write = [](const char* path, const std::string& text) {
        std::ofstream file(path);
        file << text;
        file.flush();
        return file.good();
    };
    return write("/proc/self/setgroups", "deny") &&
           write("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
           write("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1") &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts a tmpfs of bytes at dir; a child in its own mount namespace may.
inline bool mountSmallDisk(const std::string& dir, long bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("zarn-test", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

} // namespace testing_support
