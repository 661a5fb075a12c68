/*
 * Checks a search for files through a directory tree: which directories it enters, which files it
 * reports and in what order, and how it ends. The fixture maps drive C to a small temporary tree,
 * and the visitor's callbacks append what they are told to a Trace, which the tests compare with
 * lists written out by hand. For a larger tree the expected lists come from a plain recursive
 * walk, and searches with several thread counts must match it exactly. Other tests stop the search
 * from a callback, put links and a pipe in its way, or close directories to the user running it.
 */
#include "host/tree_search.h"

#include "host/drives.h"
#include "host/listed_dir.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempTree;

// What the visitor was told, each list in the order of the calls. files and folders grow together,
// so equal indexes belong to the same file.
struct Trace {
    std::vector<std::string> directories;
    std::vector<std::string> files;
    std::vector<host::DirIdentity> folders; // of each file, in the same order
    std::vector<std::string> incomplete;
};

class TreeSearchTest : public ::testing::Test {
protected:
    // The names mix upper and lower case on purpose. Without regard to case the order is Alpha,
    // beta, Gamma; by byte value beta would come after Gamma, and a search sorting that way would
    // fail the order test.
    TreeSearchTest()
    {
        tree.createFile("a.txt");
        tree.createFile("B.TXT");
        tree.createFile("c.doc");
        tree.createFile("Alpha/x.txt");
        tree.createFile("Alpha/sub/deep.txt");
        tree.createFile("beta/y.txt");
        tree.createDir("Gamma");
        host::DriveRoots roots;
        roots[host::Drives::indexOf('C')] = tree.path();
        drives = host::Drives(roots);
    }

    // Stops once `stopAt` directories have been entered (0 = never).
    host::Result<host::TreeSearchEnd> run(const std::string& start, const std::string& pattern, Trace& trace,
                                          size_t stopAt = 0)
    {
        // The callbacks are given by position: directory entered, file found, part that could not
        // be read, chance to wait. The last one is left empty here.
        const host::TreeSearchVisitor visitor{
            [&](std::string_view dir) {
                trace.directories.emplace_back(dir);
                // The directory is recorded before the count is compared, so with stopAt 3 the
                // third one is still in the trace when the callback refuses.
                return stopAt == 0 || trace.directories.size() < stopAt;
            },
            [&](std::string_view path, const host::DirIdentity& folder) {
                trace.files.emplace_back(path);
                trace.folders.push_back(folder);
                return true;
            },
            [&](const host::Error& error) { trace.incomplete.push_back(error.text); },
            {},
        };
        // The result of parse is used unchecked, so start has to be a valid DOS path.
        return host::searchTree(drives, *host::DosPath::parse(start), pattern, visitor);
    }

    TempTree tree;
    host::Drives drives;
};

TEST_F(TreeSearchTest, VisitsLastSubdirectoryFirstAndFilesAfterEverythingBelow)
{
    Trace trace;
    const auto end = run("C:\\", "*.txt", trace);
    ASSERT_TRUE(end.ok()) << end.error().text;
    EXPECT_EQ(*end, host::TreeSearchEnd::Completed);
    EXPECT_EQ(trace.directories,
              (std::vector<std::string>{"C:\\", "C:\\Gamma", "C:\\beta", "C:\\Alpha", "C:\\Alpha\\sub"}));
    // A root start joins without a second backslash; deeper directories with exactly one.
    EXPECT_EQ(trace.files, (std::vector<std::string>{"C:\\beta\\y.txt", "C:\\Alpha\\sub\\deep.txt", "C:\\Alpha\\x.txt",
                                                     "C:\\a.txt", "C:\\B.TXT"}));
    ASSERT_EQ(trace.folders.size(), trace.files.size());
    for (size_t i = 0; i < trace.files.size(); ++i) {
        // The identity is looked up afresh from the path reported, so the one handed to the
        // callback is checked against an independent source.
        const host::DirIdentity folder =
            host::directoryIdentity(drives, host::DosPath::parse(trace.files[i])->parent());
        EXPECT_TRUE(folder.known());
        EXPECT_EQ(trace.folders[i], folder) << trace.files[i] << " is reported with the directory it was found in";
    }
}

TEST_F(TreeSearchTest, StartBelowTheRoot)
{
    Trace trace;
    // Paths are still given in full from the drive, and the files of sub come before those of
    // Alpha itself.
    ASSERT_TRUE(run("C:\\Alpha", "*", trace).ok());
    EXPECT_EQ(trace.files, (std::vector<std::string>{"C:\\Alpha\\sub\\deep.txt", "C:\\Alpha\\x.txt"}));
}

TEST_F(TreeSearchTest, NoMatchVisitsEveryDirectoryAndFindsNothing)
{
    Trace trace;
    const auto end = run("C:\\", "*.xyz", trace);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, host::TreeSearchEnd::Completed);
    // The root, Alpha, Alpha\sub, beta and Gamma.
    EXPECT_EQ(trace.directories.size(), 5u);
    EXPECT_TRUE(trace.files.empty());
}

