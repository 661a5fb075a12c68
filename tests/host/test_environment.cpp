#include "host/environment.h"

#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <optional>

using testing_support::TempTree;

using testing_support::ScopedEnv;

namespace {

TEST(WindowsDirectory, ZarnHomeIsCreatedWithItsParents)
{
    TempTree tree;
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
    ASSERT_EQ(::chmod(tree.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const ScopedEnv home("ZARN_HOME", locked);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const host::Result<std::string> dir = host::windowsDirectory();
        ::_exit(!dir && dir.error().text == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLock, SecondCopyIsRefusedWhileTheFirstHoldsIt)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", tree.createDir("run"));
    auto first = host::acquireInstanceLock(tree.path());
    ASSERT_TRUE(first);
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

TEST(InstanceLock, AKilledHolderLeavesNoLock)
{
    TempTree tree;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", tree.createDir("run"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        const auto lock = host::acquireInstanceLock(tree.path());
        const char held = lock ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(host::acquireInstanceLock(tree.path()));
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_TRUE(host::acquireInstanceLock(tree.path()));
}

TEST(InstanceLock, CopiesWithOtherWindowsDirectoriesDoNotClash)
{
    TempTree one;
    TempTree two;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", one.createDir("run"));
    const auto first = host::acquireInstanceLock(one.path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(host::acquireInstanceLock(two.path()));
}

TEST(ThousandsSeparator, CommaWhenTheLocaleGivesNone)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(host::thousandsSeparator(), ",");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
