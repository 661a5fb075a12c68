/*
 * Runs deletes and their undo on real files in a temporary tree, where a DOS path such as
 * C:\dir\a.txt stands for dir/a.txt. The first two tests delete outright; the DeleteToTrash tests
 * pass a TrashUse that ties together the trash places, a scripted answer and the list of deleted
 * files. That list joins the two halves: a run records trashed files in it, and restoreDeleted
 * works from it and drops what needs no further undo. A restore test therefore has to run a delete
 * on the same fixture first.
 */
#include "fileops/delete_run.h"

#include "fileops/run_helpers.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using DeleteRun = testing_support::RunFixture;

TEST_F(DeleteRun, EveryFileButTheReadOnlyOneGoesAndNothingIsAsked)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dir/") + n, n);
    ::chmod(tree.at("dir/b.txt").c_str(), 0444);
    testing_support::select(selection, {"C:\\dir\\a.txt", "C:\\dir\\b.txt", "C:\\dir\\c.txt"});
    testing_support::RecordingObserver observer;
    observer.selection = &selection;

    EXPECT_EQ(fileops::deleteSelection(drives, selection, &observer), 2);
    // The selection shrinks by one for each file handled, the refused b.txt included: three files
    // give 2, 1, 0 although only two are deleted.
    EXPECT_EQ(observer.selections, (std::vector<size_t>{2, 1, 0}));
    EXPECT_FALSE(tree.exists("dir/a.txt"));
    // Mode 0444 does not stop an unlink, which depends on the directory's permissions, so b.txt
    // survives only because the run itself refuses it.
    EXPECT_EQ(tree.read("dir/b.txt"), "b.txt");
    EXPECT_FALSE(tree.exists("dir/c.txt"));
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(observer.events.size(), 6u);
}

TEST_F(DeleteRun, AFileThatIsGoneDoesNotStopTheRun)
{
    tree.createFile("dir/c.txt", "c");
    // Two ways to be missing, a name gone from its folder and a folder that is gone itself, both
    // placed before c.txt so that its deletion shows the run went on.
    testing_support::select(selection, {"C:\\dir\\gone.txt", "C:\\nodir\\x.txt", "C:\\dir\\c.txt"});
    EXPECT_EQ(fileops::deleteSelection(drives, selection), 1);
    EXPECT_FALSE(tree.exists("dir/c.txt"));
    EXPECT_TRUE(selection.empty());
}

// Gives the same answer however often it is asked and logs each path with its reason, so a test
// can count the questions.
class ScriptedPermanentDelete : public fileops::PermanentDeleteAsker {
public:
    explicit ScriptedPermanentDelete(fileops::PermanentDeleteAnswer answer) : m_answer(answer) {}
    fileops::PermanentDeleteAnswer askPermanentDelete(const std::string& path, const host::Error& why) override
    {
        asked.push_back(path + ": " + why.text);
        return m_answer;
    }
    std::vector<std::string> asked;

private:
    fileops::PermanentDeleteAnswer m_answer;
};

class DeleteToTrash : public DeleteRun {
protected:
    host::TrashPlaces places{tree.at("data/Trash"), static_cast<unsigned>(::getuid())};
    fileops::DeletedFiles deleted;

    // Runs the delete of paths with the Trash; the question, if asked, is answered with answer.
    ScriptedPermanentDelete run(const std::vector<std::string>& paths, fileops::PermanentDeleteAnswer answer,
                                int expectDeleted)
    {
        // Returned by value so that the log of questions outlives the run.
        ScriptedPermanentDelete asker(answer);
        const fileops::TrashUse trash{places, asker, deleted};
        testing_support::select(selection, paths);
        EXPECT_EQ(fileops::deleteSelection(drives, selection, nullptr, nullptr, &trash), expectDeleted);
        EXPECT_TRUE(selection.empty());
        return asker;
    }
    // Makes the home trash unusable: a link stands where it would be.
    void breakTrash()
    {
        // The target is a real, empty folder, so a run that followed the link would leave files
        // there. Call this before anything is trashed: making the link throws if data/Trash
        // exists.
        tree.createDir("elsewhere");
        fs::create_directories(tree.at("data"));
        fs::create_directory_symlink(tree.at("elsewhere"), tree.at("data/Trash"));
    }
};

