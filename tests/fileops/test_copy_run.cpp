/*
 * Copies a selection from C:\src with fileops::transferSelection and compares the files on disk,
 * the questions asked, the events reported and the paths still selected. The selection is both
 * input and result: a copied file leaves it, while one that was refused, failed or not reached
 * stays. Several cases act from inside the observer's callbacks, changing sources or destinations
 * while the run is under way. Others cover copies made ahead without a name, which must neither go
 * stale nor be left behind.
 */
#include "fileops/transfer_run.h"

#include "fileops/run_helpers.h"
#include "support/dir_names.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

using fileops::OverwriteAnswer;
using testing_support::RecordingObserver;
using testing_support::ScriptedAsker;
using testing_support::selectedPaths;
using testing_support::unnamedCopiesIn;

namespace {

// The run takes the files in this order, and the cases count on a.txt being first and c.txt last.
const std::vector<std::string> kThree = {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"};

class CopyRun : public testing_support::RunFixture {
protected:
    // Each source holds "new " and its own name, so a copy can be told from an older file and from
    // the other copies.
    CopyRun()
    {
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            tree.createFile(std::string("src/") + n, std::string("new ") + n);
        tree.createDir("dst");
        testing_support::select(selection, kThree);
    }
};

struct SecondClashCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::deque<OverwriteAnswer> answers;
    std::string secondAfter; // contents of dst/b.txt after the run
    std::vector<std::string> leftSelected; // selection when the run returns
};

class CopySecondClash : public CopyRun, public ::testing::WithParamInterface<SecondClashCase> {};

TEST_P(CopySecondClash, CopiesAndKeepsTheSelectionAsAnswered)
{
    // Just b.txt is taken in the destination, so one question is expected.
    tree.createFile("dst/b.txt", "old b.txt");
    ScriptedAsker asker(GetParam().answers);
    RecordingObserver observer;
    observer.selection = &selection;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Copy, selection,
                                                               "C:\\dst", {.overwrite = asker, .progress = &observer});
    // A file refused with No does not make the run a cancelled one.
    EXPECT_TRUE(out.completed());
    // Each copied file has left the selection when the window is told.
    const size_t kept = GetParam().leftSelected.size();
    // When all three are copied the sizes are 2, 1, 0. After a No, a.txt leaves 2, b.txt is not
    // reported as done, and c.txt leaves 1, which gives two entries.
    EXPECT_EQ(observer.selections, (kept ? std::vector<size_t>{2, 1} : std::vector<size_t>{2, 1, 0}));
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(tree.read("dst/a.txt"), "new a.txt");
    EXPECT_EQ(tree.read("dst/b.txt"), GetParam().secondAfter);
    EXPECT_EQ(tree.read("dst/c.txt"), "new c.txt");
    EXPECT_EQ(selectedPaths(selection), GetParam().leftSelected);
}

