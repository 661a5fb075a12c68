/*
 * Checks that a delete run goes through the whole selection whatever happens to one file: the
 * result counts the files really removed, while a file that was kept or was already gone leaves
 * the selection too.
 */
#include "fileops/delete_run.h"

#include "fileops/run_helpers.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

using DeleteRun = testing_support::RunFixture;

TEST_F(DeleteRun, EveryFileButTheReadOnlyOneGoesAndNothingIsAsked)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dir/") + n, n);
    ::chmod(tree.at("dir/b.txt").c_str(), 0444);
    testing_support::select(selection, {"C:\\dir\\a.txt", "C:\\dir\\b.txt", "C:\\dir\\c.txt"});
    testing_support::RecordingObserver observer;
    observer.selection = &selection;

    // On Linux, removing a file depends on the rights of its folder, not on its own mode, so b.txt
    // survives only because the run looks at the mode itself.
    EXPECT_EQ(fileops::deleteSelection(drives, selection, &observer), 2);
    EXPECT_EQ(observer.selections, (std::vector<size_t>{2, 1, 0}));
    EXPECT_FALSE(tree.exists("dir/a.txt"));
    EXPECT_EQ(tree.read("dir/b.txt"), "b.txt");
    EXPECT_FALSE(tree.exists("dir/c.txt"));
    EXPECT_TRUE(selection.empty());
    // A start and a "done" for each of three files, the kept one included.
    EXPECT_EQ(observer.events.size(), 6u);
}

TEST_F(DeleteRun, AFileThatIsGoneDoesNotStopTheRun)
{
    tree.createFile("dir/c.txt", "c");
    testing_support::select(selection, {"C:\\dir\\gone.txt", "C:\\nodir\\x.txt", "C:\\dir\\c.txt"});
    EXPECT_EQ(fileops::deleteSelection(drives, selection), 1);
    EXPECT_FALSE(tree.exists("dir/c.txt"));
    EXPECT_TRUE(selection.empty());
}

} // namespace
