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
SelectionTotals totalsOf(const shell::AppState& state, std::string_view separator, bool extraBlank)
{
    shell::ByteTotal bytes;
    for (const shell::SelectedFile& file : state.selectedFiles)
        bytes.add(file.size);
    return selectionTotals(state.selectedFiles.size(), bytes, separator, extraBlank);
}

class SelectionTest : public ::testing::Test {
protected:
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

    std::vector<std::string> selectedPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& r : state.selectedFiles)
            paths.push_back(r.path);
        return paths;
    }

    shell::AppState state;
    std::vector<FileEntry> entries;
    const host::DirIdentity listed{7, 42}; // the directory the entries were read from
};

TEST_F(SelectionTest, PressingTwiceLeavesTheSelectionAsItWas)
{
    EXPECT_TRUE(toggleSelection(state, entries[1], listed));
    ASSERT_EQ(state.selectedFiles.size(), 1u);
    EXPECT_EQ(state.selectedFiles[0].path, "C:\\DATA\\f0001.txt");
    EXPECT_EQ(state.selectedFiles[0].size, 2);
    EXPECT_EQ(state.selectedFiles[0].item, "F0001.TXT");
    EXPECT_EQ(state.selectedFiles[0].dir, listed);
    EXPECT_TRUE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, kSelectedFore);
    EXPECT_EQ(entries[1].backColor, kSelectedBack);

    EXPECT_FALSE(toggleSelection(state, entries[1], listed));
    EXPECT_TRUE(state.selectedFiles.empty());
    EXPECT_FALSE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, 10);
    EXPECT_EQ(entries[1].backColor, kNormalBack);

    EXPECT_FALSE(toggleSelection(state, entries.back(), listed)); // the empty end element
    EXPECT_TRUE(state.selectedFiles.empty());
}

TEST_F(SelectionTest, RemovingTheMiddleOfThreeKeepsTheOthers)
{
    for (int i = 0; i < 3; ++i)
        toggleSelection(state, entries[static_cast<size_t>(i)], listed);
    EXPECT_TRUE(removeSelectionItem(state, 1, entries));
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\DATA\\f0000.txt", "C:\\DATA\\f0002.txt"}));
    EXPECT_EQ(state.selectedFiles[1].size, 3);
    EXPECT_FALSE(entries[1].selected);
    EXPECT_EQ(entries[1].foreColor, 10);
    EXPECT_TRUE(entries[0].selected && entries[2].selected);
    const SelectionTotals t = totalsOf(state, ",", true);
    EXPECT_EQ(t.countText, " 2");
    EXPECT_EQ(t.usingText, " 4");
    EXPECT_EQ(totalsOf(state, ",", false).usingText, "4");
    EXPECT_FALSE(removeSelectionItem(state, 2, entries)); // below the last item
    EXPECT_EQ(state.selectedFiles.size(), 2u);
}

TEST_F(SelectionTest, SelectAllTakesEveryFileButNotTheEndElement)
{
    entries = listOf(25);
    selectAll(state, entries, 25, listed);
    ASSERT_EQ(state.selectedFiles.size(), 25u);
    EXPECT_EQ(state.selectedFiles[24].path, "C:\\DATA\\f0024.txt");
    EXPECT_TRUE(std::all_of(state.selectedFiles.begin(), state.selectedFiles.end(),
                            [&](const shell::SelectedFile& r) { return r.dir == listed; }));
    EXPECT_FALSE(entries[25].selected);
    EXPECT_TRUE(std::all_of(entries.begin(), entries.begin() + 25,
                            [](const FileEntry& e) { return e.selected && e.backColor == kSelectedBack; }));
    const SelectionTotals t = totalsOf(state, ",", true);
    EXPECT_EQ(t.countText, " 25");
    EXPECT_EQ(t.usingText, " 325"); // 1 + 2 + ... + 25

    std::vector<FileEntry> none = emptyEntries();
    selectAll(state, none, 0, listed);
    EXPECT_TRUE(state.selectedFiles.empty());
    EXPECT_EQ(totalsOf(state, ",", true).usingText, " ");
}

TEST_F(SelectionTest, TheSameNameInAnotherDirectoryIsAnotherFile)
{
    FileEntry here = fileEntry("readme.txt", 10, 0, 0, "C:\\ONE\\");
    FileEntry there = fileEntry("readme.txt", 20, 0, 0, "C:\\TWO\\");
    EXPECT_TRUE(toggleSelection(state, here, listed));
    EXPECT_TRUE(toggleSelection(state, there, listed));
    EXPECT_EQ(selectedPaths(), (std::vector<std::string>{"C:\\ONE\\readme.txt", "C:\\TWO\\readme.txt"}));
    EXPECT_TRUE(selectionIndexOf(state, "C:\\TWO\\readme.txt"));
    EXPECT_FALSE(selectionIndexOf(state, "C:\\THREE\\readme.txt"));
    EXPECT_EQ(totalsOf(state, ",", false).usingText, "30");
}

TEST_F(SelectionTest, ClearingRestoresEveryEntrysColours)
{
    selectAll(state, entries, 3, listed);
    clearSelection(state, entries);
    EXPECT_TRUE(state.selectedFiles.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(entries[static_cast<size_t>(i)].selected);
        EXPECT_EQ(entries[static_cast<size_t>(i)].foreColor, 10);
        EXPECT_EQ(entries[static_cast<size_t>(i)].backColor, kNormalBack);
    }
}

TEST(SelectionAfterRescan, RowsOfSelectedFilesStayHighlighted)
{
    testing_support::TempTree tree;
    tree.createFile("a.txt", "aaaa");
    tree.createFile("b.txt", "b");
    tree.createFile("c.txt", "cc");
    host::DriveRoots roots;
    roots[2] = tree.path();
    const host::Drives drives(roots);
    shell::AppState state;
    state.fileSpec = "*.*";
    state.sortMode = "name";

    ScanResult first = scanDirectory(drives, "C:\\", state);
    ASSERT_EQ(first.fileCount, 3);
    toggleSelection(state, first.entries[1], host::directoryIdentity(drives, host::DosPath::root('C'))); // b.txt

    state.sortMode = "size";
    ScanResult second = scanDirectory(drives, "C:\\", state);
    markSelected(state, second.entries);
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
    shell::AppState state;
    for (const char* path : {"C:\\A", "C:\\B", "C:\\C"})
        state.selectedFiles.emplace_back(path, INT64_MAX, path + 3, host::DirIdentity{});
    const SelectionTotals all = totalsOf(state, ",", false);
    EXPECT_EQ(all.bytes, UINT64_MAX);
    EXPECT_EQ(all.usingText, "18,446,744,073,709,551,615");
    EXPECT_EQ(all.countText, " 3");

    shell::ByteTotal total;
    for (int i = 0; i < 3; ++i)
        total.add(INT64_MAX);
    total.add(-1); // an unknown size adds nothing
    total.remove(INT64_MAX);
    total.remove(INT64_MAX);
    EXPECT_EQ(total.shown(), static_cast<std::uint64_t>(INT64_MAX));
    EXPECT_EQ(selectionTotals(1, total, ",", true).usingText, " 9,223,372,036,854,775,807");
}

} // namespace
