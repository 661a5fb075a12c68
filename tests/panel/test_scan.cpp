/*
 * Runs scanDirectory against real files in a temporary tree that stands for drive C, and checks
 * which files are listed, in what order, and with which names, paths, colours and totals. In the
 * fixture, make creates the files, a test adjusts the shared AppState, and scan reads the
 * directory with whatever that state holds then, so files and settings must be in place before the
 * scan. The last test calls extensionFieldOf directly, without a tree.
 */
#include "panel/scan.h"

#include "host/drives.h"
#include "panel/entry_builders.h"
#include "panel/list_view.h"
#include "shell/app_state.h"
#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace panel;
using panel_testing::fileEntry;
using panel_testing::localTime;
using shell::ShowMode;
using shell::SortMode;

namespace {

class ScanTest : public testing_support::DriveCTest {
protected:
    ScanTest()
    {
        state.fileSpec = "*.*";
        state.sortMode = "name";
    }

    // Returns the host path, for callers that go on to change the file. Size 0 and a negative
    // mtime leave the file as createFile made it; a larger size is set by resizing, so no data has
    // to be written for 150,000,000 bytes.
    std::string make(const std::string& name, std::int64_t size = 0, std::int64_t mtime = -1)
    {
        const std::string path = tree.createFile(name);
        if (size > 0)
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
        if (mtime >= 0) {
            const timeval times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
            ::utimes(path.c_str(), times);
        }
        return path;
    }

    ScanResult scan(const std::string& dir = "C:\\") { return scanDirectory(drives, dir, state); }

    // Goes by fileCount and not by the vector's size, because empty entries follow the listed
    // files.
    static std::vector<std::string> namesOf(const ScanResult& r)
    {
        std::vector<std::string> names;
        for (int i = 0; i < r.fileCount; ++i)
            names.push_back(r.entries[static_cast<size_t>(i)].name());
        return names;
    }

    shell::AppState state;
};

using Names = std::vector<std::string>;

struct SortCase {
    const char* mode;
    Names expected;
};

class ScanSortTest : public ScanTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ScanSortTest, OrdersTheDirectoryByTheMode)
{
    // Sizes beyond 90,000,000 bytes (sparse) and dates on both sides of 2000.
    make("Big.dat", 150'000'000, localTime(2001, 5, 1));
    make("mid.txt", 1000, localTime(1999, 12, 31, 23, 0));
    // This file shares its day with mid.txt but is 22 hours older, so date order puts mid.txt
    // first by name alone.
    make("one.c", 1, localTime(1999, 12, 31, 1, 0));
    make("empty.exe", 0, localTime(2001, 4, 30));
    make("again.txt", 0, localTime(1980, 1, 2));
    make("noext", 1000, localTime(2024, 2, 29));

