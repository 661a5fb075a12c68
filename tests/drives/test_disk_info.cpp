/*
 * Checks the label and free-space texts of drives::diskInfoTexts against a FakeDiskServices filled
 * by drive index, counted from A as 0.
 */
#include "drives/disk_info.h"
#include "support/fake_host.h"

#include <gtest/gtest.h>

TEST(DiskInfo, LabelTexts)
{
    // Labels are shown in capitals and end at a NUL.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"MYDISK.01", "MYDISK01"},
        {"mydisk", "MYDISK"},
        {"a.b.c", "AB.C"}, // only the first dot joins the parts
        {std::string("DATA\0junk", 9), "DATA"},
        {std::nullopt, "NO LABEL"},
    };
    for (const auto& [label, shown] : cases) {
        testing_support::FakeDiskServices disk;
        disk.labels[2] = label;
        EXPECT_EQ(drives::diskInfoTexts(disk, 'c', ",").label, shown);
    }
}

TEST(DiskInfo, FreeSpaceTexts)
{
    // Zero bytes give an empty text, not "0". The last value needs more than 32 bits.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1234567, "1,234,567"}, {0, ""}, {2147483647, "2,147,483,647"}, {3000000000000ull, "3,000,000,000,000"}};
    for (const auto& [bytes, shown] : cases) {
        testing_support::FakeDiskServices disk;
        // Index 9 is drive J, asked for below by its small letter.
        disk.freeSpace[9] = bytes;
        EXPECT_EQ(drives::diskInfoTexts(disk, 'j', ",").freeSpace, shown);
    }
}

TEST(DiskInfo, SeparatorIsPassedIn)
{
    testing_support::FakeDiskServices disk;
    disk.freeSpace[2] = 1234567;
    EXPECT_EQ(drives::diskInfoTexts(disk, 'C', ".").freeSpace, "1.234.567");
}
