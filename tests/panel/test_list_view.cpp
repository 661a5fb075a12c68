/*
 * Checks buildListView, which turns a file list and a scroll position into the texts, colours and
 * enabled flags of the visible rows, along with the scroll range, the file count and the byte
 * total. The lists end in an empty element that the count leaves out; viewOf works out that count
 * for the tests that do not pass it themselves. Rows refer back to the list by entryIndex.
 */
#include "panel/list_view.h"

#include "panel/entry_builders.h"

#include <gtest/gtest.h>

using namespace panel;
using panel_testing::fileEntry;
using panel_testing::listOf;
using panel_testing::localTime;
using shell::ShowMode;

namespace {

ListView viewOf(const std::vector<FileEntry>& entries, int topRow = 0, ShowMode view = ShowMode::Size,
                std::uint64_t total = 0)
{
    // listOf(7) has eight elements and counts as 7. Twenty elements starting with an empty one
    // stand for an empty directory and count as 0; the size is tested first, so entries[0] is read
    // only when it exists.
    const int count = entries.size() == 20 && entries[0].isEmpty() ? 0 : static_cast<int>(entries.size()) - 1;
    return buildListView(entries, count, total, topRow, view, ",");
}

TEST(ListView, AnEmptyDirectoryShowsNoFiles)
{
    const ListView lv = buildListView(std::vector<FileEntry>(20), 0, 0, 0, ShowMode::All, ",");
    EXPECT_TRUE(lv.noFiles);
    // The message takes the place of a file in row 0 with its four cells enabled, while the other
    // rows stay blank and disabled.
    EXPECT_EQ(lv.rows[0].nameText, "No Files");
    EXPECT_EQ(lv.rows[0].detailText, "0");
    EXPECT_EQ(lv.rows[0].textColor, 7);
    EXPECT_EQ(lv.rows[0].backColor, 0);
    EXPECT_TRUE(lv.rows[0].nameEnabled && lv.rows[0].detailEnabled && lv.rows[0].dateEnabled && lv.rows[0].timeEnabled);
    for (int r = 1; r < kRows; ++r) {
        const RowView& row = lv.rows[static_cast<size_t>(r)];
        EXPECT_FALSE(row.nameEnabled || row.detailEnabled || row.dateEnabled || row.timeEnabled) << r;
        EXPECT_EQ(row.nameText, "");
    }
    EXPECT_FALSE(lv.scrollVisible);
    // The file count carries a leading blank, the byte total does not.
    EXPECT_EQ(lv.countText, " 0");
    EXPECT_EQ(lv.usingText, "0");
}

TEST(ListView, ASevenFileListBlanksAndDisablesTheRest)
{
    const ListView lv = viewOf(listOf(7));
    EXPECT_FALSE(lv.noFiles);
    for (int r = 0; r < 7; ++r) {
        EXPECT_TRUE(lv.rows[static_cast<size_t>(r)].nameEnabled);
        EXPECT_EQ(lv.rows[static_cast<size_t>(r)].entryIndex, r);
    }
    EXPECT_EQ(lv.rows[6].nameText, " f0006.txt");
    // listOf gives file i a size of i + 1 bytes, so row 6 shows 7.
    EXPECT_EQ(lv.rows[6].detailText, "7");
    for (int r = 7; r < kRows; ++r) {
        const RowView& row = lv.rows[static_cast<size_t>(r)];
        EXPECT_EQ(row.nameText, "") << r;
        EXPECT_EQ(row.detailText, "") << r;
        EXPECT_FALSE(row.nameEnabled || row.detailEnabled) << r;
        // -1 marks a row with no entry behind it; such an index must not be used on the list.
        EXPECT_EQ(row.entryIndex, -1);
    }
    EXPECT_FALSE(lv.scrollVisible);
    EXPECT_EQ(lv.countText, " 7");
}

TEST(ListView, TheScrollBarAppearsAboveTwentyFiles)
{
    struct Case {
        int files;
        bool visible;
        int max;
    };
    // The range is the number of files less the 20 rows: 25 files give 5 and 1000 give 980.
    // Exactly 20 files fill the rows and need no bar.
    for (const Case c : {Case{20, false, 0}, Case{21, true, 1}, Case{25, true, 5}, Case{1000, true, 980}}) {
        const ListView lv = viewOf(listOf(c.files));
        EXPECT_EQ(lv.scrollVisible, c.visible) << c.files;
        EXPECT_EQ(lv.scrollMax, c.max) << c.files;
        EXPECT_TRUE(lv.rows[19].nameEnabled) << c.files;
    }
}

TEST(ListView, TheEndOfATwentyFiveFileListShowsTheLastFileOnRowNineteen)
{
    const auto entries = listOf(25);
    // From position 5 the 20 rows show entries 5 to 24, and 24 is the last file of the 25.
    const ListView lv = viewOf(entries, 5);
    EXPECT_EQ(lv.topRow, 5);
    EXPECT_EQ(lv.rows[0].nameText, " f0005.txt");
    EXPECT_EQ(lv.rows[19].nameText, " f0024.txt");
    EXPECT_EQ(lv.rows[19].entryIndex, 24);
    // A position past the range is held at its end.
    EXPECT_EQ(viewOf(entries, 400).rows[19].nameText, " f0024.txt");
    // A negative position is held at 0 in the same way.
    EXPECT_EQ(viewOf(entries, -3).rows[0].nameText, " f0000.txt");
}

TEST(ListView, CellsFollowTheView)
{
    // Both files share one time, so differences between their detail cells come from the size
    // alone.
    const std::int64_t when = localTime(1994, 3, 7, 9, 5, 8);
    std::vector<FileEntry> entries{fileEntry("empty.txt", 0, when), fileEntry("big.dat", 1234567, when), {}};
    struct Case {
        ShowMode view;
        const char* emptyDetail;
        const char* bigDetail;
        bool dateCells;
    };
    // A size of zero reads "0" in the Size view but is blank in the All view. Only All fills the
    // separate date and time cells; Date and Time put their text in the detail cell instead.
    for (const Case c : {Case{ShowMode::Size, "0", "1,234,567", false}, Case{ShowMode::All, "", "1,234,567", true},
                         Case{ShowMode::Date, "03/07/94", "03/07/94", false},
                         Case{ShowMode::Time, "09:05:08", "09:05:08", false}, Case{ShowMode::None, "", "", false}}) {
        const ListView lv = buildListView(entries, 2, 1234567, 0, c.view, ",");
        EXPECT_EQ(lv.rows[0].detailText, c.emptyDetail);
        EXPECT_EQ(lv.rows[1].detailText, c.bigDetail);
        EXPECT_EQ(lv.rows[1].dateEnabled, c.dateCells);
        EXPECT_EQ(lv.rows[1].dateText, c.dateCells ? "03/07/94" : "");
        EXPECT_EQ(lv.rows[1].timeText, c.dateCells ? "09:05:08" : "");
    }
}

TEST(ListView, RowsCarryTheirEntrysColoursAndTheWholeNameAsTooltip)
{
    auto entries = listOf(3);
    entries[0].listedName = "a-very-long-file-name.text";
    entries[0].foreColor = 12;
    // 0 is a colour in its own right and must reach the row, not be taken for an unset value.
    entries[1].foreColor = 0;
    entries[1].backColor = 14;
    entries[2].foreColor = 42; // from a hand-edited settings file, passed on as loaded
    const ListView lv = viewOf(entries);
    // The cell holds a blank and the first 13 characters, "a-very-long-f"; the tooltip keeps the
    // full name.
    EXPECT_EQ(lv.rows[0].nameText, " a-very-long-f");
    EXPECT_EQ(lv.rows[0].tooltip, "a-very-long-file-name.text");
    EXPECT_EQ(lv.rows[0].textColor, 12);
    EXPECT_EQ(lv.rows[0].backColor, 0);
    EXPECT_EQ(lv.rows[1].textColor, 0);
    EXPECT_EQ(lv.rows[1].backColor, 14);
    EXPECT_EQ(lv.rows[2].textColor, 42);
}

TEST(ListView, TotalsShowEveryDigit)
{
    // The total is passed in, not summed from the rows, whose files have only 6 bytes. Three
    // thousand million does not fit a signed 32-bit number.
    const ListView lv = viewOf(listOf(3), 0, ShowMode::Size, 3'000'000'000ull);
    EXPECT_EQ(lv.usingText, "3,000,000,000");
    EXPECT_EQ(buildListView(listOf(3), 3, 3'000'000'000ull, 0, ShowMode::Size, ".").usingText, "3.000.000.000");
    EXPECT_EQ(viewOf(listOf(3), 0, ShowMode::Size, 0).usingText, "0");
}

} // namespace
