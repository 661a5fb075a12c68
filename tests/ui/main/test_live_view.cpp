#include "host/unique_fd.h"
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/palette16.h"
#include "ui/main/live_view.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_panel.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <fcntl.h>

using namespace testing_support;

namespace {

// Lets the window run until the condition holds, for at most ten seconds.
bool eventually(const std::function<bool()>& condition)
{
    // qWaitFor handles events while it polls, so timers and change notices reach the window; a
    // plain sleep would leave the list as it was. It returns false at the timeout, so the callers
    // assert the result.
    return QTest::qWaitFor(condition, 10000);
}

class LiveViewTest : public MainWindowTest {
protected:
    void startIn(const std::string& dir, const std::string& show = "Size")
    {
        writeSettings(dir, show);
        ui::MainWindow& w = start();
        // Whatever the start-up itself stirred up has settled.
        ASSERT_TRUE(eventually([&] { return !w.liveView().refreshPending(); }));
    }
    testing_support::MainControlsView c() { return controlsOf(*session->mainWindow()); }
    ui::MainFilePanel& panel() { return session->mainWindow()->filePanel(); }
    ui::LiveView& live() { return session->mainWindow()->liveView(); }
    bool listed(const char* name)
    {
        for (const panel::FileEntry& e : panel().entries())
            if (e.name() == name)
                return true;
        return false;
    }
    bool treeShows(const char* subdir)
    {
        const ui::DirList* tree = c().tree;
        for (int i = 0; i < tree->subdirectoryCount(); ++i)
            if (tree->subdirectoryPath(i).ends_with(subdir))
                return true;
        return false;
    }
    // Another program changes the disk.
    static void shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
};

// A watch that the kernel refuses every directory, as on a network file system or with the
// watch limit reached.
class RefusedWatch : public host::ChangeWatch {
public:
    // ENOSPC is what inotify reports when the user's limit of watches is reached.
    host::Status watch(const std::string&) override { return host::errorFromErrno(ENOSPC); }
    void clear() override {}
    const std::string& watched() const override { return m_none; }
    // The handle belongs to a real inotify watch that is never given a directory, so it can be
    // listened on like the usual one but brings no changes.
    int handle() const override { return m_kernel->handle(); }
    host::DirectoryChanges takeChanges() override { return m_kernel->takeChanges(); }

private:
    std::unique_ptr<host::ChangeWatch> m_kernel = host::makeInotifyWatch();
    // Stays empty. It is a member because watched() returns a reference, which must not outlive
    // the string.
    std::string m_none;
};

// The kernel's watch with its reports altered, as by notices that never came.
class AlteredWatch : public host::ChangeWatch {
public:
    explicit AlteredWatch(std::function<void(host::DirectoryChanges&)> alter) : m_alter(std::move(alter)) {}
    host::Status watch(const std::string& dir) override { return m_kernel->watch(dir); }
    void clear() override { m_kernel->clear(); }
    const std::string& watched() const override { return m_kernel->watched(); }
    int handle() const override { return m_kernel->handle(); }
    host::DirectoryChanges takeChanges() override
    {
        host::DirectoryChanges changes = m_kernel->takeChanges();
        m_alter(changes);
        return changes;
    }

private:
    std::unique_ptr<host::ChangeWatch> m_kernel = host::makeInotifyWatch();
    std::function<void(host::DirectoryChanges&)> m_alter;
};

// Hears of the files' removal and never of the directory's own, as when the directory's notice
// is still to come once its files have been read.
std::unique_ptr<host::ChangeWatch> watchDeafToRemoval()
{
    return std::make_unique<AlteredWatch>([](host::DirectoryChanges& changes) { changes.gone = false; });
}

// Never names one file, as if it had been made before the list was read.
std::unique_ptr<host::ChangeWatch> watchDeafTo(const std::string& name)
{
    return std::make_unique<AlteredWatch>([name](host::DirectoryChanges& changes) {
        changes.fileNames.erase(name);
        changes.files = changes.tooManyFiles || !changes.fileNames.empty();
    });
}

} // namespace

