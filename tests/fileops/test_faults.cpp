// The file operation runs on hostile names, on special files in a listing and a selection, and
// on a full disk. Every step is checked against the files on disk.

#include "fileops/delete_run.h"
#include "fileops/rename.h"
#include "fileops/run_helpers.h"
#include "fileops/transfer_run.h"
#include "panel/scan.h"
#include "shell/app_state.h"
#include "support/child_process.h"
#include "support/dir_names.h"
#include "support/transfer_into.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using testing_support::namesIn;
using testing_support::RecordingObserver;
using testing_support::RecordingReporter;
using testing_support::ScriptedAsker;
using testing_support::selectedPaths;

namespace {

// Base of the tests below: the temporary tree, drives and selection of RunFixture, plus the
// settings a directory scan needs.
class FileOpsFaults : public testing_support::RunFixture {
protected:
    FileOpsFaults()
    {
        // This pattern takes in names without a dot too, as the hostile names below need. Sorting
        // by name gives a fixed order that a test can compare as a list.
        listing.fileSpec = "*.*";
        listing.sortMode = "name";
    }

    // Scans a DOS directory and gives the full paths in listing order. Only the first fileCount
    // entries are read. A scan error is recorded with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::vector<std::string> listed(const std::string& dir)
    {
        const panel::ScanResult r = panel::scanDirectory(drives, dir, listing);
        EXPECT_FALSE(r.error.has_value()) << (r.error ? r.error->text : "");
        std::vector<std::string> paths;
        for (int i = 0; i < r.fileCount; ++i)
            paths.push_back(r.entries[static_cast<size_t>(i)].fullPath());
        return paths;
    }

    // The listing settings the scans read.
    shell::AppState listing;
};

// Names a shell or a careless parser would take apart. None starts with "r", so that the
// renamed form ("R" + the rest) is a different name in any case.
struct HostileName {
    // Names the test case. The hostile name cannot do that itself, since test names may hold only
    // letters, digits and underscores.
    const char* label;
    std::string name;
};

class HostileNames : public FileOpsFaults, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileNames, ScanCopyRenameMoveAndDeleteActOnExactlyThatFile)
{
    const std::string& name = GetParam().name;
    // Only the first byte changes, so the length stays the same and the longest name is still at
    // its limit after the rename. For example, "a;b;touch pwned" becomes "R;b;touch pwned".
    const std::string renamed = "R" + name.substr(1);
    const std::string contents = "contents of " + name;
    tree.createFile("src/" + name, contents);
    // Must outlive every step: a name taken as a pattern or split into several would be likely to
    // touch this file or fail to find its own.
    tree.createFile("src/bystander.txt", "bystander");
    tree.createDir("dst");
    tree.createDir("moved");

    const std::vector<std::string> paths = listed("C:\\src");
    // Compared as sets, since the place of the hostile name before or after bystander.txt depends
    // on the parameter.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()),
              (std::set<std::string>{"C:\\src\\bystander.txt", "C:\\src\\" + name}));

    ScriptedAsker asker;
    RecordingObserver observer;
    testing_support::select(selection, {"C:\\src\\" + name});
    const fileops::RunOutcome copied = fileops::transferSelection(
        drives, fileops::TransferKind::Copy, selection, "C:\\dst", {.overwrite = asker, .progress = &observer});
    ASSERT_TRUE(copied.completed()) << copied.error.text;
    // Compares the name on disk byte for byte, so one that was trimmed, re-encoded or cut short
    // fails here even if the contents arrived.
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{name});
    EXPECT_EQ(tree.read("dst/" + name), contents);

    const host::Status s = fileops::renameFile(drives, "C:\\dst", name, renamed);
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{renamed});

    RecordingReporter reporter;
    // The move starts from the renamed copy in dst, so it depends on both steps before it; the
    // original stays in src for the delete below.
    testing_support::select(selection, {"C:\\dst\\" + renamed});
    const fileops::RunOutcome moved = fileops::transferSelection(
        drives, fileops::TransferKind::Move, selection, "C:\\moved", {.overwrite = asker, .errors = &reporter});
    EXPECT_TRUE(moved.completed());
    EXPECT_TRUE(reporter.reports.empty()) << reporter.reports.front();
    EXPECT_TRUE(namesIn(tree.at("dst")).empty());
    EXPECT_EQ(namesIn(tree.at("moved")), std::set<std::string>{renamed});
    EXPECT_EQ(tree.read("moved/" + renamed), contents);

    // One selection across two folders: the moved copy and the original, which the first run only
    // copied. Hence the count of 2.
    testing_support::select(selection, {"C:\\moved\\" + renamed, "C:\\src\\" + name});
    EXPECT_EQ(fileops::deleteSelection(drives, selection), 2);
    EXPECT_TRUE(namesIn(tree.at("moved")).empty());
    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{"bystander.txt"});
    EXPECT_EQ(tree.read("src/bystander.txt"), "bystander");
    // Nothing was run, and nothing appeared outside the three folders.
    EXPECT_EQ(namesIn(tree.path()), (std::set<std::string>{"dst", "moved", "src"}));
}

