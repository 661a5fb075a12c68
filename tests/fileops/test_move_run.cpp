/*
 * Moves a selection of three small files with transferSelection and checks the outcome, the
 * questions asked, the errors reported and what lies on both sides afterwards. The scripted asker
 * supplies the answers to name clashes, the reporter collects errors so that the run can go on
 * past them, and a progress observer lets one test interfere in the middle of a run. The files are
 * handled in the order of the selection, which is why a clash on the second or third file shows
 * what happened before it and after it.
 */
#include "fileops/transfer_run.h"

#include "fileops/run_helpers.h"
#include "support/child_process.h"
#include "support/other_file_system.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using fileops::OverwriteAnswer;
using testing_support::drivesWithCAndD;
using testing_support::OtherFileSystemDir;
using testing_support::RecordingReporter;
using testing_support::ScriptedAsker;
using testing_support::selectedPaths;

namespace {

// Serves both as the selection and as the expected selection after a run, since a move leaves the
// selected paths as they were.
const std::vector<std::string> kThree = {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"};

class MoveRun : public testing_support::RunFixture {
protected:
    MoveRun()
    {
        // Each file's contents include its name, so a read shows which file arrived and whether it
        // replaced another.
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            tree.createFile(std::string("src/") + n, std::string("moved ") + n);
        tree.createDir("dst");
        testing_support::select(selection, kThree);
    }
};

TEST_F(MoveRun, SecondClashAnsweredNoStaysInTheSource)
{
    // The clash is between b.txt and B.txt, which are different names on disk but the same one to
    // DOS.
    tree.createFile("dst/B.txt", "kept");
    ScriptedAsker asker({OverwriteAnswer::No});
    RecordingReporter reporter;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Move, selection,
                                                               "C:\\dst", {.overwrite = asker, .errors = &reporter});
    EXPECT_TRUE(out.completed());
    // An answer of No skips the file without making it a failure, so nothing is reported either.
    EXPECT_EQ(out.failedFiles, 0);
    // The question uses the source's spelling, not the B.txt found in the destination. It is asked
    // once, as the other two files meet no clash.
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    EXPECT_FALSE(tree.exists("src/a.txt"));
    EXPECT_EQ(tree.read("src/b.txt"), "moved b.txt");
    EXPECT_FALSE(tree.exists("src/c.txt"));
    EXPECT_EQ(tree.read("dst/a.txt"), "moved a.txt");
    EXPECT_EQ(tree.read("dst/B.txt"), "kept");
    EXPECT_EQ(tree.read("dst/c.txt"), "moved c.txt");
    // All three paths remain selected, even those of a.txt and c.txt, which are no longer in the
    // source.
    EXPECT_EQ(selectedPaths(selection), kThree);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(MoveRun, TheQuestionNamesTheFileInHandAndCancelEndsTheRun)
{
    // The clash is on the last file, so the cancel comes after two files have already been moved,
    // and they are not moved back.
    tree.createFile("dst/c.txt", "old");
    ScriptedAsker asker({OverwriteAnswer::Cancel});
    RecordingReporter reporter;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Move, selection,
                                                               "C:\\dst", {.overwrite = asker, .errors = &reporter});
    EXPECT_TRUE(out.cancelled());
    // A cancelled run names the file it stopped at.
    EXPECT_EQ(out.file, "C:\\src\\c.txt");
    EXPECT_EQ(asker.asked, std::vector<std::string>{"c.txt"});
    EXPECT_TRUE(tree.exists("dst/a.txt"));
    EXPECT_TRUE(tree.exists("dst/b.txt"));
    EXPECT_EQ(tree.read("src/c.txt"), "moved c.txt");
    EXPECT_EQ(tree.read("dst/c.txt"), "old");
    EXPECT_EQ(selectedPaths(selection), kThree);
}

// Takes the destination name of the second file once the run has looked it up and gone on to
// move it, as another program might in between.
struct NameTakerInBetween : fileops::ProgressObserver {
    explicit NameTakerInBetween(testing_support::TempTree& where) : tree(where) {}
    void beginFile(const std::string& src, const std::string&) override
    {
        // The call comes for every file of the run, and only the one for b.txt may create the
        // newcomer.
        if (src == "C:\\src\\b.txt")
            tree.createFile("dst/b.txt", "taken meanwhile");
    }
    testing_support::TempTree& tree;
};

// One answer to the late clash together with the state it must lead to.
struct TakenMeanwhileCase {
    OverwriteAnswer answer;
    const char* destination; // what dst/b.txt holds afterwards
    bool sourceStays;
    bool cancelled;
};

class MoveRunTakenMeanwhile : public MoveRun, public ::testing::WithParamInterface<TakenMeanwhileCase> {};

// The move refuses a name that a file took after the look-up and asks about it as about any
// clash; nothing is replaced without an answer.
TEST_P(MoveRunTakenMeanwhile, IsAskedAboutBeforeAnythingIsReplaced)
{
    // With No, the newcomer and the source both stay and c.txt is still moved. With Yes, b.txt
    // replaces the newcomer. With Cancel, both stay and c.txt is never reached.
    const TakenMeanwhileCase c = GetParam();
    ScriptedAsker asker({c.answer});
    RecordingReporter reporter;
    NameTakerInBetween taker(tree);
    const fileops::RunOutcome out =
        fileops::transferSelection(drives, fileops::TransferKind::Move, selection, "C:\\dst",
                                   {.overwrite = asker, .errors = &reporter, .progress = &taker});
    EXPECT_EQ(out.cancelled(), c.cancelled);
    // Exactly one question shows that the newcomer was noticed, and that the answer was not asked
    // for again when the move was retried.
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(tree.read("dst/b.txt"), c.destination);
    EXPECT_EQ(tree.exists("src/b.txt"), c.sourceStays);
    EXPECT_EQ(tree.read("dst/a.txt"), "moved a.txt");
    // c.txt comes after b.txt, so it is moved unless the answer ended the run.
    EXPECT_EQ(tree.exists("dst/c.txt"), !c.cancelled);
    EXPECT_TRUE(reporter.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, MoveRunTakenMeanwhile,
                         ::testing::Values(TakenMeanwhileCase{OverwriteAnswer::No, "taken meanwhile", true, false},
                                           TakenMeanwhileCase{OverwriteAnswer::Yes, "moved b.txt", false, false},
                                           TakenMeanwhileCase{OverwriteAnswer::Cancel, "taken meanwhile", true, true}));

// POSIX allows a read-only file to be renamed or unlinked if its folder is writable, so this
// result depends on the run heeding the file's own mode: the copy is made, the source is kept, and
// the file counts as one failure.
TEST_F(MoveRun, AReadOnlyFileEndsUpInBothPlacesAndTheRunGoesOn)
{
    ::chmod(tree.at("src/a.txt").c_str(), 0444);
    ScriptedAsker asker;
    RecordingReporter reporter;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Move, selection,
                                                               "C:\\dst", {.overwrite = asker, .errors = &reporter});
    EXPECT_TRUE(out.completed());
    EXPECT_EQ(out.failedFiles, 1);
    EXPECT_EQ(reporter.reports, std::vector<std::string>{"C:\\src\\a.txt: Permission denied"});
    EXPECT_EQ(tree.read("src/a.txt"), "moved a.txt");
    EXPECT_EQ(tree.read("dst/a.txt"), "moved a.txt");
    EXPECT_FALSE(tree.exists("src/b.txt"));
    EXPECT_FALSE(tree.exists("src/c.txt"));
    EXPECT_TRUE(tree.exists("dst/c.txt"));
}

TEST_F(MoveRun, MoveOntoItselfIsReportedAndTheFileStays)
{
    // Even a standing yes must not let a file replace itself, which could destroy its only copy.
    ScriptedAsker asker({OverwriteAnswer::YesToAll});
    RecordingReporter reporter;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Move, selection,
                                                               "C:\\src", {.overwrite = asker, .errors = &reporter});
    EXPECT_TRUE(out.completed());
    // Each of the three files fails by itself, and the run still completes.
    EXPECT_EQ(out.failedFiles, 3);
    EXPECT_EQ(reporter.reports.front(), "C:\\src\\a.txt: Source and destination are the same file");
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(tree.read(std::string("src/") + n), std::string("moved ") + n);
}