    state.sortMode = GetParam().mode;
    EXPECT_EQ(namesOf(scan()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScanSortTest,
    ::testing::Values(SortCase{"name", {"again.txt", "big.dat", "empty.exe", "mid.txt", "noext", "one.c"}},
                      // Largest first, equal sizes by name, empty files last.
                      SortCase{"size", {"big.dat", "mid.txt", "noext", "one.c", "again.txt", "empty.exe"}},
                      // Oldest day first with the full year; the time of day does not count.
                      SortCase{"date", {"again.txt", "mid.txt", "one.c", "empty.exe", "big.dat", "noext"}},
                      // No extension first, then by extension text.
                      SortCase{"extension", {"noext", "one.c", "big.dat", "empty.exe", "again.txt", "mid.txt"}},
                      // The settings file's capitalised values and unknown modes.
                      SortCase{" Size ", {"big.dat", "mid.txt", "noext", "one.c", "again.txt", "empty.exe"}},
                      SortCase{"colour", {"again.txt", "big.dat", "empty.exe", "mid.txt", "noext", "one.c"}}));

TEST_F(ScanTest, TiesGoByNameThenScanOrderForEveryMode)
{
    // Two host names that differ only in case lower-case alike; scan order decides between them.
    for (int i = 0; i < 600; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%04d.txt", i);
        make(name, 10, localTime(2020, 1, 1));
        // The second file of a pair differs in its first letter only, so the host file system must
        // tell case apart, or the count below would be 600 and not 1200.
        name[0] = 'N';
        make(name, 10, localTime(2020, 1, 1));
    }
    for (const char* mode : {"name", "size", "date", "extension"}) {
        state.sortMode = mode;
        const ScanResult r = scan();
        ASSERT_EQ(r.fileCount, 1200) << mode;
        for (size_t i = 1; i < 1200; ++i) {
            const FileEntry& a = r.entries[i - 1];
            const FileEntry& b = r.entries[i];
            ASSERT_TRUE(a.name() < b.name() || (a.name() == b.name() && a.scanPos < b.scanPos))
                << "at " << i << ": " << a.name() << "/" << a.scanPos << " before " << b.name() << "/" << b.scanPos;
        }
    }
}

TEST_F(ScanTest, EveryFileOfALargeDirectoryIsListedOnce)
{
    std::set<std::string> made;
    for (int i = 0; i < 1500; ++i) {
        const std::string name = "file" + std::to_string(i) + ".dat";
        make(name, i % 7);
        made.insert("C:\\" + name);
    }
    int yields = 0;
    const ScanResult r = scanDirectory(drives, "C:\\", state, [&] { ++yields; });
    ASSERT_EQ(r.fileCount, 1500);
    // One empty entry closes the list, so entries[fileCount] exists even when files were found.
    ASSERT_EQ(r.entries.size(), 1501u);
    EXPECT_TRUE(r.entries.back().isEmpty());
    std::set<std::string> listed;
    std::set<std::int32_t> positions;
    for (int i = 0; i < r.fileCount; ++i) {
        listed.insert(r.entries[static_cast<size_t>(i)].fullPath());
        positions.insert(r.entries[static_cast<size_t>(i)].scanPos);
    }
    EXPECT_EQ(listed, made);
    // With 1500 different positions and 1499 as the highest, the numbering runs from 0 without a
    // gap, as long as none is negative.
    EXPECT_EQ(positions.size(), 1500u);
    EXPECT_EQ(*positions.rbegin(), 1499);
    // The callback runs once per full batch of kYieldEvery files; the integer division drops an
    // incomplete last batch.
    EXPECT_EQ(yields, 1500 / kYieldEvery);
    // Sizes repeat 0 to 6, so 1500 files make 214 rounds of 21 bytes, and the two left over add 0
    // and 1: 4495 in all.
    std::uint64_t total = 0;
    for (int i = 0; i < 1500; ++i)
        total += static_cast<std::uint64_t>(i % 7);
    EXPECT_EQ(r.total.shown(), total);
}

TEST_F(ScanTest, ListsHiddenAndReadOnlyFilesButNoDirectories)
{
    make(".hidden");
    const std::string ro = make("locked.txt", 5);
    ::chmod(ro.c_str(), 0444);
    tree.createDir("subdir");
    // A directory whose name has a dot fits *.* just as a file does, so the scan has to go by the
    // kind of the entry and not by its name.
    tree.createDir("dotted.dir");
    EXPECT_EQ(namesOf(scan()), (Names{".hidden", "locked.txt"}));
}

// The root already ends in a backslash and C:\Sub does not, so the join may add one only in the
// second case. The full path keeps the host's letters, while name is lower-cased.
TEST_F(ScanTest, RootAndSubdirectoryPathsJoinWithOneBackslash)
{
    make("Root.TXT");
    make("Sub/Inner.Txt", 3);
    const ScanResult root = scan("C:\\");
    ASSERT_EQ(root.fileCount, 1);
    EXPECT_EQ(root.entries[0].fullPath(), "C:\\Root.TXT");
    EXPECT_EQ(root.entries[0].name(), "root.txt");

    const ScanResult sub = scan("C:\\Sub");
    ASSERT_EQ(sub.fileCount, 1);
    EXPECT_EQ(sub.entries[0].fullPath(), "C:\\Sub\\Inner.Txt");
    EXPECT_EQ(sub.total.shown(), 3u);
}

// An empty list is no error. It is padded to twenty empty entries, so the view built from it has
// rows to work with and puts No Files in the first.
TEST_F(ScanTest, NothingMatchingGivesTwentyEmptyEntries)
{
    tree.createDir("empty");
    make("only.txt", 9);
    for (const auto& [dir, spec] : {std::pair{"C:\\empty", "*.*"}, std::pair{"C:\\", "*.exe"}, std::pair{"C:\\", ""}}) {
        state.fileSpec = spec;
        const ScanResult r = scan(dir);
        EXPECT_EQ(r.fileCount, 0) << dir << spec;
        EXPECT_EQ(r.total.shown(), 0u);
        EXPECT_FALSE(r.error);
        ASSERT_EQ(r.entries.size(), 20u);
        EXPECT_TRUE(std::all_of(r.entries.begin(), r.entries.end(),
                                [](const FileEntry& e) { return e.isEmpty() && e.size == 0; }));
        const ListView lv = buildListView(r.entries, r.fileCount, r.total.shown(), 0, ShowMode::Size, ",");
        EXPECT_TRUE(lv.noFiles);
        EXPECT_EQ(lv.rows[0].nameText, "No Files");
        EXPECT_EQ(lv.usingText, "0");
    }
}

// The text is the host's own for ENOENT. The twenty empty entries are there even after an error,
// so the list has the same shape as for an empty directory.
TEST_F(ScanTest, AMissingDirectoryReportsTheHostsText)
{
    make("a.txt");
    const ScanResult r = scan("C:\\gone");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->text, "No such file or directory");
    EXPECT_EQ(r.fileCount, 0);
    EXPECT_EQ(r.entries.size(), 20u);
}

TEST_F(ScanTest, ColoursComeFromTheFirstMatchingLine)
{
    state.colorLines[0].ext = "C  ";
    state.colorLines[0].colorNumber = 12;
    state.colorLines[1].ext = "c  ";
    state.colorLines[1].colorNumber = 3;
    state.colorLines[2].ext = "bad";
    state.colorLines[2].colorNumber = 99; // hand-edited settings file
    state.colorLines[3].ext = "txt";
    state.colorLines[3].colorNumber = 2;
    state.lastColorLine = 2; // the txt line is beyond the table's end
    make("prog.c");
    make("x.bad");
    make("note.txt");
    make("plain");
    const ScanResult r = scan();
    ASSERT_EQ(r.fileCount, 4);
    std::map<std::string, int> colours;
    for (int i = 0; i < 4; ++i)
        colours[r.entries[static_cast<size_t>(i)].name()] = r.entries[static_cast<size_t>(i)].foreColor;
    EXPECT_EQ(colours, (std::map<std::string, int>{{"prog.c", 12}, {"x.bad", 99}, {"note.txt", 7}, {"plain", 7}}));
    EXPECT_EQ(r.entries[0].backColor, kNormalBack);
    EXPECT_FALSE(r.entries[0].selected);

    // With -1 the table has no lines in use, so the extension that matched before falls back to 7.
    state.lastColorLine = -1;
    EXPECT_EQ(colorOfExt(state, "c  "), 7);
}

// A line typed without choosing a colour holds colour 0, black: its files are drawn plainly.
TEST_F(ScanTest, ALineWithoutAColourDrawsItsFilesPlainly)
{
    state.colorLines[0].ext = "log";
    state.colorLines[0].colorNumber = 0;
    state.lastColorLine = 0;
    make("app.log");
    EXPECT_EQ(scan().entries[0].foreColor, 7);
}

TEST_F(ScanTest, AwkwardNamesKeepTheirExactBytes)
{
    // 251 letters and four characters of extension make 255 bytes, the longest name that common
    // Linux file systems take.
    const std::string longName = std::string(251, 'L') + ".Txt";
    const std::string notUtf8 = "caf\xe9\xff.BIN";
    for (const std::string& name : {std::string("with space.txt"), std::string("-rf"), notUtf8, longName})
        make(name, 2);
    const ScanResult r = scan();
    ASSERT_EQ(r.fileCount, 4);
    // Keyed by full path, so the checks do not depend on where bytes outside ASCII sort. The
    // pointers stay good because r outlives the map and does not change.
    std::map<std::string, const FileEntry*> byPath;
    for (int i = 0; i < 4; ++i)
        byPath[r.entries[static_cast<size_t>(i)].fullPath()] = &r.entries[static_cast<size_t>(i)];
    ASSERT_TRUE(byPath.count("C:\\" + longName));
    EXPECT_EQ(byPath["C:\\" + longName]->name(), std::string(251, 'l') + ".txt");
    EXPECT_EQ(byPath["C:\\" + longName]->extension(), "txt");
    ASSERT_TRUE(byPath.count("C:\\" + notUtf8));
    // The ASCII letters are lower-cased, while the two bytes that are not valid UTF-8 come through
    // unchanged.
    EXPECT_EQ(byPath["C:\\" + notUtf8]->name(), "caf\xe9\xff.bin");
    EXPECT_EQ(byPath["C:\\" + notUtf8]->extension(), "bin");
    ASSERT_TRUE(byPath.count("C:\\-rf"));
    EXPECT_EQ(byPath["C:\\-rf"]->extension(), "   ");
    ASSERT_TRUE(byPath.count("C:\\with space.txt"));
    EXPECT_EQ(byPath["C:\\with space.txt"]->name(), "with space.txt");
}

// The field has three characters, padded with blanks: jpeg is cut to jpe, and c gets two blanks. A
// dot in first place starts no extension, so .bashrc gives blanks while .config.ini gives ini.
TEST(ExtensionFieldOf, TakesUpToThreeCharactersAfterTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "txt"},   {"a.c", "c  "},         {"a.b.jpeg", "jpe"}, {"noext", "   "},
        {".bashrc", "   "}, {".config.ini", "ini"}, {"trail.", "   "},   {"", "   "},
    };
    for (const auto& [name, ext] : cases) {
        const std::array<char, kExtChars> field = extensionFieldOf(name);
        EXPECT_EQ(std::string(field.begin(), field.end()), ext) << name;
    }
}

} // namespace
