// What a first start on a desktop finds: C and the mounted media as drives, documents opened
// through the desktop; and drives that come and go while the program runs.

#include "host/drives.h"
#include "host/host.h"
#include "host/profile.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using testing_support::TempTree;

namespace {

// A failed read becomes one telltale key, so it shows up in the failure message instead of looking
// like an empty section.
std::vector<std::string> keysOf(const std::string& section, const std::string& file)
{
    return host::readProfileKeys(section, 65536, file).valueOr({"<unreadable>"});
}

TEST(DesktopDefaults, MediaAreTheFileSystemsMountedBelowTheMediaFolders)
{
    // Each row gives device, mount point, type and options. The table writes a space in a mount
    // point as octal \040, so USB\040STICK has to come out as "USB STICK".
    const std::vector<std::string> table = {
        "/dev/sda1 / ext4 rw,relatime 0 0",
        "proc /proc proc rw 0 0",
        "/dev/sdb1 /media/me/USB\\040STICK vfat rw,nosuid 0 0",
        "tmpfs /run/user/1000 tmpfs rw 0 0",
        "/dev/sdc1 /run/media/me/BACKUP ext4 rw 0 0",
        "/dev/sdd1 /media ext4 rw 0 0", // the folder itself holds no medium
        "/dev/sde1 /mediaextra/disk ext4 rw 0 0", // only a name that starts alike
        "server:/export /mnt/share nfs4 rw 0 0",
        "/dev/sdf1 /mnt/share ext4 rw 0 0", // mounted over the same point: one drive
        "/dev/sr0 /media/cdrom0 iso9660 ro 0 0",
        "",
    };
    // The table's order is kept, because it decides which medium gets which letter. The empty last
    // row adds nothing.
    EXPECT_EQ(host::mediaMountPoints(table),
              (std::vector<std::string>{"/media/me/USB STICK", "/run/media/me/BACKUP", "/mnt/share", "/media/cdrom0"}));
}

TEST(DesktopDefaults, RootIsCAndMediaGetDToJInOrder)
{
    const std::vector<std::string> media = {"/media/1", "/media/2", "/media/3", "/media/4",
                                            "/media/5", "/media/6", "/media/7", "/media/8"};
    const host::DriveRoots roots = host::defaultDriveRoots(media);
    EXPECT_EQ(roots[0], "");
    EXPECT_EQ(roots[1], "");
    EXPECT_EQ(roots[2], "/");
    // Drives are indexed from A, so index 3 is D and takes media[0], index 5 is F and takes
    // media[2]. With eight media, kDriveCount may be at most 11 here, or the index would run past
    // the list.
    for (int i = 3; i < host::kDriveCount; ++i)
        EXPECT_EQ(roots[i], media[i - 3]) << static_cast<char>('A' + i);

    const host::DriveRoots few = host::defaultDriveRoots({"/mnt/usb"});
    EXPECT_EQ(few[3], "/mnt/usb");
    EXPECT_EQ(few[4], "");
}

TEST(DesktopDefaults, WinIniWithoutDrivesSectionUsesTheMountTableOfThisMoment)
{
    TempTree tree;
    tree.createFile("win.ini", "[Extensions]\r\ntxt=xdg-open ^.txt\r\n");
    // Both sides ask the machine for its mounted media, so the test needs no particular set, only
    // that nothing is mounted or removed between the two calls.
    EXPECT_EQ(host::loadDriveRoots(tree.at("win.ini")), host::defaultDriveRoots(host::mountedMedia()));
}

TEST(DesktopDefaults, FirstStartAssociatesDocumentsWithTheDesktopAndKeepsTheRest)
{
    TempTree tree;
    // The file already has a section of its own, so the defaults must be added to it without
    // replacing anything.
    const std::string winIni = tree.createFile("win.ini", "[Drives]\r\nC=/somewhere\r\n");
    ASSERT_TRUE(host::ensureDefaultWinIni(winIni));
    const std::vector<std::string> keys = keysOf("Extensions", winIni);
    ASSERT_GE(keys.size(), 10u);
    for (const char* ext : {"txt", "pdf", "htm", "odt", "jpg", "png", "mp3"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), ext), keys.end()) << ext;
    // Every key written is checked, not just the seven looked for above: it has to fit a
    // three-letter extension, and its command must repeat it, as txt gives "xdg-open ^.txt".
    for (const std::string& ext : keys) {
        EXPECT_LE(ext.size(), 3u) << ext;
        EXPECT_EQ(host::readProfileString("Extensions", ext, "", 255, winIni).valueOr("<unreadable>"),
                  "xdg-open ^." + ext);
    }
    EXPECT_EQ(host::readProfileString("Drives", "C", "", 255, winIni).valueOr("<unreadable>"), "/somewhere");
    // Finding the old text at position 0 means that the file still begins with it byte for byte,
    // so the new section came after it.
    EXPECT_EQ(tree.read("win.ini").rfind("[Drives]\r\nC=/somewhere\r\n", 0), 0u);
}

