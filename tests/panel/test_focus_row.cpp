/*
 * Checks the arithmetic that keeps the focused file of a list in view. One table drives stepFocus,
 * which turns a place, a key step and a file count into a new place; focusShown is tested for
 * scrolling without a step. A second table drives focusAfterScan, which finds the index to focus
 * once the directory has been read again. All three work on plain values, so no window is needed.
 */
#include "panel/focus_row.h"

#include "panel/entry_builders.h"

#include <gtest/gtest.h>

using panel::FocusPlace;
using panel::FocusStep;
using panel_testing::fileEntry;
using panel_testing::listOf;

namespace {

// A place is written as the focused entry and then the entry shown in the top row, both counted
// from 0.
struct StepCase {
    const char* what;
    FocusPlace from;
    FocusStep step;
    int fileCount;
    FocusPlace expected;
};

class StepFocus : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepFocus, StaysInTheListAndScrollsOnlyAsFarAsItMust)
{
    const StepCase& c = GetParam();
    const FocusPlace to = panel::stepFocus(c.from, c.step, c.fileCount);
    EXPECT_EQ(to.entry, c.expected.entry);
    EXPECT_EQ(to.topRow, c.expected.topRow);
}

// The numbers follow from a page of 20 rows. Down from 19 with top row 0 gives 20, which fits once
// the top row is 1. With 50 files the top row goes no further than 50 - 20 = 30. A page step moves
// 19 entries, so one row stays in sight: 19 becomes 38 with top row 19. In the shrunken list 40
// goes up to 39 and is then held to the last of 10 files, 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepFocus,
    ::testing::Values(StepCase{"DownWithinThePage", {3, 0}, FocusStep::Down, 50, {4, 0}},
                      StepCase{"DownFromTheLastRowScrollsOneRow", {19, 0}, FocusStep::Down, 50, {20, 1}},
                      StepCase{"DownAtTheEndStays", {49, 30}, FocusStep::Down, 50, {49, 30}},
                      StepCase{"UpFromTheTopRowScrollsOneRow", {10, 10}, FocusStep::Up, 50, {9, 9}},
                      StepCase{"UpAtTheStartStays", {0, 0}, FocusStep::Up, 50, {0, 0}},
                      StepCase{"PageDownReachesTheLastRowFirst", {0, 0}, FocusStep::PageDown, 50, {19, 0}},
                      StepCase{"PageDownThenScrollsAPage", {19, 0}, FocusStep::PageDown, 50, {38, 19}},
                      StepCase{"PageDownStopsAtTheLastFile", {40, 30}, FocusStep::PageDown, 50, {49, 30}},
                      StepCase{"PageUpStopsAtTheFirstFile", {10, 5}, FocusStep::PageUp, 50, {0, 0}},
                      StepCase{"PageUpFromTheTopRowScrollsAPage", {30, 30}, FocusStep::PageUp, 50, {11, 11}},
                      StepCase{"HomeScrollsToTheTop", {40, 30}, FocusStep::Home, 50, {0, 0}},
                      StepCase{"EndScrollsToTheLastPage", {2, 0}, FocusStep::End, 50, {49, 30}},
                      StepCase{"EndOfAShortListDoesNotScroll", {0, 0}, FocusStep::End, 7, {6, 0}},
                      StepCase{"ScrolledAwayComesBackIntoView", {2, 25}, FocusStep::Down, 50, {3, 3}},
                      StepCase{"ScrolledAwayBelowComesBackIntoView", {45, 0}, FocusStep::Up, 50, {44, 25}},
                      StepCase{"AnEmptyListKeepsTheFirstRow", {0, 0}, FocusStep::End, 0, {0, 0}},
                      StepCase{"AShrunkenListTakesTheFocusBack", {40, 30}, FocusStep::Up, 10, {9, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FocusShown, KeepsAVisibleFocusWhereItIs)
{
    EXPECT_EQ(panel::focusShown({12, 5}, 50), (FocusPlace{12, 5}));
    EXPECT_EQ(panel::focusShown({24, 5}, 50), (FocusPlace{24, 5})) << "the last row of the page";
    // With top row 5 the page shows entries 5 to 24, so 25 needs one row of scrolling.
    EXPECT_EQ(panel::focusShown({25, 5}, 50), (FocusPlace{25, 6}));
    EXPECT_EQ(panel::focusShown({3, 40}, 50), (FocusPlace{3, 3})) << "a top row past the scroll range";
}

// entry and path tell where the focus was before the reading and on which file; entries and
// fileCount are the list read since.
struct RescanCase {
    const char* what;
    std::vector<panel::FileEntry> entries;
    int fileCount;
    int entry;
    const char* path;
    bool sameDirectory;
    int expected;
};

class FocusAfterScan : public ::testing::TestWithParam<RescanCase> {};

TEST_P(FocusAfterScan, FollowsItsFileWhileTheDirectoryStays)
{
    const RescanCase& c = GetParam();
    EXPECT_EQ(panel::focusAfterScan(c.entries, c.fileCount, c.entry, c.path, c.sameDirectory), c.expected);
}

// Largest first, with the empty end element. a.txt is the smallest and so sits at index 2, away
// from its old place 0.
std::vector<panel::FileEntry> sortedBySize()
{
    return {fileEntry("c.txt", 30), fileEntry("b.txt", 20), fileEntry("a.txt", 10), panel::FileEntry{}};
}

// The path decides before the index: a.txt is followed from 0 to 2. If the file is gone the index
// stays, held to the last file, so 4 in a list of three becomes 2. In another directory the focus
// starts at 0 even though the list holds a file of the same path.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusAfterScan,
    ::testing::Values(RescanCase{"SameFileWhereItWas", listOf(5), 5, 2, "C:\\DATA\\f0002.txt", true, 2},
                      RescanCase{"SameFileMovedBySorting", sortedBySize(), 3, 0, "C:\\DATA\\a.txt", true, 2},
                      RescanCase{"FileGoneKeepsThePlace", listOf(5), 5, 3, "C:\\DATA\\gone.txt", true, 3},
                      RescanCase{"FileGoneFromTheEndTakesTheLast", listOf(3), 3, 4, "C:\\DATA\\f0004.txt", true, 2},
                      RescanCase{"NothingFocusedYet", listOf(5), 5, 0, "", true, 0},
                      RescanCase{"AnotherDirectoryStartsAtTheTop", listOf(5), 5, 3, "C:\\DATA\\f0003.txt", false, 0},
                      RescanCase{"AnEmptyDirectory", {panel::FileEntry{}}, 0, 3, "C:\\DATA\\f0003.txt", true, 0}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
