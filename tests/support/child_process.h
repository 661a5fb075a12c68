#pragma once
// Tests that need limits or privileges of their own run their body in a child process, so the
// test runner keeps its own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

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

} // namespace testing_support
