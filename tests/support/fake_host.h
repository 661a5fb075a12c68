#pragma once
// A host for tests: real temporary directories as drives, fake disk services (floppies, drive
// kinds, free space, labels) and a starter that records programs instead of starting them.

#include "host/host.h"

#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct FakeDiskServices : host::DiskServices {
    int floppyA = 0;
    int floppyB = 0;
    // By drive, 0 = A .. 9 = J.
    std::array<int, 10> types{};
    std::array<std::uint64_t, 10> freeSpace{};
    std::array<std::optional<std::string>, 10> labels{};

    host::FloppyDrives floppyDrives() override { return {floppyA, floppyB}; }
    int driveType(char letter) override { return letter >= 'A' && letter <= 'J' ? types[letter - 'A'] : 0; }
    std::uint64_t freeBytes(char letter) override
    {
        return letter >= 'A' && letter <= 'J' ? freeSpace[letter - 'A'] : 0;
    }
    std::optional<std::string> label(char letter) override
    {
        return letter >= 'A' && letter <= 'J' ? labels[letter - 'A'] : std::nullopt;
    }
};

struct RecordingStarter : host::ProgramStarter {
    std::vector<std::vector<std::string>> started;
    std::optional<host::Error> failWith; // the next starts fail with this error when set
    int exitCode = 0; // what a program whose exit is reported ends with, at once

    host::Status start(const std::vector<std::string>& argv) override
    {
        if (failWith)
            return *failWith;
        started.push_back(argv);
        return {};
    }

    host::Result<host::UniqueFd> startReportingExit(const std::vector<std::string>& argv) override
    {
        if (host::Status s = start(argv); !s)
            return s.error();
        int ends[2];
        if (::pipe(ends) != 0)
            return host::lastError();
        host::UniqueFd writing(ends[1]);
        if (::write(ends[1], &exitCode, sizeof exitCode) != static_cast<ssize_t>(sizeof exitCode))
            return host::lastError();
        return host::UniqueFd(ends[0]);
    }
};

// windowsDir and the drive roots are host directories (usually inside a TempTree). The win.ini
// of windowsDir is not read: the roots are given.
std::unique_ptr<host::Host> makeTestHost(const std::string& windowsDir, const host::DriveRoots& roots);
FakeDiskServices& fakeDisk(host::Host& host);
RecordingStarter& recorder(host::Host& host);

} // namespace testing_support