TEST_F(TreeSearchTest, VisitorStopsTheSearchAtOnce)
{
    Trace trace;
    const auto end = run("C:\\", "*", trace, 3);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, host::TreeSearchEnd::Stopped);
    EXPECT_EQ(trace.directories, (std::vector<std::string>{"C:\\", "C:\\Gamma", "C:\\beta"}));
    // Nothing is found although the pattern takes every name: Gamma is empty, the search stops on
    // entering beta, and the root's own files would come last.
    EXPECT_TRUE(trace.files.empty());
}

TEST_F(TreeSearchTest, FoundFileCallbackStopsTheSearch)
{
    std::vector<std::string> files;
    const host::TreeSearchVisitor visitor{
        [](std::string_view) { return true; },
        [&](std::string_view path, const host::DirIdentity&) {
            files.emplace_back(path);
            // The file is added first, so the second one is still recorded and then ends the
            // search.
            return files.size() < 2;
        },
        {},
        {},
    };
    const auto end = host::searchTree(drives, host::DosPath::root('C'), "*.txt", visitor);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, host::TreeSearchEnd::Stopped);
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\beta\\y.txt", "C:\\Alpha\\sub\\deep.txt"}));
}

TEST_F(TreeSearchTest, LinksToFilesCountLinkedDirectoriesAreNeverEntered)
{
    namespace fs = std::filesystem;
    // A relative target is resolved from the directory holding the link, so this one leads to
    // a.txt in the root and counts as a file.
    fs::create_symlink("a.txt", tree.at("link.txt"));
    fs::create_symlink("missing.txt", tree.at("broken.txt"));
    fs::create_symlink("..", tree.at("Alpha/up.txt")); // a loop back to the root
    // Entering this link would report the files of Alpha a second time, under beta\again.
    fs::create_directory_symlink(tree.at("Alpha"), tree.at("beta/again"));
    // The name fits the pattern, but a pipe is not a regular file and must be left out.
    ASSERT_EQ(::mkfifo(tree.at("pipe.txt").c_str(), 0600), 0);

    Trace trace;
    const auto end = run("C:\\", "*.txt", trace);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, host::TreeSearchEnd::Completed);
    // The same five as without the links, so neither up.txt nor again was entered.
    EXPECT_EQ(trace.directories.size(), 5u);
    EXPECT_EQ(trace.files, (std::vector<std::string>{"C:\\beta\\y.txt", "C:\\Alpha\\sub\\deep.txt", "C:\\Alpha\\x.txt",
                                                     "C:\\a.txt", "C:\\B.TXT", "C:\\link.txt"}));
}

TEST_F(TreeSearchTest, UnreadableStartIsAnError)
{
    Trace trace;
    const auto end = run("C:\\nowhere", "*", trace);
    ASSERT_FALSE(end.ok());
    EXPECT_FALSE(end.error().text.empty());
    // The start is not announced as entered when it cannot be read.
    EXPECT_TRUE(trace.directories.empty());
}

// The order of a walk by one thread, written out from the rule: the subdirectories of a directory
// from the last to the first in order without regard to case, each completely, then its files.
void expectedOrder(const std::filesystem::path& dir, const std::string& dos, Trace& trace)
{
    // A directory is noted before anything below it, while its files are added after the
    // recursion, as the search reports them.
    trace.directories.push_back(dos);
    std::vector<std::string> subdirectories;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        (entry.is_directory() ? subdirectories : files).push_back(entry.path().filename().string());
    std::sort(subdirectories.begin(), subdirectories.end(), host::lessIgnoringCase);
    std::sort(files.begin(), files.end(), host::lessIgnoringCase);
    // "C:\" has three characters and ends in a backslash already, so "Heavy" joins to "C:\Heavy";
    // any longer path needs one added.
    const std::string prefix = dos.size() > 3 ? dos + "\\" : dos;
    for (auto it = subdirectories.rbegin(); it != subdirectories.rend(); ++it)
        expectedOrder(dir / *it, prefix + *it, trace);
    // One look at the directory serves all its files, since each is reported with the identity of
    // the directory that holds it.
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
    for (const std::string& file : files) {
        trace.files.push_back(prefix + file);
        trace.folders.push_back(host::identityOf(st));
    }
}

