#pragma once
// Starts programs detached, with an argument vector and never through a shell.

#include "host/result.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // argv[0] is a host path, or a bare name looked up on PATH. Returns once the program has
    // started; nothing waits for it.
    virtual Status start(const std::vector<std::string>& argv) = 0;
};

std::unique_ptr<ProgramStarter> makePosixProgramStarter();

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
