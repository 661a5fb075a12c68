/*
 * Checks how drive kinds are detected, shown as options and written to the ini file, with scripted
 * answers in place of real disks. Kinds travel as small numbers, indexed by drive letter from A to
 * J; the cases follow such a number from the disk query's answer to the option it selects and to
 * its key in the file.
 */
#include "drives/detect_drives.h"
#include "host/profile.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <set>

using drives::DriveKinds;

TEST(DetectDrives, FloppyMapping)
{
    struct Case {
        int a, b;
        std::int16_t kindA, kindB;
    };
    // 1 or 2 from the query is a 5 1/4-inch drive, 0 for B no drive, anything else 3 1/2-inch.
    const Case cases[] = {{0, 0, 1, 0}, {1, 1, 2, 2}, {2, 2, 2, 2}, {3, 3, 1, 1}, {4, 0, 1, 0}, {0, 7, 1, 1}};
    // A 0 for drive A still gives 3 1/2-inch, while the same answer for B means no drive.
    for (const Case& c : cases) {
        testing_support::FakeDiskServices disk;
        disk.floppyA = c.a;
        disk.floppyB = c.b;
        const DriveKinds kinds = drives::detectDrives(disk);
        EXPECT_EQ(kinds[0], c.kindA) << c.a;
        EXPECT_EQ(kinds[1], c.kindB) << c.b;
    }
}

TEST(DetectDrives, DriveTypeQueryForDToJ)
{
    testing_support::FakeDiskServices disk;
    // The list starts at A, yet the 3s for A and B have no effect, as the floppy query decides
    // those; C becomes 3 in spite of its 0. The 9 for J turns into 0, while G keeps its 2.
    disk.types = {3, 3, 0, /*D*/ 4, 0, 5, 2, 3, 3, 9};
    const DriveKinds kinds = drives::detectDrives(disk);
    EXPECT_EQ(kinds, (DriveKinds{1, 0, 3, 4, 0, 5, 2, 3, 3, 0})) << "remote D proposed as CD-ROM, I hard disk";
}

TEST(DetectDrives, CIsAlwaysAHardDisk)
{
    testing_support::FakeDiskServices disk;
    disk.types[2] = 0;
    EXPECT_EQ(drives::detectDrives(disk)[2], 3);
}

TEST(DetectDrives, ShownOptionForEachKind)
{
    struct Case {
        int letter;
        std::int16_t code;
        const char* name;
    };
    // Codes without a button of their own fall back: A has no "none" and shows 5 1/4-inch for 0,
    // while a 2 on D shows as none.
    const Case cases[] = {
        {0, 1, "A_3"},    {0, 2, "A_5"},     {0, 0, "A_5"},  {1, 1, "B_3"},  {1, 2, "B_5"},
        {1, 0, "B_NONE"}, {2, 0, "C_DRIVE"}, {3, 3, "D_HD"}, {3, 4, "D_CD"}, {3, 5, "D_RAM"},
        {3, 2, "D_NONE"}, {3, 0, "D_NONE"},  {8, 3, "I_HD"}, {9, 4, "J_CD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drives::shownOptionName(c.letter, c.code), c.name);
}

TEST(DetectDrives, OptionGridHoldsEveryButtonOnce)
{
    const auto& options = drives::hardwareOptions();
    // A has two options, B three, C one, and D to J four each: 34 in all.
    EXPECT_EQ(options.size(), 2u + 3u + 1u + 7u * 4u);
    std::set<std::string> names;
    for (const auto& o : options) {
        EXPECT_TRUE(names.insert(o.name).second) << o.name;
        EXPECT_EQ(o.name.front(), static_cast<char>('A' + o.letterIndex));
    }
    for (const char* name :
         {"A_3", "A_5", "B_3", "B_5", "B_NONE", "C_DRIVE", "D_HD", "D_RAM", "D_CD", "D_NONE", "I_HD", "J_NONE"})
        EXPECT_TRUE(names.count(name)) << name;
}

// A press on an option stores its kind's number; read back, that number shows the same option.
TEST(DetectDrives, EveryOptionShowsItselfForTheKindItStores)
{
    // A cell is a letter and a row; a second option landing in the same one would collide with the
    // first.
    std::set<std::pair<int, int>> cells;
    for (const auto& o : drives::hardwareOptions()) {
        EXPECT_EQ(drives::shownOptionName(o.letterIndex, drives::codeOf(o.kind)), o.name);
        EXPECT_EQ(drives::driveKindOf(drives::codeOf(o.kind)), o.kind) << o.name;
        EXPECT_TRUE(cells.insert({o.letterIndex, drives::hardwareRowOf(o.kind)}).second) << o.name;
    }
}

TEST(DetectDrives, WritesHardwareKeysInOrder)
{
    testing_support::TempTree tree;
    const std::string ini = tree.at("zarn.ini");
    ASSERT_TRUE(drives::writeHardwareKinds(ini, DriveKinds{1, 0, 3, 4, 0, 5, 0, 0, 3, 0}));
    EXPECT_EQ(tree.read("zarn.ini"), "[Hardware]\r\nA Drive= 1\r\nB Drive= 0\r\nC Drive= 3\r\nD Drive= 4\r\n"
                                     "E Drive= 0\r\nF Drive= 5\r\nG Drive= 0\r\nH Drive= 0\r\nI Drive= 3\r\n"
                                     "J Drive= 0\r\n");
}
