#pragma once
// Drive kinds, floppies, free space and labels: the parts of the host that tests replace.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Drives;

// Answers of the drive-type query.
enum DriveTypeCode : int {
    kDriveNone = 0,
    kDriveRemovable = 2,
    kDriveFixed = 3,
    kDriveRemote = 4,
    kDriveRam = 5,
};

// Each value is 0 when the drive is absent, 1 or 2 for a 5 1/4-inch drive, any other value for
// a 3 1/2-inch drive.
struct FloppyDrives {
    int driveA = 0;
    int driveB = 0;
};

class DiskServices {
public:
    virtual ~DiskServices() = default;
    virtual FloppyDrives floppyDrives() = 0;
    // Each drive by its letter, 'A' .. 'J'; any other letter is no drive.
    virtual int driveType(char letter) = 0;
    // 0 when it cannot be read.
    virtual std::uint64_t freeBytes(char letter) = 0;
    // Nothing when the drive has no label or cannot be read.
    virtual std::optional<std::string> label(char letter) = 0;
};

// The real host: kinds from the file system of each drive's root, labels from win.ini [Labels],
// else the file system's label.
// A name under /dev/disk/by-label with its "\x20"-style escapes decoded.
std::string decodeDeviceLabel(std::string_view name);

std::unique_ptr<DiskServices> makePosixDiskServices(const Drives& drives, std::string winIniHostPath);

} // namespace host
