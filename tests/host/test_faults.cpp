// Faults under the host's file operations, made on real files: the source or the destination
// folder changing while a copy runs, a full disk, folders without write permission, immutable
// files and trees deeper than PATH_MAX. Each test looks at the files on disk afterwards.

#include "host/drives.h"
#include "host/file_attributes.h"
#include "host/file_listing.h"
#include "host/file_services.h"
#include "host/profile.h"
#include "host/tree_search.h"
#include "panel/scan.h"
#include "shell/app_state.h"
#include "support/child_process.h"
#include "support/delete_listed.h"
#include "support/dir_names.h"
#include "support/drive_c.h"
#include "support/other_file_system.h"
#include "support/temp_tree.h"
#include "support/transfer_into.h"
#include "support/tree_delete_at.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace fs = std::filesystem;
using testing_support::copyIntoDirectory;
using testing_support::deleteListedFile;
using testing_support::DriveCTest;
using testing_support::drivesWithCAndD;
using testing_support::moveIntoDirectory;
using testing_support::OtherFileSystemDir;
using testing_support::TempTree;

using testing_support::inChild;
using testing_support::namesIn;

namespace {

host::DosPath dos(const std::string& text)
{
    return *host::DosPath::parse(text);
}

// Root passes every permission check; the checks bite once the child is "nobody".
bool becomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
           ::setresuid(65534, 65534, 65534) == 0;
}

using HostFaults = DriveCTest;

// Bigger than one piece of the copy, so that the copy is well under way when it is disturbed.
const std::string kOldData = std::string(9 << 20, 'o');
const std::string kNewData = "the file that took the old one's place\n";

TEST_F(HostFaults, SourceReplacedDuringACopyGivesTheWholeOldFileAndLeavesTheNewOne)
{
    tree.createFile("src/a.bin", kOldData);
    tree.createFile("src/other", kNewData);
    tree.createDir("dst");
    bool replaced = false;
    const host::Status s =
        copyIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("C:\\dst"), [&](std::int64_t, std::int64_t) {
            if (!replaced)
                replaced = ::rename(tree.at("src/other").c_str(), tree.at("src/a.bin").c_str()) == 0;
        });
    ASSERT_TRUE(replaced);
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_TRUE(tree.read("dst/a.bin") == kOldData);
    EXPECT_EQ(tree.read("src/a.bin"), kNewData);
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"a.bin"});
}

TEST_F(HostFaults, SourceDeletedDuringACopyStillGivesACompleteCopy)
{
    tree.createFile("src/a.bin", kOldData);
    tree.createDir("dst");
    bool removed = false;
    const host::Status s =
        copyIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("C:\\dst"), [&](std::int64_t, std::int64_t) {
            if (!removed)
                removed = ::unlink(tree.at("src/a.bin").c_str()) == 0;
        });
    ASSERT_TRUE(removed);
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_TRUE(tree.read("dst/a.bin") == kOldData);
    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{});
}

// Killed part-way through a copy over an old file: the old file stays, and nothing beside it.
TEST_F(HostFaults, KilledDuringAReplacingCopyLeavesOnlyTheOldFile)
{
    tree.createFile("src/a.bin", kOldData);
    tree.createFile("dst/a.bin", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)copyIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("C:\\dst"), [](std::int64_t done, std::int64_t) {
            if (done > 0)
                ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the copy ended before it was killed";
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"a.bin"});
    EXPECT_EQ(tree.read("dst/a.bin"), "old");
}

