#include "host/host.h"

#include "host/profile.h"
#include "host/profile_store.h"

namespace host {

namespace {

// Document types that the desktop opens well; keys are three letters, as associations are read.
constexpr const char* kDefaultDocumentTypes[] = {
    "txt", "pdf", "htm", "doc", "odt", "rtf", "xls", "ods", "ppt", "odp", "csv", "jpg",
    "jpe", "png", "gif", "bmp", "svg", "mp3", "ogg", "wav", "mp4", "avi", "mkv",
};

} // namespace

Status ensureDefaultWinIni(const std::string& winIniPath)
{
    const Result<bool> has = profileHasSection("Extensions", winIniPath);
    if (!has)
        return has.error();
    if (*has)
        return {};
    std::vector<ProfileEntry> associations;
    for (const char* ext : kDefaultDocumentTypes)
        associations.push_back({"Extensions", ext, std::string(kDesktopOpener) + " ^." + ext});
    return writeProfileEntries(associations, winIniPath);
}

std::unique_ptr<Host> makePosixHost(const std::string& windowsDir)
{
    auto h = std::make_unique<Host>();
    h->windowsDir = windowsDir;
    const std::string winIni = h->winIniPath();
    removeStaleProfileTemporaries(winIni);
    // Without the defaults documents just have no association; the program still runs.
    (void)ensureDefaultWinIni(winIni);
    h->driveMapSource = [winIni] { return loadDriveRoots(winIni); };
    h->drives = Drives(h->driveMapSource());
    h->disk = makePosixDiskServices(h->drives, winIni);
    h->starter = makePosixProgramStarter();
    h->changeWatchSource = makeInotifyWatch;
    return h;
}

} // namespace host
