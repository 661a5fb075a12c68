/*
 * Starts small shell scripts through the POSIX program starter and checks what reaches them and
 * what comes back: arguments, error texts, an exit code, and that no child or lock stays behind.
 * Most scripts run detached, so they report by writing files into a temporary tree, and the test
 * polls for those with a time limit. The exit report is tested with a fifo instead, which holds
 * the script still until the test lets it go on.
 */
#include "host/program_starter.h"

#include "host/drives.h"
#include "host/environment.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using testing_support::TempTree;

using testing_support::ScopedEnv;

namespace {

// Bounded poll for a file that a started program writes; the program runs detached.
bool waitForFile(const TempTree& tree, const std::string& relative, const std::string& completeMarker = "")
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // An empty marker makes the file's existence enough. With a marker, a file that exists but
        // is not yet complete keeps the loop going.
        if (tree.exists(relative) &&
            (completeMarker.empty() || tree.read(relative).find(completeMarker) != std::string::npos))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A program that writes each of its arguments on a line of "args" beside itself, then "end".
std::string makeArgvRecorder(TempTree& tree, const std::string& relative)
{
    // The list is built in args.tmp and renamed at the end, so a reader of "args" never sees half
    // of it. The brackets show where an argument begins and ends: one argument "a b" gives "[a
    // b]", two give "[a]" and "[b]" on separate lines.
    const std::string path = tree.createFile(relative, "#!/bin/sh\n"
                                                       "out=\"$(dirname \"$0\")/args.tmp\"\n"
                                                       ": > \"$out\"\n"
                                                       "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n"
                                                       "echo end >> \"$out\"\n"
                                                       "mv \"$out\" \"$(dirname \"$0\")/args\"\n");
    EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
    return path;
}

TEST(ProgramStarter, PassesAPathWithSpacesAndALeadingDashAsOneArgument)
{
    TempTree tree;
    makeArgvRecorder(tree, "usr/bin/recorder");
    // A shell given this name would split it at the spaces, run the touch and end the command at
    // the semicolon.
    tree.createFile("my docs/-n $(touch pwned); x.txt", "doc");
    host::DriveRoots roots;
    // Roots are indexed by drive letter from A, so 2 is C.
    roots[2] = tree.path();
    const host::Drives drives(roots);
    const auto starter = host::makePosixProgramStarter();

    // Both DOS paths are in upper case while the files are in lower case, so the start depends on
    // finding them without regard to case. The recorder must then receive the spelling on disk.
    ASSERT_TRUE(
        host::startProgram(drives, *starter, "c:\\USR\\BIN\\RECORDER", "C:\\MY DOCS\\-N $(TOUCH PWNED); X.TXT"));
    ASSERT_TRUE(waitForFile(tree, "usr/bin/args", "end"));
    EXPECT_EQ(tree.read("usr/bin/args"), "[" + tree.at("my docs/-n $(touch pwned); x.txt") + "]\nend\n");
    EXPECT_FALSE(tree.exists("pwned"));
    EXPECT_FALSE(tree.exists("usr/bin/pwned"));
}

TEST(ProgramStarter, FindsABareNameOnPathAndStartsWithoutArgument)
{
    TempTree tree;
    makeArgvRecorder(tree, "bin/zarn-test-recorder");
    // The first directory does not exist, so the search has to go on past it. The system
    // directories stay because the script itself needs dirname and mv.
    const ScopedEnv path("PATH", tree.at("nothing-here") + ":" + tree.at("bin") + ":/usr/bin:/bin");
    const host::Drives drives;
    const auto starter = host::makePosixProgramStarter();
    ASSERT_TRUE(host::startProgram(drives, *starter, "zarn-test-recorder", ""));
    ASSERT_TRUE(waitForFile(tree, "bin/args", "end"));
    // An empty argument must mean no argument; one passed on as an empty string would add a line
    // "[]".
    EXPECT_EQ(tree.read("bin/args"), "end\n");
}

TEST(ProgramStarter, ReportsWhyAProgramCouldNotStart)
{
    TempTree tree;
    const std::string notExecutable = tree.createFile("plain.txt", "words");
    const auto starter = host::makePosixProgramStarter();

    const host::Status missing = starter->start({tree.at("missing-program")});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "No such file or directory");
    // Without a slash the name is searched on PATH, unlike the full path above, yet the failure
    // must read the same.
    const host::Status notOnPath = starter->start({"zarn-no-such-program-anywhere"});
    ASSERT_FALSE(notOnPath);
    EXPECT_EQ(notOnPath.error().text, "No such file or directory");
    const host::Status denied = starter->start({notExecutable});
    ASSERT_FALSE(denied);
    EXPECT_EQ(denied.error().text, "Permission denied");
}

// The desktop's opener tells by its exit code whether it found an application.
TEST(ProgramStarter, AReportedProgramGivesItsExitCodeOnceItEnds)
{
    TempTree tree;
    const std::string gate = tree.at("gate");
    // Opening a fifo to read blocks until a writer opens it, so the script cannot end before the
    // test writes.
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    const std::string script = tree.createFile("opener", "#!/bin/sh\nread line < \"$1\"\nexit 3\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const auto starter = host::makePosixProgramStarter();
    host::Result<host::UniqueFd> report = starter->startReportingExit({script, gate});
    ASSERT_TRUE(report);
    pollfd ended{report->get(), POLLIN, 0};
    // A hang-up would also make poll return 1, so 0 shows that the descriptor stays open and
    // silent while the script waits.
    EXPECT_EQ(::poll(&ended, 1, 100), 0) << "no report while the program runs";
    {
        std::ofstream(gate) << "go\n";
    }
    ASSERT_EQ(::poll(&ended, 1, 10000), 1);
    EXPECT_EQ(host::readExitReport(report->get()), 3);

    EXPECT_FALSE(starter->startReportingExit({tree.at("missing")}));
    int status = 0;
    // With WNOHANG a child still running would give 0 and an ended one its pid; -1 means there is
    // none.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left to reap";
}

TEST(ProgramStarter, LeavesNoChildToReap)
{
    TempTree tree;
    makeArgvRecorder(tree, "recorder");
    const auto starter = host::makePosixProgramStarter();
    ASSERT_TRUE(starter->start({tree.at("recorder"), "x"}));
    ASSERT_TRUE(waitForFile(tree, "args", "end"));
    // Cleared first, so that the ECHILD below can only come from this waitpid.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(ProgramStarter, StartedProgramDoesNotHoldTheInstanceLock)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", tree.createDir("run"));
    // exec keeps the shell's pid, so the number in "pid" is that of the sleep that the test kills
    // later.
    const std::string holder = tree.createFile("hold", "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid.tmp\"\n"
                                                       "mv \"$(dirname \"$0\")/pid.tmp\" \"$(dirname \"$0\")/pid\"\n"
                                                       "exec sleep 30\n");
    ASSERT_EQ(::chmod(holder.c_str(), 0755), 0);
    auto lock = host::acquireInstanceLock(tree.path());
    ASSERT_TRUE(lock);
    ASSERT_TRUE(host::makePosixProgramStarter()->start({holder}));
    ASSERT_TRUE(waitForFile(tree, "pid", "\n"));
    const pid_t started = static_cast<pid_t>(std::stol(tree.read("pid")));

    lock.reset();
    // Taken again while the sleep still runs, since a lock descriptor inherited by it could
    // outlast the reset. The kill comes before the check, so the program is stopped whatever the
    // result.
    const auto again = host::acquireInstanceLock(tree.path());
    ::kill(started, SIGKILL);
    EXPECT_TRUE(again) << "the started program kept the lock";
}

} // namespace