TEST_F(LiveViewTest, FilesMadeRemovedOrWrittenTakeTheirRowsWithoutARescanAndTheSelectionStaysAsARescanLeavesIt)
{
    host->changeWatchSource = [] { return watchDeafTo("planted.txt"); };
    std::filesystem::remove(tree.at("c/work/readme.txt"));
    tree.createFile("c/work/b.txt", "bb");
    tree.createFile("c/work/d.txt", "dddd");
    startIn("c:\\work");
    const int scans = panel().scanCount();
    QTest::mousePress(c().fileNames[0], Qt::LeftButton); // b.txt
    ASSERT_EQ(selected().size(), 1u);

    // A file no notice names: only a rescan would list it.
    tree.createFile("c/work/planted.txt", "p");
    tree.createFile("c/work/c.txt", "ccc");
    ASSERT_TRUE(eventually([&] { return c().fileNames[1]->text() == " c.txt"; }))
        << c().fileNames[1]->text().toStdString();
    EXPECT_EQ(c().fileNames[2]->text(), " d.txt");
    EXPECT_EQ(c().fileCount->text(), " 3");
    EXPECT_EQ(c().listingBytes->text(), "9");
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(14));

    // The selected file goes: its row goes with it, its record stays until an operation reports it.
    shell("rm '" + tree.at("c/work/b.txt") + "' && printf 'longer' > '" + tree.at("c/work/d.txt") + "'");
    ASSERT_TRUE(eventually([&] { return c().fileNames[0]->text() == " c.txt" && c().fileDetails[1]->text() == "6"; }));
    EXPECT_EQ(c().fileCount->text(), " 2");
    EXPECT_EQ(c().listingBytes->text(), "9");
    EXPECT_EQ(selected().size(), 1u);
    EXPECT_EQ(c().selectionList->count(), 1);
    // Made again, it is highlighted again.
    tree.createFile("c/work/b.txt", "b");
    ASSERT_TRUE(eventually([&] { return c().fileNames[0]->text() == " b.txt"; }));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(14));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(0));

    EXPECT_FALSE(listed("planted.txt"));
    EXPECT_EQ(panel().scanCount(), scans);
    c().refreshButton->click();
    EXPECT_TRUE(listed("planted.txt"));
}

TEST_F(LiveViewTest, ADirectoryReplacedUnderItsPathIsReadAgainWhole)
{
    // No notice of its own says the directory went: only the files' notices come, from the
    // directory moved away.
    host->changeWatchSource = [] { return watchDeafToRemoval(); };
    startIn("c:\\work");
    shell("mv '" + tree.at("c/work") + "' '" + tree.at("c/old") + "' && mkdir '" + tree.at("c/work") +
          "' && echo n > '" + tree.at("c/work/new.txt") + "' && echo l > '" + tree.at("c/old/late.txt") + "'");
    ASSERT_TRUE(eventually([&] { return listed("new.txt"); }));
    EXPECT_FALSE(listed("late.txt"));
    EXPECT_FALSE(listed("readme.txt"));
}

TEST_F(LiveViewTest, FilesAndDirectoriesMadeRemovedOrChangedByAnotherProgramAppearWithoutARefresh)
{
    startIn("c:\\work");
    EXPECT_EQ(live().watchedDirectory(), tree.at("c/work"));
    shell("echo made > '" + tree.at("c/work/made.txt") + "' && mkdir '" + tree.at("c/work/newdir") + "'");
    ASSERT_TRUE(eventually([&] { return listed("made.txt"); }));
    ASSERT_TRUE(eventually([&] { return treeShows("newdir"); }));
    EXPECT_EQ(c().fileNames[0]->text(), " made.txt");
    // readme.txt and made.txt; the new directory is not counted as a file.
    EXPECT_EQ(c().fileCount->text(), " 2");

    shell("printf 'longer contents' > '" + tree.at("c/work/made.txt") + "'");
    // "longer contents" has 6 + 1 + 8 = 15 characters, and printf adds no line end. The column
    // holds sizes because startIn asks for "Size" by default.
    ASSERT_TRUE(eventually([&] { return c().fileDetails[0]->text() == "15"; }))
        << c().fileDetails[0]->text().toStdString();
    shell("rm '" + tree.at("c/work/readme.txt") + "' && rmdir '" + tree.at("c/work/newdir") + "'");
    ASSERT_TRUE(eventually([&] { return !listed("readme.txt"); }));
    ASSERT_TRUE(eventually([&] { return !treeShows("newdir"); }));
    EXPECT_EQ(c().fileCount->text(), " 1");
}

