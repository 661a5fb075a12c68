/*
 * Pins down which directory entries a listing reports and with what attributes, size, time and
 * name. Most tests build a temporary tree, list it through drive C with findAll, which also
 * expects error 0, and compare the names in sorted order. Tests that expect an error call
 * listFiles directly. The last ones follow one value through: a size above 32 bits, a local date
 * and a name with a backslash.
 */
#include "host/file_attributes.h"

#include "host/drives.h"
#include "host/file_listing.h"
#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>

using testing_support::drivesWithC;
using testing_support::TempTree;

namespace {

// Keyed by name, so the tests do not depend on the order of the directory. The default mask of 7
// lets hidden and read-only files through, as the first test shows. A failed listing is reported
// here and still returns a map, normally an empty one.
std::map<std::string, host::ListedFile> findAll(const host::Drives& drives, const std::string& spec, int mask = 7)
{
    const host::FileListing listing = host::listFiles(drives, spec, mask);
    EXPECT_EQ(listing.error, 0) << spec;
    std::map<std::string, host::ListedFile> found;
    for (const host::ListedFile& f : listing.files)
        found[std::string(listing.nameOf(f))] = f;
    return found;
}

// The map keeps its keys in byte order, so expected lists are written that way, with a leading dot
// before letters.
std::vector<std::string> namesOf(const std::map<std::string, host::ListedFile>& found)
{
    std::vector<std::string> names;
    for (const auto& [name, record] : found)
        names.push_back(name);
    return names;
}

TEST(ListingRules, ListsFilesOfEveryAttributeButNeverDirectoriesOrSpecialFiles)
{
    TempTree tree;
    tree.createFile("plain.txt", "12345");
    tree.createFile(".hidden", "h");
    const std::string ro = tree.createFile("locked.doc", "r");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    tree.createDir("subdir");
    tree.createDir(".hiddendir");
    ASSERT_EQ(::mkfifo(tree.at("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("plain.txt", tree.at("link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink("subdir", tree.at("link-to-dir").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", tree.at("dangling").c_str()), 0);

    const auto found = findAll(drivesWithC(tree), "C:\\*.*");
    EXPECT_EQ(namesOf(found), (std::vector<std::string>{".hidden", "link-to-file", "locked.doc", "plain.txt"}));
    EXPECT_EQ(found.at(".hidden").attributes, host::kAttrHidden);
    EXPECT_EQ(found.at("locked.doc").attributes, host::kAttrReadOnly);
    EXPECT_EQ(found.at("plain.txt").attributes, 0);
    EXPECT_EQ(found.at("plain.txt").size, 5);
    // The size is that of the file the link leads to; the link itself is 9 bytes long, the length
    // of "plain.txt".
    EXPECT_EQ(found.at("link-to-file").size, 5);
}

TEST(ListingRules, MaskLeavesOutHiddenAndReadOnlyFiles)
{
    TempTree tree;
    tree.createFile("plain.txt");
    tree.createFile(".hidden");
    const std::string ro = tree.createFile("locked.doc");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    const host::Drives drives = drivesWithC(tree);
    // A file without attributes is listed under each mask tried here; a hidden or read-only one
    // needs its own bit in the mask.
    EXPECT_EQ(namesOf(findAll(drives, "C:\\*.*", 0)), (std::vector<std::string>{"plain.txt"}));
    EXPECT_EQ(namesOf(findAll(drives, "C:\\*.*", host::kAttrHidden)),
              (std::vector<std::string>{".hidden", "plain.txt"}));
    EXPECT_EQ(namesOf(findAll(drives, "C:\\*.*", host::kAttrReadOnly)),
              (std::vector<std::string>{"locked.doc", "plain.txt"}));
}

TEST(ListingRules, AppliesThePatternInSubdirectoriesResolvedWithoutCase)
{
    TempTree tree;
    tree.createFile("Docs/a.TXT");
    tree.createFile("Docs/b.txt");
    tree.createFile("Docs/c.doc");
    // The drive letter and the directory are found in another case, the pattern matches .TXT as
    // well, and the names come back as spelled on disk.
    EXPECT_EQ(namesOf(findAll(drivesWithC(tree), "c:\\DOCS\\*.txt")), (std::vector<std::string>{"a.TXT", "b.txt"}));
}

TEST(ListingRules, RootSpecHasNoDoubleBackslashAndAnEmptyDirectoryFindsNothing)
{
    TempTree tree;
    tree.createDir("empty");
    const host::Drives drives = drivesWithC(tree);
    // "." and ".." fit the pattern too, so an empty result shows that they are left out.
    EXPECT_TRUE(findAll(drives, "C:\\empty\\*.*").empty());
    tree.createFile("top.txt");
    EXPECT_EQ(namesOf(findAll(drives, "C:\\*.*")), (std::vector<std::string>{"top.txt"}));
}

TEST(ListingRules, MissingDirectoryOrUnmappedDriveFindsNothing)
{
    TempTree tree;
    const host::Drives drives = drivesWithC(tree);
    const host::FileListing missing = host::listFiles(drives, "C:\\missing\\*.*", 7);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_TRUE(missing.files.empty());
    const host::FileListing unmapped = host::listFiles(drives, "D:\\*.*", 7);
    // For a drive without a root the test asks for some error and does not settle which.
    EXPECT_NE(unmapped.error, 0);
    EXPECT_TRUE(unmapped.files.empty());
}

TEST(ListingRules, DirectoryThatCanBeListedButNotEnteredFailsWithPermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    TempTree tree;
    tree.createFile("closed/inside.txt", "i");
    ASSERT_EQ(::symlink("../closed/inside.txt", tree.at("out-of-reach").c_str()), 0);
    tree.createFile("plain.txt", "p");
    // Leaves the owner the read bit without the search bit: the names can be read, but no lookup
    // inside succeeds.
    ASSERT_EQ(::chmod(tree.at("closed").c_str(), 0644), 0);
    const host::Drives drives = drivesWithC(tree);
    const host::FileListing closed = host::listFiles(drives, "C:\\closed\\*.*", 7);
    EXPECT_EQ(closed.error, EACCES);
    EXPECT_TRUE(closed.files.empty());
    // A link into it is only skipped: the directory that holds the link can be entered.
    EXPECT_EQ(namesOf(findAll(drives, "C:\\*.*")), (std::vector<std::string>{"plain.txt"}));
}

TEST(ListingRules, SizesBeyondFourGigabytesAreWhole)
{
    TempTree tree;
    const std::string path = tree.createFile("big.img");
    // 5368709127 bytes. Cut to 32 bits it would read 1073741831, so a truncated size cannot pass
    // for the right one.
    const off_t size = 5LL * 1024 * 1024 * 1024 + 7;
    ASSERT_EQ(::truncate(path.c_str(), size), 0); // sparse: takes no space
    EXPECT_EQ(findAll(drivesWithC(tree), "C:\\*.img").at("big.img").size, size);
}

// The time is built with mktime and read back as local time in the same zone, so the test does not
// depend on where the machine stands.
TEST(ListingRules, DateRecordDescribesTheLocalModificationTime)
{
    TempTree tree;
    const std::string path = tree.createFile("dated.txt");
    std::tm when{};
    when.tm_year = 2001 - 1900;
    // tm_mon counts from 0, so 2 is March, while the date record below gives 3.
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 38;
    // Lets mktime work out whether daylight saving applies on that day; a fixed 0 could move the
    // hour in some zones.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    // The first entry is the access time, the second the modification time, which is the one
    // listed.
    const struct timeval times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);

    const auto found = findAll(drivesWithC(tree), "C:\\*.*");
    ASSERT_EQ(found.count("dated.txt"), 1u);
    EXPECT_EQ(found.at("dated.txt").mtime, t);
    const host::DateRecord date = host::dateRecordOf(found.at("dated.txt").mtime);
    EXPECT_EQ(date.year, 2001);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 14);
    EXPECT_EQ(date.hour, 9);
    EXPECT_EQ(date.minute, 5);
    EXPECT_EQ(date.second, 38);
}

TEST(ListingRules, NameWithBackslashComesInDosForm)
{
    TempTree tree;
    tree.createFile("odd\\name.txt");
    const auto found = findAll(drivesWithC(tree), "C:\\*.txt");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.begin()->first, std::string("odd") + host::kBackslashStandIn + "name.txt");
}

} // namespace
