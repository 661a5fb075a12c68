#pragma once
// The door to the operating system that the program passes around: the Windows directory, the
// drives, the disk services, the program starter and the change watch. Tests build one with fakes.

#include "host/change_watch.h"
#include "host/disk_services.h"
#include "host/drives.h"
#include "host/program_starter.h"
#include "host/result.h"
#include "host/trash.h"

#include <functional>
#include <memory>
#include <string>

namespace host {

struct Host {
    std::string windowsDir; // host form
    Drives drives;
    std::unique_ptr<DiskServices> disk;
    std::unique_ptr<ProgramStarter> starter;
    // Where deleted files go, read from the environment when the host is made.
    TrashPlaces trash = trashPlacesOfUser();

    // The drive map as it is now: win.ini's [Drives], else C and the media mounted at this moment.
    // Empty when the map is fixed (test hosts).
    std::function<DriveRoots()> driveMapSource;
    // A new watch for a window that follows its directory; empty when changes are not watched
    // (the window is then brought up to date by Refresh alone).
    std::function<std::unique_ptr<ChangeWatch>()> changeWatchSource;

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