TEST_F(LiveViewTest, ABurstOfTenThousandChangesCostsOneRescan)
{
    tree.createDir("c/busy");
    startIn("c:\\busy");
    const int before = panel().scanCount();
    // Made without letting the window run in between: the notices pile up as they would when
    // another program is faster than the window.
    for (int i = 0; i < 10000; ++i) {
        // 10,000 files are made and the 5,000 with an even number are removed at once, which
        // leaves 5,000 and well over 10,000 notices.
        const std::string name = tree.createFile("c/busy/f" + std::to_string(i) + ".txt", "x");
        if (i % 2 == 0)
            std::filesystem::remove(name);
    }
    ASSERT_TRUE(eventually([&] { return panel().fileCount() == 5000; }));
    // The scans are counted only when nothing is pending; otherwise a second rescan still due
    // would go unnoticed.
    ASSERT_TRUE(eventually([&] { return !live().refreshPending(); }));
    EXPECT_EQ(panel().scanCount(), before + 1);
}

TEST_F(LiveViewTest, ARefreshKeepsTheSelectionItsHighlightsTheTopRowTheViewTheFilterAndShowsTheFreeSpace)
{
    std::filesystem::remove(tree.at("c/work/readme.txt"));
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "c/work/f%02d.txt", i);
        tree.createFile(name, "x");
    }
    tree.createFile("c/work/skip.doc", "not listed under *.txt");
    writeSetting("Preferences", "Sort", "name");
    startIn("c:\\work", "Date");
    state.fileSpec = "*.txt";
    c().refreshButton->click();
    c().fileScrollBar->setValue(10);
    ASSERT_EQ(c().fileNames[0]->text(), " f10.txt");
    QTest::mousePress(c().fileNames[2], Qt::LeftButton); // f12.txt
    QTest::mousePress(c().fileNames[3], Qt::LeftButton); // f13.txt
    ASSERT_EQ(selected().size(), 2u);
    fakeDisk(*host).freeSpace[2] = 123456789;

    // f00 goes, f12 (selected) goes, and a new file lands before the top row.
    shell("cd '" + tree.at("c/work") + "' && rm f00.txt f12.txt && echo n > e.txt && echo n > e.doc");
    ASSERT_TRUE(eventually([&] { return listed("e.txt"); }));
    EXPECT_FALSE(listed("e.doc"));
    EXPECT_FALSE(listed("f12.txt"));
    EXPECT_EQ(c().fileScrollBar->value(), 10);
    // e, f01..f11 before: the top row is the eleventh file now.
    EXPECT_EQ(c().fileNames[0]->text(), " f10.txt");
    EXPECT_EQ(c().fileNames[2]->text(), " f13.txt");
    EXPECT_EQ(ui::backgroundColor(c().fileNames[2]), ui::palette16(14));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(0));
    // The gone file stays in the selection until an operation reports it.
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_EQ(c().selectionList->count(), 2);
    EXPECT_EQ(state.fileSpec, "*.txt");
    EXPECT_TRUE(c().showDateAction->isChecked());
    EXPECT_EQ(c().freeSpace->text(), "123,456,789");

    // A top row no longer in range moves to the last one that is.
    shell("cd '" + tree.at("c/work") + "' && rm f2*.txt f3*.txt");
    ASSERT_TRUE(eventually([&] { return !listed("f39.txt"); }));
    EXPECT_EQ(c().fileScrollBar->value(), 0);
    EXPECT_EQ(c().fileCount->text(), " 19");
}

TEST_F(LiveViewTest, NothingIsReadAgainWhileADialogOfAnOperationIsOpenTheRefreshWaitsForItsEnd)
{
    tree.createDir("c/dest");
    startIn("c:\\work");
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    int scansDuringTheDialog = -1;
    bool shownDuringTheDialog = true;
    ModalAnswerer answers;
    answers.onDialog = [&](QWidget* dialog) {
        const int before = panel().scanCount();
        tree.createFile("c/work/late.txt", "x");
        ASSERT_TRUE(eventually([&] { return live().waitingForWork(); }));
        scansDuringTheDialog = panel().scanCount() - before;
        shownDuringTheDialog = listed("late.txt");
        dialog->findChild<QPushButton*>(location::kCancel)->click();
    };
    c().copyFilesAction->trigger();
    EXPECT_EQ(scansDuringTheDialog, 0);
    EXPECT_FALSE(shownDuringTheDialog);
    ASSERT_TRUE(eventually([&] { return listed("late.txt"); }));
    EXPECT_EQ(selected().size(), 1u);
}

