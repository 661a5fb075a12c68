#include "host/program_starter.h"

#include "host/dos_path.h"
#include "host/drives.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace host {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a bare name stands for: the first executable file of that name along PATH. Empty
// PATH entries (the working directory) are not searched, so a file lying in whatever directory
// Zarn was started from never runs in place of the program named.
Result<std::string> findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t pos = 0;
    while (pos <= dirs.size()) {
        size_t end = dirs.find(':', pos);
        if (end == std::string_view::npos)
            end = dirs.size();
        if (end > pos) {
            std::string candidate(dirs.substr(pos, end - pos));
            candidate += '/';
            candidate += name;
            if (isExecutableFile(candidate))
                return candidate;
        }
        pos = end + 1;
    }
    return errorFromErrno(ENOENT);
}

bool writeErrno(int fd, int err)
{
    const char* p = reinterpret_cast<const char*>(&err);
    size_t left = sizeof err;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Sends the exit status of child down exitReport once it has ended. Only async-signal-safe calls.
[[noreturn]] void reportExit(pid_t child, int exitReport)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    writeErrno(exitReport, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    ::_exit(0);
}

class PosixProgramStarter : public ProgramStarter {
public:
    Status start(const std::vector<std::string>& argv) override { return launch(argv, -1); }

    Result<UniqueFd> startReportingExit(const std::vector<std::string>& argv) override
    {
        int exitReport[2];
        if (::pipe2(exitReport, O_CLOEXEC) != 0)
            return lastError();
        UniqueFd reading(exitReport[0]);
        const Status started = launch(argv, exitReport[1]);
        ::close(exitReport[1]);
        if (!started)
            return started.error();
        return reading;
    }

private:
    // exitReport: where a watcher sends the program's exit code, or -1 for none.
    Status launch(const std::vector<std::string>& argv, int exitReport)
    {
        if (argv.empty() || argv[0].empty())
            return errorFromErrno(ENOENT);
        Result<std::string> program =
            argv[0].find('/') != std::string::npos ? Result<std::string>(argv[0]) : findOnPath(argv[0]);
        if (!program)
            return program.error();

        // Everything the children need is made here: between fork and exec only async-signal-safe
        // calls are allowed.
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const char* file = program->c_str();

        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            return lastError();

        // Two forks: the program belongs to no one here, so nothing has to wait for it and no
        // zombie stays behind; the middle process leaves at once and is reaped below. A program
        // whose exit is reported gets a third: the watcher waits for it and leaves with it.
        const pid_t middle = ::fork();
        if (middle < 0) {
            const Error e = lastError();
            ::close(report[0]);
            ::close(report[1]);
            return e;
        }
        if (middle == 0) {
            ::close(report[0]);
            ::setsid();
            if (exitReport >= 0) {
                const pid_t watcher = ::fork();
                if (watcher < 0) {
                    writeErrno(report[1], errno);
                    ::_exit(127);
                }
                if (watcher > 0)
                    ::_exit(0);
            }
            const pid_t child = ::fork();
            if (child < 0) {
                writeErrno(report[1], errno);
                ::_exit(127);
            }
            if (child == 0) {
                sigset_t none;
                ::sigemptyset(&none);
                ::sigprocmask(SIG_SETMASK, &none, nullptr);
                ::signal(SIGPIPE, SIG_DFL);
                ::execve(file, args.data(), environ);
                writeErrno(report[1], errno);
                ::_exit(127);
            }
            if (exitReport >= 0) {
                ::close(report[1]);
                reportExit(child, exitReport);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        int status = 0;
        while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
        // The pipe closes on a successful exec; otherwise it carries the reason.
        int err = 0;
        ssize_t got = 0;
        do {
            got = ::read(report[0], &err, sizeof err);
        } while (got < 0 && errno == EINTR);
        ::close(report[0]);
        if (got == static_cast<ssize_t>(sizeof err))
            return errorFromErrno(err);
        return {};
    }
};

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<int> readExitReport(int reportFd)
{
    int code = 0;
    ssize_t got = 0;
    do {
        got = ::read(reportFd, &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof code))
        return std::nullopt;
    return code;
}

bool desktopFoundNoOpener(int exitCode)
{
    return exitCode == 3 || exitCode == 4;
}

std::unique_ptr<ProgramStarter> makePosixProgramStarter()
{
    return std::make_unique<PosixProgramStarter>();
}

Status startProgram(const Drives& drives, ProgramStarter& starter, std::string_view program,
                    std::string_view dosArgument)
{
    if (dosArgument.empty())
        return startProgramWithHostArgument(drives, starter, program, {});
    if (trimBlanks(program).empty())
        return errorFromErrno(ENOENT);
    Result<std::string> hostArgument = drives.toHost(dosArgument);
    if (!hostArgument)
        return hostArgument.error();
    return startProgramWithHostArgument(drives, starter, program, *hostArgument);
}

Status startProgramWithHostArgument(const Drives& drives, ProgramStarter& starter, std::string_view program,
                                    const std::string& hostArgument)
{
    program = trimBlanks(program);
    if (program.empty())
        return errorFromErrno(ENOENT);
    std::vector<std::string> argv;
    if (program.find(':') != std::string_view::npos || program.find('\\') != std::string_view::npos) {
        Result<std::string> hostProgram = drives.toHost(program);
        if (!hostProgram)
            return hostProgram.error();
        argv.push_back(std::move(*hostProgram));
    } else {
        argv.emplace_back(program); // a bare name is looked up on PATH, a host path used as it is
    }
    if (!hostArgument.empty())
        argv.push_back(hostArgument);
    return starter.start(argv);
}

} // namespace host
