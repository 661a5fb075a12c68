// What a start settles before its first window, and how a refusal reaches the user: one message
// box that names what is wrong, and no hold left on the settings directory.
#include "ui/program_start.h"

#include "support/modal_answerer.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "ui/dialogs/zarn_message.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

using testing_support::ModalAnswerer;
using testing_support::ScopedEnv;
using testing_support::TempTree;

namespace {

struct Refusal {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* what;
    // Spoils the settings directory; gives the message the start must show.
    std::function<std::string(TempTree& tree, std::unique_ptr<host::InstanceLock>& held)> spoil;
};

class ProgramStartRefusal : public ::testing::TestWithParam<Refusal> {};

// Each case spoils a fresh directory, then expects no grant, exit code 1 and exactly one message
// box.
TEST_P(ProgramStartRefusal, ShowsOneMessageBoxAndLetsTheDirectoryGo)
{
    TempTree tree;
    const std::string home = tree.createDir("home");
    const ScopedEnv zarnHome("ZARN_HOME", home);
    // Without a runtime directory the lock lies in the settings directory itself, whatever the
    // session running the tests has set.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    // Declared out here so that a lock taken inside spoil outlives that call and is still held
    // during the start.
    std::unique_ptr<host::InstanceLock> held;
    const std::string expected = GetParam().spoil(tree, held);

    ModalAnswerer answerer;
    // Starts at 0, so the 1 expected below can only have been written by the refused start.
    int exitCode = 0;
    const std::optional<ui::StartGrant> start = ui::prepareStart(false, "", exitCode);
    EXPECT_FALSE(start);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0].toStdString(), expected);
    EXPECT_EQ(answerer.titles[0], ui::kMessageTitle);
    // Drops the test's own lock, which only the AnotherCopyRuns case has; otherwise this does
    // nothing. If the next acquire fails, the refused start itself kept a hold.
    held.reset();
    EXPECT_NE(host::acquireInstanceLock(home), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramStartRefusal,
                         ::testing::Values(Refusal{"ZarnIniTooLarge",
                                                   [](TempTree& tree, std::unique_ptr<host::InstanceLock>&) {
                                                       const std::string file =
                                                           tree.createFile("home/zarn.ini", "[Start Up Directory]\r\n");
                                                       // Grows the file to 64 * 1048576 = 67108864 bytes,
                                                       // well above the 8 MiB limit, without writing the
                                                       // data. EXPECT is used because the ASSERT macros
                                                       // can't return from a lambda that gives a value.
                                                       EXPECT_EQ(::truncate(file.c_str(), off_t(64) << 20), 0);
                                                       return "Zarn cannot use its settings file " + file +
                                                              ": File too large for a settings file (more than 8 MiB)";
                                                   }},
                                           Refusal{"WinIniADirectory",
                                                   [](TempTree& tree, std::unique_ptr<host::InstanceLock>&) {
                                                       // Building the message also does the spoiling:
                                                       // createDir makes win.ini a directory and returns
                                                       // its path.
                                                       return "Zarn cannot use its settings file " +
                                                              tree.createDir("home/win.ini") + ": Is a directory";
                                                   }},
                                           Refusal{"AnotherCopyRuns",
                                                   [](TempTree& tree, std::unique_ptr<host::InstanceLock>& held) {
                                                       // Stored through the reference, as a local lock
                                                       // would be released before the start is tried.
                                                       held = host::acquireInstanceLock(tree.at("home"));
                                                       return std::string("ZARN is already running");
                                                   }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ProgramStart, ASettingsDirectoryThatCannotBeMadeIsNamed)
{
    TempTree tree;
    // A plain file in the middle of the path makes creating the directory fail with "Not a
    // directory", whatever rights the user running the test has.
    tree.createFile("blocker", "x");
    const ScopedEnv zarnHome("ZARN_HOME", tree.at("blocker/zarn"));
    ModalAnswerer answerer;
    int exitCode = 0;
    EXPECT_FALSE(ui::prepareStart(false, "", exitCode));
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0].toStdString(),
              "Zarn cannot use its settings directory " + tree.at("blocker/zarn") + ": Not a directory");
}

TEST(ProgramStart, UsableSettingsGiveTheDirectoryHeldWithoutAMessage)
{
    TempTree tree;
    const std::string home = tree.createDir("home");
    tree.createFile("home/zarn.ini", "[Start Up Directory]\r\nStart Up Directory=c:\\\r\n");
    const ScopedEnv zarnHome("ZARN_HOME", home);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);

    ModalAnswerer answerer;
    int exitCode = 0;
    // The grant has to stay in a named variable: the check at the end needs the directory to be
    // held still.
    const std::optional<ui::StartGrant> start = ui::prepareStart(false, "", exitCode);
    ASSERT_TRUE(start);
    EXPECT_TRUE(answerer.messages().empty());
    EXPECT_EQ(start->windowsDir, home);
    // The counterpart of the refusal cases: after a successful start a second lock must be denied
    // for as long as the grant lives.
    EXPECT_EQ(host::acquireInstanceLock(home), nullptr);
}

} // namespace
