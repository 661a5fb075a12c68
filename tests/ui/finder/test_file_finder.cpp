/*
 * Drives the file search dialog through its own widgets, with drive C: mapped to a temporary
 * directory tree and D: to a directory that does not exist. A search runs inside the click that
 * starts it, so a test can check the result as soon as searchFor returns. The dialog lets input
 * through while it searches, and tests that look at or disturb a running search use zero-interval
 * timers that fire in those gaps. What the dialog sends out is collected by the fixture: the
 * selections it hands over and its requests to clear the selection.
 */
#include "ui/finder/file_finder.h"

#include "host/host.h"
#include "host/listed_dir.h"
#include "support/dialog_controls.h"
#include "support/fake_host.h"
#include "support/modal_answerer.h"
#include "support/temp_tree.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::TempTree;
namespace fileFinder = testing_support::fileFinder;

class FileFinderTest : public ::testing::Test {
protected:
    FileFinderTest()
    {
        // The two cases of the extension and the nested directories matter: the tests rely on
        // matching that ignores case and on the order in which directories are visited.
        for (const char* f : {"c/a.txt", "c/B.TXT", "c/c.doc", "c/Alpha/x.txt", "c/Alpha/sub/deep.txt", "c/beta/y.txt"})
            tree.createFile(f);
        host::DriveRoots roots;
        roots[host::Drives::indexOf('C')] = tree.at("c");
        roots[host::Drives::indexOf('D')] = tree.at("gone"); // mapped, never created: not ready
        host = testing_support::makeTestHost(tree.path(), roots);
        seek = std::make_unique<ui::FileFinder>(*host);
        // One record list is kept per signal, so a test can tell "handed over nothing" (one empty
        // list) from "never handed over" (no list).
        QObject::connect(seek.get(), &ui::FileFinder::filesChosen,
                         [this](const std::vector<shell::SelectedFile>& records) { handedOver.push_back(records); });
        QObject::connect(seek.get(), &ui::FileFinder::selectionClearWanted, [this] { ++clears; });
    }

    // Removed here: the tree's own clean-up restores permissions entry by entry, which is slow
    // for thousands of directories that never lost them.
    ~FileFinderTest() override { std::filesystem::remove_all(tree.at("c/big")); }

    // Finds a child of the finder by object name and type. A control that has the name but another
    // type counts as missing.
    template <class T>
    T* control(const char* name) const
    {
        T* w = seek->findChild<T*>(name);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QListView* found() const { return control<QListView>("lstFoundFiles"); }
    int foundCount() const { return found()->model()->rowCount(); }
    ui::DirList* dirList() const { return control<ui::DirList>("dirList"); }
    QString count() const { return control<QLabel>("lblCount")->text(); }

    // Waits until the window is active, since focus changes and key presses depend on it. The
    // fatal assertion leaves only this helper, not the test that called it.
    void showFinder()
    {
        seek->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(seek.get()));
    }

    // Presses the one button that serves as both Search and Reset. It searches only while the
    // criteria are showing, so a test that searches again must reset first.
    void searchFor(const QString& pattern)
    {
        control<QLineEdit>("txtSearchSpec")->setText(pattern);
        QTest::mouseClick(button(fileFinder::kSearch), Qt::LeftButton);
    }