TEST(DrivesThatComeAndGo, ReloadKeepsTheDirectoriesOfDrivesThatStayed)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = tree.createDir("c");
    roots[3] = tree.createDir("stick1");
    tree.createDir("c/work");
    tree.createDir("stick1/photos");
    host::Drives drives(roots);
    drives.setCurrentDirectory(host::DosPath::root('C').child("work"));
    drives.setCurrentDirectory(host::DosPath::root('D').child("photos"));

    // Between the two maps C keeps its root, D gets another and E is new. Only C may keep its
    // directory: photos belonged to stick1, so D falls back to its root.
    roots[3] = tree.createDir("stick2");
    roots[4] = tree.createDir("stick3");
    drives.reload(roots);
    EXPECT_EQ(drives.currentDirectory('C').text(), "C:\\work");
    EXPECT_EQ(drives.currentDirectory('D').text(), "D:\\");
    EXPECT_EQ(drives.rootOf('D'), tree.at("stick2"));
    EXPECT_TRUE(drives.checkReady('E'));
    // Translating a path needs a ready drive but not an existing file: there is no x in stick3.
    EXPECT_EQ(*drives.toHost(std::string_view("E:\\x")), tree.at("stick3/x"));
}

TEST(DrivesThatComeAndGo, RemovedDriveIsNotReady)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = tree.createDir("c");
    roots[3] = tree.createDir("stick");
    tree.createFile("stick/notes.txt", "n");
    host::Drives drives(roots);
    // Shows that the path worked while the directory was there, so the failure below comes from
    // its removal.
    ASSERT_TRUE(drives.toHost(std::string_view("D:\\notes.txt")));

    // The map still names this root, so readiness has to be found out from the disk at each call
    // and not remembered from the start.
    std::filesystem::remove_all(tree.at("stick"));
    const host::Status ready = drives.checkReady('D');
    ASSERT_FALSE(ready);
    EXPECT_EQ(ready.error().text, "Drive D: is not ready");
    const host::Result<std::string> file = drives.toHost(std::string_view("D:\\notes.txt"));
    ASSERT_FALSE(file);
    // The error names the drive and not the file, although the file is missing too.
    EXPECT_EQ(file.error().text, "Drive D: is not ready");
    // A refused change must leave the current drive as it was.
    EXPECT_FALSE(drives.setCurrentDrive('D'));
    EXPECT_EQ(drives.currentDrive(), 'C');
}

TEST(DrivesThatComeAndGo, HostReadsItsDriveMapAgain)
{
    TempTree tree;
    const std::string c = tree.createDir("c");
    testing_support::writeDriveMap(tree.path(), "C=" + c + "\r\n");
    const auto h = host::makePosixHost(tree.path());
    EXPECT_FALSE(h->drives.isMapped('D'));

    const std::string d = tree.createDir("d");
    // The host has already read its map, so D can appear only once the file is read again.
    testing_support::writeDriveMap(tree.path(), "C=" + c + "\r\nD=" + d + "\r\n");
    h->reloadDrives();
    EXPECT_EQ(h->drives.rootOf('D'), d);
    EXPECT_TRUE(h->drives.checkReady('D'));
    // The disk services see the same map.
    EXPECT_NE(h->disk->driveType('D'), host::kDriveNone);
}

TEST(DrivesThatComeAndGo, HostWithAFixedMapKeepsIt)
{
    TempTree tree;
    // Built by hand with its drives assigned directly, this host was given no map file to read, so
    // a reload must not empty or replace them.
    host::Host h;
    host::DriveRoots roots;
    roots[2] = tree.path();
    h.drives = host::Drives(roots);
    h.reloadDrives();
    EXPECT_EQ(h.drives.rootOf('C'), tree.path());
}

} // namespace
