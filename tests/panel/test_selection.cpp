/*
 * Exercises Selection, which keeps a record of each chosen file beside the selected flag and
 * colours of the listed entries. Toggling, removing, selecting all and clearing change both sides
 * together; replace is given records alone, and markSelected carries the records over to the
 * entries of a new scan. A revision number tells whether the records have changed, and consistent
 * checks that they hold together. The totals are formed outside the selection, from its size and a
 * ByteTotal.
 */
#include "panel/selection.h"

#include "host/drives.h"
#include "host/listed_dir.h"
#include "panel/entry_builders.h"
#include "panel/scan.h"
#include "shell/app_state.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

using namespace panel;
using panel_testing::fileEntry;
using panel_testing::listOf;

namespace {

// The totals of the whole selection, as the window keeps them.
SelectionTotals totalsOf(const Selection& selection, std::string_view separator, bool extraBlank)
{
    shell::ByteTotal bytes;
    for (const shell::SelectedFile& file : selection.records())
        bytes.add(file.size);
    return selectionTotals(selection.size(), bytes, separator, extraBlank);
}

class SelectionTest : public ::testing::Test {
protected:
    // Gives txt files colour 10 both in the table and in the entries, as a scan would. A file let
    // go must return to 10, so a reset to the plain colour 7 would be noticed.
    SelectionTest()
    {
        state.colorLines[0].ext = "txt";
        state.colorLines[0].colorNumber = 10;
        state.lastColorLine = 0;
        entries = listOf(3);
        for (auto& e : entries)
            if (!e.isEmpty())
                e.foreColor = 10;
    }

    // Every test ends on a selection that holds together.
    void TearDown() override { EXPECT_TRUE(selection.consistent()); }

    std::vector<std::string> selectedPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& r : selection.records())
            paths.push_back(r.path);
        return paths;
    }

    shell::AppState state;
    Selection selection;
    std::vector<FileEntry> entries;
    const host::DirIdentity listed{7, 42}; // the directory the entries were read from
};

// toggle answers whether the file is selected afterwards, hence true and then false for two
// presses. The record keeps the path in the host's letters and the item as the name in capitals.
TEST_F(SelectionTest, PressingTwiceLeavesTheSelectionAsItWas)
{
    EXPECT_TRUE(selection.toggle(state, entries[1], listed));
    EXPECT_TRUE(selection.consistent());
    ASSERT_EQ(selection.size(), 1u);
    const shell::SelectedFile& record = selection.records()[0];
    EXPECT_EQ(record.path, "C:\\DATA\\f0001.txt");
    EXPECT_EQ(record.size, 2);
    EXPECT_EQ(record.item, "F0001.TXT");
    EXPECT_EQ(record.dir, listed);
    EXPECT_TRUE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, kSelectedFore);
    EXPECT_EQ(entries[1].backColor, kSelectedBack);

    EXPECT_FALSE(selection.toggle(state, entries[1], listed));
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, 10);
    EXPECT_EQ(entries[1].backColor, kNormalBack);

    // An element without a file cannot be selected, and the press must not count as a change
    // either, so the revision is taken before it and compared after.
    const std::uint64_t before = selection.revision();
    EXPECT_FALSE(selection.toggle(state, entries.back(), listed)); // the empty end element
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(selection.revision(), before) << "nothing changed";
}

// The sizes are 1, 2 and 3, so taking out the middle one leaves 1 + 3 = 4. The index counts items
// of the selection, not rows of the list: afterwards 2 is refused although entries[2] is still
// selected.
TEST_F(SelectionTest, RemovingTheMiddleOfThreeKeepsTheOthers)
{
    for (int i = 0; i < 3; ++i)
        selection.toggle(state, entries[static_cast<size_t>(i)], listed);
    EXPECT_TRUE(selection.removeItem(state, 1, entries));
    EXPECT_TRUE(selection.consistent());
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\DATA\\f0000.txt", "C:\\DATA\\f0002.txt"}));
    EXPECT_EQ(selection.records()[1].size, 3);
    EXPECT_FALSE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, 10);
    EXPECT_TRUE(entries[0].selected && entries[2].selected);
    const SelectionTotals t = totalsOf(selection, ",", true);
    EXPECT_EQ(t.countText, " 2");
    EXPECT_EQ(t.usingText, " 4");
    EXPECT_EQ(totalsOf(selection, ",", false).usingText, "4");
    EXPECT_FALSE(selection.removeItem(state, 2, entries)); // below the last item
    EXPECT_EQ(selection.size(), 2u);
}

