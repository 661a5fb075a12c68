#pragma once
// Starts programs detached, with an argument vector and never through a shell.

#include "host/result.h"
#include "host/unique_fd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // argv[0] is a host path, or a bare name looked up on PATH. Returns once the program has
    // started; nothing waits for it.
    virtual Status start(const std::vector<std::string>& argv) = 0;
    // The same, for a program whose exit tells something (the desktop's opener): the descriptor
    // becomes readable when it has ended, and readExitReport then gives its exit code.
    virtual Result<UniqueFd> startReportingExit(const std::vector<std::string>& argv) = 0;
};

// The exit code a program started by startReportingExit ended with (128 + the signal that ended
// it); nothing when no report came.
std::optional<int> readExitReport(int reportFd);

std::unique_ptr<ProgramStarter> makePosixProgramStarter();

// The desktop's opener: started with one file, it opens it with the desktop's application for
// its type. Exit codes 3 and 4 say that it found no way to open it.
inline constexpr const char* kDesktopOpener = "xdg-open";
bool desktopFoundNoOpener(int exitCode);

} // namespace host

namespace host {

class Drives;

// Starts program (a DOS path, or a bare name looked up on PATH) with the host path of
// dosArgument as its one argument, or with none when dosArgument is empty.
Status startProgram(const Drives& drives, ProgramStarter& starter, std::string_view program,
                    std::string_view dosArgument);
// The same with the argument already a host path (a listed file reached by its exact names), or
// none when it is empty.
Status startProgramWithHostArgument(const Drives& drives, ProgramStarter& starter, std::string_view program,
                                    const std::string& hostArgument);

} // namespace host
