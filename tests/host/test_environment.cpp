/*
 * Checks, on real temporary directories, where the program's settings directory is found and how a
 * lock file keeps a second copy from running on the same one. A typical test builds a TempTree,
 * points environment variables into it with ScopedEnv, calls the host function and then looks at
 * the disk. The lock lasts as long as the object that acquireInstanceLock returns, so the scope of
 * that object decides what a later call should see. Tests that need other privileges or a killed
 * process fork a child and read its outcome from an exit status or a pipe.
 */
#include "host/environment.h"

#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing_support::TempTree;

using testing_support::ScopedEnv;

namespace {

// A runtime directory as the session gives one: the user's own, closed to others.
std::string privateDir(TempTree& tree, const std::string& name)
{
    const std::string dir = tree.createDir(name);
    // Set explicitly, so the mode does not hang on the umask. EXPECT rather than ASSERT, because a
    // fatal assertion can only stand in a function that returns void.
    EXPECT_EQ(::chmod(dir.c_str(), 0700), 0);
    return dir;
}

TEST(WindowsDirectory, ZarnHomeIsCreatedWithItsParents)
{
    TempTree tree;
    // Neither parent exists yet, and the trailing slash must be gone from the answer.
    const ScopedEnv home("ZARN_HOME", tree.at("a/b/zarn/"));
    const host::Result<std::string> dir = host::windowsDirectory();
    ASSERT_TRUE(dir) << dir.error().text;
    EXPECT_EQ(*dir, tree.at("a/b/zarn"));
    EXPECT_TRUE(tree.exists("a/b/zarn"));
}

TEST(WindowsDirectory, FallsBackToXdgConfigHomeThenHome)
{
    TempTree tree;
    const ScopedEnv zarnHome("ZARN_HOME", std::nullopt);
    {
        // The inner block ends this setting before the same variable is unset below, so the two
        // ScopedEnv objects never overlap.
        const ScopedEnv config("XDG_CONFIG_HOME", tree.at("config"));
        EXPECT_EQ(*host::windowsDirectory(), tree.at("config/zarn"));
    }
    const ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    const ScopedEnv home("HOME", tree.at("me"));
    EXPECT_EQ(*host::windowsDirectory(), tree.at("me/.config/zarn"));
    EXPECT_TRUE(tree.exists("me/.config/zarn"));
}

TEST(WindowsDirectory, AFileInTheWayGivesTheHostError)
{
    TempTree tree;
    // A regular file as a path component makes the kernel answer ENOTDIR, and the expected text is
    // that error's message.
    tree.createFile("blocker", "x");
    const ScopedEnv home("ZARN_HOME", tree.at("blocker/zarn"));
    const host::Result<std::string> dir = host::windowsDirectory();
    ASSERT_FALSE(dir);
    EXPECT_EQ(dir.error().text, "Not a directory");
}

// Permissions bite only without privileges: the check runs in a child that drops them.
TEST(WindowsDirectory, AnUnwritableDirectoryGivesTheHostError)
{
    TempTree tree;
    const std::string locked = tree.createDir("locked");
    // The child must still be able to pass through the tree's root as another user; otherwise the
    // refusal could come from there and not from the locked directory.
    ASSERT_EQ(::chmod(tree.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const ScopedEnv home("ZARN_HOME", locked);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user ID is given up, the process may no longer change its
        // group. An ordinary user skips both calls, and exit code 2 tells a failed drop from a
        // wrong answer, which gives 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        // The child leaves by _exit, which runs no destructors, so its copies of the tree and the
        // environment guards clean up nothing that the parent still uses.
        const host::Result<std::string> dir = host::windowsDirectory();
        ::_exit(!dir && dir.error().text == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so a child ended by a signal has to
    // fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLock, SecondCopyIsRefusedWhileTheFirstHoldsIt)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", privateDir(tree, "run"));
    // Not const, so that reset can release the lock in mid-test.
    auto first = host::acquireInstanceLock(tree.path());
    ASSERT_TRUE(first);
    // Both calls come from one process, so a lock owned by the process, as fcntl record locks are,
    // would wrongly let this one through.
    EXPECT_FALSE(host::acquireInstanceLock(tree.path()));
    first.reset();
    EXPECT_TRUE(host::acquireInstanceLock(tree.path()));
}

TEST(InstanceLock, WithoutARuntimeDirectoryTheLockIsInTheWindowsDirectory)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const auto lock = host::acquireInstanceLock(tree.path());
    ASSERT_TRUE(lock);
    EXPECT_TRUE(tree.exists("zarn.lock"));
    EXPECT_FALSE(host::acquireInstanceLock(tree.path()));
}

TEST(InstanceLock, TheSocketIsReachedByAPathThatFitsASocketAddressHoweverLongTheDirectory)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    // This name alone, at 120 characters, exceeds the 108 bytes that sun_path has on Linux, so a
    // socket named by its full path here could not be bound.
    const std::string home = tree.createDir(std::string(120, 'd'));
    const auto lock = host::acquireInstanceLock(home);
    ASSERT_TRUE(lock);
    std::unique_ptr<host::SocketAddress> running;
    // On refusal the second argument receives the address of the copy that is running.
    EXPECT_FALSE(host::acquireInstanceLock(home, &running));
    ASSERT_TRUE(running);
    // The Windows directory itself, or the private one inside when others may enter it.
    const std::string lockDirPath = std::filesystem::exists(home + "/zarn.lock") ? home : home + "/.zarn-private";
    for (const std::string& path : {lock->socketPath(), running->path()}) {
        SCOPED_TRACE(path);
        // Strictly less, which leaves room for the terminating null.
        EXPECT_LT(path.size(), sizeof(sockaddr_un::sun_path));
        // Both lead to the directory that holds the lock.
        struct stat dir, lockDir;
        // Cutting at the last slash leaves the socket's directory. stat follows links, so a
        // shorter name for the directory passes as long as it leads to the same place.
        ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &dir), 0);
        ASSERT_EQ(::stat(lockDirPath.c_str(), &lockDir), 0);
        EXPECT_TRUE(dir.st_dev == lockDir.st_dev && dir.st_ino == lockDir.st_ino);
    }
}

