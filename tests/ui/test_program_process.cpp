// The real program as a process of its own: a second copy, and a first run without a user.
#include "host/environment.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
ProgramRun runProgram(const std::string& home, const QStringList& args, const QString& program = ZARN_PROGRAM,
                      int waitMs = 60000)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZARN_HOME", QString::fromStdString(home));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    // A sanitizer build's leak check cannot run under a tracer.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProgramRun run;
    run.finished = process.waitForFinished(waitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QStringList entries(const std::string& dir)
{
    return QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The entries beside the lock that a start may leave in the settings directory.
QStringList entriesButTheLock(const std::string& dir)
{
    QStringList names = entries(dir);
    names.removeAll("zarn.lock");
    return names;
}

class ProgramProcessTest : public ::testing::TestWithParam<bool> {
protected:
    ProgramProcessTest() { tree.createDir("home/c"); }

    std::string home() const { return tree.at("home"); }
    std::optional<std::string> runtimeDir()
    {
        if (!GetParam())
            return std::nullopt;
        const std::string dir = tree.createDir("runtime");
        ::chmod(dir.c_str(), 0700); // a session's runtime directory is closed to others
        return dir;
    }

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

// A FIFO used to stop the start for ever in open(), holding the lock; a huge file filled the
// memory. Each ends the start at once with the file's name, and stays as it was.
TEST_P(ProgramProcessTest, ASettingsFileThatIsNoneEndsTheStartAndStays)
{
    const struct {
        const char* name;
        bool fifo;
        const char* error;
    } cases[] = {
        {"zarn.ini", true, "Not a regular file"},
        {"win.ini", true, "Not a regular file"},
        {"zarn.ini", false, "File too large for a settings file (more than 8 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " too large"));
        TempTree settings;
        const std::string file = settings.at(c.name);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            settings.createFile(c.name, "[Start Up Directory]\r\n");
            ASSERT_EQ(::truncate(file.c_str(), off_t(9) << 20), 0);
        }
        const QStringList before = entriesButTheLock(settings.path());

        const ProgramRun run = runProgram(settings.path(), {"--self-test"}, ZARN_PROGRAM, 20000);
        ASSERT_TRUE(run.finished) << "the start waited on the file";
        EXPECT_EQ(run.exitCode, 1);
        const QString message =
            QString("zarn: Zarn cannot use its settings file %1: %2\n").arg(QString::fromStdString(file), c.error);
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(entriesButTheLock(settings.path()), before);
        struct stat st;
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_EQ(c.fifo ? S_ISFIFO(st.st_mode) : st.st_size == off_t(9) << 20, true);
        EXPECT_NE(host::acquireInstanceLock(settings.path()), nullptr);
    }
}

// A start used to read zarn.ini in full 19 times and win.ini 15 times; the system calls of a
// whole start are counted.
TEST_P(ProgramProcessTest, AStartOpensEachSettingsFileOnce)
{
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed, so the program's calls cannot be counted";
    tree.createDir("home/c/sub");
    std::string ini = "[Start Up Directory]\r\nStart Up Directory=c:\\sub\r\n[Padding]\r\n";
    for (int i = 0; i < 20000; ++i)
        ini += "key" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    tree.createFile("home/zarn.ini", ini);
    tree.createFile("home/win.ini", "[Drives]\r\nC=" + tree.at("home/c") + "\r\n[Extensions]\r\ntxt=x ^.txt\r\n");
    const std::string log = tree.at("calls.log");

    const ProgramRun run = runProgram(
        home(),
        {"-f", "-qq", "-o", QString::fromStdString(log), "-e", "trace=open,openat", ZARN_PROGRAM, "--self-test"},
        "/usr/bin/strace");
    ASSERT_TRUE(run.finished);
    if (!tree.exists("calls.log"))
        GTEST_SKIP() << "strace could not run the program here: " << run.err.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "zarn: main window shown\n");
    const std::string calls = tree.read("calls.log");
    for (const char* name : {"zarn.ini", "win.ini"}) {
        const std::string opened = "\"" + home() + "/" + name + "\"";
        size_t count = 0;
        for (size_t at = calls.find(opened); at != std::string::npos; at = calls.find(opened, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << name;
    }
    EXPECT_EQ(tree.read("home/zarn.ini"), ini);
}

// A folder on the command line: the tree starts there for this run, on the drive that reaches
// it; anything else ends the start with exit code 2 and a message.
TEST_P(ProgramProcessTest, AFolderOnTheCommandLine)
{
    const std::string ini = "[Start Up Directory]\r\nStart Up Directory=c:\\\r\n";
    tree.createFile("home/zarn.ini", ini);
    tree.createFile("home/win.ini", "[Drives]\r\nC=" + tree.at("home/c") + "\r\n[Extensions]\r\ntxt=x ^.txt\r\n");
    tree.createDir("home/c/Sub");
    tree.createDir("elsewhere");
    tree.createFile("home/c/plain.txt", "x");
    const struct {
        QStringList args;
        int exitCode;
        QString out;
        QString err;
    } cases[] = {
        {{QString::fromStdString(tree.at("home/c/Sub"))}, 0, "zarn: main window shown\nzarn: tree on C:\\Sub\n", ""},
        {{"--", QString::fromStdString(tree.at("home/c/Sub/."))},
         0,
         "zarn: main window shown\nzarn: tree on C:\\Sub\n",
         ""},
        {{QString::fromStdString(tree.at("elsewhere"))},
         2,
         "",
         QString::fromStdString("zarn: Zarn cannot open " + tree.at("elsewhere") + ": no drive reaches it\n")},
        {{QString::fromStdString(tree.at("home/c/gone"))},
         2,
         "",
         QString::fromStdString("zarn: Zarn cannot open " + tree.at("home/c/gone") + ": No such file or directory\n")},
        {{QString::fromStdString(tree.at("home/c/plain.txt"))},
         0,
         "zarn: main window shown\nzarn: tree on C:\\\nzarn: current file plain.txt\n",
         ""},
        {{QString::fromStdString("file://localhost" +
                                 tree.at("home/c/Sub").replace(tree.at("home/c/Sub").size() - 3, 3, "%53ub"))},
         0,
         "zarn: main window shown\nzarn: tree on C:\\Sub\n",
         ""},
        {{"https://example.com/x"},
         2,
         "",
         "zarn: Zarn cannot open https://example.com/x: \"https:\" addresses are no files of this computer\n"},
        {{"file://elsewhere.invalid/tmp"},
         2,
         "",
         "zarn: Zarn cannot open file://elsewhere.invalid/tmp: it is a file of another computer\n"},
        {{QString::fromStdString(tree.at("home/c")), QString::fromStdString(tree.at("home/c/Sub"))},
         2,
         "",
         "zarn: one folder or file at most (try --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = runProgram(home(), QStringList{"--self-test"} + c.args);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out.toStdString());
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        EXPECT_EQ(tree.read("home/zarn.ini"), ini);
    }
}

INSTANTIATE_TEST_SUITE_P(LockPlaces, ProgramProcessTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RuntimeDirectory" : "SettingsDirectory"; });

} // namespace
