#pragma once
// The drive map: which host directory is the root of each drive letter A..J, the translation of
// DOS paths to host paths and back, and each drive's current directory.

#include "host/dos_path.h"
#include "host/result.h"

#include <sys/stat.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace host {

inline constexpr int kDriveCount = 10; // A..J

using DriveRoots = std::array<std::string, kDriveCount>; // host directories, "" = not mapped

// [Drives] of win.ini; a missing section gives C = "/" and D..J the mounted media.
DriveRoots loadDriveRoots(const std::string& winIniHostPath);
// Mount points under /media, /run/media and /mnt, in mount order.
std::vector<std::string> mountedMedia();
// The same from mount table lines ("device mount-point type options ..."); a point mounted twice
// counts once.
std::vector<std::string> mediaMountPoints(const std::vector<std::string>& mountLines);
// The map without a [Drives] section: C = "/", D..J the media in order, A and B not mapped.
DriveRoots defaultDriveRoots(const std::vector<std::string>& media);

class Drives {
public:
    Drives() : Drives(DriveRoots{}) {}
    explicit Drives(DriveRoots roots);

    // Takes a new map (media come and go); a drive whose root changed starts again at its root.
    void reload(const DriveRoots& roots);

    static int indexOf(char letter); // 'a'/'A' = 0 .. 'J' = 9; -1 outside A..J
    bool isMapped(char letter) const;
    const std::string& rootOf(char letter) const; // "" when not mapped

    // Resolves each component against the host: the exact name when it exists, else the first
    // name in byte order that matches without regard to case, else the name as given (so a
    // path to be created resolves too). Fails for a drive that is not ready and for a name
    // holding a backslash.
    Result<std::string> toHost(const DosPath& path) const;
    Result<std::string> toHost(std::string_view dosPath) const;
    // A path taken from a listing or a search: the very host names it holds, never another case
    // of one. A name gone since, with only another case of it left, fails as "No such file or
    // directory"; the same refusals as toHost apply.
    Result<std::string> toHostAsListed(const DosPath& path) const;
    Result<std::string> toHostAsListed(std::string_view dosPath) const;
    // The same path with each component spelled as the host names it (resolved as toHost does).
    Result<DosPath> canonical(const DosPath& path) const;
    // The drive whose root holds the host path (the longest root wins), else nothing.
    std::optional<DosPath> fromHost(const std::string& hostPath) const;

    // The drive exists and its root is a directory we can enter.
    Status checkReady(char letter) const;

    char currentDrive() const { return m_currentDrive; }
    // Fails, leaving the current drive, when the drive is not ready.
    Status setCurrentDrive(char letter);
    DosPath currentDirectory(char letter) const;
    DosPath currentDirectory() const { return currentDirectory(m_currentDrive); }
    void setCurrentDirectory(const DosPath& dir);
    // Starts on drive C in the directory holding the process's working directory, when C's root
    // contains it.
    void startAtWorkingDirectory();

private:
    enum class Spelling { AnyCase, AsGiven };
    // toHost and toHostAsListed: the path as spelled when it exists so, else resolved.
    Result<std::string> hostPathSpelled(const DosPath& path, Spelling spelling) const;
    std::string hostPathOf(const DosPath& resolved) const;
    // The host path that spells every component as given, when the path lies on a mapped drive
    // and the entry exists under exactly that spelling (st receives its status); else nothing.
    std::optional<std::string> existingAsSpelled(const DosPath& path, struct stat& st) const;

    DriveRoots m_roots;
    std::array<DosPath, kDriveCount> m_current;
    char m_currentDrive = 'C';
};

Error driveNotReady(char letter);

} // namespace host
