// How a copy or move run answers an error on one of its files: with an error reporter the error
// is reported and the run goes on with the next file; without one the first error ends the run.

#include "fileops/run_helpers.h"
#include "fileops/transfer_run.h"
#include "support/dir_names.h"

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

using testing_support::namesIn;
using testing_support::RecordingReporter;
using testing_support::ScriptedAsker;
using testing_support::selectedPaths;

namespace {

// One kind of run, with or without a reporter, and the traces it must leave.
struct ErrorCase {
    const char* name;
    fileops::TransferKind kind;
    bool reported; // the run has an error reporter
    std::vector<std::string> written; // in dst afterwards
    std::vector<std::string> leftSelected;
};

class TransferErrors : public testing_support::RunFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TransferErrors, AreReportedAndTheRunGoesOnOrTheFirstEndsIt)
{
    const ErrorCase& c = GetParam();
    tree.createFile("src/a.txt", "a");
    // A named pipe cannot be transferred as a regular file, so it gives a dependable error. As the
    // second of three, it shows both what was done before the error and whether the run went on
    // after it.
    ASSERT_EQ(::mkfifo(tree.at("src/b.txt").c_str(), 0644), 0);
    tree.createFile("src/c.txt", "c");
    tree.createDir("dst");
    const std::vector<std::string> three = {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"};
    testing_support::select(selection, three);
    ScriptedAsker asker;
    RecordingReporter reporter;
    // Leaving the reporter null is what makes the first error end the run.
    const fileops::RunOutcome out = fileops::transferSelection(
        drives, c.kind, selection, "C:\\dst", {.overwrite = asker, .errors = c.reported ? &reporter : nullptr});
    const std::string error = "Not a regular file";
    if (c.reported) {
        EXPECT_TRUE(out.completed());
        EXPECT_EQ(out.failedFiles, 1);
        EXPECT_EQ(reporter.reports, std::vector<std::string>{"C:\\src\\b.txt: " + error});
    } else {
        ASSERT_TRUE(out.failed());
        EXPECT_EQ(out.file, "C:\\src\\b.txt");
        EXPECT_EQ(out.error.text, error);
        // The error that ends a run is given in the outcome itself and is not counted among the
        // failed files.
        EXPECT_EQ(out.failedFiles, 0);
    }
    // Directory entries come in no fixed order, so the names are compared as sets.
    std::set<std::string> written;
    for (const std::string& name : c.written)
        written.insert(name);
    EXPECT_EQ(namesIn(tree.at("dst")), written);
    EXPECT_EQ(selectedPaths(selection), c.leftSelected);
}

using fileops::TransferKind;

INSTANTIATE_TEST_SUITE_P(
    Runs, TransferErrors,
    ::testing::Values(
        ErrorCase{"CopyReported", TransferKind::Copy, true, {"a.txt", "c.txt"}, {"C:\\src\\b.txt"}},
        ErrorCase{"CopyEnded", TransferKind::Copy, false, {"a.txt"}, {"C:\\src\\b.txt", "C:\\src\\c.txt"}},
        ErrorCase{"MoveReported",
                  TransferKind::Move,
                  true,
                  {"a.txt", "c.txt"},
                  {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"}},
        ErrorCase{
            "MoveEnded", TransferKind::Move, false, {"a.txt"}, {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
