/*
 * Checks how panel::currentEntry finds the pressed file again in a list that may have changed
 * since the press. Each case gives the list, the index and full path remembered from the press,
 * and the path to be found or null. One parameterised test runs them all.
 */
#include "panel/current_entry.h"

#include "panel/entry_builders.h"

#include <gtest/gtest.h>

using panel_testing::fileEntry;

namespace {

// The list after a press: a.txt, b.txt, c.txt and the end element.
std::vector<panel::FileEntry> threeFiles()
{
    // The empty entry closes the list, so a list without files still has one element.
    return {fileEntry("a.txt"), fileEntry("b.txt"), fileEntry("c.txt"), panel::FileEntry{}};
}

// An empty pressedPath stands for the time before any press.
struct CurrentCase {
    const char* what;
    std::vector<panel::FileEntry> entries;
    bool showsFiles;
    int pressedIndex;
    const char* pressedPath;
    const char* expected; // the full path of the entry found; nullptr when there is none
};

class CurrentEntry : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentEntry, IsThePressedFileWhereverTheListNowHoldsIt)
{
    const CurrentCase& c = GetParam();
    const host::Result<const panel::FileEntry*> found =
        panel::currentEntry(c.entries, c.showsFiles, c.pressedIndex, c.pressedPath);
    if (!c.expected) {
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error().text, "No such file or directory");
        // Without an entry there is nothing to dereference below.
        return;
    }
    ASSERT_TRUE(found) << found.error().text;
    EXPECT_EQ((*found)->fullPath(), c.expected);
    // The entry handed on is the list's own, not a copy.
    EXPECT_GE(*found, c.entries.data());
    EXPECT_LT(*found, c.entries.data() + c.entries.size());
}

// In MovedByARescan index 0 now holds a.txt, yet the path leads to c.txt at index 2. The last case
// shows that the directory counts too: b.txt in C:\OTHER is no match for C:\DATA\b.txt.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentEntry,
    ::testing::Values(
        CurrentCase{"BeforeAPressTheFirstFile", threeFiles(), true, 0, "", "C:\\DATA\\a.txt"},
        CurrentCase{"BeforeAPressInAnEmptyList", {panel::FileEntry{}}, false, 0, "", nullptr},
        CurrentCase{"BeforeAPressWhileNoFilesIsShown", threeFiles(), false, 0, "", nullptr},
        CurrentCase{"StillWhereItWasPressed", threeFiles(), true, 1, "C:\\DATA\\b.txt", "C:\\DATA\\b.txt"},
        CurrentCase{"MovedByARescan", threeFiles(), true, 0, "C:\\DATA\\c.txt", "C:\\DATA\\c.txt"},
        CurrentCase{"PressedPastTheEndOfAShorterList", threeFiles(), true, 7, "C:\\DATA\\a.txt", "C:\\DATA\\a.txt"},
        CurrentCase{"GoneSinceThePress", threeFiles(), true, 1, "C:\\DATA\\gone.txt", nullptr},
        CurrentCase{"SameNameInAnotherDirectory",
                    {fileEntry("b.txt", 0, 0, 0, "C:\\OTHER\\"), panel::FileEntry{}},
                    true,
                    0,
                    "C:\\DATA\\b.txt",
                    nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