TEST(InstanceLock, AKilledHolderLeavesNoLock)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", privateDir(tree, "run"));
    // The pipe orders the two processes: the parent tries the lock only after the child has
    // reported its own attempt.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        const auto lock = host::acquireInstanceLock(tree.path());
        const char held = lock ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        // The holder never leaves this loop, so its lock object is never destroyed and only the
        // kernel can free the lock when the process dies.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own write end, so a child that dies before writing gives 0 here
    // instead of a read that never returns.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(host::acquireInstanceLock(tree.path()));
    ::kill(holder, SIGKILL);
    // Waiting comes before the next attempt because kill only sends the signal; once the child is
    // reaped, its descriptors are closed.
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_TRUE(host::acquireInstanceLock(tree.path()));
}

TEST(InstanceLock, CopiesWithOtherWindowsDirectoriesDoNotClash)
{
    TempTree one;
    TempTree two;
    // Both copies share this runtime directory, so their lock files there must differ by the
    // Windows directory they stand for.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", privateDir(one, "run"));
    const auto first = host::acquireInstanceLock(one.path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(host::acquireInstanceLock(two.path()));
}

std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // directory_iterator gives names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// Two spellings of one directory used to run two copies on one zarn.ini.
TEST(InstanceLock, EverySpellingOfOneDirectoryMeetsTheSameLock)
{
    for (const bool withRuntime : {true, false}) {
        SCOPED_TRACE(withRuntime ? "runtime directory" : "settings directory");
        TempTree tree;
        const ScopedEnv runtime("XDG_RUNTIME_DIR", withRuntime ? std::optional(privateDir(tree, "run")) : std::nullopt);
        const std::string home = privateDir(tree, "x/h0");
        // Needed for the spelling with "..": the kernel resolves x/other/../h0 only if x/other
        // exists.
        tree.createDir("x/other");
        ASSERT_EQ(::symlink(home.c_str(), tree.at("link").c_str()), 0);
        const auto first = host::acquireInstanceLock(home);
        ASSERT_TRUE(first);
        for (const std::string& spelling :
             {tree.at("x/./h0"), tree.at("x//h0"), tree.at("x/other/../h0"), tree.at("link"), home + "/"})
            EXPECT_FALSE(host::acquireInstanceLock(spelling)) << spelling;
    }
}

// A mode for the runtime directory, and whether the lock is expected there.
struct RuntimeModeCase {
    mode_t mode;
    bool used;
};

// A runtime directory that others can write could hold a lock that another user made and holds;
// one they can read shows who runs. Either way the lock goes to the Windows directory.
TEST(InstanceLock, OnlyARuntimeDirectoryClosedToOthersIsUsed)
{
    for (const RuntimeModeCase c :
         {RuntimeModeCase{0700, true}, RuntimeModeCase{01777, false}, RuntimeModeCase{0777, false},
          RuntimeModeCase{0770, false}, RuntimeModeCase{0755, false}}) {
        // The trace shows the mode in decimal: 0700 appears as 448 and 01777 as 1023.
        SCOPED_TRACE(c.mode);
        TempTree tree;
        const std::string run = tree.createDir("run");
        ASSERT_EQ(::chmod(run.c_str(), c.mode), 0);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", run);
        // Private, so that a lock that falls back lands directly in home as zarn.lock and not in
        // the private subdirectory.
        const std::string home = privateDir(tree, "home");
        const auto lock = host::acquireInstanceLock(home);
        ASSERT_TRUE(lock);
        EXPECT_EQ(namesIn(run).size(), c.used ? 1u : 0u);
        EXPECT_EQ(tree.exists("home/zarn.lock"), !c.used);
        EXPECT_FALSE(host::acquireInstanceLock(home));
    }
}

// Something else at the lock's name in the runtime directory: the lock goes to the Windows
// directory, and what stands there is left as it is.
struct PlantedLock {
    // Also the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // Replaces the lock file at path; what it leaves open stands for another user's hold.
    std::function<int(TempTree& tree, const std::string& path)> plant;
    // Set where planting the file means giving it to another user.
    bool needsRoot = false;
};

class InstanceLockPlanted : public ::testing::TestWithParam<PlantedLock> {};

TEST_P(InstanceLockPlanted, IsNeverUsed)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempTree tree;
    const std::string run = privateDir(tree, "run");
    const ScopedEnv runtime("XDG_RUNTIME_DIR", run);
    const std::string home = privateDir(tree, "home");
    std::string lockPath;
    {
        // Takes the lock once to learn the file name it uses in the runtime directory. The block
        // releases it before something else is planted under that name.
        const auto probe = host::acquireInstanceLock(home);
        ASSERT_TRUE(probe);
        ASSERT_EQ(namesIn(run).size(), 1u);
        lockPath = run + "/" + namesIn(run)[0];
    }
    ASSERT_EQ(::unlink(lockPath.c_str()), 0);
    // The descriptor stays open to the end of the test, since closing it would drop the other
    // user's supposed hold. A negative value means the planting failed.
    const int held = GetParam().plant(tree, lockPath);
    ASSERT_GE(held, 0);
    struct stat before;
    // lstat looks at a planted link itself, not at the file it points to.
    ASSERT_EQ(::lstat(lockPath.c_str(), &before), 0);

    const auto lock = host::acquireInstanceLock(home);
    EXPECT_TRUE(lock) << "a planted file passed for a running copy";
    EXPECT_TRUE(tree.exists("home/zarn.lock"));
    EXPECT_FALSE(host::acquireInstanceLock(home));
    struct stat after;
    ASSERT_EQ(::lstat(lockPath.c_str(), &after), 0);
    // The same inode, owner and mode show that the planted entry was not replaced, taken over or
    // opened up.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    ::close(held);
}