    // Reads the texts from the model in row order, so rows scrolled out of view are included.
    std::vector<QString> foundTexts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < foundCount(); ++i)
            texts.push_back(found()->model()->index(i, 0).data().toString());
        return texts;
    }

    // Clicks the middle of the row as the view has laid it out, so the row must be within the
    // visible part of the list.
    void clickEntry(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListView* list = found();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    // Leaf directories enough that a search runs through many rounds of input.
    void createLargeTree()
    {
        // 30 directories of 100 leaves with 2 files each: 3000 leaves and 6000 files, all of which
        // match "*.txt".
        for (int top = 0; top < 30; ++top)
            for (int leaf = 0; leaf < 100; ++leaf)
                for (const char* name : {"/f.txt", "/g.txt"})
                    tree.createFile("c/big/t" + std::to_string(top) + "/l" + std::to_string(leaf) + name);
    }

    // Runs `action` once, from inside the running search, as soon as `ready` holds.
    void duringSearch(std::function<bool()> ready, std::function<void()> action)
    {
        // Must be set up before searchFor, which does not return until the search is over. An
        // interval of zero makes the timer fire whenever the search lets events through.
        auto* timer = new QTimer(seek.get());
        timer->setInterval(0);
        // The two functions are captured by value because the timer fires after this call has
        // returned. What they themselves capture by reference must live until the search ends.
        QObject::connect(timer, &QTimer::timeout, seek.get(), [=, this] {
            if (!seek->isSearching() || !ready())
                return;
            // Stopped before the action runs, because the action may process events itself and
            // would otherwise be entered a second time. Deletion is deferred because this code is
            // running from the timer's own signal.
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }

    // Members are destroyed in reverse order: the finder goes before the host it was built on, and
    // the directories go after both.
    TempTree tree;
    std::unique_ptr<host::Host> host;
    std::unique_ptr<ui::FileFinder> seek;
    std::vector<std::vector<shell::SelectedFile>> handedOver;
    // How many times the finder has asked for the selection to be cleared.
    int clears = 0;
};

TEST_F(FileFinderTest, OpensOnTheCriteriaWithItsCaptionsAndGeometry)
{
    showFinder();
    EXPECT_EQ(seek->windowTitle(), "File Find");
    EXPECT_EQ(seek->size(), QSize(269, 298));
    EXPECT_TRUE(control<QWidget>("Picture1")->isVisible());
    EXPECT_FALSE(control<QWidget>("Picture2")->isVisible());
    EXPECT_FALSE(control<QWidget>("filList")->isVisible());
    EXPECT_EQ(control<QLabel>("lblCriteria")->text(), "Search For:");
    EXPECT_EQ(control<QLineEdit>("txtSearchSpec")->text(), "*.*");
    EXPECT_EQ(control<QLabel>("lblfound")->text(), "Files Found:");
    // Zero is shown without the leading blank that other counts carry.
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(button(fileFinder::kSearch)->text(), "Search");
    EXPECT_TRUE(button(fileFinder::kSearch)->isDefault());
    EXPECT_EQ(button(fileFinder::kExit)->text(), "Exit");
    // The captions have no "&" when the dialog first opens. They gain it once a search has run,
    // and keep it after a reset.
    EXPECT_EQ(button(fileFinder::kUseSelected)->text(), "Use Selected");
    EXPECT_FALSE(button(fileFinder::kUseSelected)->isEnabled());
    EXPECT_EQ(found()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(button(fileFinder::kUseSelected)->geometry(), QRect(149, 243, 95, 36));
    EXPECT_EQ(dirList()->path(), "C:\\");
}

TEST_F(FileFinderTest, SearchListsDeepestLastDirectoryFirstAndCounts)
{
    // A directory's subdirectories come before its own files, and the last subdirectory comes
    // first: beta, then Alpha with sub ahead of x.txt, then the root. Within a directory the order
    // ignores case, so a.txt precedes B.TXT although "B" sorts before "a" by character code. The
    // pattern "d*" is matched against the file name alone.
    const struct {
        const char* pattern;
        std::vector<QString> entries;
        const char* count;
    } cases[] = {
        {"*.txt", {"C:\\beta\\y.txt", "C:\\Alpha\\sub\\deep.txt", "C:\\Alpha\\x.txt", "C:\\a.txt", "C:\\B.TXT"}, " 5"},
        {"*.doc", {"C:\\c.doc"}, " 1"},
        {"d*", {"C:\\Alpha\\sub\\deep.txt"}, " 1"},
        {"*.xyz", {}, "0"},
    };
    showFinder();
    for (const auto& c : cases) {
        searchFor(c.pattern);
        EXPECT_EQ(foundTexts(), c.entries) << c.pattern;
        EXPECT_EQ(count(), c.count) << c.pattern;
        EXPECT_TRUE(control<QWidget>("Picture2")->isVisible());
        EXPECT_FALSE(control<QWidget>("Picture1")->isVisible());
        EXPECT_EQ(button(fileFinder::kSearch)->text(), "&Reset");
        EXPECT_EQ(button(fileFinder::kExit)->text(), "E&xit");
        // The list moves along with a running search, so this checks that a search that ran to its
        // end puts it back at the start.
        EXPECT_EQ(dirList()->path(), "C:\\");

        // The reset also gives the next pattern an empty list and the criteria page to start from.
        QTest::mouseClick(button(fileFinder::kSearch), Qt::LeftButton); // Reset
        EXPECT_TRUE(control<QWidget>("Picture1")->isVisible());
        EXPECT_FALSE(control<QWidget>("Picture2")->isVisible());
        EXPECT_EQ(button(fileFinder::kSearch)->text(), "&Search");
        EXPECT_EQ(count(), "0");
        EXPECT_EQ(foundCount(), 0);
    }
}

// With a single descriptor to spare, the start can be read but nothing below it: the search lists
// what it could reach and says that it is incomplete instead of passing for a complete one.
TEST_F(FileFinderTest, SearchShortOfDescriptorsSaysItIsIncomplete)
{
    // Shown before the limit is lowered, so that opening the window does not compete for
    // descriptors.
    showFinder();
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    testing_support::ModalAnswerer answerer;
    // Restores the limit as soon as the message box is up, so the box and everything after it can
    // open files again.
    answerer.chooseButton = [&](QMessageBox* box) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        return box->defaultButton();
    };
    // dup returns the lowest free descriptor number, so every number below it is in use. Closing
    // it again leaves exactly that one to spare.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    struct rlimit tight = saved;
    // The limit is one more than the highest number allowed. If the lowest free number is 20, a
    // limit of 21 lets 20 be opened and nothing after it.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    searchFor("*.txt");
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0], "Not every directory could be searched: Too many open files");
    // Only the root's own files: reading any subdirectory would have needed a second descriptor.
    EXPECT_EQ(foundTexts(), (std::vector<QString>{"C:\\a.txt", "C:\\B.TXT"}));
    EXPECT_EQ(count(), " 2");
    EXPECT_EQ(button(fileFinder::kSearch)->text(), "&Reset");
}

