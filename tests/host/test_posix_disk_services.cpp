/*
 * Tests what the disk services say about mapped drives (type, free space, label, floppies) and
 * what setting up a host does to win.ini. The map is an array of host directories indexed by drive
 * letter, 0 for A and 2 for C, and the services are built from it together with the path of
 * win.ini. Because results depend on the machine's file systems, some checks accept several
 * answers or a tolerance.
 */
#include "host/disk_services.h"

#include "host/drives.h"
#include "host/host.h"
#include "host/profile.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/statfs.h>
#include <sys/statvfs.h>

using testing_support::TempTree;

namespace {

// The f_type that statfs reports for a tmpfs.
constexpr long kTmpfs = 0x01021994;

TEST(PosixDiskServices, FloppiesAreThreeAndAHalfInchWhenMappedElseAbsent)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[0] = tree.createDir("floppy");
    roots[2] = tree.path();
    const host::Drives drives(roots);
    const auto disk = host::makePosixDiskServices(drives, tree.at("win.ini"));
    const host::FloppyDrives floppies = disk->floppyDrives();
    // 0 is what an unmapped drive gives, as driveB shows below. The test rules out 1 and 2 as well
    // without fixing the value.
    EXPECT_NE(floppies.driveA, 0);
    EXPECT_NE(floppies.driveA, 1);
    EXPECT_NE(floppies.driveA, 2);
    EXPECT_EQ(floppies.driveB, 0);
}

TEST(PosixDiskServices, DriveTypesFollowTheRootsFileSystem)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[0] = tree.createDir("floppy");
    roots[2] = tree.path();
    // Mapped, but the directory does not exist, so D must answer like a drive without a root.
    roots[3] = tree.at("vanished");
    struct statfs shm;
    // Not every machine has a tmpfs here, so drive E is mapped and checked only when one is found.
    const bool haveTmpfs = ::statfs("/dev/shm", &shm) == 0 && shm.f_type == kTmpfs;
    if (haveTmpfs)
        roots[4] = "/dev/shm";
    const host::Drives drives(roots);
    const auto disk = host::makePosixDiskServices(drives, tree.at("win.ini"));
    // A's root lies in the same tree as C's and normally on the same file system, so removable has
    // to come from the letter.
    EXPECT_EQ(disk->driveType('A'), host::kDriveRemovable);
    EXPECT_EQ(disk->driveType('B'), host::kDriveNone);
    EXPECT_EQ(disk->driveType('D'), host::kDriveNone);
    EXPECT_EQ(disk->driveType('J'), host::kDriveNone);
    EXPECT_EQ(disk->driveType('K'), host::kDriveNone);
    // The temporary directory may lie on any kind of file system; it just has to be one of the
    // present kinds.
    const int c = disk->driveType('C');
    EXPECT_TRUE(c == host::kDriveFixed || c == host::kDriveRam || c == host::kDriveRemovable || c == host::kDriveRemote)
        << c;
    if (haveTmpfs) {
        EXPECT_EQ(disk->driveType('E'), host::kDriveRam);
    }
}

TEST(PosixDiskServices, FreeSpaceIsTheWhole64BitCountOfTheDrive)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = tree.path();
    host::Drives drives(roots);
    const auto disk = host::makePosixDiskServices(drives, tree.at("win.ini"));
    struct statvfs fs;
    ASSERT_EQ(::statvfs(tree.path().c_str(), &fs), 0);
    // f_bavail counts blocks of f_frsize bytes open to unprivileged users. The cast comes first so
    // that the product is worked out in 64 bits.
    const std::uint64_t expected = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    const std::uint64_t reported = disk->freeBytes('C');
    // Other processes write meanwhile; the two readings stay close.
    EXPECT_NEAR(static_cast<double>(reported), static_cast<double>(expected), 64.0 * 1024 * 1024);
    EXPECT_EQ(disk->freeBytes('D'), 0u);
    EXPECT_EQ(disk->freeBytes('K'), 0u);
}

TEST(PosixDiskServices, LabelsFromWinIniComeFirst)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = tree.path();
    host::Drives drives(roots);
    // The key is a small c, and the label is still found for 'C'.
    ASSERT_TRUE(host::writeProfileString("Labels", "c", "MYDISK.01", tree.at("win.ini")));
    const auto disk = host::makePosixDiskServices(drives, tree.at("win.ini"));
    EXPECT_EQ(disk->label('C'), "MYDISK.01");
    EXPECT_EQ(disk->label('D'), std::nullopt); // D is not mapped
    EXPECT_EQ(disk->label('L'), std::nullopt);
}

TEST(PosixDiskServices, DeviceLabelEscapesAreDecoded)
{
    EXPECT_EQ(host::decodeDeviceLabel("MY\\x20DISK"), "MY DISK");
    EXPECT_EQ(host::decodeDeviceLabel("A\\x2fB\\x5C"), "A/B\\");
    EXPECT_EQ(host::decodeDeviceLabel("PLAIN.01"), "PLAIN.01");
    // An escape without two hex digits stays as written: ZZ are no digits, and the last one ends
    // after a single digit.
    EXPECT_EQ(host::decodeDeviceLabel("bad\\xZZ\\x2"), "bad\\xZZ\\x2");
}

TEST(PosixHost, FirstUseWritesDefaultAssociationsAndKeepsTheDriveMap)
{
    TempTree tree;
    const std::string c = tree.createDir("c");
    testing_support::writeDriveMap(tree.path(), "C=" + c + "\r\n");
    const auto h = host::makePosixHost(tree.path());
    EXPECT_EQ(h->drives.rootOf('C'), c);
    // A missing key would give the empty default and a failed read "<unreadable>", so a failure
    // shows which of the two happened.
    EXPECT_EQ(host::readProfileString("Extensions", "txt", "", 255, h->winIniPath()).valueOr("<unreadable>"),
              "xdg-open ^.txt");
    EXPECT_EQ(host::readProfileString("Extensions", "pdf", "", 255, h->winIniPath()).valueOr("<unreadable>"),
              "xdg-open ^.pdf");
    // rfind with position 0 matches at the start alone, so this asks whether the file still begins
    // with the drive map written above.
    EXPECT_EQ(tree.read("win.ini").rfind("[Drives]\r\nC=" + c + "\r\n", 0), 0u);
    ASSERT_TRUE(h->disk);
    ASSERT_TRUE(h->starter);
}

TEST(PosixHost, ExistingAssociationsAreLeftAlone)
{
    TempTree tree;
    // The section is there but empty; that already counts as the user's own choice, and no
    // defaults are added.
    const std::string before = "[Extensions]\r\n";
    tree.createFile("win.ini", before);
    ASSERT_TRUE(host::ensureDefaultWinIni(tree.at("win.ini")));
    EXPECT_EQ(tree.read("win.ini"), before);
}

} // namespace
