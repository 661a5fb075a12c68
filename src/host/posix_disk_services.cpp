/*
 * Answers questions about drive letters from what Linux reports on each drive's root directory.
 * The kind of a drive comes from the file system type first, then from the mount table for FUSE,
 * and last from the block device's removable flag. Labels come from win.ini before the device is
 * asked. Letters out of range or drives that are not ready mostly end early with "none", zero or
 * no value.
 */
#include "host/disk_services.h"

#include "host/drives.h"
#include "host/profile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace host {

namespace {

// File system magic numbers (statfs f_type) that decide a drive's kind.
constexpr unsigned long kTmpfsMagic = 0x01021994;
constexpr unsigned long kRamfsMagic = 0x858458f6;
constexpr unsigned long kNfsMagic = 0x6969;
constexpr unsigned long kSmbMagic = 0x517b;
constexpr unsigned long kCifsMagic = 0xff534d42;
constexpr unsigned long kSmb2Magic = 0xfe534d42;
constexpr unsigned long kCodaMagic = 0x73757245;
constexpr unsigned long kAfsMagic = 0x5346414f;
constexpr unsigned long kCephMagic = 0x00c36400;
constexpr unsigned long kFuseMagic = 0x65735546;
constexpr unsigned long kIso9660Magic = 0x9660;
constexpr unsigned long kUdfMagic = 0x15013346;

// Value of floppyDrives for a present 3 1/2-inch drive.
constexpr int kFloppy35 = 4;

bool isRemoteOrOptical(unsigned long type)
{
    switch (type) {
    case kNfsMagic:
    case kSmbMagic:
    case kCifsMagic:
    case kSmb2Magic:
    case kCodaMagic:
    case kAfsMagic:
    case kCephMagic:
    case kIso9660Magic:
    case kUdfMagic: return true;
    default: return false;
    }
}

// The kernel's own word on whether the block device (or the disk of a partition) is removable.
bool isRemovableDevice(dev_t device)
{
    // For device 8:1 the base is "/sys/dev/block/8:1". A partition has no removable file of its
    // own, so the second path goes up to its disk's directory and reads the flag there.
    const std::string base = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    for (const char* relative : {"/removable", "/../removable"}) {
        std::ifstream in(base + relative);
        char flag = 0;
        if (in >> flag)
            return flag == '1';
    }
    // A root on no block device, such as a network mount, has neither file and counts as not
    // removable.
    return false;
}

// Network file systems mounted through FUSE (sshfs and the like) name themselves in the mount table.
bool isRemoteFuseMount(const std::string& root)
{
    std::ifstream mounts("/proc/self/mounts");
    std::string device, mountPoint, type, rest;
    std::string bestType;
    size_t bestLength = 0;
    // The first three fields of a line are the device, the mount point and the type; getline takes
    // the remaining options so that the next round starts on a new line.
    while (mounts >> device >> mountPoint >> type && std::getline(mounts, rest)) {
        // The slash after the prefix matters: "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
        const bool holds = mountPoint == "/" || root == mountPoint ||
                           (root.size() > mountPoint.size() && root.compare(0, mountPoint.size(), mountPoint) == 0 &&
                            root[mountPoint.size()] == '/');
        // The longest mount point that holds root wins. On equal length the later line wins, since
        // a later mount on the same point covers the earlier one.
        if (holds && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            bestType = type;
        }
    }
    // FUSE types carry a prefix, as in "fuse.sshfs", hence the search inside the string. If no
    // line was read, the type is empty and the answer is false.
    return bestType.find("sshfs") != std::string::npos || bestType.find("smb") != std::string::npos ||
           bestType.find("webdav") != std::string::npos || bestType.find("davfs") != std::string::npos ||
           bestType.find("gvfs") != std::string::npos;
}

} // namespace

