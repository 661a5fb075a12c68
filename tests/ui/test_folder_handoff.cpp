// A later start with a folder, the real program, hands it to the copy that runs: this test
// process holds the instance lock and listens beside it, as the running copy does.
#include "host/environment.h"
#include "support/eventually.h"
#include "support/main_window_fixture.h"
#include "support/scoped_env.h"
#include "ui/busy_work.h"
#include "ui/folder_handoff.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_window.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using testing_support::ScopedEnv;

namespace {

class FolderHandoffTest : public testing_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        tree.createDir("c/work/deep");
        tree.createDir("elsewhere");
        writeSettings("C:\\");
        start();
        lock = host::acquireInstanceLock(lockHome());
        ASSERT_NE(lock, nullptr);
        receiver = std::make_unique<ui::FolderReceiver>(ui::openHandedFolders(*session, host->drives));
        ASSERT_TRUE(receiver->listen(lock->socketPath())) << lock->socketPath();
    }

    struct Run {
        int exitCode = -1;
        QString err;
    };

    // The program started with a folder on the same settings, run to its end while this process
    // answers it.
    Run handOver(const std::string& folder)
    {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZARN_HOME", QString::fromStdString(lockHome()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(ZARN_PROGRAM, {"--self-test", QString::fromStdString(folder)});
        Run run;
        [&] { EXPECT_EVENTUALLY_TIMEOUT(second.state() == QProcess::NotRunning, 30000); }();
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished();
            return run;
        }
        run.exitCode = second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -2;
        run.err = QString::fromLocal8Bit(second.readAllStandardError());
        // The tree moves once the answer has gone.
        QCoreApplication::processEvents();
        return run;
    }

    std::string treePath() { return session->mainWindow()->drives().currentPath(); }
    // The settings directory that the running copy and the later start share.
    virtual std::string lockHome() { return tree.at("win"); }

    ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};
    std::unique_ptr<host::InstanceLock> lock;
    std::unique_ptr<ui::FolderReceiver> receiver;
};

TEST_F(FolderHandoffTest, TheRunningTreeMovesAndTheSecondStartEndsWithZero)
{
    ASSERT_EQ(treePath(), "C:\\");
    const Run run = handOver(tree.at("c/work/deep"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("already running")) << run.err.toStdString();
    EXPECT_EVENTUALLY_EQ(QString::fromStdString(treePath()), QString("C:\\work\\deep"));
    // The stored start-up directory stays.
    EXPECT_EQ(host::readProfileString("Start Up Directory", "Start Up Directory", "", 126, tree.at("win/zarn.ini"))
                  .valueOr("<unreadable>"),
              "C:\\");
}

TEST_F(FolderHandoffTest, AFolderNoDriveReachesIsRefusedByTheRunningCopy)
{
    const Run run = handOver(tree.at("elsewhere"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(
        run.err.contains(QString::fromStdString("Zarn cannot open " + tree.at("elsewhere") + ": no drive reaches it")))
        << run.err.toStdString();
    EXPECT_EQ(treePath(), "C:\\");
}

TEST_F(FolderHandoffTest, WhileAnOperationRunsTheTreeStays)
{
    const Run run = [this] {
        const ui::BusyWork busy;
        return handOver(tree.at("c/work"));
    }();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(treePath(), "C:\\");
}

// A settings directory whose path, with the socket's name, is longer than a socket address holds.
class FolderHandoffLongPathTest : public FolderHandoffTest {
protected:
    std::string lockHome() override
    {
        const std::string start = tree.at("settings-");
        return tree.createDir("settings-" + std::string(start.size() < 110 ? 110 - start.size() : 1, 'x'));
    }
};

TEST_F(FolderHandoffLongPathTest, TheFolderIsHandedOverAllTheSame)
{
    ASSERT_GE(lockHome().size(), 110u);
    const Run run = handOver(tree.at("c/work/deep"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("already running")) << run.err.toStdString();
    EXPECT_EVENTUALLY_EQ(QString::fromStdString(treePath()), QString("C:\\work\\deep"));
}

} // namespace
