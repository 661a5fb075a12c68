/*
 * Checks that a file list can be brought up to date from the names of changed files alone, with
 * the result a full reading would give. The tests read a temporary drive C into a list, change
 * files on disk, look up just the noticed names and let applyNamedChanges edit the list in place.
 * The returned ListEdit says which indexes left and which came, and the edited list is then
 * compared with a fresh scan. The scan has to come before the change, or there would be nothing
 * left to apply. Further tests cover selection, colours, the empty list and following an index
 * through an edit.
 */
#include "panel/named_changes.h"

#include "host/file_attributes.h"
#include "host/file_listing.h"
#include "host/listed_dir.h"
#include "panel/entry_builders.h"
#include "panel/scan.h"
#include "panel/selection.h"
#include "shell/app_state.h"
#include "support/drive_c.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace panel;
using panel_testing::localTime;

namespace {

using Names = std::vector<std::string>;

// The members are public because the functions in the case table are not members and call make,
// makeDir, at and setTime from outside.
class NamedChangesTest : public testing_support::DriveCTest {
public:
    NamedChangesTest()
    {
        state.fileSpec = "*.*";
        state.sortMode = "name";
    }

    // b.txt, d.txt and f.txt: 2, 4 and 6 bytes, made on the 2nd, 4th and 6th of the month.
    void makeThree()
    {
        for (const char* name : {"b.txt", "d.txt", "f.txt"}) {
            // The letter gives both size and day: 'b' is 2, 'd' is 4 and 'f' is 6. The gaps leave
            // room for c.txt or e.txt between them in every order.
            const int n = (name[0] - 'a') + 1;
            make(name, n, localTime(2020, 1, n));
        }
    }

    std::string make(const std::string& name, std::int64_t size, std::int64_t mtime)
    {
        const std::string path = tree.createFile(name, std::string(static_cast<size_t>(size), 'x'));
        // Set after the content is written, since writing would replace the time with the present
        // one.
        setTime(path, mtime);
        return path;
    }

    static void setTime(const std::string& path, std::int64_t mtime)
    {
        // utimes takes the access time first and the modification time second; both get the same
        // whole second.
        const timeval times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
    }

    // The list as read now, then changed on disk, then brought up to date from the notices' names.
    ListEdit follow(const std::function<void()>& change, const Names& noticed)
    {
        // Each call reads the list anew, so edits from an earlier call are not carried over.
        list = scanDirectory(drives, "C:\\", state);
        change();
        return applyNoticed(noticed);
    }

    // Looks at the files noticed in the directory read, as the window does.
    ListEdit applyNoticed(const Names& noticed)
    {
        // The directory is opened against list.readFrom, so a scan must have filled list before
        // this is called.
        const host::Result<host::ListedDir> dir =
            host::ListedDir::open(drives, *host::DosPath::parse("C:\\"), list.readFrom);
        // ASSERT cannot be used in a function that returns a value, so the test goes on after a
        // failure and the next line must cope with an unopened directory.
        EXPECT_TRUE(dir);
        const host::FileListing now =
            host::listNamedFiles(dir ? dir->descriptor() : -1, noticed, state.fileSpec, host::kScanAttributes);
        // entries, fileCount and total are edited in place; the return value just tells which
        // indexes were touched.
        return applyNamedChanges(list.entries, list.fileCount, list.total, noticed, now, "C:\\", state, selection);
    }

    Names names() const
    {
        // fileCount bounds the loop because entries also holds empty elements after the files.
        Names out;
        for (int i = 0; i < list.fileCount; ++i)
            out.push_back(list.entries[static_cast<size_t>(i)].listedName);
        return out;
    }

