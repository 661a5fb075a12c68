/*
 * Lets another file take a destination name in the middle of a copy or move and checks that the
 * run asks before replacing it. Each case picks the operation, the kind of destination, the moment
 * and the answer. An observer passed to transferSelection creates the newcomer from inside a
 * progress call, so the clash arises at a known point without a second process. The test then
 * compares the destination, the source and, for copies, the selection with what the answer calls
 * for.
 */
#include "fileops/transfer_run.h"

#include "fileops/run_helpers.h"
#include "support/dir_names.h"
#include "support/other_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using fileops::OverwriteAnswer;
using testing_support::namesIn;
using testing_support::RecordingObserver;
using testing_support::ScriptedAsker;

namespace {

// A name that was free when the run looked it up is taken by another file before the copy or
// move names its own: that file is asked about, as at any clash, and is never replaced unasked.
// The destination is a directory of the temporary tree, which makes files without a name, or a
// FUSE mount, which makes none and renames nothing without replacing.
enum class Operation { Copy, Move };
enum class Destination { Local, Fuse };
// The first moment is the announcement of a file, the second the first progress report on its
// bytes.
enum class Moment { BeforeTheFile, WhileWritingIt };

struct TakenCase {
    const char* label;
    Operation operation;
    Destination destination;
    Moment moment;
    OverwriteAnswer answer;
    // Makes the newcomer read-only; cases that leave it out get a writable one.
    bool readOnlyNewcomer = false;
};

class NameTakenMeanwhile : public testing_support::RunFixture, public ::testing::WithParamInterface<TakenCase> {
protected:
    // Present in every case, but consulted only when the destination is Fuse, so the local cases
    // run even where no mount is possible.
    testing_support::FuseDir fuse;
};

// Makes dst/a.txt at the moment asked for, once.
struct Intruder : RecordingObserver {
    std::string path;
    Moment moment = Moment::BeforeTheFile;
    bool readOnly = false;
    // The inherited calls come again for b.txt and for further bytes. Without this flag, a later
    // call would write "appeared" over a file that the run had already put in place.
    bool done = false;
    void intrude()
    {
        if (std::exchange(done, true))
            return;
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the mode changes.
        std::ofstream(path) << "appeared";
        if (readOnly)
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    }
    void beginFile(const std::string& src, const std::string& dst) override
    {
        RecordingObserver::beginFile(src, dst);
        if (moment == Moment::BeforeTheFile)
            intrude();
    }
    // The parameter done hides the member of the same name here; intrude() works with the member.
    void bytes(std::int64_t done, std::int64_t total) override
    {
        RecordingObserver::bytes(done, total);
        if (moment == Moment::WhileWritingIt)
            intrude();
    }
};

TEST_P(NameTakenMeanwhile, TheNewcomerIsAskedAboutAndStaysUnlessTheAnswerIsYes)
{
    const TakenCase& c = GetParam();
    std::string dst = tree.createDir("dst");
    std::string dosDst = "C:\\dst";
    if (c.destination == Destination::Fuse) {
        if (fuse.path().empty())
            GTEST_SKIP() << fuse.whyNot();
        // Checks what the Fuse cases rely on: opening a file without a name must fail there.
        // Otherwise these cases would follow the same path as the local ones. A descriptor that
        // was opened after all is closed before the assertion can leave the test.
        const int unnamed = ::open(fuse.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (unnamed >= 0)
            ::close(unnamed);
        ASSERT_LT(unnamed, 0) << "the FUSE mount makes files without a name";
        dst = fuse.path();
        dosDst = "D:\\";
        // The fixture's drives are replaced so that D: leads to the mount; this must come before
        // the run.
        drives = testing_support::drivesWithCAndD(tree, dst);
    }
    tree.createFile("src/a.txt", "new a.txt");
    tree.createFile("src/b.txt", "new b.txt");
    testing_support::select(selection, {"C:\\src\\a.txt", "C:\\src\\b.txt"});
    Intruder observer;
    observer.path = dst + "/a.txt";
    observer.moment = c.moment;
    observer.readOnly = c.readOnlyNewcomer;
    // A single answer is enough, since b.txt has no clash and a.txt must be asked about only once.
    ScriptedAsker asker({c.answer});

    bool completed = false;
    if (c.operation == Operation::Copy) {
        completed = fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, dosDst,
                                               {.overwrite = asker, .progress = &observer})
                        .completed();
    } else {
        testing_support::RecordingReporter reporter;
        const fileops::RunOutcome out =
            fileops::transferSelection(drives, fileops::TransferKind::Move, selection, dosDst,
                                       {.overwrite = asker, .errors = &reporter, .progress = &observer});
        // With an error reporter the run completes even when files fail, so the count of failures
        // must be checked as well.
        completed = out.completed() && out.failedFiles == 0;
        // The message is evaluated only when the check fails, and then there is a first report to
        // read.
        EXPECT_TRUE(reporter.reports.empty()) << reporter.reports.front();
    }
    EXPECT_TRUE(completed);
    const bool replaced = c.answer == OverwriteAnswer::Yes;
    EXPECT_EQ(asker.asked, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(namesIn(dst), (std::set<std::string>{"a.txt", "b.txt"})); // no hidden copy left behind
    std::ifstream copy(dst + "/a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), replaced ? "new a.txt" : "appeared");
    // The source of a.txt disappears only when it was moved and allowed to replace the newcomer;
    // b.txt leaves with every move.
    const bool movedAway = c.operation == Operation::Move && replaced;
    EXPECT_EQ(tree.exists("src/a.txt"), !movedAway);
    EXPECT_EQ(tree.exists("src/b.txt"), c.operation == Operation::Copy);
    // A copy deselects the files it has finished: after Yes nothing is left selected, after No the
    // skipped a.txt is.
    if (c.operation == Operation::Copy) {
        EXPECT_EQ(testing_support::selectedPaths(selection),
                  replaced ? std::vector<std::string>{} : std::vector<std::string>{"C:\\src\\a.txt"});
    }
}

// A move within one file system need not copy any bytes, so the local moves bring in the newcomer
// before the file. A move to the mount has to copy, so there it can appear during the writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameTakenMeanwhile,
    ::testing::Values(
        TakenCase{"CopyLocalNo", Operation::Copy, Destination::Local, Moment::WhileWritingIt, OverwriteAnswer::No},
        TakenCase{"CopyLocalYes", Operation::Copy, Destination::Local, Moment::WhileWritingIt, OverwriteAnswer::Yes},
        TakenCase{"CopyLocalBefore", Operation::Copy, Destination::Local, Moment::BeforeTheFile, OverwriteAnswer::No},
        TakenCase{"CopyLocalReadOnly", Operation::Copy, Destination::Local, Moment::BeforeTheFile, OverwriteAnswer::No,
                  true},
        TakenCase{"CopyFuseNo", Operation::Copy, Destination::Fuse, Moment::WhileWritingIt, OverwriteAnswer::No},
        TakenCase{"CopyFuseYes", Operation::Copy, Destination::Fuse, Moment::WhileWritingIt, OverwriteAnswer::Yes},
        TakenCase{"CopyFuseBefore", Operation::Copy, Destination::Fuse, Moment::BeforeTheFile, OverwriteAnswer::No},
        TakenCase{"MoveLocalNo", Operation::Move, Destination::Local, Moment::BeforeTheFile, OverwriteAnswer::No},
        TakenCase{"MoveLocalYes", Operation::Move, Destination::Local, Moment::BeforeTheFile, OverwriteAnswer::Yes},
        TakenCase{"MoveLocalReadOnly", Operation::Move, Destination::Local, Moment::BeforeTheFile, OverwriteAnswer::No,
                  true},
        TakenCase{"MoveFuseNo", Operation::Move, Destination::Fuse, Moment::WhileWritingIt, OverwriteAnswer::No},
        TakenCase{"MoveFuseYes", Operation::Move, Destination::Fuse, Moment::WhileWritingIt, OverwriteAnswer::Yes}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