TEST_F(SelectionTest, SelectAllTakesEveryFileButNotTheEndElement)
{
    entries = listOf(25);
    selection.selectAll(entries, 25, listed);
    EXPECT_TRUE(selection.consistent());
    ASSERT_EQ(selection.size(), 25u);
    EXPECT_EQ(selection.records()[24].path, "C:\\DATA\\f0024.txt");
    EXPECT_TRUE(std::all_of(selection.records().begin(), selection.records().end(),
                            [&](const shell::SelectedFile& r) { return r.dir == listed; }));
    EXPECT_FALSE(entries[25].selected);
    EXPECT_TRUE(std::all_of(entries.begin(), entries.begin() + 25,
                            [](const FileEntry& e) { return e.selected && e.backColor == kSelectedBack; }));
    const SelectionTotals t = totalsOf(selection, ",", true);
    EXPECT_EQ(t.countText, " 25");
    EXPECT_EQ(t.usingText, " 325"); // 1 + 2 + ... + 25

    // Selecting all of an empty list drops the 25 records held before, so selectAll replaces and
    // does not add. The byte total then shows no digit, just the blank.
    std::vector<FileEntry> none = emptyEntries();
    selection.selectAll(none, 0, listed);
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(totalsOf(selection, ",", true).usingText, " ");
}

// Files are told apart by full path, so equal names and items do not clash. indexOf answers with
// the position in the records, or with nothing for a path not held.
TEST_F(SelectionTest, TheSameNameInAnotherDirectoryIsAnotherFile)
{
    FileEntry here = fileEntry("readme.txt", 10, 0, 0, "C:\\ONE\\");
    FileEntry there = fileEntry("readme.txt", 20, 0, 0, "C:\\TWO\\");
    EXPECT_TRUE(selection.toggle(state, here, listed));
    EXPECT_TRUE(selection.toggle(state, there, {7, 43}));
    EXPECT_TRUE(selection.consistent());
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\ONE\\readme.txt", "C:\\TWO\\readme.txt"}));
    EXPECT_EQ(selection.indexOf("C:\\TWO\\readme.txt"), 1u);
    EXPECT_FALSE(selection.indexOf("C:\\THREE\\readme.txt"));
    EXPECT_EQ(totalsOf(selection, ",", false).usingText, "30");
}

TEST_F(SelectionTest, ClearingRestoresEveryEntrysColours)
{
    selection.selectAll(entries, 3, listed);
    // clear takes the entries too, because the flags and colours live there and the rows would
    // otherwise stay highlighted.
    selection.clear(state, entries);
    EXPECT_TRUE(selection.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(entries[static_cast<size_t>(i)].selected);
        EXPECT_EQ(entries[static_cast<size_t>(i)].foreColor, 10);
        EXPECT_EQ(entries[static_cast<size_t>(i)].backColor, kNormalBack);
    }
}

// Files chosen elsewhere come in whole, a file chosen twice once; the records held before come
// back to the caller, who may put them in again.
TEST_F(SelectionTest, FilesChosenElsewhereReplaceTheSelectionAndTheOldComesBack)
{
    selection.toggle(state, entries[0], listed);
    const std::uint64_t before = selection.revision();
    const host::DirIdentity found{7, 99};
    // The third record repeats the path of the first, so it is dropped and the first keeps its
    // place: three go in and two are held.
    shell::SelectedFiles old = selection.replace({{"C:\\FOUND\\a.txt", 0, "A.TXT", found},
                                                  {"C:\\FOUND\\b.txt", 0, "B.TXT", found},
                                                  {"C:\\FOUND\\a.txt", 0, "A.TXT", found}});
    EXPECT_GT(selection.revision(), before);
    EXPECT_TRUE(selection.consistent());
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\FOUND\\a.txt", "C:\\FOUND\\b.txt"}));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].path, "C:\\DATA\\f0000.txt");
    // The returned records are complete, directory identity included, so moving them back restores
    // the earlier selection without the list entries.
    selection.replace(std::move(old));
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\DATA\\f0000.txt"}));
    EXPECT_EQ(selection.records()[0].dir, listed);
}

// A run takes files off the records lent to it; what stays is still a selection that holds
// together, and the change is told when the run ends. A run that takes none off tells nothing,
// and one that put a record in again would be caught.
TEST_F(SelectionTest, ARunThatTakesFilesOffLeavesItConsistent)
{
    selection.selectAll(entries, 3, listed);
    const std::uint64_t before = selection.revision();
    {
        // The inner block ends the run's life before the next check, since the revision moves when
        // the run goes away. Until then records refers to the selection's own container, so
        // consistent already sees the file gone.
        Selection::Run run = selection.forRun();
        shell::SelectedFiles& records = run;
        records.pop_front();
        EXPECT_TRUE(selection.consistent());
        EXPECT_EQ(selection.revision(), before) << "told when the run ends";
    }
    EXPECT_GT(selection.revision(), before);
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\DATA\\f0001.txt", "C:\\DATA\\f0002.txt"}));

    const std::uint64_t after = selection.revision();
    {
        const Selection::Run run = selection.forRun();
    }
    EXPECT_EQ(selection.revision(), after) << "a run that took nothing off";

    Selection::Run run = selection.forRun();
    shell::SelectedFiles& records = run;
    records.push_back(records.front());
    EXPECT_FALSE(selection.consistent()) << "a file held twice";
    // This run lives until the end of the test body and TearDown checks consistency after that, so
    // the extra record has to go first.
    records.pop_back();
}

