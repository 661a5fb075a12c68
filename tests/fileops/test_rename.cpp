/*
 * Renames files, directories and the first file of a selection on drive C and compares the
 * returned status with what is then on disk. Existing names are found whatever their case, while
 * the new name is stored as typed. A refused rename has to leave the directory as it was, so those
 * tests read the old files again as well as the error text.
 */
#include "fileops/rename.h"

#include "fileops/run_helpers.h"

#include <filesystem>

namespace {

using Rename = testing_support::RunFixture;

TEST_F(Rename, AFileInARootGetsItsNewName)
{
    tree.createFile("a.txt", "a");
    const host::Status s = fileops::renameFile(drives, "C:\\", "a.txt", "b.txt");
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_FALSE(tree.exists("a.txt"));
    EXPECT_EQ(tree.read("b.txt"), "a");
}

// DIR and A.TXT lead to dir/a.txt, and the space in the new name is kept.
TEST_F(Rename, AFileInADirectory)
{
    tree.createFile("dir/a.txt", "a");
    ASSERT_TRUE(fileops::renameFile(drives, "C:\\DIR", "A.TXT", "new name.txt").ok());
    EXPECT_EQ(tree.read("dir/new name.txt"), "a");
}

// The field name becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits or underscores, as GoogleTest demands.
struct Refused {
    const char* name;
    const char* newName;
    const char* text;
};

class RenameRefused : public Rename, public ::testing::WithParamInterface<Refused> {};

TEST_P(RenameRefused, ChangesNothing)
{
    tree.createFile("dir/a.txt", "a");
    tree.createFile("dir/b.txt", "b");
    const host::Status s = fileops::renameFile(drives, "C:\\dir", "a.txt", GetParam().newName);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, GetParam().text);
    EXPECT_EQ(tree.read("dir/a.txt"), "a");
    EXPECT_EQ(tree.read("dir/b.txt"), "b");
    // Two entries, as before: no third file under another name was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.at("dir")), {}), 2);
}

// The host alone might accept B.TXT beside b.txt, so that case shows the clash is looked for
// without regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, RenameRefused,
                         ::testing::Values(Refused{"SameName", "a.txt", "File exists"},
                                           Refused{"Existing", "b.txt", "File exists"},
                                           Refused{"ExistingInAnotherCase", "B.TXT", "File exists"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rename, ADirectoryByFullPathsAsTyped)
{
    tree.createFile("old/x.txt", "x");
    // The lower-case drive letter is accepted, and the directory comes out as NEW, exactly as
    // typed.
    ASSERT_TRUE(fileops::renameDirectory(drives, "C:\\old", "c:\\NEW").ok());
    EXPECT_EQ(tree.read("NEW/x.txt"), "x");
    EXPECT_FALSE(tree.exists("old"));
}

TEST_F(Rename, AMissingFileIsTheHostsError)
{
    const host::Status s = fileops::renameFile(drives, "C:\\", "gone.txt", "b.txt");
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "No such file or directory");
}

// Both files are selected, but one new name can serve just one of them; the second must keep its
// name and content.
TEST_F(Rename, TheFirstSelectedFileAndNoOther)
{
    tree.createFile("dir/a.txt", "a");
    tree.createFile("dir/b.txt", "b");
    testing_support::select(selection, {"C:\\dir\\a.txt", "C:\\dir\\b.txt"});
    ASSERT_TRUE(fileops::renameFirstSelected(drives, selection, "c.txt").ok());
    EXPECT_EQ(tree.read("dir/c.txt"), "a");
    EXPECT_EQ(tree.read("dir/b.txt"), "b");
    EXPECT_FALSE(tree.exists("dir/a.txt"));
}

TEST_F(Rename, NothingSelectedOrNotAFileIsAMissingFile)
{
    tree.createFile("a.txt", "a");
    // "C:\" is a directory with no file name in it, so it gives the same error as an empty
    // selection.
    for (const std::vector<std::string>& selected : {std::vector<std::string>{}, std::vector<std::string>{"C:\\"}}) {
        SCOPED_TRACE(selected.empty() ? "nothing" : selected[0]);
        testing_support::select(selection, selected);
        const host::Status s = fileops::renameFirstSelected(drives, selection, "b.txt");
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().text, "No such file or directory");
    }
    // This file lies in the very root that was selected, and must not have been picked in its
    // place.
    EXPECT_EQ(tree.read("a.txt"), "a");
}

} // namespace