TEST_F(FileFinderTest, CountRisesOneByOneWithALeadingBlank)
{
    showFinder();
    std::vector<QString> counts;
    auto* timer = new QTimer(seek.get());
    timer->setInterval(0);
    // Samples the label each time the search lets events through and keeps a value only when it
    // differs from the last one.
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (counts.empty() || counts.back() != count())
            counts.push_back(count());
    });
    timer->start();
    searchFor("*.txt");
    // The timer belongs to the finder and outlives this function's locals, so it has to stop
    // before the vector it writes to goes away.
    timer->stop();
    // The first file shows at once, so the count passes " 1" on its way to the total.
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts[0], "0");
    for (size_t i = 1; i < counts.size(); ++i) {
        // Exactly one blank, however many digits follow.
        EXPECT_TRUE(counts[i].startsWith(' ') && !counts[i].startsWith("  ")) << counts[i].toStdString();
        EXPECT_GT(counts[i].trimmed().toInt(), counts[i - 1].trimmed().toInt());
    }
    EXPECT_EQ(counts[1], " 1");
    EXPECT_EQ(count(), " 5");
}

TEST_F(FileFinderTest, WhileTheSearchRunsTheCountSaysWhatTheListHoldsAndTheListIsDrawn)
{
    // Each leaf directory holds two matches; input is let through and the files found join the
    // list every few milliseconds: whenever input is let through, the count says what the list
    // holds, and a list that holds files is drawn.
    createLargeTree();
    showFinder();
    int rounds = 0, blank = 0;
    auto* timer = new QTimer(seek.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [&] {
        // Rounds before the first file is shown are not counted, since an empty list has nothing
        // to draw.
        if (!seek->isSearching() || foundCount() == 0)
            return;
        ++rounds;
        EXPECT_EQ(count(), QString(" %1").arg(foundCount()));
        // Takes a picture in rounds 1, 51, 101 and so on.
        if (rounds % 50 != 1) // a picture now and then is enough to see that it is drawn
            return;
        const QImage shot = found()->viewport()->grab().toImage();
        const QColor base = found()->palette().color(QPalette::Base);
        bool drawn = false;
        // One pixel that differs from the background is enough to count as drawn, so the scan
        // stops at the first.
        for (int y = 0; y < shot.height() && !drawn; ++y)
            for (int x = 0; x < shot.width() && !drawn; ++x)
                drawn = shot.pixelColor(x, y) != base;
        if (!drawn)
            ++blank;
    });
    timer->start();
    searchFor("*.txt");
    timer->stop();
    // Without this, a search that never let input through would pass with none of the checks above
    // having run.
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(blank, 0);
    EXPECT_EQ(foundCount(), 6005); // the large tree's files and the five of the fixture
}