// Undoes the "\x" escapes that udev puts in link names: "MY\x20DISK" becomes "MY DISK". A sequence
// without two hex digits after it is copied as it stands.
std::string decodeDeviceLabel(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const std::string hex(name.substr(i + 2, 2));
            if (hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                // stoi cannot throw here, because both characters have just been checked as hex
                // digits.
                out += static_cast<char>(std::stoi(hex, nullptr, 16));
                // Together with the loop's own step this passes the four characters of the escape.
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

namespace {

class PosixDiskServices : public DiskServices {
public:
    PosixDiskServices(const Drives& drives, std::string winIni) : m_drives(drives), m_winIni(std::move(winIni)) {}

    FloppyDrives floppyDrives() override
    {
        // Just readiness is tested: a ready A or B is reported as a 3 1/2-inch drive whatever lies
        // behind its root.
        return {m_drives.checkReady('A') ? kFloppy35 : 0, m_drives.checkReady('B') ? kFloppy35 : 0};
    }

    int driveType(char letter) override
    {
        if (!isDriveLetter(letter) || !m_drives.checkReady(letter))
            return kDriveNone;
        // A and B count as removable by letter, before the file system is asked, so a floppy
        // letter mapped to a plain directory keeps its kind.
        if (letter == 'A' || letter == 'B')
            return kDriveRemovable;
        const std::string& root = m_drives.rootOf(letter);
        struct statfs fs;
        struct stat st;
        if (::statfs(root.c_str(), &fs) != 0 || ::stat(root.c_str(), &st) != 0)
            return kDriveNone;
        const auto type = static_cast<unsigned long>(fs.f_type);
        if (type == kTmpfsMagic || type == kRamfsMagic)
            return kDriveRam;
        // Local and network FUSE mounts share one magic number, so the mount table is read for
        // that type alone. Optical file systems are reported as remote as well.
        if (isRemoteOrOptical(type) || (type == kFuseMagic && isRemoteFuseMount(root)))
            return kDriveRemote;
        if (isRemovableDevice(st.st_dev))
            return kDriveRemovable;
        return kDriveFixed;
    }

    std::uint64_t freeBytes(char letter) override
    {
        if (!isDriveLetter(letter) || !m_drives.checkReady(letter))
            return 0;
        struct statvfs fs;
        if (::statvfs(m_drives.rootOf(letter).c_str(), &fs) != 0)
            return 0;
        // f_bavail counts the blocks open to ordinary users, without those reserved for root, in
        // units of f_frsize. Both are widened before the product so that it is formed in 64 bits.
        return static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    }

    std::optional<std::string> label(char letter) override
    {
        if (!isDriveLetter(letter))
            return std::nullopt;
        // The caller cuts the label to its own buffer; a key set to blanks counts as none, and so
        // does a win.ini that can no longer be read.
        const std::string given = readProfileString("Labels", std::string(1, letter), "", 255, m_winIni).valueOr({});
        // A label from win.ini is given even when the drive is not ready; the device's own label
        // needs a ready drive.
        if (!given.empty())
            return given;
        if (!m_drives.checkReady(letter))
            return std::nullopt;
        return fileSystemLabel(m_drives.rootOf(letter));
    }

private:
    static bool isDriveLetter(char letter) { return letter >= 'A' && letter < 'A' + kDriveCount; }

    // The label of the device that holds root, as udev lists the labelled devices.
    static std::optional<std::string> fileSystemLabel(const std::string& root)
    {
        struct stat rootStat;
        if (::stat(root.c_str(), &rootStat) != 0)
            return std::nullopt;
        const std::string byLabel = "/dev/disk/by-label";
        // The deleter closes the directory on each return below; unique_ptr does not call it when
        // opendir gave null.
        std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(byLabel.c_str()), ::closedir);
        if (!d)
            return std::nullopt;
        while (const dirent* e = ::readdir(d.get())) {
            if (e->d_name[0] == '.')
                continue;
            struct stat device;
            // The entries are links to device nodes and stat follows them; a link that leads
            // nowhere is passed over.
            if (::stat((byLabel + "/" + e->d_name).c_str(), &device) != 0 || !S_ISBLK(device.st_mode))
                continue;
            // st_rdev is the number of the device that the node stands for, st_dev that of the
            // device holding root. A root on a file system without a block device, such as tmpfs,
            // matches none and has no label.
            if (device.st_rdev == rootStat.st_dev)
                return decodeDeviceLabel(e->d_name);
        }
        return std::nullopt;
    }

    // Held by reference, so drives reloaded in the host are seen here at once; the Drives object
    // must outlive this one.
    const Drives& m_drives;
    std::string m_winIni;
};

} // namespace

std::unique_ptr<DiskServices> makePosixDiskServices(const Drives& drives, std::string winIniHostPath)
{
    return std::make_unique<PosixDiskServices>(drives, std::move(winIniHostPath));
}

} // namespace host