// A tree whose parts take very different times to read: one wide and deep branch among small
// ones, and a directory of many files, so that threads finish the pieces they took out of order.
TEST_F(TreeSearchTest, ThreadsReportInTheOrderOfOneThread)
{
    // Numbers without leading zeros sort as text, f10.txt before f2.txt, so the order of creation
    // is not the order expected.
    for (int i = 0; i < 1500; ++i)
        tree.createFile("Crowd/f" + std::to_string(i) + ".txt");
    // 12 * 6 * 3 = 216 directories at the lowest level with one file each, reached through three
    // levels of branching.
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 3; ++c)
                tree.createFile("Heavy/h" + std::to_string(a) + "/S" + std::to_string(b) + "/d" + std::to_string(c) +
                                "/F" + std::to_string(a * b + c) + ".txt");
    for (int i = 0; i < 40; ++i)
        tree.createFile("small" + std::to_string(i) + "/Only.TXT");
    Trace expected;
    expectedOrder(tree.path(), "C:\\", expected);

    // One thread is compared with the written-out order too, so an error in the rule itself is not
    // hidden by all counts agreeing with each other.
    for (const unsigned threads : {1u, 2u, 8u}) {
        // Threads interleave differently from run to run; repeating gives a wrong order more
        // chances to show.
        for (int round = 0; round < 4; ++round) {
            Trace trace;
            // The callbacks append to plain vectors without a lock, which relies on the search
            // making its calls one at a time.
            const host::TreeSearchVisitor visitor{
                [&](std::string_view dir) {
                    trace.directories.emplace_back(dir);
                    return true;
                },
                [&](std::string_view path, const host::DirIdentity& folder) {
                    trace.files.emplace_back(path);
                    trace.folders.push_back(folder);
                    return true;
                },
                {},
                {},
            };
            const auto end = host::searchTree(drives, host::DosPath::root('C'), "*", visitor, threads);
            ASSERT_TRUE(end.ok());
            EXPECT_EQ(*end, host::TreeSearchEnd::Completed);
            // ASSERT ends the test at the first difference, so later rounds do not print these
            // long lists again.
            ASSERT_EQ(trace.directories, expected.directories) << threads << " threads, round " << round;
            ASSERT_EQ(trace.files, expected.files) << threads << " threads, round " << round;
            ASSERT_EQ(trace.folders, expected.folders) << threads << " threads, round " << round;
        }
    }
}

// A visitor that keeps the calling thread busy stands for a walk that does: the search then
// offers its chance to let input through, and a refusal there stops it.
TEST_F(TreeSearchTest, WaitingIsOfferedAfterALongBusySpellAndCanStop)
{
    int waits = 0;
    std::vector<std::string> files;
    const host::TreeSearchVisitor visitor{
        [](std::string_view) { return true; },
        [&](std::string_view path, const host::DirIdentity&) {
            files.emplace_back(path);
            // Sleeping 10 ms beyond the patience makes the first file found use it up alone,
            // whatever the speed of the machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(host::kTreeSearchPatienceMs + 10));
            return true;
        },
        {},
        [&] {
            ++waits;
            return false;
        },
    };
    const auto end = host::searchTree(drives, host::DosPath::root('C'), "*.txt", visitor);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, host::TreeSearchEnd::Stopped);
    EXPECT_EQ(waits, 1);
    // The chance to wait comes before the second file is reported, so the refusal leaves just the
    // first in the list.
    EXPECT_EQ(files, std::vector<std::string>{"C:\\beta\\y.txt"});
}

// Permission bits do not stop root, so the search runs in a child that gives up its privileges.
TEST_F(TreeSearchTest, UnreadableDirectoryInsideTheTreeIsSkipped)
{
    tree.createFile("beta/locked/hidden.txt");
    tree.createFile("beta/noentry/inner/also.txt");
    // The child may run as another user than the owner, who must be able to list and enter the top
    // directory for the search to start at all.
    std::filesystem::permissions(tree.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
    // The files inside had to be made first; with mode 0 an ordinary user can neither list nor
    // enter the directory.
    ASSERT_EQ(::chmod(tree.at("beta/locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod(tree.at("beta/noentry").c_str(), 0444), 0); // listable, not enterable

    // After the fork the child's trace lives in its own memory, so the paths found come back to
    // the parent as text through this pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 77 tells the parent that the privileges could not be dropped.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(77);
        Trace trace;
        const auto end = run("C:\\", "*.txt", trace);
        // A directory closed to the user is passed over; the search is still complete.
        std::string out =
            end.ok() && *end == host::TreeSearchEnd::Completed && trace.incomplete.empty() ? "" : "failed\n";
        for (const std::string& f : trace.files)
            out += f + "\n";
        // The child leaves by _exit on every path from here, which skips the destructors and
        // gtest's own ending that belong to the parent.
        if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size()))
            ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // Reading ends when no writer is left, which is why the parent closed its own writing end
    // first. Waiting for the child comes after, so a full pipe could not block both.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot give up root privileges here, so permission bits cannot be tested";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out, "C:\\beta\\y.txt\nC:\\Alpha\\sub\\deep.txt\nC:\\Alpha\\x.txt\nC:\\a.txt\nC:\\B.TXT\n");
}

} // namespace