// Creates the file if needed and returns a descriptor that holds its flock, or -1. flock belongs
// to the open file, not the process, so this hold conflicts with a later open in the same test
// just as another user's would.
int holdLocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceLockPlanted,
                         ::testing::Values(PlantedLock{"LinkToAHeldFileElsewhere",
                                                       [](TempTree& tree, const std::string& path) {
                                                           const std::string open = tree.createDir("open");
                                                           EXPECT_EQ(::chmod(open.c_str(), 01777), 0);
                                                           // The lock is on the link's target, so code that
                                                           // followed the link would find it held and wrongly
                                                           // report a running copy.
                                                           const int fd = holdLocked(open + "/theirs.lock");
                                                           EXPECT_EQ(
                                                               ::symlink((open + "/theirs.lock").c_str(), path.c_str()),
                                                               0);
                                                           return fd;
                                                       }},
                                           PlantedLock{"Fifo",
                                                       [](TempTree&, const std::string& path) {
                                                           // Opening a FIFO can wait for its other end, so a
                                                           // plain blocking open of the lock's name could hang
                                                           // here.
                                                           EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                                           // Nothing is held in this case; /dev/null only
                                                           // supplies a valid descriptor for the caller to
                                                           // check and close.
                                                           return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                                                       }},
                                           PlantedLock{"AnotherUsersHeldFile",
                                                       [](TempTree&, const std::string& path) {
                                                           const int fd = holdLocked(path);
                                                           // Changing the owner after locking leaves the flock
                                                           // in place, so the file is both foreign and held.
                                                           EXPECT_EQ(::fchown(fd, 65534, 65534), 0);
                                                           return fd;
                                                       },
                                                       true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A Windows directory that others may enter or write keeps its lock in a private directory
// inside; one planted there that is not private, or is a link, is not used.
TEST(InstanceLock, AnOpenWindowsDirectoryKeepsTheLockInAPrivateOne)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const std::string home = tree.createDir("home");
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    {
        const auto lock = host::acquireInstanceLock(home);
        ASSERT_TRUE(lock);
        EXPECT_FALSE(tree.exists("home/zarn.lock"));
        EXPECT_TRUE(tree.exists("home/.zarn-private/zarn.lock"));
        struct stat st;
        ASSERT_EQ(::stat(tree.at("home/.zarn-private").c_str(), &st), 0);
        // The mask drops the file type bits but keeps setuid, setgid and sticky, so the mode must
        // be exactly 0700.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_FALSE(host::acquireInstanceLock(home));
    }
    // The first lock was released at the end of the block, so its directory can make way for a
    // link of the same name.
    std::filesystem::remove_all(tree.at("home/.zarn-private"));
    const std::string theirs = tree.createDir("theirs");
    ASSERT_EQ(::symlink(theirs.c_str(), tree.at("home/.zarn-private").c_str()), 0);
    EXPECT_TRUE(host::acquireInstanceLock(home));
    // The lock was granted, yet nothing was written through the link.
    EXPECT_TRUE(namesIn(theirs).empty());
}

TEST(ThousandsSeparator, CommaWhenTheLocaleGivesNone)
{
    // Copied into a string, because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The C locale defines an empty thousands separator, which brings out the fallback.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(host::thousandsSeparator(), ",");
    // The locale belongs to the whole process, so later tests would otherwise run with the changed
    // one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