// What a killed copy left under the copy's hidden name goes once a later run writes into its
// directory; one that a running copy holds stays, as do names not the copy's.
TEST_F(HostFaults, ALaterCopyClearsWhatAKilledCopyLeftButNotWhatIsInUse)
{
    tree.createFile("src/b.txt", "b");
    tree.createFile("dst/.zarn-copy-Ab12Cd", "left by a killed copy");
    tree.createFile("dst/.zarn-copy-long-name", "not the copy's name");
    tree.createFile("dst/.zarn-copy-InUse1", "a copy still running");
    const int inUse = ::open(tree.at("dst/.zarn-copy-InUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);
    const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\b.txt"), dos("C:\\dst"));
    ::close(inUse);
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_EQ(namesIn(tree.at("dst")), (std::set<std::string>{".zarn-copy-InUse1", ".zarn-copy-long-name", "b.txt"}));
}

// The destination folder goes away while the data is written: the copy fails with the host's
// text and leaves nothing anywhere, whether the name was taken or not.
class DestinationFolderRemoved : public HostFaults, public ::testing::WithParamInterface<bool> {};

TEST_P(DestinationFolderRemoved, FailsAndLeavesNoFile)
{
    tree.createFile("src/a.bin", kOldData);
    if (GetParam())
        tree.createFile("dst/a.bin", "old destination");
    else
        tree.createDir("dst");
    bool removed = false;
    const host::Status s =
        copyIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("C:\\dst"), [&](std::int64_t, std::int64_t) {
            if (!removed)
                removed = fs::remove_all(tree.at("dst")) > 0;
        });
    ASSERT_TRUE(removed);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "No such file or directory");
    EXPECT_EQ(namesIn(tree.path()), std::set<std::string>{"src"});
    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{"a.bin"});
    EXPECT_TRUE(tree.read("src/a.bin") == kOldData);
}

INSTANTIATE_TEST_SUITE_P(Destinations, DestinationFolderRemoved, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Replacing" : "NewName"; });

// A second file system for moves that copy: a RAM disk, when it is one apart from the tree.
class MoveAcrossFileSystems : public HostFaults {
protected:
    void SetUp() override
    {
        if (otherFs.path().empty())
            GTEST_SKIP() << otherFs.whyNot();
        other = otherFs.path();
        drives = drivesWithCAndD(tree, other);
    }
    const OtherFileSystemDir otherFs{tree.path()};
    std::string other;
};

// A move that copies deletes the file it copied, never one that took its name meanwhile: not a
// file renamed over it, nor, once the source is gone, a file whose name differs only in case.
struct TakenPlace {
    const char* name;
    const char* newcomer; // the name in src that holds kNewData after the disturbance
    bool removeFirst; // the source goes before the newcomer comes
    const char* text; // the move's error, "" for none
};

class SourceTakenDuringMove : public MoveAcrossFileSystems, public ::testing::WithParamInterface<TakenPlace> {};

TEST_P(SourceTakenDuringMove, TheNewcomerSurvivesAndTheCopyIsWhole)
{
    tree.createFile("src/a.bin", kOldData);
    bool disturbed = false;
    const TakenPlace& p = GetParam();
    const host::Status s =
        moveIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("D:\\"), [&](std::int64_t, std::int64_t) {
            if (disturbed)
                return;
            disturbed = true;
            if (p.removeFirst)
                ::unlink(tree.at("src/a.bin").c_str());
            // Written aside and renamed in, as an editor saves.
            const std::string aside = tree.createFile("newcomer", kNewData);
            ::rename(aside.c_str(), tree.at(std::string("src/") + p.newcomer).c_str());
        });
    ASSERT_TRUE(disturbed);
    std::string moved;
    {
        std::ifstream in(other + "/a.bin", std::ios::binary);
        moved.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_TRUE(moved == kOldData);
    EXPECT_EQ(tree.read(std::string("src/") + p.newcomer), kNewData);
    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{p.newcomer});
    EXPECT_EQ(s.ok() ? std::string() : s.error().text, p.text);
}