    // The list holds what a reading of the whole directory would give, but for the scan positions
    // of new files, which only the file system's order could tell.
    void expectAsRescanned() const
    {
        ScanResult fresh = scanDirectory(drives, "C:\\", state);
        markSelected(selection, state, fresh.entries); // as the window marks a list it read
        // Both sizes must agree before the loop below, which uses the indexes of the fresh list on
        // the edited one.
        ASSERT_EQ(list.fileCount, fresh.fileCount);
        ASSERT_EQ(list.entries.size(), fresh.entries.size());
        EXPECT_EQ(list.total.shown(), fresh.total.shown());
        // Runs over the empty elements at the end as well, so they must match too.
        for (size_t i = 0; i < fresh.entries.size(); ++i) {
            const FileEntry& a = list.entries[i];
            const FileEntry& b = fresh.entries[i];
            EXPECT_EQ(a.fullPath(), b.fullPath()) << "at " << i;
            EXPECT_EQ(a.size, b.size) << a.listedName;
            EXPECT_EQ(a.mtime, b.mtime) << a.listedName;
            EXPECT_EQ(a.extension(), b.extension()) << a.listedName;
            EXPECT_EQ(a.foreColor, b.foreColor) << a.listedName;
            EXPECT_EQ(a.backColor, b.backColor) << a.listedName;
        }
    }

    std::string at(const char* name) const { return tree.at(name); }
    void makeDir(const char* name) { tree.createDir(name); }

    shell::AppState state;
    panel::Selection selection;
    ScanResult list;
};

// One change on disk and the edit it must lead to. change runs between the scan and the look at
// the noticed names, and noticed need not agree with what is really on disk.
struct NamedCase {
    const char* what;
    const char* sortMode;
    const char* pattern;
    std::function<void(NamedChangesTest&)> change;
    Names noticed;
    Names listed; // afterwards, in list order
    std::vector<int> removed; // indexes before the edit
    std::vector<int> inserted; // indexes after it
};

void writeBytes(const std::string& path, int count)
{
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before anyone looks. The modification time becomes the present one.
    std::ofstream(path, std::ios::trunc) << std::string(static_cast<size_t>(count), 'y');
}

const NamedCase kCases[] = {
    {"a new first file",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.make("a.txt", 1, localTime(2020, 1, 1)); },
     {"a.txt"},
     {"a.txt", "b.txt", "d.txt", "f.txt"},
     {},
     {0}},
    {"a new file in the middle",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.make("c.txt", 3, localTime(2020, 1, 3)); },
     {"c.txt"},
     {"b.txt", "c.txt", "d.txt", "f.txt"},
     {},
     {1}},
    {"a new last file",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.make("g.txt", 7, localTime(2020, 1, 7)); },
     {"g.txt"},
     {"b.txt", "d.txt", "f.txt", "g.txt"},
     {},
     {3}},
    {"a file removed",
     "name",
     "*.*",
     [](NamedChangesTest& t) { ASSERT_EQ(::unlink(t.at("d.txt").c_str()), 0); },
     {"d.txt"},
     {"b.txt", "f.txt"},
     {1},
     {}},
    {"a file renamed: its old name leaves, its new one comes",
     "name",
     "*.*",
     [](NamedChangesTest& t) { ASSERT_EQ(std::rename(t.at("d.txt").c_str(), t.at("A.TXT").c_str()), 0); },
     {"d.txt", "A.TXT"},
     {"A.TXT", "b.txt", "f.txt"},
     {1},
     {0}},
    {"a file grown past the others, sorted by size",
     "size",
     "*.*",
     [](NamedChangesTest& t) { writeBytes(t.at("b.txt"), 10); },
     {"b.txt"},
     {"b.txt", "f.txt", "d.txt"},
     {2},
     {0}},
    {"a file emptied goes after every other, sorted by size",
     "size",
     "*.*",
     [](NamedChangesTest& t) { writeBytes(t.at("f.txt"), 0); },
     {"f.txt"},
     {"d.txt", "b.txt", "f.txt"},
     {0},
     {2}},
    {"a file dated back, sorted by date",
     "date",
     "*.*",
     [](NamedChangesTest& t) { NamedChangesTest::setTime(t.at("f.txt"), localTime(2019, 12, 31)); },
     {"f.txt"},
     {"f.txt", "b.txt", "d.txt"},
     {2},
     {0}},
    {"a file written without a new place keeps it",
     "name",
     "*.*",
     [](NamedChangesTest& t) { writeBytes(t.at("d.txt"), 40); },
     {"d.txt"},
     {"b.txt", "d.txt", "f.txt"},
     {1},
     {1}},
    {"a name the filter leaves out",
     "name",
     "*.txt",
     [](NamedChangesTest& t) { t.make("c.doc", 3, localTime(2020, 1, 3)); },
     {"c.doc"},
     {"b.txt", "d.txt", "f.txt"},
     {},
     {}},
    {"a hidden file is listed, before the letters",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.make(".c", 3, localTime(2020, 1, 3)); },
     {".c"},
     {".c", "b.txt", "d.txt", "f.txt"},
     {},
     {0}},
    {"a file named twice comes once",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.make("c.txt", 3, localTime(2020, 1, 3)); },
     {"c.txt", "c.txt"},
     {"b.txt", "c.txt", "d.txt", "f.txt"},
     {},
     {1}},
    {"a directory made is not a file",
     "name",
     "*.*",
     [](NamedChangesTest& t) { t.makeDir("c.txt"); },
     {"c.txt"},
     {"b.txt", "d.txt", "f.txt"},
     {},
     {}},
    {"a file replaced by a directory leaves",
     "name",
     "*.*",
     [](NamedChangesTest& t) {
         // The name still exists on disk afterwards, but as a directory, so the look finds no file
         // for it and the entry has to leave.
         ASSERT_EQ(::unlink(t.at("b.txt").c_str()), 0);
         t.makeDir("b.txt");
     },
     {"b.txt"},
     {"d.txt", "f.txt"},
     {0},
     {}},
    {"a name made and removed between the notices and the look",
     "name",
     "*.*",
     [](NamedChangesTest&) {},
     {"gone.txt"},
     {"b.txt", "d.txt", "f.txt"},
     {},
     {}},
    {"several at once",
     "extension",
     "*.*",
     [](NamedChangesTest& t) {
         // The list was b, d, f. Without b.txt, which was at 0, and sorted by extension, z.c goes
         // to 0 ahead of the txt files, e.txt between d and f at 2, and a.zip to the end at 4.
         ASSERT_EQ(::unlink(t.at("b.txt").c_str()), 0);
         t.make("z.c", 1, localTime(2020, 1, 1));
         t.make("a.zip", 1, localTime(2020, 1, 1));
         t.make("e.txt", 5, localTime(2020, 1, 5));
     },
     {"b.txt", "z.c", "a.zip", "e.txt"},
     {"z.c", "d.txt", "e.txt", "f.txt", "a.zip"},
     {0},
     {0, 2, 4}},
};

