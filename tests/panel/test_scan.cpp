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

namespace {

class ScanTest : public testing_support::DriveCTest {
protected:
    ScanTest()
    {
        state.File_Spec = "*.*";
        state.Sort_Mode = "name";
    }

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

    Scan_Result scan(const std::string& dir = "C:\\") { return Scan_Directory(drives, dir, state); }

    static std::vector<std::string> namesOf(const Scan_Result& r)
    {
        std::vector<std::string> names;
        for (int i = 0; i < r.File_Count; ++i)
            names.push_back(r.Entries[static_cast<size_t>(i)].name());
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
    make("one.c", 1, localTime(1999, 12, 31, 1, 0));
    make("empty.exe", 0, localTime(2001, 4, 30));
    make("again.txt", 0, localTime(1980, 1, 2));
    make("noext", 1000, localTime(2024, 2, 29));

    state.Sort_Mode = GetParam().mode;
    EXPECT_EQ(namesOf(scan()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScanSortTest,
    ::testing::Values(
        SortCase{"name", {"again.txt", "big.dat", "empty.exe", "mid.txt", "noext", "one.c"}},
        // Largest first, equal sizes by name, empty files last.
        SortCase{"size", {"big.dat", "mid.txt", "noext", "one.c", "again.txt", "empty.exe"}},
        // Oldest day first with the full year; the time of day does not count.
        SortCase{"date", {"again.txt", "mid.txt", "one.c", "empty.exe", "big.dat", "noext"}},
        // No extension first, then by extension text.
        SortCase{"extension", {"noext", "one.c", "big.dat", "empty.exe", "again.txt", "mid.txt"}},
        // The settings file's capitalised values and unknown modes.
        SortCase{" Size ", {"big.dat", "mid.txt", "noext", "one.c", "again.txt", "empty.exe"}},
        SortCase{"colour", {"again.txt", "big.dat", "empty.exe", "mid.txt", "noext", "one.c"}}));

TEST(SortEntries, TiesGoByNameThenScanOrderForEveryMode)
{
    // Two host names that differ only in case lower-case alike; scan order decides between them.
    for (const Sort_Kind kind : {Sort_Kind::Name, Sort_Kind::Size, Sort_Kind::Date, Sort_Kind::Extension}) {
        std::vector<File_Entry> files;
        const int n = 1200;
        for (int i = 0; i < n; ++i) {
            // Descending names, so the name tie-break has work to do; pairs share a name.
            char name[16];
            std::snprintf(name, sizeof name, "n%04d.txt", (n - 1 - i) / 2);
            files.push_back(fileEntry(name, 10, localTime(2020, 1, 1), i));
        }
        sortEntries(files, kind);
        for (size_t i = 1; i < files.size(); ++i) {
            const File_Entry& a = files[i - 1];
            const File_Entry& b = files[i];
            ASSERT_TRUE(a.name() < b.name() || (a.name() == b.name() && a.Scan_Pos < b.Scan_Pos))
                << "at " << i << ": " << a.name() << "/" << a.Scan_Pos << " before " << b.name() << "/"
                << b.Scan_Pos;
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
    const Scan_Result r = Scan_Directory(drives, "C:\\", state, [&] { ++yields; });
    ASSERT_EQ(r.File_Count, 1500);
    ASSERT_EQ(r.Entries.size(), 1501u);
    EXPECT_TRUE(r.Entries.back().isEmpty());
    std::set<std::string> listed;
    std::set<std::int32_t> positions;
    for (int i = 0; i < r.File_Count; ++i) {
        listed.insert(r.Entries[static_cast<size_t>(i)].fullPath());
        positions.insert(r.Entries[static_cast<size_t>(i)].Scan_Pos);
    }
    EXPECT_EQ(listed, made);
    EXPECT_EQ(positions.size(), 1500u);
    EXPECT_EQ(*positions.rbegin(), 1499);
    EXPECT_EQ(yields, 1500 / kYieldEvery);
    std::uint64_t total = 0;
    for (int i = 0; i < 1500; ++i)
        total += static_cast<std::uint64_t>(i % 7);
    EXPECT_EQ(r.Total_Bytes, total);
}

TEST_F(ScanTest, ListsHiddenAndReadOnlyFilesButNoDirectories)
{
    make(".hidden");
    const std::string ro = make("locked.txt", 5);
    ::chmod(ro.c_str(), 0444);
    tree.createDir("subdir");
    tree.createDir("dotted.dir");
    EXPECT_EQ(namesOf(scan()), (Names{".hidden", "locked.txt"}));
}

TEST_F(ScanTest, RootAndSubdirectoryPathsJoinWithOneBackslash)
{
    make("Root.TXT");
    make("Sub/Inner.Txt", 3);
    const Scan_Result root = scan("C:\\");
    ASSERT_EQ(root.File_Count, 1);
    EXPECT_EQ(root.Entries[0].fullPath(), "C:\\Root.TXT");
    EXPECT_EQ(root.Entries[0].name(), "root.txt");

    const Scan_Result sub = scan("C:\\Sub");
    ASSERT_EQ(sub.File_Count, 1);
    EXPECT_EQ(sub.Entries[0].fullPath(), "C:\\Sub\\Inner.Txt");
    EXPECT_EQ(sub.Total_Bytes, 3u);
}

TEST_F(ScanTest, NothingMatchingGivesTwentyEmptyEntries)
{
    tree.createDir("empty");
    make("only.txt", 9);
    for (const auto& [dir, spec] : {std::pair{"C:\\empty", "*.*"}, std::pair{"C:\\", "*.exe"},
                                    std::pair{"C:\\", ""}}) {
        state.File_Spec = spec;
        const Scan_Result r = scan(dir);
        EXPECT_EQ(r.File_Count, 0) << dir << spec;
        EXPECT_EQ(r.Total_Bytes, 0u);
        EXPECT_FALSE(r.Error);
        ASSERT_EQ(r.Entries.size(), 20u);
        EXPECT_TRUE(std::all_of(r.Entries.begin(), r.Entries.end(),
                                [](const File_Entry& e) { return e.isEmpty() && e.Size == 0; }));
        const ListView lv = buildListView(r.Entries, r.File_Count, r.Total_Bytes, 0, Show_Kind::Size, ",");
        EXPECT_TRUE(lv.noFiles);
        EXPECT_EQ(lv.rows[0].nameText, "No Files");
        EXPECT_EQ(lv.usingText, "0");
    }
}

TEST_F(ScanTest, AMissingDirectoryReportsTheHostsText)
{
    make("a.txt");
    const Scan_Result r = scan("C:\\gone");
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(r.Error->text, "No such file or directory");
    EXPECT_EQ(r.File_Count, 0);
    EXPECT_EQ(r.Entries.size(), 20u);
}

TEST_F(ScanTest, ColoursComeFromTheFirstMatchingLine)
{
    state.Ext_Colors[0].Ext = "C  ";
    state.Ext_Colors[0].Color_No = 12;
    state.Ext_Colors[1].Ext = "c  ";
    state.Ext_Colors[1].Color_No = 3;
    state.Ext_Colors[2].Ext = "bad";
    state.Ext_Colors[2].Color_No = 99; // hand-edited settings file
    state.Ext_Colors[3].Ext = "txt";
    state.Ext_Colors[3].Color_No = 2;
    state.Ext_Color_Last = 2; // the txt line is beyond the table's end
    make("prog.c");
    make("x.bad");
    make("note.txt");
    make("plain");
    const Scan_Result r = scan();
    ASSERT_EQ(r.File_Count, 4);
    std::map<std::string, int> colours;
    for (int i = 0; i < 4; ++i)
        colours[r.Entries[static_cast<size_t>(i)].name()] = r.Entries[static_cast<size_t>(i)].Fore_Color;
    EXPECT_EQ(colours, (std::map<std::string, int>{{"prog.c", 12}, {"x.bad", 99}, {"note.txt", 7}, {"plain", 7}}));
    EXPECT_EQ(r.Entries[0].Back_Color, kNormalBack);
    EXPECT_FALSE(r.Entries[0].Selected);

    state.Ext_Color_Last = -1;
    EXPECT_EQ(Color_Of_Ext(state, "c  "), 7);
}

TEST_F(ScanTest, AwkwardNamesKeepTheirExactBytes)
{
    const std::string longName = std::string(251, 'L') + ".Txt";
    const std::string notUtf8 = "caf\xe9\xff.BIN";
    for (const std::string& name : {std::string("with space.txt"), std::string("-rf"), notUtf8, longName})
        make(name, 2);
    const Scan_Result r = scan();
    ASSERT_EQ(r.File_Count, 4);
    std::map<std::string, const File_Entry*> byPath;
    for (int i = 0; i < 4; ++i)
        byPath[r.Entries[static_cast<size_t>(i)].fullPath()] = &r.Entries[static_cast<size_t>(i)];
    ASSERT_TRUE(byPath.count("C:\\" + longName));
    EXPECT_EQ(byPath["C:\\" + longName]->name(), std::string(251, 'l') + ".txt");
    EXPECT_EQ(byPath["C:\\" + longName]->ext(), "txt");
    ASSERT_TRUE(byPath.count("C:\\" + notUtf8));
    EXPECT_EQ(byPath["C:\\" + notUtf8]->name(), "caf\xe9\xff.bin");
    EXPECT_EQ(byPath["C:\\" + notUtf8]->ext(), "bin");
    ASSERT_TRUE(byPath.count("C:\\-rf"));
    EXPECT_EQ(byPath["C:\\-rf"]->ext(), "   ");
    ASSERT_TRUE(byPath.count("C:\\with space.txt"));
    EXPECT_EQ(byPath["C:\\with space.txt"]->name(), "with space.txt");
}

TEST(ExtensionOf, TakesUpToThreeCharactersAfterTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "txt"}, {"a.c", "c  "},      {"a.b.jpeg", "jpe"}, {"noext", "   "},
        {".bashrc", "   "}, {".config.ini", "ini"}, {"trail.", "   "}, {"", "   "},
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(extensionOf(name), ext) << name;
}

TEST(SortKindOf, ReadsTheModeLowerCasedAndTrimmed)
{
    EXPECT_EQ(sortKindOf("size"), Sort_Kind::Size);
    EXPECT_EQ(sortKindOf(" DATE "), Sort_Kind::Date);
    EXPECT_EQ(sortKindOf("Extension"), Sort_Kind::Extension);
    EXPECT_EQ(sortKindOf("name"), Sort_Kind::Name);
    EXPECT_EQ(sortKindOf(""), Sort_Kind::Name);
}

} // namespace