INSTANTIATE_TEST_SUITE_P(
    Newcomers, SourceTakenDuringMove,
    ::testing::Values(TakenPlace{"RenamedOver", "a.bin", false,
                                 "The file was replaced while it was moved, so it was left where it is"},
                      TakenPlace{"OtherCaseOnceGone", "A.BIN", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A move that copies removes the source only as it was copied: a line appended, a rewrite in
// place or a change of its permissions while the copy ran keeps it where it is, beside the copy.
struct SourceChange {
    const char* name;
    std::function<void(const std::string& path)> change;
    bool grows; // the source holds more than the copy afterwards
};

class SourceChangedDuringMove : public MoveAcrossFileSystems, public ::testing::WithParamInterface<SourceChange> {};

TEST_P(SourceChangedDuringMove, BothStayAndTheMoveSaysSo)
{
    const std::string source = tree.createFile("src/a.bin", kOldData);
    bool changed = false;
    const host::Status s =
        moveIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("D:\\"), [&](std::int64_t, std::int64_t) {
            if (!changed) {
                GetParam().change(source);
                changed = true;
            }
        });
    ASSERT_TRUE(changed);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "The file was changed while it was moved, so it was left where it is");
    // The copy has read on to wherever the file ended when it got there.
    EXPECT_GE(fs::file_size(other + "/a.bin"), kOldData.size());
    ASSERT_TRUE(tree.exists("src/a.bin"));
    EXPECT_EQ(fs::file_size(source), kOldData.size() + (GetParam().grows ? kNewData.size() : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SourceChangedDuringMove,
    ::testing::Values(
        SourceChange{"LineAppended",
                     [](const std::string& path) { std::ofstream(path, std::ios::app | std::ios::binary) << kNewData; },
                     true},
        SourceChange{"RewrittenInPlace",
                     [](const std::string& path) {
                         std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "new";
                         const struct timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
                         ::utimensat(AT_FDCWD, path.c_str(), later, 0);
                     },
                     false},
        SourceChange{"PermissionsChanged", [](const std::string& path) { ::chmod(path.c_str(), 0640); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveAcrossFileSystems, SourceDeletedDuringTheMoveLeavesTheWholeCopy)
{
    tree.createFile("src/a.bin", kOldData);
    bool removed = false;
    const host::Status s =
        moveIntoDirectory(drives, dos("C:\\src\\a.bin"), dos("D:\\"), [&](std::int64_t, std::int64_t) {
            if (!removed)
                removed = ::unlink(tree.at("src/a.bin").c_str()) == 0;
        });
    ASSERT_TRUE(removed);
    EXPECT_TRUE(s.ok()) << s.error().text;
    EXPECT_EQ(fs::file_size(other + "/a.bin"), kOldData.size());
    EXPECT_TRUE(namesIn(tree.at("src")).empty());
}

// A full disk under a settings write: the old file stays byte for byte and no temporary file
// is left beside it.
TEST_F(HostFaults, SettingsWriteOnAFullDiskKeepsTheOldFile)
{
    const std::string old = "[Preferences]\r\nShow=Size\r\n[Filler]\r\nx=" + std::string(256 * 1024, 'f') + "\r\n";
    const std::string ini = tree.createFile("zarn.ini", old);
    const int code = inChild([&] {
        testing_support::limitFileSize(64 * 1024);
        const host::Status s = host::writeProfileString("Preferences", "Show", "Date", ini);
        return s.ok() ? 1 : (s.error().text == "File too large" ? 0 : 2);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(tree.read("zarn.ini") == old);
    EXPECT_EQ(namesIn(tree.path()), std::set<std::string>{"zarn.ini"});
}

// Folders without write permission, checked as an unprivileged user. Each case returns the
// host's text (or "ok") from the child through a file in the tree.
struct ReadOnlyFolderCase {
    const char* name;
    std::function<host::Status(const host::Drives&)> operation;
};

class ReadOnlyFolder : public HostFaults, public ::testing::WithParamInterface<ReadOnlyFolderCase> {};

TEST_P(ReadOnlyFolder, IsRefusedWithPermissionDeniedAndChangesNothing)
{
    tree.createFile("locked/inside.txt", "inside");
    tree.createFile("locked/clash.txt", "old clash");
    tree.createFile("open/a.txt", "a");
    tree.createFile("open/clash.txt", "new clash");
    tree.createDir("answer");
    ::chmod(tree.path().c_str(), 0755);
    ::chmod(tree.at("answer").c_str(), 0777);
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0555), 0);

    const int code = inChild([&] {
        if (!becomeUnprivileged())
            return 9;
        const host::Status s = GetParam().operation(drives);
        std::ofstream(tree.at("answer/text")) << (s.ok() ? std::string("ok") : s.error().text);
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(tree.read("answer/text"), "Permission denied");
    EXPECT_EQ(namesIn(tree.at("locked")), (std::set<std::string>{"clash.txt", "inside.txt"}));
    EXPECT_EQ(tree.read("locked/inside.txt"), "inside");
    EXPECT_EQ(tree.read("locked/clash.txt"), "old clash");
    EXPECT_EQ(namesIn(tree.at("open")), (std::set<std::string>{"a.txt", "clash.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ReadOnlyFolder,
    ::testing::Values(
        ReadOnlyFolderCase{
            "CopyIn",
            [](const host::Drives& d) { return copyIntoDirectory(d, dos("C:\\open\\a.txt"), dos("C:\\locked")); }},
        ReadOnlyFolderCase{
            "CopyOverAWritableFile",
            [](const host::Drives& d) { return copyIntoDirectory(d, dos("C:\\open\\clash.txt"), dos("C:\\locked")); }},
        ReadOnlyFolderCase{
            "MoveIn",
            [](const host::Drives& d) { return moveIntoDirectory(d, dos("C:\\open\\a.txt"), dos("C:\\locked")); }},
        ReadOnlyFolderCase{
            "MoveOut",
            [](const host::Drives& d) { return moveIntoDirectory(d, dos("C:\\locked\\inside.txt"), dos("C:\\open")); }},
        ReadOnlyFolderCase{"Delete",
                           [](const host::Drives& d) { return deleteListedFile(d, dos("C:\\locked\\inside.txt")); }},
        ReadOnlyFolderCase{"Rename",
                           [](const host::Drives& d) {
                               return host::renamePath(d, dos("C:\\locked\\inside.txt"),
                                                       dos("C:\\locked\\renamed.txt"));
                           }},
        ReadOnlyFolderCase{
            "DeleteTree",
            [](const host::Drives& d) { return testing_support::deleteTreeAt(*d.toHost(dos("C:\\locked"))); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file its reader may not read: the copy fails with the host's text and leaves nothing.
TEST_F(HostFaults, UnreadableSourceCopiesNothing)
{
    tree.createFile("src/secret.txt", "secret");
    tree.createDir("dst");
    tree.createDir("answer");
    ::chmod(tree.path().c_str(), 0755);
    ::chmod(tree.at("answer").c_str(), 0777);
    ::chmod(tree.at("dst").c_str(), 0777);
    ASSERT_EQ(::chmod(tree.at("src/secret.txt").c_str(), 0), 0);
    const int code = inChild([&] {
        if (!becomeUnprivileged())
            return 9;
        const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\secret.txt"), dos("C:\\dst"));
        std::ofstream(tree.at("answer/text")) << (s.ok() ? std::string("ok") : s.error().text);
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(tree.read("answer/text"), "Permission denied");
    EXPECT_TRUE(namesIn(tree.at("dst")).empty());
    ::chmod(tree.at("src/secret.txt").c_str(), 0600);
    EXPECT_EQ(tree.read("src/secret.txt"), "secret");
}

// Failures the disk gives part-way, made by strace's fault injection: the test runs itself
// again under strace, in a child that copies on this test's tree and writes down the outcome.
struct InjectedFault {
    const char* name;
    const char* inject; // strace's -e inject= argument
    bool replacing; // the destination name is taken by an old file
    const char* text; // the copy's error, "" for none
    bool fullDisk = false; // a file size limit stops the writes too
    bool onFuse = false; // dst is a FUSE mount, which makes no file without a name
};

class InjectedCopyFault : public HostFaults, public ::testing::WithParamInterface<InjectedFault> {};

TEST_P(InjectedCopyFault, LeavesTheOldDestinationAndNoPartialFile)
{
    const InjectedFault& fault = GetParam();
    if (const char* childTree = std::getenv("ZARN_FAULT_TREE")) {
        host::DriveRoots roots;
        roots[2] = childTree;
        const host::Status s = copyIntoDirectory(host::Drives(roots), dos("C:\\src\\a.bin"), dos("C:\\dst"));
        std::ofstream(std::string(childTree) + "/answer") << (s.ok() ? std::string("ok") : s.error().text);
        return;
    }
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed, so no fault can be injected";
    tree.createFile("src/a.bin", kOldData);
    const std::string old = "the old destination";
    const testing_support::FuseDir fuse;
    if (fault.onFuse) {
        if (fuse.path().empty())
            GTEST_SKIP() << fuse.whyNot();
        fs::create_directory_symlink(fuse.path(), tree.at("dst"));
    }
    if (fault.replacing)
        tree.createFile("dst/a.bin", old);
    else if (!fault.onFuse)
        tree.createDir("dst");

    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name();
    const std::string inject = std::string("inject=") + fault.inject;
    const std::string syscall = std::string(fault.inject).substr(0, std::string(fault.inject).find(':'));
    const std::string trace = "trace=" + syscall;
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("ZARN_FAULT_TREE", tree.path().c_str(), 1);
        // A sanitizer build's leak check cannot run under a tracer.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        if (const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC); quiet >= 0)
            ::dup2(quiet, STDOUT_FILENO);
        if (fault.fullDisk) {
            testing_support::limitFileSize(64 * 1024);
        }
        const char* argv[] = {"strace",       "-f",          "-qq", "-o",           "/dev/null",
                              "-e",           trace.c_str(), "-e",  inject.c_str(), program.c_str(),
                              filter.c_str(), nullptr};
        ::execv("/usr/bin/strace", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (!tree.exists("answer"))
        GTEST_SKIP() << "strace could not run the copy here (exit status " << WEXITSTATUS(status) << ")";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(tree.read("answer"), *fault.text ? fault.text : "ok");
    if (*fault.text) {
        EXPECT_EQ(namesIn(tree.at("dst")), fault.replacing ? std::set<std::string>{"a.bin"} : std::set<std::string>{});
        if (fault.replacing) {
            EXPECT_EQ(tree.read("dst/a.bin"), old);
        }
    } else {
        EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"a.bin"});
        EXPECT_TRUE(tree.read("dst/a.bin") == kOldData);
    }
    EXPECT_TRUE(tree.read("src/a.bin") == kOldData);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedCopyFault,
    ::testing::Values(
        InjectedFault{"ReadErrorPartWay", "copy_file_range:error=EIO:when=2", false, "Input/output error"},
        InjectedFault{"ReadErrorPartWayReplacing", "copy_file_range:error=EIO:when=2", true, "Input/output error"},
        InjectedFault{"DiskFullPartWay", "copy_file_range:error=ENOSPC:when=2", false, "No space left on device"},
        InjectedFault{"DiskFullPartWayReplacing", "copy_file_range:error=ENOSPC:when=2", true,
                      "No space left on device"},
        InjectedFault{"DiskFullWhenNamed", "linkat:error=ENOSPC", false, "No space left on device"},
        InjectedFault{"DiskFullWhenRenamed", "renameat:error=ENOSPC", true, "No space left on device"},
        InjectedFault{"DiskFullWhenNamedReplacing", "linkat:error=ENOSPC", true, "No space left on device"},
        // A replacement is on the disk before the old file goes; a new name is not waited for.
        InjectedFault{"FlushFailsBeforeTheOldFileGoes", "fdatasync:error=EIO", true, "Input/output error"},
        InjectedFault{"NewNameIsNotFlushed", "fdatasync:error=EIO", false, ""},
        InjectedFault{"BufferCopyWhereTheKernelCannotCopy", "copy_file_range:error=EXDEV", false, ""},
        InjectedFault{"BufferCopyWhereTheKernelCannotCopyReplacing", "copy_file_range:error=EXDEV", true, ""},
        InjectedFault{"BufferCopyOnAFullDisk", "copy_file_range:error=EXDEV", false, "File too large", true},
        InjectedFault{"BufferCopyOnAFullDiskReplacing", "copy_file_range:error=EXDEV", true, "File too large", true},
        // Without a rename that replaces nothing nor a second name, a free name cannot be given
        // safely: a file that took it meanwhile would be lost.
        InjectedFault{"NoSafeNamingOnFuse", "linkat:error=EPERM", false,
                      "This file system cannot give a file a free name without the risk of replacing another file",
                      false, true},
        InjectedFault{"ReplacingOnFuse", "linkat:error=EPERM", true, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An immutable file (chattr +i) refuses every change, also to root. The flag is taken away again
// before the tree is removed.
class ImmutableFile : public HostFaults {
protected:
    void SetUp() override
    {
        path = tree.createFile("dst/fixed.txt", "immutable");
        tree.createFile("src/fixed.txt", "new");
        if (!setImmutable(true))
            GTEST_SKIP() << "cannot make a file immutable here (" << std::strerror(errno)
                         << "): needs CAP_LINUX_IMMUTABLE and a file system with the flag";
        immutable = true;
    }
    void TearDown() override
    {
        if (immutable) {
            EXPECT_TRUE(setImmutable(false));
        }
    }
    bool setImmutable(bool on)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return ok;
    }
    std::string path;
    bool immutable = false;
};

TEST_F(ImmutableFile, RefusesOverwriteMoveDeleteAndRenameAndStaysAsItWas)
{
    tree.createDir("away");
    const std::vector<std::pair<const char*, host::Status>> attempts = {
        {"copy over", copyIntoDirectory(drives, dos("C:\\src\\fixed.txt"), dos("C:\\dst"))},
        {"move over", moveIntoDirectory(drives, dos("C:\\src\\fixed.txt"), dos("C:\\dst"))},
        {"move away", moveIntoDirectory(drives, dos("C:\\dst\\fixed.txt"), dos("C:\\away"))},
        {"delete", deleteListedFile(drives, dos("C:\\dst\\fixed.txt"))},
        {"rename", host::renamePath(drives, dos("C:\\dst\\fixed.txt"), dos("C:\\dst\\renamed.txt"))},
    };
    for (const auto& [what, status] : attempts) {
        EXPECT_FALSE(status.ok()) << what;
        if (!status.ok()) {
            EXPECT_EQ(status.error().text, "Operation not permitted") << what;
        }
    }
    EXPECT_EQ(tree.read("dst/fixed.txt"), "immutable");
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"fixed.txt"});
    EXPECT_EQ(namesIn(tree.at("src")), std::set<std::string>{"fixed.txt"});
    EXPECT_TRUE(namesIn(tree.at("away")).empty());
    EXPECT_EQ(tree.read("src/fixed.txt"), "new");
}

// A chain of directories whose full path is longer than PATH_MAX, made and removed through
// directory descriptors (a path that long cannot be named at once).
class DeepTree : public HostFaults {
protected:
    static constexpr int kLevels = 24;
    const std::string component = std::string(200, 'd');

    void SetUp() override
    {
        tree.createFile("keep.txt", "keep");
        int fd = ::open(tree.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::mkdirat(fd, "top", 0755), 0);
        for (int level = 0; level <= kLevels; ++level) {
            const char* name = level == 0 ? "top" : component.c_str();
            const int next = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
            if (level < kLevels) {
                ASSERT_EQ(::mkdirat(fd, component.c_str(), 0755), 0);
            }
        }
        const int file = ::openat(fd, "deep.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, "deep", 4), 4);
        ::close(file);
        ::close(fd);
        ASSERT_GT(deepDos().size(), static_cast<size_t>(PATH_MAX));
    }
    void TearDown() override { removeChain(); }

    std::string deepDos() const
    {
        std::string path = "C:\\top";
        for (int level = 0; level < kLevels; ++level)
            path += "\\" + component;
        return path;
    }

    // Removes what is left of the chain, innermost first.
    void removeChain()
    {
        const int root = ::open(tree.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return;
        std::vector<int> fds{root};
        std::vector<std::string> names{"top"};
        for (;;) {
            const int next = ::openat(fds.back(), names.back().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0)
                break;
            ::unlinkat(next, "deep.txt", 0);
            fds.push_back(next);
            names.push_back(component);
        }
        names.pop_back();
        while (fds.size() > 1) {
            ::close(fds.back());
            fds.pop_back();
            ::unlinkat(fds.back(), names.back().c_str(), AT_REMOVEDIR);
            names.pop_back();
        }
        ::close(root);
    }
};

// The walk holds a descriptor per level, so no path it uses grows with the depth.
TEST_F(DeepTree, TreeDeleteRemovesTheWholeTreeAndNothingElse)
{
    const host::Status s = testing_support::deleteTreeAt(tree.at("top"));
    EXPECT_TRUE(s.ok()) << s.error().text;
    EXPECT_FALSE(tree.exists("top"));
    EXPECT_EQ(namesIn(tree.path()), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(tree.read("keep.txt"), "keep");
}

TEST_F(DeepTree, ListingTheDeepestFolderIsAClearFailure)
{
    const host::FileListing listing = host::listFiles(drives, deepDos() + "\\*.*", host::kScanAttributes);
    EXPECT_TRUE(listing.files.empty());
    EXPECT_EQ(listing.error, ENAMETOOLONG);
    const host::Result<std::vector<std::string>> files = host::listFiles(drives, dos(deepDos()), "*.*", true);
    ASSERT_FALSE(files.ok());
    EXPECT_EQ(files.error().text, "File name too long");
    shell::AppState state;
    state.fileSpec = "*.*";
    const panel::ScanResult scan = panel::scanDirectory(drives, deepDos(), state);
    ASSERT_TRUE(scan.error.has_value());
    EXPECT_EQ(scan.error->text, "File name too long");
    EXPECT_EQ(scan.fileCount, 0);
}

TEST_F(DeepTree, SearchWalksTheWholeTreeWithoutFailing)
{
    std::vector<std::string> found;
    host::TreeSearchVisitor visitor;
    visitor.enterDirectory = [](std::string_view) { return true; };
    visitor.foundFile = [&](std::string_view path, const host::DirIdentity&) {
        found.emplace_back(path);
        return true;
    };
    const host::Result<host::TreeSearchEnd> end = host::searchTree(drives, dos("C:\\"), "*.txt", visitor);
    ASSERT_TRUE(end.ok()) << end.error().text;
    EXPECT_EQ(*end, host::TreeSearchEnd::Completed);
    EXPECT_EQ(found, (std::vector<std::string>{deepDos() + "\\deep.txt", "C:\\keep.txt"}));
}

} // namespace

namespace {

// The lowest descriptor number free now: under a limit of that plus n, n more can be open.
int lowestFreeDescriptor()
{
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

bool limitDescriptorsTo(int headroom)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    limit.rlim_cur = static_cast<rlim_t>(lowestFreeDescriptor() + headroom);
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A chain of directories far deeper than any recursion could follow, built and removed one
// level at a time by descriptors (its paths are far longer than PATH_MAX). It lies on a RAM disk
// where there is one: twenty thousand directories on a disk take minutes to make and remove.
class VeryDeepTree : public ::testing::Test {
protected:
    static constexpr int kLevels = 20'000;

    void SetUp() override
    {
        host::DriveRoots roots;
        roots[2] = root();
        drives = host::Drives(roots);
        ASSERT_EQ(::mkdir(at("top").c_str(), 0755), 0);
        int fd = ::open(at("top").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (int level = 0; level < kLevels; ++level) {
            ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
        }
        for (const std::string& file : {at("keep.txt"), std::string()}) {
            const int created = file.empty() ? ::openat(fd, "deep.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644)
                                             : ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(created, 0);
            ::close(created);
        }
        ::close(fd);
    }

    // What a failed walk left, innermost first, holding two descriptors at a time.
    void TearDown() override
    {
        int fd = ::open(at("top").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        int depth = 0;
        for (int next; (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0; ++depth) {
            ::close(fd);
            fd = next;
        }
        ::unlinkat(fd, "deep.txt", 0);
        for (; depth > 0; --depth) {
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = parent;
            ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
        ::close(fd);
        ::rmdir(at("top").c_str());
    }

    const std::string& root() const { return ram.path().empty() ? tree.path() : ram.path(); }
    std::string at(const std::string& name) const { return root() + "/" + name; }

    std::string deepDos() const
    {
        std::string path = "C:\\top";
        for (int level = 0; level < kLevels; ++level)
            path += "\\d";
        return path;
    }

    TempTree tree;
    OtherFileSystemDir ram{tree.path()};
    host::Drives drives;
};

// In a child under a tight descriptor limit, so that a walk holding a descriptor per level
// fails there rather than pass with the test runner's generous one, and a stack overflow ends
// only the child.
TEST_F(VeryDeepTree, SearchFindsTheDeepestFileWithAFewDescriptors)
{
    const int code = inChild([&] {
        if (!limitDescriptorsTo(4))
            return 10;
        std::vector<std::string> found;
        bool incomplete = false;
        const host::TreeSearchVisitor visitor{
            [](std::string_view) { return true; },
            [&](std::string_view path, const host::DirIdentity&) {
                found.emplace_back(path);
                return true;
            },
            [&](const host::Error&) { incomplete = true; },
            {},
        };
        const auto end = host::searchTree(drives, dos("C:\\"), "*.txt", visitor);
        if (!end.ok() || *end != host::TreeSearchEnd::Completed)
            return 11;
        if (incomplete)
            return 12;
        return found == std::vector<std::string>{deepDos() + "\\deep.txt", "C:\\keep.txt"} ? 0 : 13;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(VeryDeepTree, TreeDeleteRemovesItAllWithAFewDescriptors)
{
    const int code = inChild([&] {
        if (!limitDescriptorsTo(4))
            return 10;
        const host::Status s = testing_support::deleteTreeAt(at("top"));
        return s.ok() ? 0 : 11;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(namesIn(root()), std::set<std::string>{"keep.txt"});
}

struct DescriptorLimitCase {
    int headroom; // descriptors the search may open
    bool findsAll; // else it must say that it is incomplete
};

class SearchUnderADescriptorLimit : public HostFaults, public ::testing::WithParamInterface<DescriptorLimitCase> {};

// Forty files, one per level of a chain of forty directories: a search that runs short of
// descriptors must not pass for a complete one.
TEST_P(SearchUnderADescriptorLimit, FindsEveryFileOrSaysItIsIncomplete)
{
    std::string dir;
    for (int level = 0; level < 40; ++level) {
        dir += "n/";
        tree.createFile(dir + "f" + std::to_string(level) + ".txt");
    }
    const DescriptorLimitCase c = GetParam();
    const int code = inChild([&] {
        if (!limitDescriptorsTo(c.headroom))
            return 10;
        size_t found = 0;
        std::string incomplete;
        const host::TreeSearchVisitor visitor{
            [](std::string_view) { return true; },
            [&](std::string_view, const host::DirIdentity&) {
                ++found;
                return true;
            },
            [&](const host::Error& error) { incomplete = error.text; },
            {},
        };
        const auto end = host::searchTree(drives, dos("C:\\"), "*.txt", visitor);
        if (!end.ok() || *end != host::TreeSearchEnd::Completed)
            return 11;
        if (c.findsAll)
            return found == 40 && incomplete.empty() ? 0 : 12;
        return found < 40 && incomplete == "Too many open files" ? 0 : 13;
    });
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Headroom, SearchUnderADescriptorLimit,
                         ::testing::Values(DescriptorLimitCase{2, true}, DescriptorLimitCase{12, true},
                                           DescriptorLimitCase{1, false}));

} // namespace