TEST_F(LiveViewTest, TheWatchFollowsTheTreeAndAVanishedDirectoryLeavesTheTreeOnItsParent)
{
    tree.createDir("c/work/sub/deeper");
    startIn("c:\\work");
    ASSERT_TRUE(c().tree->setPath("c:\\work\\sub\\deeper"));
    EXPECT_EQ(live().watchedDirectory(), tree.at("c/work/sub/deeper"));
    ASSERT_TRUE(c().tree->setPath("c:\\work\\sub"));
    EXPECT_EQ(live().watchedDirectory(), tree.at("c/work/sub"));
    // Made while only the sub directory is watched. It is seen later, when the tree falls back to
    // C:\work and that directory is listed.
    tree.createFile("c/work/unwatched.txt", "x");
    tree.createFile("c/work/sub/watched.txt", "x");
    ASSERT_TRUE(eventually([&] { return listed("watched.txt"); }));

    shell("rm -r '" + tree.at("c/work/sub") + "'");
    ASSERT_TRUE(eventually([&] { return c().tree->path() == std::string("C:\\work"); })) << c().tree->path();
    ASSERT_TRUE(eventually([&] { return listed("unwatched.txt"); }));
    EXPECT_EQ(live().watchedDirectory(), tree.at("c/work"));
}

// Another program (a shell whose working directory it is) holds the directory while it is removed:
// the kernel tells the directory nothing until it is let go, whether files went first or not.
TEST_F(LiveViewTest, ADirectoryRemovedWhileAnotherProgramHoldsItLeavesTheTreeOnItsParentWithoutAMessage)
{
    startIn("c:\\work");
    ModalAnswerer answers;
    for (const std::string removal : {"rm -r", "rmdir"}) {
        SCOPED_TRACE(removal);
        tree.createDir("c/work/sub");
        if (removal == "rm -r")
            tree.createFile("c/work/sub/inside.txt", "x");
        ASSERT_TRUE(c().tree->setPath("c:\\work\\sub"));
        const host::UniqueFd holder(::open(tree.at("c/work/sub").c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(holder.valid());
        shell(removal + " '" + tree.at("c/work/sub") + "'");
        ASSERT_TRUE(eventually([&] { return c().tree->path() == std::string("C:\\work"); })) << c().tree->path();
        ASSERT_TRUE(eventually([&] { return listed("readme.txt"); }));
        EXPECT_EQ(live().watchedDirectory(), tree.at("c/work"));
    }
    EXPECT_TRUE(answers.messages().empty()) << answers.messages()[0].toStdString();
}

TEST_F(LiveViewTest, ADirectoryGoneWithOnlyTheNoticesOfItsFilesLeavesTheTreeOnItsParentWithoutAMessage)
{
    host->changeWatchSource = [] { return watchDeafToRemoval(); };
    tree.createFile("c/work/sub/inside.txt", "x");
    startIn("c:\\work\\sub");
    ModalAnswerer answers;
    shell("rm -r '" + tree.at("c/work/sub") + "'");
    ASSERT_TRUE(eventually([&] { return c().tree->path() == std::string("C:\\work"); })) << c().tree->path();
    ASSERT_TRUE(eventually([&] { return listed("readme.txt"); }));
    EXPECT_TRUE(answers.messages().empty()) << answers.messages()[0].toStdString();
}

TEST_F(LiveViewTest, ADirectoryThatCannotBeWatchedIsLeftToRefreshWithoutAMessage)
{
    host->changeWatchSource = [] { return std::make_unique<RefusedWatch>(); };
    ModalAnswerer answers;
    startIn("c:\\work");
    EXPECT_EQ(live().watchedDirectory(), "");
    tree.createFile("c/work/new.txt", "x");
    c().refreshButton->click();
    EXPECT_TRUE(listed("new.txt"));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(LiveViewTest, ATreeReadingNoListTookIsNotListedLater)
{
    // No watch: nothing but Refresh brings the list up to date.
    host->changeWatchSource = [] { return std::make_unique<RefusedWatch>(); };
    startIn("c:\\work");
    // The tree reads the directory again (as after Create Directory) and no scan follows.
    ASSERT_TRUE(c().tree->refresh());
    // Whatever the tree's refresh posted is handled before later.txt exists. The click below must
    // then read the directory anew and not take the listing left over from the tree.
    QCoreApplication::processEvents();
    tree.createFile("c/work/later.txt", "x");
    c().refreshButton->click();
    EXPECT_TRUE(listed("later.txt"));
}
