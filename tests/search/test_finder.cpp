/*
 * Checks the finder from its text helpers up to whole searches. The text tests compare results
 * with literal values. The search tests put four small files in a temporary tree, map it as drive
 * C, and let the callbacks in events collect the found paths in found. GoogleTest builds the
 * fixture anew for each test, so a test may replace a callback freely, but it has to clear found
 * between two searches of its own.
 */
#include "search/finder.h"

#include "host/drives.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FinderText, CountHasOneLeadingBlank)
{
    EXPECT_EQ(search::countText(0), " 0");
    EXPECT_EQ(search::countText(1), " 1");
    EXPECT_EQ(search::countText(1234), " 1234");
    // Zero has two texts: countText(0) gives the digit after a blank, this constant the bare
    // digit.
    EXPECT_EQ(search::kNoneFoundText, "0");
}

// The name is put in capitals and not cut to eight letters: averylongfilename keeps its 17.
TEST(FinderText, HandOverNameIsTheWholeNameAsTheSelectionListShowsIt)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\A.TXT", "A.TXT"},
        {"C:\\DIR\\ABCDEFGH.TXT", "ABCDEFGH.TXT"},
        {"C:\\DIR\\averylongfilename.txt", "AVERYLONGFILENAME.TXT"},
        {"C:\\DIR\\SUB\\x", "X"},
        {"C:\\noext", "NOEXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::handOverName(c.path), c.name) << c.path;
}

TEST(FinderText, HandOverRecordsKeepOrderAndFullPaths)
{
    // The two identities differ in their second number alone, so a record given the wrong
    // directory shows up.
    const host::DirIdentity b{3, 20};
    const host::DirIdentity root{3, 2};
    // Sorting by name would put one.txt first, so this input also proves that the given order
    // stays.
    const auto records = search::handOverRecords({{"C:\\B\\two.txt", b}, {"C:\\one.txt", root}});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].path, "C:\\B\\two.txt");
    EXPECT_EQ(records[0].item, "TWO.TXT");
    EXPECT_EQ(records[0].size, 0);
    EXPECT_EQ(records[0].dir, b) << "each record carries the directory its file was found in";
    EXPECT_EQ(records[1].path, "C:\\one.txt");
    EXPECT_EQ(records[1].dir, root);
}

class FinderSearchTest : public ::testing::Test {
protected:
    FinderSearchTest()
    {
        // Two files lie in the root and two in d, so finding four proves that the search goes down
        // into directories.
        for (const char* f : {"a.txt", "b.txt", "d/c.txt", "d/e.txt"})
            tree.createFile(f);
        host::DriveRoots roots;
        roots[host::Drives::indexOf('C')] = tree.path();
        drives = host::Drives(roots);
    }

    testing_support::TempTree tree;
    host::Drives drives;
    std::vector<std::string> found;
    // Returning true from the directory callback lets the search go on; false cancels it.
    search::FinderEvents events{[](std::string_view) { return true; },
                                [this](std::string_view p, const host::DirIdentity&) { found.emplace_back(p); },
                                {},
                                {}};
};

TEST_F(FinderSearchTest, CapacityStopsTheSearchAndKeepsWhatWasFound)
{
    // A list filled exactly is no overflow: four files with capacity 4 end as Finished, while
    // capacity 2 ends as ListFull with two kept.
    const struct {
        size_t capacity;
        search::FinderEnd end;
        size_t kept;
    } cases[] = {
        {2, search::FinderEnd::ListFull, 2},
        {4, search::FinderEnd::Finished, 4},
        {search::kFoundListCapacity, search::FinderEnd::Finished, 4},
    };
    for (const auto& c : cases) {
        found.clear();
        const auto end = search::runSearch(drives, host::DosPath::root('C'), "*.txt", events, c.capacity);
        ASSERT_TRUE(end.ok());
        EXPECT_EQ(*end, c.end) << c.capacity;
        EXPECT_EQ(found.size(), c.kept) << c.capacity;
    }
}

TEST_F(FinderSearchTest, StoppedByTheDirectoryCallbackIsCancelled)
{
    // The root is let through and d refused. As found must stay empty although the root holds
    // a.txt and b.txt, d has to be announced before the root's own files are reported.
    events.directory = [](std::string_view dir) { return dir == "C:\\"; };
    const auto end = search::runSearch(drives, host::DosPath::root('C'), "*", events);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, search::FinderEnd::Cancelled);
    EXPECT_TRUE(found.empty());
}

TEST_F(FinderSearchTest, UnopenableStartIsReported)
{
    // The path is well formed, so parse succeeds and the error comes from opening the directory.
    const auto end = search::runSearch(drives, *host::DosPath::parse("C:\\missing"), "*", events);
    ASSERT_FALSE(end.ok());
    EXPECT_EQ(end.error().text, "No such file or directory");
}

} // namespace
