// The real program as a process of its own: a second copy, and a first run without a user.
#include "host/environment.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using testing_support::ScopedEnv;

namespace {

using testing_support::TempTree;

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program on this settings directory with this process's idea of the runtime directory.
ProgramRun runProgram(const std::string& home, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZARN_HOME", QString::fromStdString(home));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(ZARN_PROGRAM, args);
    ProgramRun run;
    run.finished = program.waitForFinished(60000);
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

QStringList entries(const std::string& dir)
{
    return QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ProgramProcessTest : public ::testing::TestWithParam<bool> {
protected:
    ProgramProcessTest() { tree.createDir("home/c"); }

    std::string home() const { return tree.at("home"); }
    std::optional<std::string> runtimeDir() { return GetParam() ? std::optional(tree.createDir("runtime")) : std::nullopt; }

    TempTree tree;
    // With a runtime directory the lock lives there, without one in the settings directory; the
    // program started below sees the same.
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir()};
};

TEST_P(ProgramProcessTest, SecondCopyEndsAtOnceAndTouchesNothing)
{
    const std::string ini = "[Start Up Directory]\r\nStart Up Directory=c:\\\r\n";
    tree.createFile("home/zarn.ini", ini);
    const std::unique_ptr<host::InstanceLock> first = host::acquireInstanceLock(home());
    ASSERT_NE(first, nullptr);
    const QStringList before = entries(home());

    const ProgramRun second = runProgram(home(), {"--self-test"});
    ASSERT_TRUE(second.finished) << "the second copy waited";
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains("ZARN is already running")) << second.err.toStdString();
    EXPECT_TRUE(second.out.isEmpty()) << second.out.toStdString();
    EXPECT_EQ(entries(home()), before);
    EXPECT_EQ(tree.read("home/zarn.ini"), ini);
    // The first copy still holds its place.
    EXPECT_EQ(host::acquireInstanceLock(home()), nullptr);
}

TEST_P(ProgramProcessTest, FirstRunWithoutAUserShowsConfigurationAndWritesNoSettings)
{
    const ProgramRun run = runProgram(home(), {"--self-test"});
    ASSERT_TRUE(run.finished) << "the first-run message waited for a click";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "zarn: configuration shown\n");
    EXPECT_TRUE(run.err.contains("zarn: You must first configure this program")) << run.err.toStdString();
    EXPECT_FALSE(tree.exists("home/zarn.ini"));
    // The program has ended: its place is free again.
    EXPECT_NE(host::acquireInstanceLock(home()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LockPlaces, ProgramProcessTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RuntimeDirectory" : "SettingsDirectory"; });

} // namespace