TEST_F(FileFinderTest, UseSelectedFollowsASelectionMadeWithTheKeys)
{
    showFinder();
    searchFor("*.txt");
    ASSERT_FALSE(button(fileFinder::kUseSelected)->isEnabled());
    found()->setFocus();
    // The first key press selects the first row, and the second, with Shift, extends the selection
    // to the next row.
    QTest::keyClick(found(), Qt::Key_Down);
    QTest::keyClick(found(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(found()->selectionModel()->selectedRows().size(), 2);
    EXPECT_TRUE(button(fileFinder::kUseSelected)->isEnabled());
    QTest::mouseClick(button(fileFinder::kUseSelected), Qt::LeftButton);
    ASSERT_EQ(handedOver.size(), 1u);
    ASSERT_EQ(handedOver[0].size(), 2u);
    // Each record carries the directory its file was found in.
    for (const shell::SelectedFile& record : handedOver[0]) {
        const host::DirIdentity folder =
            host::directoryIdentity(host->drives, host::DosPath::parse(record.path)->parent());
        // Checked first, so that the comparison below cannot succeed merely because neither
        // directory could be identified.
        EXPECT_TRUE(folder.known()) << record.path;
        EXPECT_EQ(record.dir, folder) << record.path;
    }
}

TEST_F(FileFinderTest, SearchFirstOpensAHighlightedDirectoryThenSearchesFromIt)
{
    showFinder();
    int alpha = -1;
    // Subdirectory number i is i + 1 rows below the row of the open directory. If Alpha is not
    // listed, alpha stays at -1 and the assertion below ends the test.
    for (int i = 0; i < dirList()->subdirectoryCount(); ++i)
        if (dirList()->subdirectoryPath(i) == "C:\\Alpha")
            alpha = dirList()->openRow() + 1 + i;
    ASSERT_GE(alpha, 0);
    dirList()->setCurrentRow(alpha);

    // With a directory highlighted that is not the open one, this click only opens it. The
    // criteria stay up and nothing is searched.
    searchFor("*.txt");
    EXPECT_EQ(dirList()->path(), "C:\\Alpha");
    EXPECT_TRUE(control<QWidget>("Picture1")->isVisible());
    EXPECT_EQ(foundCount(), 0);
    EXPECT_EQ(button(fileFinder::kSearch)->text(), "Search");

    // The same button again: the highlighted directory is now the open one, so this time the
    // search runs, with the pattern typed before.
    QTest::mouseClick(button(fileFinder::kSearch), Qt::LeftButton);
    EXPECT_EQ(foundTexts(), (std::vector<QString>{"C:\\Alpha\\sub\\deep.txt", "C:\\Alpha\\x.txt"}));
    EXPECT_EQ(count(), " 2");
}

TEST_F(FileFinderTest, CancelStopsPartWayAndKeepsWhatWasFound)
{
    createLargeTree();
    showFinder();
    // Pressed as soon as the list shows files: the first found show at once, with a round of
    // input, long before the search is through.
    bool pressed = false;
    duringSearch([&] { return foundCount() > 0; },
                 [&] {
                     // While a search runs, the Exit button serves as Cancel: it ends the search
                     // but leaves the window open.
                     EXPECT_EQ(button(fileFinder::kExit)->text(), "Cancel");
                     QTest::mouseClick(button(fileFinder::kExit), Qt::LeftButton);
                     pressed = true;
                 });
    searchFor("*.txt");

    EXPECT_TRUE(pressed);
    EXPECT_FALSE(seek->isSearching());
    EXPECT_TRUE(seek->isVisible());
    EXPECT_EQ(clears, 1);
    EXPECT_GT(foundCount(), 0);
    // Fewer than the large tree alone holds, which proves that the search ended early.
    EXPECT_LT(foundCount(), 6000);
    EXPECT_EQ(count(), QString(" %1").arg(foundCount()));
    EXPECT_EQ(button(fileFinder::kSearch)->text(), "&Reset");
    EXPECT_EQ(button(fileFinder::kExit)->text(), "E&xit");
    // The directory list stays where the search stopped, deep inside the tree.
    EXPECT_TRUE(dirList()->path().starts_with("C:\\big\\t")) << dirList()->path();
}

TEST_F(FileFinderTest, UseSelectedDuringASearchHandsOverAndStopsThenAgainAndCloses)
{
    createLargeTree();
    showFinder();
    duringSearch([&] { return foundCount() >= 1; },
                 [&] {
                     // Two rows, not one, because both files of the first leaf are shown together.
                     ASSERT_EQ(foundCount(), 2); // the first directory's files show at once
                     clickEntry(0);
                     EXPECT_TRUE(button(fileFinder::kUseSelected)->isEnabled());
                     QTest::mouseClick(button(fileFinder::kUseSelected), Qt::LeftButton);
                 });
    searchFor("*.txt");

    ASSERT_EQ(handedOver.size(), 1u);
    ASSERT_EQ(handedOver[0].size(), 1u);
    // The last directory by name is visited first and names compare as text: "big" comes after
    // "beta", "t9" after "t29" and "l99" after "l98".
    EXPECT_EQ(handedOver[0][0].path, "C:\\big\\t9\\l99\\f.txt");
    EXPECT_EQ(handedOver[0][0].item, "F.TXT");
    EXPECT_EQ(handedOver[0][0].size, 0);
    EXPECT_TRUE(seek->isVisible());
    EXPECT_FALSE(seek->isSearching());
    // Using the selection stopped the search, so no files joined the two already listed.
    EXPECT_EQ(foundCount(), 2);
    EXPECT_EQ(button(fileFinder::kExit)->text(), "E&xit");

    // With no search running, the same button hands over the selection and then closes the window.
    clickEntry(0);
    clickEntry(1, Qt::ControlModifier);
    QTest::mouseClick(button(fileFinder::kUseSelected), Qt::LeftButton);
    ASSERT_EQ(handedOver.size(), 2u);
    ASSERT_EQ(handedOver[1].size(), 2u);
    EXPECT_EQ(handedOver[1][0].path, "C:\\big\\t9\\l99\\f.txt");
    EXPECT_EQ(handedOver[1][1].path, "C:\\big\\t9\\l99\\g.txt");
    EXPECT_EQ(handedOver[1][1].item, "G.TXT");
    EXPECT_FALSE(seek->isVisible());
    // Handing files over never asks for the selection to be cleared, unlike Cancel and Exit.
    EXPECT_EQ(clears, 0);
}

TEST_F(FileFinderTest, UseSelectedWithNothingChosenHandsOverAnEmptySelection)
{
    showFinder();
    searchFor("*.txt");
    QTest::mouseClick(button(fileFinder::kUseSelected), Qt::LeftButton); // disabled: nothing happens
    EXPECT_TRUE(handedOver.empty());
    clickEntry(0);
    clickEntry(0, Qt::ControlModifier); // chosen, then unchosen again
    // The button stays enabled once something has been chosen, even if the selection is empty
    // again, so this click hands over an empty list and closes.
    QTest::mouseClick(button(fileFinder::kUseSelected), Qt::LeftButton);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_TRUE(handedOver[0].empty());
    EXPECT_FALSE(seek->isVisible());
}

TEST_F(FileFinderTest, ExitClearsTheSelectionAndReopensOnTheCriteria)
{
    bool firstDone = false;
    // exec blocks until the dialog closes, so the steps are queued beforehand and run inside its
    // event loop. The last step presses Exit, which lets exec return.
    QTimer::singleShot(0, seek.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(seek.get()));
        searchFor("*.txt");
        clickEntry(0);
        EXPECT_TRUE(button(fileFinder::kUseSelected)->isEnabled());
        firstDone = true;
        QTest::mouseClick(button(fileFinder::kExit), Qt::LeftButton);
    });
    seek->exec();
    // Guards against exec returning before the steps have run.
    ASSERT_TRUE(firstDone);
    EXPECT_FALSE(seek->isVisible());
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(handedOver.empty());
    // The rows remain but their texts are empty; the vector holds five default strings, which
    // equal empty ones.
    EXPECT_EQ(foundTexts(), std::vector<QString>(5)); // the five found, blanked

    bool secondDone = false;
    // The same finder object is opened again, so this shows which state is put back and which,
    // such as the captions with "&", stays from the first use.
    QTimer::singleShot(0, seek.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(seek.get()));
        EXPECT_TRUE(control<QWidget>("Picture1")->isVisible());
        EXPECT_FALSE(control<QWidget>("Picture2")->isVisible());
        EXPECT_FALSE(button(fileFinder::kUseSelected)->isEnabled());
        EXPECT_EQ(button(fileFinder::kSearch)->text(), "&Search");
        EXPECT_EQ(button(fileFinder::kExit)->text(), "E&xit");
        EXPECT_EQ(count(), "0");
        secondDone = true;
        QTest::mouseClick(button(fileFinder::kExit), Qt::LeftButton);
    });
    seek->exec();
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(clears, 2);
}