// The longest name is 251 letters plus the 4 of ".txt", 255 bytes, the usual Linux limit for one
// name. In the InvalidUtf8 name, the byte c3 opens a two-byte sequence that "(" cannot complete.
INSTANTIATE_TEST_SUITE_P(Names, HostileNames,
                         ::testing::Values(HostileName{"Spaces", "  two  spaces .txt"},
                                           HostileName{"Newline", "new\nline.txt"},
                                           HostileName{"Quotes", "quo\"te's.txt"},
                                           HostileName{"Semicolon", "a;b;touch pwned"},
                                           HostileName{"CommandSubstitution", "$(touch pwned)`id`.txt"},
                                           HostileName{"LeadingDash", "-rf --no-preserve-root"},
                                           HostileName{"InvalidUtf8", "caf\xe9\xff\xfe\xc3(.txt"},
                                           HostileName{"Longest", std::string(251, 'L') + ".txt"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A FIFO, a socket, a link to a device, a link to itself and a link to nowhere beside ordinary
// files. The listing shows only the ordinary files; copying or moving a selection that holds the
// others refuses each of them with a clear error and never blocks on one.
class SpecialFiles : public FileOpsFaults {
protected:
    void SetUp() override
    {
        tree.createFile("src/a.txt", "a");
        tree.createFile("src/z.txt", "z");
        tree.createDir("dst");
        // Nobody writes to this pipe, so a plain open for reading would wait for ever and hang the
        // test.
        ASSERT_EQ(::mkfifo(tree.at("src/pipe.txt").c_str(), 0644), 0);
        // A copy that followed this link would read an empty file and seem to succeed, so the
        // refusal has to come from the type of the target.
        ASSERT_EQ(::symlink("/dev/null", tree.at("src/null.txt").c_str()), 0);
        // The target is relative to the link's own folder, so it leads back to the link itself and
        // resolving it ends in ELOOP.
        ASSERT_EQ(::symlink("loop.txt", tree.at("src/loop.txt").c_str()), 0);
        ASSERT_EQ(::symlink("nowhere", tree.at("src/dangling.txt").c_str()), 0);
        const std::string socketPath = tree.at("src/sock.txt");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array. The size must be strictly less, because the memcpy
        // below also copies the closing null byte; a temporary path that is too long fails here
        // instead of overrunning the array.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(socketFd, 0);
        // It is bind that makes the socket file in src; nothing needs to listen on it.
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp has failed, and then the descriptor may still
        // be -1.
        if (socketFd >= 0)
            ::close(socketFd);
    }

    void expectSpecialsUntouched()
    {
        // Uses lstat so that null.txt is seen as a link and not as the device behind it. An ASSERT
        // here leaves only this helper, not the test that called it.
        struct stat st {};
        ASSERT_EQ(::lstat(tree.at("src/pipe.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        ASSERT_EQ(::lstat(tree.at("src/sock.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        ASSERT_EQ(::lstat(tree.at("src/null.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(fs::read_symlink(tree.at("src/null.txt")), "/dev/null");
    }

    int socketFd = -1;
};

TEST_F(SpecialFiles, TheListingShowsOnlyTheOrdinaryFiles)
{
    // Since the listing leaves the special files out, the tests below put them into the selection
    // by hand.
    EXPECT_EQ(listed("C:\\src"), (std::vector<std::string>{"C:\\src\\a.txt", "C:\\src\\z.txt"}));
}

TEST_F(SpecialFiles, EachOneEndsACopyRunWithAClearError)
{
    // The first three are refused for what they are, null.txt for the device it leads to. The last
    // two fail while the link is being resolved, so their texts are those of the system errors.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pipe.txt", "Not a regular file"},
        {"sock.txt", "Not a regular file"},
        {"null.txt", "Not a regular file"},
        {"loop.txt", "Too many levels of symbolic links"},
        {"dangling.txt", "No such file or directory"},
    };
    for (const auto& [special, text] : cases) {
        const std::string path = "C:\\src\\" + special;
        // The special file stands between two ordinary ones: a.txt shows that the run started and
        // z.txt that it stopped.
        testing_support::select(selection, {"C:\\src\\a.txt", path, "C:\\src\\z.txt"});
        ScriptedAsker asker({fileops::OverwriteAnswer::Yes});
        RecordingObserver observer;
        const fileops::RunOutcome out = fileops::transferSelection(
            drives, fileops::TransferKind::Copy, selection, "C:\\dst", {.overwrite = asker, .progress = &observer});
        ASSERT_TRUE(out.failed()) << special;
        EXPECT_EQ(out.file, path);
        EXPECT_EQ(out.error.text, text);
        // The copied a.txt has left the selection; the file that failed and the one not reached
        // stay in it.
        EXPECT_EQ(selectedPaths(selection), (std::vector<std::string>{path, "C:\\src\\z.txt"}));
        EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"a.txt"});
        // Empties dst again, so that the next round can expect a.txt alone and meets no name
        // already taken.
        fs::remove(tree.at("dst/a.txt"));
    }
    expectSpecialsUntouched();
}

TEST_F(SpecialFiles, AMoveReportsEachOneAndMovesTheRest)
{
    testing_support::select(
        selection, {"C:\\src\\a.txt", "C:\\src\\pipe.txt", "C:\\src\\sock.txt", "C:\\src\\null.txt", "C:\\src\\z.txt"});
    ScriptedAsker asker;
    RecordingReporter reporter;
    const fileops::RunOutcome out = fileops::transferSelection(drives, fileops::TransferKind::Move, selection,
                                                               "C:\\dst", {.overwrite = asker, .errors = &reporter});
    // Unlike the copy above, a move with an error reporter goes on past a failure: it counts as
    // completed, and the three refusals show in failedFiles and, in selection order, in the
    // reports.
    EXPECT_TRUE(out.completed());
    EXPECT_EQ(out.failedFiles, 3);
    EXPECT_EQ(reporter.reports, (std::vector<std::string>{"C:\\src\\pipe.txt: Not a regular file",
                                                          "C:\\src\\sock.txt: Not a regular file",
                                                          "C:\\src\\null.txt: Not a regular file"}));
    EXPECT_EQ(namesIn(tree.at("dst")), (std::set<std::string>{"a.txt", "z.txt"}));
    // The three refused files are still in the source, beside loop.txt and dangling.txt, which
    // were never selected.
    EXPECT_EQ(namesIn(tree.at("src")),
              (std::set<std::string>{"dangling.txt", "loop.txt", "null.txt", "pipe.txt", "sock.txt"}));
    expectSpecialsUntouched();
}

// A full disk (a file size limit, in a child so that the test runner keeps its own) in the
// middle of a copy run: the run ends at the file that did not fit, the old file of that name is
// as it was, nothing partial is left and the files after it stay selected.
TEST_F(FileOpsFaults, AFullDiskEndsTheCopyRunAndKeepsTheOldDestination)
{
    tree.createFile("src/a.txt", "small");
    // 1 << 20 is 1048576 bytes against a limit of 65536 in the child, so the copy breaks off
    // part-way, while the 5 bytes of a.txt fit.
    tree.createFile("src/big.bin", std::string(1 << 20, 'n'));
    tree.createFile("src/c.txt", "after");
    const std::string old = "old big.bin, byte for byte";
    tree.createFile("dst/big.bin", old);
    testing_support::select(selection, {"C:\\src\\a.txt", "C:\\src\\big.bin", "C:\\src\\c.txt"});

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testing_support::limitFileSize(64 * 1024);
        // Overwriting big.bin is allowed, so the old file survives because the copy failed and not
        // because the answer was no.
        ScriptedAsker asker({fileops::OverwriteAnswer::Yes});
        RecordingObserver observer;
        const fileops::RunOutcome out = fileops::transferSelection(
            drives, fileops::TransferKind::Copy, selection, "C:\\dst", {.overwrite = asker, .progress = &observer});
        // Test failures noted in the child would not reach the parent, so the result travels as
        // the exit status. Leaving by _exit keeps the child from going on with the test and
        // cleaning up the tree that the parent still checks.
        const bool asExpected =
            out.failed() && out.file == "C:\\src\\big.bin" && out.error.text == "File too large" &&
            selectedPaths(selection) == std::vector<std::string>{"C:\\src\\big.bin", "C:\\src\\c.txt"};
        ::_exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED comes first because the exit status means nothing if a signal ended the child, as
    // SIGXFSZ does by default when a file outgrows its limit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The exact set of names also rules out a partial copy left under some other name.
    EXPECT_EQ(namesIn(tree.at("dst")), (std::set<std::string>{"a.txt", "big.bin"}));
    EXPECT_EQ(tree.read("dst/a.txt"), "small");
    EXPECT_EQ(tree.read("dst/big.bin"), old);
    EXPECT_EQ(tree.read("src/big.bin"), std::string(1 << 20, 'n'));
}

// A listing is not read again by itself: a listed file may be gone when the run reaches it. A file
// of the same name in another case is a different file that the user never chose.
struct ListedFileGone {
    const char* label;
    // The run to try, with the expectations on its own result; the test body checks the disk
    // afterwards, the same way for each run.
    std::function<void(const host::Drives&, shell::SelectedFiles&)> run;
};

class ListedFileGoneSince : public FileOpsFaults, public ::testing::WithParamInterface<ListedFileGone> {};

TEST_P(ListedFileGoneSince, TheRunLeavesItsOtherCaseAlone)
{
    tree.createFile("src/notes.txt", "chosen");
    // Two names that differ only in case need a file system that tells them apart; otherwise this
    // would overwrite notes.txt.
    tree.createFile("src/NOTES.TXT", "never chosen");
    tree.createFile("dst/notes.txt", "old destination");
    const std::vector<std::string> paths = listed("C:\\src");
    // Makes sure the path was really listed, so the selection is one that a user could have made.
    ASSERT_NE(std::find(paths.begin(), paths.end(), "C:\\src\\notes.txt"), paths.end());
    testing_support::select(selection, {"C:\\src\\notes.txt"});
    // The file has to go after the scan and the selection but before the run; the stale path is
    // the whole point.
    ASSERT_EQ(::unlink(tree.at("src/notes.txt").c_str()), 0);

    GetParam().run(drives, selection);

    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{"NOTES.TXT"});
    EXPECT_EQ(tree.read("src/NOTES.TXT"), "never chosen");
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(tree.read("dst/notes.txt"), "old destination");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ListedFileGoneSince,
    ::testing::Values(ListedFileGone{"Delete",
                                     [](const host::Drives& drives, shell::SelectedFiles& selection) {
                                         // A missing file counts as not deleted; a count of 1
                                         // would mean that NOTES.TXT was taken in its place.
                                         EXPECT_EQ(fileops::deleteSelection(drives, selection), 0);
                                     }},
                      ListedFileGone{"Copy",
                                     [](const host::Drives& drives, shell::SelectedFiles& selection) {
                                         // Yes is ready for the name already in dst, so the old
                                         // destination cannot owe its survival to a refusal.
                                         ScriptedAsker asker({fileops::OverwriteAnswer::Yes});
                                         RecordingObserver observer;
                                         const fileops::RunOutcome out = fileops::transferSelection(
                                             drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                             {.overwrite = asker, .progress = &observer});
                                         EXPECT_TRUE(out.failed());
                                         EXPECT_EQ(out.error.text, "No such file or directory");
                                     }},
                      ListedFileGone{
                          "Move",
                          [](const host::Drives& drives, shell::SelectedFiles& selection) {
                              ScriptedAsker asker({fileops::OverwriteAnswer::Yes});
                              RecordingReporter reporter;
                              // The outcome is not looked at, because a move hands the missing
                              // file to the reporter, whose text is checked below.
                              fileops::transferSelection(drives, fileops::TransferKind::Move, selection, "C:\\dst",
                                                         {.overwrite = asker, .errors = &reporter});
                              EXPECT_EQ(reporter.reports,
                                        std::vector<std::string>{"C:\\src\\notes.txt: No such file or directory"});
                          }}),
    [](const auto& info) { return std::string(info.param.label); });

// Many small files for a run, named f000, f001, ... in src; gives their DOS paths.
std::vector<std::string> manyFiles(testing_support::TempTree& tree, int count, size_t size)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        // Pads to three digits, 7 to f007, 42 to f042 and 199 to f199, so that up to 1000 files
        // sort by name in the order they were made.
        const std::string name = "f" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
        // The name leads the contents, so no two files are alike and a copy under the wrong name
        // would show. A file is thus four bytes longer than size.
        tree.createFile("src/" + name, name + std::string(size, '.'));
        paths.push_back("C:\\src\\" + name);
    }
    return paths;
}

// A disk that fills up part-way through a run of small files, some of them copied ahead: the
// run copies every file that fits, as many as fit one after another with nothing made ahead,
// and ends at the first that does not. Several rounds, for the work ahead runs beside the run.
TEST_F(FileOpsFaults, AFullDiskTakesEveryFileThatFits)
{
    // 200 files of 40964 bytes come to about 8.2 million, against 4194304 for each disk, so only
    // about half can fit and the run has to hit the end.
    constexpr int kFiles = 200;
    constexpr int kRounds = 20;
    const std::vector<std::string> paths = manyFiles(tree, kFiles, 40 * 1024);
    tree.createDir("one");
    tree.createDir("run");
    // The mounts belong to the child's own namespace, so they stay out of the test runner's view.
    // Codes 77 and 78 say that the setup was not possible, and the parent skips the test for
    // either.
    const int code = testing_support::inChild([&] {
        if (!testing_support::enterOwnMountNamespace())
            return 77;
        if (!testing_support::mountSmallDisk(tree.at("one"), 4 << 20) ||
            !testing_support::mountSmallDisk(tree.at("run"), 4 << 20))
            return 78;
        // The yardstick is measured, not computed, because a file system needs room beyond the
        // contents. The bound is tested first, so paths[fits] stays in range.
        size_t fits = 0;
        while (fits < paths.size() && testing_support::copyIntoDirectory(drives, *host::DosPath::parse(paths[fits]),
                                                                         *host::DosPath::parse("C:\\one"))
                                          .ok())
            ++fits;
        // Lies in the tree but outside both small disks, so there is room to write it and the
        // parent can read it once the child has ended.
        std::ofstream report(tree.at("report"));
        report << "one after another: " << fits << "; the runs:";
        // Zero would mean the disk took nothing, and paths.size() that it never filled. As allFit
        // leads the condition below, paths[fits] is not read when fits is past the end.
        bool allFit = fits > 0 && fits < paths.size();
        for (int round = 0; round < kRounds; ++round) {
            // Each round needs the whole disk free again, or fewer files would fit than in the
            // measured pass.
            for (const auto& copied : fs::directory_iterator(tree.at("run")))
                fs::remove(copied.path());
            testing_support::select(selection, paths);
            ScriptedAsker asker;
            RecordingObserver observer;
            const fileops::RunOutcome out = fileops::transferSelection(
                drives, fileops::TransferKind::Copy, selection, "C:\\run", {.overwrite = asker, .progress = &observer});
            const size_t copied = namesIn(tree.at("run")).size();
            report << " " << copied << " (" << out.error.text << ")";
            // With files numbered from 0, fits is also the index of the first one that does not
            // fit: if 100 fit, the run must end at f100.
            allFit = allFit && out.failed() && out.error.text == "No space left on device" && copied == fits &&
                     out.file == paths[fits];
        }
        return allFit ? 0 : 1;
    });
    if (code == 77 || code == 78)
        GTEST_SKIP() << "no user and mount namespace here for a small disk of the test's own";
    EXPECT_EQ(code, 0) << tree.read("report");
}

// Few descriptors: the copies made ahead take only those the run can spare, so that every file
// is copied.
class FewDescriptors : public FileOpsFaults, public ::testing::WithParamInterface<int> {};

// 300 files are far more than the limit, so a run that kept even one descriptor per file would
// fail long before the end.
TEST_P(FewDescriptors, EveryFileIsCopied)
{
    const std::vector<std::string> paths = manyFiles(tree, 300, 16);
    tree.createDir("dst");
    testing_support::select(selection, paths);
    const int code = testing_support::inChild([&] {
        // Lowered inside the child only, so the test runner keeps its own limit.
        testing_support::limitDescriptors(static_cast<rlim_t>(GetParam()));
        ScriptedAsker asker;
        RecordingObserver observer;
        const fileops::RunOutcome out = fileops::transferSelection(
            drives, fileops::TransferKind::Copy, selection, "C:\\dst", {.overwrite = asker, .progress = &observer});
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the child returns.
        std::ofstream(tree.at("report")) << out.file << ": " << out.error.text;
        return out.completed() ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << tree.read("report");
    EXPECT_EQ(namesIn(tree.at("dst")).size(), paths.size());
    EXPECT_EQ(tree.read("dst/f299"), tree.read("src/f299"));
}

// The limit covers descriptors already open as well: with 16, only the numbers 0 to 15 exist, and
// standard input, output and error usually hold three of them.
INSTANTIATE_TEST_SUITE_P(Limits, FewDescriptors, ::testing::Values(16, 20));

// Someone else takes the last free descriptors while copies made ahead hold theirs: the file in
// hand drops the work ahead and tries once more, and the run goes on to the end.
TEST_F(FileOpsFaults, NoDescriptorLeftForTheFileInHandDropsTheWorkAhead)
{
    const std::vector<std::string> paths = manyFiles(tree, 5, 16);
    tree.createDir("dst");
    testing_support::select(selection, paths);
    // Acts once, at the start of the first file: it waits until the other four files have been
    // copied ahead, then uses up the descriptors of the process, leaving one.
    struct Hog : RecordingObserver {
        std::string dst;
        bool sawCopiesAhead = false;
        void beginFile(const std::string& src, const std::string& to) override
        {
            RecordingObserver::beginFile(src, to);
            // The base call above has just recorded this event, so the count is 1 for the first
            // file only.
            if (events.size() != 1)
                return;
            // Five files with one in hand leave four to copy ahead. They are made alongside the
            // run, so this polls, for at most 500 times 10 ms, about 5 seconds.
            for (int i = 0; i < 500 && testing_support::unnamedCopiesIn(dst) < 4; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sawCopiesAhead = testing_support::unnamedCopiesIn(dst) == 4;
            // Each dup takes one free descriptor until the limit makes it fail. Closing the last
            // one frees exactly one; the others stay open until the child ends.
            int last = -1;
            for (int fd; (fd = ::dup(0)) >= 0;)
                last = fd;
            ::close(last); // one left: the source opens, its copy does not
        }
    };
    const int code = testing_support::inChild([&] {
        testing_support::limitDescriptors(64);
        Hog observer;
        observer.dst = tree.at("dst");
        ScriptedAsker asker;
        const fileops::RunOutcome out = fileops::transferSelection(
            drives, fileops::TransferKind::Copy, selection, "C:\\dst", {.overwrite = asker, .progress = &observer});
        std::ofstream(tree.at("report")) << out.file << ": " << out.error.text;
        // Code 2 means the four copies were never seen, so the shortage was not really tested;
        // that fails too, instead of passing for the wrong reason.
        return !observer.sawCopiesAhead ? 2 : out.completed() ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << tree.read("report");
    EXPECT_EQ(namesIn(tree.at("dst")).size(), paths.size());
    // f000 was the file in hand when the descriptors ran out, so its contents show that the second
    // try made a whole copy.
    EXPECT_EQ(tree.read("dst/f000"), tree.read("src/f000"));
}

} // namespace