// Yes and YesToAll give the same result with a single clash; YesToAllAsksNoMore tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Answers, CopySecondClash,
    ::testing::Values(SecondClashCase{"No", {OverwriteAnswer::No}, "old b.txt", {"C:\\src\\b.txt"}},
                      SecondClashCase{"YesToAll", {OverwriteAnswer::YesToAll}, "new b.txt", {}},
                      SecondClashCase{"Yes", {OverwriteAnswer::Yes}, "new b.txt", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyRun, YesToAllAsksNoMore)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dst/") + n, "old");
    // The script holds one answer for three clashes, so a second question would fail the test
    // inside ScriptedAsker.
    ScriptedAsker asker({OverwriteAnswer::YesToAll});
    RecordingObserver observer;
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_EQ(asker.asked, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(tree.read("dst/c.txt"), "new c.txt");
    EXPECT_TRUE(selection.empty());
}

TEST_F(CopyRun, YesThenCancelKeepsTheFilesNotYetCopied)
{
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        tree.createFile(std::string("dst/") + n, "old");
    // Yes covers a.txt alone, so the run asks again for b.txt, where it is cancelled.
    ScriptedAsker asker({OverwriteAnswer::Yes, OverwriteAnswer::Cancel});
    RecordingObserver observer;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Copy, selection,
                                                               "C:\\dst", {.overwrite = asker, .progress = &observer});
    EXPECT_TRUE(out.cancelled());
    // The outcome names the file whose question was cancelled.
    EXPECT_EQ(out.file, "C:\\src\\b.txt");
    EXPECT_EQ(asker.asked, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(tree.read("dst/a.txt"), "new a.txt");
    EXPECT_EQ(tree.read("dst/b.txt"), "old");
    EXPECT_EQ(tree.read("dst/c.txt"), "old");
    EXPECT_EQ(selectedPaths(selection), (std::vector<std::string>{"C:\\src\\b.txt", "C:\\src\\c.txt"}));
    // b.txt has no event, so a file is announced only after its question has been answered in
    // favour of copying.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"C:\\src\\a.txt -> C:\\dst\\a.txt", "done"}));
}

TEST_F(CopyRun, ANameInAnotherCaseIsAClash)
{
    tree.createFile("dst/B.TXT", "upper");
    ScriptedAsker asker({OverwriteAnswer::No});
    RecordingObserver observer;
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    // The host may keep b.txt and B.TXT as two files, so a check by exact name would have copied
    // without asking.
    EXPECT_EQ(tree.read("dst/B.TXT"), "upper");
    EXPECT_FALSE(tree.exists("dst/b.txt"));
}

// The name check looks at the destination as it is when the file comes up, not as it was when
// the run began.
TEST_F(CopyRun, AFileThatAppearsDuringTheRunIsAClash)
{
    struct Intruder : RecordingObserver {
        testing_support::TempTree* tree = nullptr;
        void fileDone() override
        {
            // First called when a.txt is done, which puts b.txt in place before the run reaches
            // it. The test for existence keeps the later call from writing it again and hiding an
            // overwrite.
            if (!tree->exists("dst/b.txt"))
                tree->createFile("dst/b.txt", "appeared");
        }
    } observer;
    observer.tree = &tree;
    ScriptedAsker asker({OverwriteAnswer::No});
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(tree.read("dst/b.txt"), "appeared");
}

// While the run works on a file, the files after it are copied ahead without a name. A copy made
// ahead is named only for a source still as it was; a file stopped before is never named.
class CopyAheadRun : public CopyRun {
protected:
    // Runs an action of the test at the first file and lets the test decide when a stop is
    // requested; by default none is.
    struct Meddler : RecordingObserver {
        std::function<void()> atFirstFile;
        std::function<bool()> stop = [] { return false; };
        void beginFile(const std::string& src, const std::string& dst) override
        {
            RecordingObserver::beginFile(src, dst);
            // exchange empties the member before the action is called, so the files after the
            // first do not run it again.
            if (atFirstFile)
                std::exchange(atFirstFile, {})();
        }
        bool stopRequested() const override { return stop(); }
    };

    // Waits until b.txt and c.txt have been copied ahead.
    void waitForTheCopiesAhead()
    {
        // Waits at most about five seconds, 500 times 10 ms. It is called from beginFile, so the
        // run is held at a.txt while the others are copied. A failed ASSERT returns from this
        // helper alone, and the action that called it goes on with the failure recorded.
        for (int i = 0; i < 500 && unnamedCopiesIn(tree.at("dst")) < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(unnamedCopiesIn(tree.at("dst")), 2);
    }
};

TEST_F(CopyAheadRun, AFileChangedOrReplacedAfterItsCopyAheadIsCopiedAsItIsInItsTurn)
{
    Meddler observer;
    observer.atFirstFile = [&] {
        waitForTheCopiesAhead();
        // b.txt is rewritten under its name with another length, whereas c.txt is replaced by a
        // rename, which puts a different file in its place. Both kinds of change have to be
        // noticed.
        tree.createFile("src/b.txt", "written again, longer");
        std::filesystem::rename(tree.createFile("src/c.new", "another file"), tree.at("src/c.txt"));
    };
    // No answers are prepared, because a copy made ahead must not count as a name already taken.
    ScriptedAsker asker;
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_EQ(tree.read("dst/a.txt"), "new a.txt");
    EXPECT_EQ(tree.read("dst/b.txt"), "written again, longer");
    EXPECT_EQ(tree.read("dst/c.txt"), "another file");
    // The outdated copies must be gone as well, not merely unused.
    EXPECT_EQ(unnamedCopiesIn(tree.at("dst")), 0);
}

TEST_F(CopyAheadRun, ANameTakenAfterTheCopyAheadIsAskedAboutAndAStopLeavesNothingBehind)
{
    Meddler observer;
    // The name is taken only after b.txt was copied ahead, so the check has to be made when the
    // copy is named, not when it is made.
    observer.atFirstFile = [&] {
        waitForTheCopiesAhead();
        tree.createFile("dst/b.txt", "appeared");
    };
    ScriptedAsker asker({OverwriteAnswer::No});
    // Escape once the question about b.txt was answered: c.txt, copied ahead, never gets a name.
    observer.stop = [&] { return !asker.asked.empty(); };
    // The result is cancelled because of the stop; the No by itself would have let the run
    // complete.
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .cancelled());
    EXPECT_EQ(asker.asked, std::vector<std::string>{"b.txt"});
    EXPECT_EQ(tree.read("dst/b.txt"), "appeared");
    EXPECT_FALSE(tree.exists("dst/c.txt"));
    EXPECT_EQ(unnamedCopiesIn(tree.at("dst")), 0);
}

TEST_F(CopyRun, EmptySelectionCopiesNothing)
{
    selection.clear();
    ScriptedAsker asker;
    RecordingObserver observer;
    // Having nothing to do counts as completed, with no question and no event.
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(std::filesystem::is_empty(tree.at("dst")));
}

TEST_F(CopyRun, DestinationAtARootHasOneBackslash)
{
    // A single file, so that the first event and the last byte count below both belong to it.
    testing_support::select(selection, {"C:\\src\\a.txt"});
    ScriptedAsker asker;
    RecordingObserver observer;
    EXPECT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\",
                                           {.overwrite = asker, .progress = &observer})
                    .completed());
    EXPECT_EQ(tree.read("a.txt"), "new a.txt");
    // The root brings its own backslash, so none is added when the name is joined to it.
    EXPECT_EQ(observer.events.front(), "C:\\src\\a.txt -> C:\\a.txt");
    // "new a.txt" is nine bytes long, and the last count reported is the whole file.
    EXPECT_EQ(observer.lastDone, 9);
}