TEST_F(NamedChangesTest, EachChangeLandsWhereARescanWouldListIt)
{
    for (const NamedCase& k : kCases) {
        // All cases share one test, so a failure needs the name of the case it happened in.
        SCOPED_TRACE(k.what);
        // Clears what the case before left, so that each starts from the same three files.
        for (const auto& entry : std::filesystem::directory_iterator(tree.path()))
            std::filesystem::remove_all(entry.path());
        makeThree();
        // Both must be set before follow, whose scan and edit read them from the state.
        state.sortMode = k.sortMode;
        state.fileSpec = k.pattern;
        const ListEdit edit = follow([&] { k.change(*this); }, k.noticed);
        EXPECT_EQ(names(), k.listed);
        EXPECT_EQ(edit.removed, k.removed);
        EXPECT_EQ(edit.inserted, k.inserted);
        // The empty end element has to survive the edit, behind the last file.
        EXPECT_TRUE(list.entries.back().isEmpty());
        expectAsRescanned();
    }
}

TEST_F(NamedChangesTest, TheLastFileGoneLeavesTheEmptyListAndTheFirstFileComesIntoIt)
{
    make("only.txt", 5, localTime(2020, 1, 1));
    follow([&] { ASSERT_EQ(::unlink(at("only.txt").c_str()), 0); }, {"only.txt"});
    EXPECT_EQ(list.fileCount, 0);
    EXPECT_EQ(list.total.shown(), 0u);
    // A list without files is not cut down to its end element but filled with kRows empty ones.
    EXPECT_EQ(list.entries.size(), static_cast<size_t>(kRows));
    expectAsRescanned();

    // follow scans again, so this step begins with a freshly read empty list; the comparison above
    // has shown the edited one to hold the same.
    follow([&] { make("first.txt", 7, localTime(2020, 1, 1)); }, {"first.txt"});
    EXPECT_EQ(names(), Names{"first.txt"});
    // The file and the end element; the other empty rows are gone again.
    EXPECT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].fullPath(), "C:\\first.txt");
    EXPECT_EQ(list.total.shown(), 7u);
    expectAsRescanned();
}