// A full destination: every file that does not fit is reported and stays where it was, with no
// piece of it left behind; the one that fits is moved. The destination is a RAM disk, so the
// move must copy, and a file size limit in a child makes it "full".
TEST_F(MoveRun, FilesThatDoNotFitStayInTheirSourceDirectory)
{
    // If no second file system can be had here, the test is skipped with the reason instead of
    // failing.
    const OtherFileSystemDir otherFs(tree.path());
    if (otherFs.path().empty())
        GTEST_SKIP() << otherFs.whyNot();
    const std::string& other = otherFs.path();
    const host::Drives two = drivesWithCAndD(tree, other);
    // At 256 KiB, a.txt and c.txt exceed the limit of 64 KiB set below, while b.txt keeps its 11
    // bytes and fits.
    tree.createFile("src/a.txt", std::string(256 * 1024, 'a'));
    tree.createFile("src/c.txt", std::string(256 * 1024, 'c'));

    // A file size limit binds the whole process, so it is set in a child and the test program
    // itself keeps writing freely.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testing_support::limitFileSize(64 * 1024);
        ScriptedAsker asker;
        RecordingReporter reporter;
        const fileops::RunOutcome out = fileops::transferSelection(two, fileops::TransferKind::Move, selection, "D:\\",
                                                                   {.overwrite = asker, .errors = &reporter});
        // A failed expectation in the child would not reach the parent's test result, so
        // everything is folded into the exit code. Leaving by _exit skips destructors and exit
        // handlers, so the clean-up of the shared directories is left to the parent.
        const bool asExpected = out.completed() && out.failedFiles == 2 &&
                                reporter.reports == std::vector<std::string>{"C:\\src\\a.txt: File too large",
                                                                             "C:\\src\\c.txt: File too large"};
        ::_exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exceeding the limit raises SIGXFSZ, which kills a process that does not ignore or handle it.
    // The exit code means something only after a normal exit, so that is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(tree.read("src/a.txt"), std::string(256 * 1024, 'a'));
    EXPECT_EQ(tree.read("src/c.txt"), std::string(256 * 1024, 'c'));
    EXPECT_FALSE(tree.exists("src/b.txt"));
    // The directory listing includes hidden names, so a partial copy under a temporary name would
    // show up here too.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(other))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"b.txt"});
}

} // namespace