// Each record the check refuses: one that lost its directory's identity (the fault of a caller
// that forgets it), one whose item is not its name, one that is not of a full path.
TEST(SelectionConsistency, RefusesARecordThatDoesNotHoldTogether)
{
    // A good record has a directory identity, a full path that names a file, and an item equal to
    // that name in capitals. The rows break these rules one at a time: the item a.txt fails on its
    // small letters alone.
    const struct {
        const char* what;
        shell::SelectedFile record;
    } cases[] = {
        {"no identity", {"C:\\DATA\\a.txt", 1, "A.TXT", host::DirIdentity{}}},
        {"another item", {"C:\\DATA\\a.txt", 1, "B.TXT", {7, 42}}},
        {"an item in small letters", {"C:\\DATA\\a.txt", 1, "a.txt", {7, 42}}},
        {"no full path", {"a.txt", 1, "A.TXT", {7, 42}}},
        {"a drive's root", {"C:\\", 1, "", {7, 42}}},
    };
    for (const auto& c : cases) {
        Selection selection;
        // The good record is checked by itself first and then kept beside the row's record, which
        // has another path, so a refusal can come only from the row's record.
        selection.replace({{"C:\\DATA\\b.txt", 1, "B.TXT", {7, 42}}});
        ASSERT_TRUE(selection.consistent()) << c.what;
        selection.replace({{"C:\\DATA\\b.txt", 1, "B.TXT", {7, 42}}, c.record});
        EXPECT_FALSE(selection.consistent()) << c.what;
    }
}

TEST(SelectionAfterRescan, RowsOfSelectedFilesStayHighlighted)
{
    testing_support::TempTree tree;
    tree.createFile("a.txt", "aaaa");
    tree.createFile("b.txt", "b");
    tree.createFile("c.txt", "cc");
    host::DriveRoots roots;
    // Roots are indexed by drive letter with A at 0, so 2 is drive C.
    roots[2] = tree.path();
    const host::Drives drives(roots);
    shell::AppState state;
    state.fileSpec = "*.*";
    state.sortMode = "name";
    Selection selection;

    ScanResult first = scanDirectory(drives, "C:\\", state);
    ASSERT_EQ(first.fileCount, 3);
    selection.toggle(state, first.entries[1], host::directoryIdentity(drives, host::DosPath::root('C'))); // b.txt
    EXPECT_TRUE(selection.consistent());

    // Sizes 4, 1 and 2 move b.txt from index 1 by name to index 2 by size, so a highlight kept by
    // row number would land on c.txt.
    state.sortMode = "size";
    ScanResult second = scanDirectory(drives, "C:\\", state);
    // A scan returns new entries with nothing selected; markSelected finds the chosen files among
    // them through the records.
    markSelected(selection, state, second.entries);
    ASSERT_EQ(second.entries[2].name(), "b.txt");
    EXPECT_TRUE(second.entries[2].selected);
    EXPECT_EQ(second.entries[2].backColor, kSelectedBack);
    EXPECT_FALSE(second.entries[0].selected || second.entries[1].selected);
    EXPECT_EQ(second.entries[0].backColor, kNormalBack);
}

} // namespace

namespace {

// Three files of the largest size a file can have sum to more than 64 bits can hold: the total
// stops at the largest value instead of wrapping round to a small one, and comes back exactly as
// files leave.
TEST(SelectionTotals, SizesBeyondSixtyFourBitsSaturateAndComeBackExactly)
{
    Selection selection;
    selection.replace(
        {{"C:\\A", INT64_MAX, "A", {7, 42}}, {"C:\\B", INT64_MAX, "B", {7, 42}}, {"C:\\C", INT64_MAX, "C", {7, 42}}});
    EXPECT_TRUE(selection.consistent());
    const SelectionTotals all = totalsOf(selection, ",", false);
    // Three times 2^63 - 1 is about 2.77e19, above the 64-bit limit of about 1.84e19, so the total
    // stands at UINT64_MAX. Two such files would still fit, with 1 to spare.
    EXPECT_EQ(all.bytes, UINT64_MAX);
    EXPECT_EQ(all.usingText, "18,446,744,073,709,551,615");
    EXPECT_EQ(all.countText, " 3");

    shell::ByteTotal total;
    for (int i = 0; i < 3; ++i)
        total.add(INT64_MAX);
    total.add(-1); // an unknown size adds nothing
    // Removal works on the exact sum, and the limit applies only to what is shown. Had the limited
    // value been stored, taking two files away would leave 1 and not INT64_MAX.
    total.remove(INT64_MAX);
    total.remove(INT64_MAX);
    EXPECT_EQ(total.shown(), static_cast<std::uint64_t>(INT64_MAX));
    EXPECT_EQ(selectionTotals(1, total, ",", true).usingText, " 9,223,372,036,854,775,807");
}

} // namespace