TEST_F(FileFinderTest, SearchTextIsSelectedWholeOnFocus)
{
    showFinder();
    auto* spec = control<QLineEdit>("txtSearchSpec");
    spec->setText("*.doc");
    // Clears any selection and moves the focus away, so that a selection seen afterwards can only
    // come from the click.
    spec->deselect();
    dirList()->setFocus();
    QTest::mouseClick(spec, Qt::LeftButton);
    // Polls while events are processed, so the selection may also be made shortly after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spec->selectedText() == "*.doc"; }));
}

TEST_F(FileFinderTest, DriveThatIsNotReadyIsRefusedSilently)
{
    showFinder();
    auto* drv = control<ui::DriveList>("drvList");
    drv->setFocus();
    QTest::keyClick(drv, Qt::Key_Down); // from c: to d:
    EXPECT_EQ(drv->drive(), 'C');
    EXPECT_EQ(dirList()->path(), "C:\\");
    // The finder is itself modal, so a message box would have taken its place as the active modal
    // widget.
    EXPECT_EQ(QApplication::activeModalWidget(), seek.get()); // no message box above it

    // The host is not rebuilt, so the drive must be looked at afresh each time it is chosen.
    tree.createDir("gone"); // now the same choice goes through
    QTest::keyClick(drv, Qt::Key_Down);
    EXPECT_EQ(drv->drive(), 'D');
    EXPECT_EQ(dirList()->path(), "D:\\");
}

TEST_F(FileFinderTest, LeavingTheDirectoryListOpensTheHighlightedDirectory)
{
    showFinder();
    dirList()->setFocus();
    dirList()->setCurrentRow(dirList()->openRow() + 1); // the first subdirectory
    // Read before the focus moves, because opening the directory changes what is highlighted.
    const std::string highlighted = dirList()->highlightedPath();
    control<QLineEdit>("txtSearchSpec")->setFocus();
    EXPECT_EQ(dirList()->path(), highlighted);
    // Rules out that the highlighted row was the open root, in which case the check above would
    // prove nothing.
    EXPECT_NE(highlighted, "C:\\");
}

TEST_F(FileFinderTest, EscapeDoesNotLeaveTheFinder)
{
    showFinder();
    // A QDialog closes on Escape by default, so the finder has to hold this key back.
    QTest::keyClick(seek.get(), Qt::Key_Escape);
    EXPECT_TRUE(seek->isVisible());
    EXPECT_EQ(clears, 0);
}

} // namespace