TEST_F(CopyRun, CopyOntoItselfIsAnErrorAndTheSourceStays)
{
    // The name is taken in the destination, so the run may ask before it finds that both are one
    // file. Yes is ready for that, and whether it was used is not checked.
    ScriptedAsker asker({OverwriteAnswer::Yes});
    RecordingObserver observer;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Copy, selection,
                                                               "C:\\src", {.overwrite = asker, .progress = &observer});
    ASSERT_TRUE(out.failed());
    EXPECT_EQ(out.file, "C:\\src\\a.txt");
    EXPECT_EQ(out.error.text, "Source and destination are the same file");
    // The contents are compared, not just the name, since opening the file for overwriting would
    // have emptied it.
    EXPECT_EQ(tree.read("src/a.txt"), "new a.txt");
    EXPECT_EQ(selection.size(), 3u);
}

// A source that cannot be read in the middle of the run ends it: earlier files are copied,
// later ones are not. A FIFO and a vanished file stand for it, as permissions do not stop root.
struct BadSourceCase {
    const char* name;
    // A plain function pointer, so the lambdas given below must not capture anything; they get the
    // tree as a parameter.
    void (*spoil)(testing_support::TempTree&);
    const char* text;
};

class CopyBadSource : public CopyRun, public ::testing::WithParamInterface<BadSourceCase> {};

TEST_P(CopyBadSource, EndsTheRunWithTheHostsText)
{
    // Done before the run starts, yet a.txt must still be copied: the bad source is reported when
    // its turn comes, not up front.
    GetParam().spoil(tree);
    ScriptedAsker asker;
    RecordingObserver observer;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Copy, selection,
                                                               "C:\\dst", {.overwrite = asker, .progress = &observer});
    ASSERT_TRUE(out.failed());
    EXPECT_EQ(out.file, "C:\\src\\b.txt");
    EXPECT_EQ(out.error.text, GetParam().text);
    EXPECT_TRUE(tree.exists("dst/a.txt"));
    EXPECT_FALSE(tree.exists("dst/b.txt"));
    EXPECT_FALSE(tree.exists("dst/c.txt"));
    // Counting the entries also finds a partial copy under some other name, which the checks by
    // name would miss.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.at("dst")), {}), 1);
    // The failed file stays selected together with the one not reached.
    EXPECT_EQ(selectedPaths(selection), (std::vector<std::string>{"C:\\src\\b.txt", "C:\\src\\c.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Sources, CopyBadSource,
                         ::testing::Values(BadSourceCase{"Vanished",
                                                         [](auto& t) { std::filesystem::remove(t.at("src/b.txt")); },
                                                         "No such file or directory"},
                                           BadSourceCase{"Fifo",
                                                         [](auto& t) {
                                                             // The regular file has to go first, since mkfifo
                                                             // fails on a name that exists. Opening a FIFO for
                                                             // reading normally waits for a writer, so the run
                                                             // has to refuse it instead of hanging.
                                                             std::filesystem::remove(t.at("src/b.txt"));
                                                             ::mkfifo(t.at("src/b.txt").c_str(), 0644);
                                                         },
                                                         "Not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
