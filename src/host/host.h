#pragma once
// The door to the operating system that the program passes around: the Windows directory, the
// drives, the disk services and the program starter. Tests build one with fakes.

#include "host/disk_services.h"
#include "host/drives.h"
#include "host/program_starter.h"
#include "host/result.h"

#include <functional>
#include <memory>
#include <string>

namespace host {

struct Host {
    std::string windowsDir; // host form
    Drives drives;
    std::unique_ptr<DiskServices> disk;
    std::unique_ptr<ProgramStarter> starter;

    // The drive map as it is now: win.ini's [Drives], else C and the media mounted at this moment.
    // Empty when the map is fixed (test hosts).
    std::function<DriveRoots()> driveMapSource;

    std::string winIniPath() const { return windowsDir + "/win.ini"; }
    // Reads the drive map again, so media mounted or removed since the start are seen.
    void reloadDrives()
    {
        if (driveMapSource)
            drives.reload(driveMapSource());
    }
};

// The real host for a Windows directory: drive map from its win.ini, POSIX services. Gives
// win.ini its default associations first (ensureDefaultWinIni).
std::unique_ptr<Host> makePosixHost(const std::string& windowsDir);

// When win.ini has no [Extensions] section, writes one that opens common document types
// through the desktop ("txt=xdg-open ^.txt"); every other line of the file stays.
Status ensureDefaultWinIni(const std::string& winIniPath);

} // namespace host