TEST_F(DeleteToTrash, FilesGoToTheTrashAndAreRecordedButTheReadOnlyOneStays)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dir/") + n, n);
    ::chmod(tree.at("dir/b.txt").c_str(), 0444);
    const ScriptedPermanentDelete asker =
        run({"C:\\dir\\a.txt", "C:\\dir\\b.txt", "C:\\dir\\c.txt"}, fileops::PermanentDeleteAnswer::Cancel, 2);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_EQ(tree.read("data/Trash/files/a.txt"), "a.txt");
    EXPECT_EQ(tree.read("data/Trash/files/c.txt"), "c.txt");
    EXPECT_EQ(tree.read("dir/b.txt"), "b.txt");
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].path, "C:\\dir\\a.txt");
    EXPECT_EQ(deleted[1].path, "C:\\dir\\c.txt");
    EXPECT_TRUE(fileops::anyStillInTrash(deleted));
}

TEST_F(DeleteToTrash, WithoutATrashTheQuestionIsAskedOnceAndItsAnswerHoldsForTheRun)
{
    breakTrash();
    // Skip and Cancel look alike here: both files stay on disk, yet both leave the selection, as
    // run checks.
    const struct {
        fileops::PermanentDeleteAnswer answer;
        int deleted;
        std::vector<bool> left; // a.txt, b.txt
    } cases[] = {
        {fileops::PermanentDeleteAnswer::DeleteForEver, 2, {false, false}},
        {fileops::PermanentDeleteAnswer::Skip, 0, {true, true}},
        {fileops::PermanentDeleteAnswer::Cancel, 0, {true, true}},
    };
    for (const auto& c : cases) {
        tree.createFile("dir/a.txt", "a");
        tree.createFile("dir/b.txt", "b");
        const ScriptedPermanentDelete asker = run({"C:\\dir\\a.txt", "C:\\dir\\b.txt"}, c.answer, c.deleted);
        EXPECT_EQ(asker.asked, (std::vector<std::string>{"C:\\dir\\a.txt: The trash directory Trash is a link"}));
        EXPECT_EQ(tree.exists("dir/a.txt"), c.left[0]);
        EXPECT_EQ(tree.exists("dir/b.txt"), c.left[1]);
        // Empty even where both files were deleted for ever, since there is nothing to put back.
        EXPECT_TRUE(deleted.empty());
        EXPECT_TRUE(fs::is_empty(tree.at("elsewhere")));
    }
}

TEST_F(DeleteToTrash, UndeletePutsBackWhatIsStillInTheTrashAndAsksAboutATakenName)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dir/") + n, n);
    run({"C:\\dir\\a.txt", "C:\\dir\\b.txt", "C:\\dir\\c.txt"}, fileops::PermanentDeleteAnswer::Cancel, 3);
    tree.createFile("dir/b.txt", "new b");
    // Now the three entries differ: a.txt can go back, b.txt finds its name taken and c.txt has
    // lost its copy in the trash.
    fs::remove(tree.at("data/Trash/files/c.txt"));
    testing_support::ScriptedAsker asker({fileops::OverwriteAnswer::No});
    testing_support::RecordingReporter errors;
    EXPECT_TRUE(fileops::restoreDeleted(drives, deleted, asker, errors).completed());
    EXPECT_EQ(asker.asked, (std::vector<std::string>{"b.txt"}));
    EXPECT_TRUE(errors.reports.empty());
    EXPECT_EQ(tree.read("dir/a.txt"), "a.txt");
    EXPECT_EQ(tree.read("dir/b.txt"), "new b");
    // The refused b.txt keeps its entry for a second try, while c.txt is dropped without a report.
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].path, "C:\\dir\\b.txt");

    testing_support::ScriptedAsker yes({fileops::OverwriteAnswer::Yes});
    EXPECT_TRUE(fileops::restoreDeleted(drives, deleted, yes, errors).completed());
    EXPECT_EQ(tree.read("dir/b.txt"), "b.txt");
    EXPECT_TRUE(deleted.empty());
    EXPECT_FALSE(fileops::anyStillInTrash(deleted));
}

TEST_F(DeleteToTrash, UndeleteLeavesAFileWhoseFolderWasReplacedAndSaysWhy)
{
    tree.createFile("dir/a.txt", "a");
    run({"C:\\dir\\a.txt"}, fileops::PermanentDeleteAnswer::Cancel, 1);
    // The path C:\dir exists again but names another directory, so a check by name alone would not
    // notice the swap.
    fs::rename(tree.at("dir"), tree.at("old"));
    tree.createDir("dir");
    testing_support::ScriptedAsker asker;
    testing_support::RecordingReporter errors;
    EXPECT_TRUE(fileops::restoreDeleted(drives, deleted, asker, errors).completed());
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("has changed since it was listed"), std::string::npos) << errors.reports[0];
    EXPECT_FALSE(tree.exists("dir/a.txt"));
    EXPECT_FALSE(tree.exists("old/a.txt"));
    // The entry stays, so the file can still be found in the trash.
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(fileops::anyStillInTrash(deleted));
}

} // namespace