TEST_F(NamedChangesTest, SelectedFilesAreHighlightedAndTheRecordsOfThoseGoneStay)
{
    makeThree();
    // Scan and edit are called separately here, because the files have to be selected after the
    // one and before the other.
    list = scanDirectory(drives, "C:\\", state);
    selection.toggle(state, list.entries[1], list.readFrom); // d.txt
    selection.toggle(state, list.entries[2], list.readFrom); // f.txt
    // d.txt is removed and made again bigger (as an editor saves it), f.txt is removed.
    ASSERT_EQ(::unlink(at("f.txt").c_str()), 0);
    writeBytes(at("d.txt"), 9);
    applyNoticed({"d.txt", "f.txt"});
    ASSERT_EQ(names(), (Names{"b.txt", "d.txt"}));
    EXPECT_FALSE(list.entries[0].selected);
    // The entry of d.txt was replaced by a new one, so the mark must have been set again from the
    // selection's record of its path.
    EXPECT_TRUE(list.entries[1].selected);
    EXPECT_EQ(list.entries[1].backColor, kSelectedBack);
    ASSERT_EQ(selection.size(), 2u);
    // f.txt has left the list, but its record stays in the selection.
    EXPECT_EQ(selection.records()[1].path, "C:\\f.txt");
    EXPECT_TRUE(selection.consistent());
    expectAsRescanned();
}

TEST_F(NamedChangesTest, TheColourOfANewFileIsItsExtensionsAndItsScanPositionComesAfterEveryOther)
{
    // The colour line says "TXT" and the file is c.txt, so extensions are matched without regard
    // to case.
    state.colorLines[0].ext = "TXT";
    state.colorLines[0].colorNumber = 12;
    state.lastColorLine = 0;
    makeThree();
    follow([&] { make("c.txt", 3, localTime(2020, 1, 3)); }, {"c.txt"});
    ASSERT_EQ(names(), (Names{"b.txt", "c.txt", "d.txt", "f.txt"}));
    EXPECT_EQ(list.entries[1].foreColor, 12);
    // The three files scanned hold positions 0 to 2, so the new one gets 3 although it stands at
    // index 1. expectAsRescanned does not compare this field.
    EXPECT_EQ(list.entries[1].scanPos, 3);
    expectAsRescanned();
}

TEST(ListEdit, IndexesBeforeTheEditMapToTheirPlacesAfterIt)
{
    // Five entries; those at 1 and 3 left, and new ones went to 0 and 3.
    const ListEdit edit{{1, 3}, {0, 3}};
    // The entries 0, 2 and 4 stay and fill the places the new ones leave free. With 0 and 3 taken
    // these are 1, 2 and 4; an entry that left maps to -1.
    const struct {
        int before;
        int after;
    } cases[] = {{0, 1}, {1, -1}, {2, 2}, {3, -1}, {4, 4}};
    for (const auto& k : cases)
        EXPECT_EQ(edit.indexAfter(k.before), k.after) << k.before;
    EXPECT_TRUE(edit.any());
    EXPECT_FALSE(ListEdit{}.any());
}

TEST_F(NamedChangesTest, AFileFollowedByPathIsFoundWhereverTheEditPutIt)
{
    makeThree();
    state.sortMode = "size"; // f, d, b
    const ListEdit edit = follow([&] { writeBytes(at("b.txt"), 10); }, {"b.txt"});
    ASSERT_EQ(names(), (Names{"b.txt", "f.txt", "d.txt"}));
    // b.txt was at 2 and counts as removed, so its index alone would lead nowhere; it is found by
    // path among the inserted entries.
    EXPECT_EQ(entryAfterEdit(edit, list.entries, 2, "C:\\b.txt"), 0);
    // f.txt was not touched itself but moved one down when b.txt came in above it.
    EXPECT_EQ(entryAfterEdit(edit, list.entries, 0, "C:\\f.txt"), 1);
    // The entry that was at 1, d.txt, is still listed, but its path is not the one asked for, so
    // the index is not enough for a match.
    EXPECT_EQ(entryAfterEdit(edit, list.entries, 1, "C:\\gone.txt"), -1);
    EXPECT_EQ(entryAfterEdit(edit, list.entries, 1, ""), -1);
}

} // namespace
