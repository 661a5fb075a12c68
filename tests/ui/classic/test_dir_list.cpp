/*
 * Drives ui::DirList, and in the last test ui::DriveList, with mouse, wheel and key events over a
 * temporary tree mapped as drives C and D. A list's rows run from the drive's root down to the
 * open directory and go on with that directory's subdirectories, and the expected row numbers
 * follow from this. Opening by the user ends in pathChanged, or in openFailed with the list left
 * as it was. Lists that take the mouse are sized and shown first, because click positions are
 * taken from the laid-out rows.
 */
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"

#include "support/fake_host.h"
#include "support/temp_tree.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using testing_support::TempTree;

class DirListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mixed case is needed for the sorting test: plain byte order would put Beta and Zeta
        // before alpha and notes.
        tree.createDir("c/home/me/notes");
        tree.createDir("c/home/me/Beta");
        tree.createDir("c/home/me/alpha");
        tree.createDir("c/home/me/Zeta");
        tree.createDir("c/home/other");
        tree.createDir("c/usr");
        tree.createDir("d/data");
        host::DriveRoots roots;
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = testing_support::makeTestHost(tree.at("win"), roots);
    }

    // Collects the full path of each row from top to bottom, so that a whole list can be compared
    // at once.
    std::vector<std::string> entries(const ui::DirList& list) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.entryPath(i));
        return out;
    }

    // Declared before host, so at the end of a test the host goes first, while the tree it maps
    // still exists.
    TempTree tree;
    std::unique_ptr<host::Host> host;
};

TEST_F(DirListTest, ChainFromTheRootThenSubdirectoriesWithoutRegardToCase)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\home\\me").ok());
    EXPECT_EQ(list.path(), "C:\\home\\me");
    const std::vector<std::string> expected{"C:\\",
                                            "C:\\home",
                                            "C:\\home\\me",
                                            "C:\\home\\me\\alpha",
                                            "C:\\home\\me\\Beta",
                                            "C:\\home\\me\\notes",
                                            "C:\\home\\me\\Zeta"};
    EXPECT_EQ(entries(list), expected);
    // Rows 0 to 2 are C:\, home and me, so the open directory is row 2 and its four subdirectories
    // are rows 3 to 6.
    EXPECT_EQ(list.openRow(), 2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.highlightedPath(), "C:\\home\\me");
    EXPECT_EQ(list.subdirectoryCount(), 4);
    // Subdirectories count from 0 just after the open row: number 1 is row 4, Beta.
    EXPECT_EQ(list.subdirectoryPath(1), "C:\\home\\me\\Beta");
    EXPECT_EQ(list.parentPath(), "C:\\home");
    // The text drawn differs from the path: the root appears in lower case and a subdirectory by
    // its own name alone.
    EXPECT_EQ(list.item(0)->text(), "c:\\");
    EXPECT_EQ(list.item(3)->text(), "alpha");
}

TEST_F(DirListTest, TheRootIsItsOwnParent)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\").ok());
    EXPECT_EQ(list.path(), "C:\\");
    EXPECT_EQ(list.openRow(), 0);
    EXPECT_EQ(list.parentPath(), "C:\\");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"C:\\", "C:\\home", "C:\\usr"}));
}

TEST_F(DirListTest, FailedOpenLeavesListAndPath)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\home").ok());
    const auto before = entries(list);
    // Made after the successful setPath, so anything it counts comes from the failing ones.
    QSignalSpy changed(&list, &ui::DirList::pathChanged);
    // Three kinds of failure: a missing directory on a mapped drive, a drive without a root, and
    // text that is no DOS path.
    for (const char* bad : {"C:\\home\\missing", "B:\\", "nonsense"}) {
        const host::Status status = list.setPath(bad);
        EXPECT_FALSE(status.ok()) << bad;
        EXPECT_FALSE(status.error().text.empty()) << bad;
        EXPECT_EQ(list.path(), "C:\\home") << bad;
        EXPECT_EQ(entries(list), before) << bad;
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DirListTest, SingleClickOpensWhenAskedAndSignalsInOrder)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\home").ok());
    list.setOpenOn(ui::DirList::OpenOn::Click);
    list.resize(150, 300);
    list.show();
    QSignalSpy pressed(&list, &ui::DirList::leftPressed);
    QSignalSpy changed(&list, &ui::DirList::pathChanged);
    // With C:\home open the rows are C:\, home, me and other, so me is row 2.
    const int meRow = 2;
    ASSERT_EQ(list.entryPath(meRow), "C:\\home\\me");
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list, whose frame would shift it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(meRow)).center());
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.path(), "C:\\home\\me");
    EXPECT_EQ(list.subdirectoryCount(), 4);

    // Up again through the chain.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(list.path(), "C:\\");
    EXPECT_EQ(changed.count(), 2);
}

// The list is scrolled away from its open directory, by the wheel or the scroll bar, and a click
// opens the entry drawn under the pointer.
struct ScrollWay {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*scroll)(ui::DirList&);
};

void turnWheel(ui::DirList& list, int notches)
{
    const QPointF at(list.viewport()->rect().center());
    // A wheel notch is 120 in Qt's eighths of a degree, and a negative value scrolls down; two
    // notches arrive as a single event of -240.
    QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
}

const ScrollWay kScrollWays[] = {
    {"one wheel notch", [](ui::DirList& list) { turnWheel(list, 1); }},
    {"two wheel notches", [](ui::DirList& list) { turnWheel(list, 2); }},
    {"the scroll bar", [](ui::DirList& list) { list.verticalScrollBar()->setValue(7); }},
    {"three presses of the scroll bar's arrow",
     [](ui::DirList& list) {
         // A press 3 px above the bar's lower end hits its down arrow. Three presses must bring
         // the value to exactly 3, which shows that they landed on the arrow and not on the
         // groove, where a press moves by a page.
         QScrollBar* bar = list.verticalScrollBar();
         for (int i = 0; i < 3; ++i)
             QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
         ASSERT_EQ(bar->value(), 3);
     }},
};

TEST_F(DirListTest, AClickOnAScrolledListOpensTheEntryDrawnUnderThePointer)
{
    // Thirty names, s10 to s39, are more than a list 150 px high can show, and two digits
    // throughout keep text order equal to number order.
    for (int i = 0; i < 30; ++i)
        tree.createDir("c/many/s" + std::to_string(10 + i));
    for (const ScrollWay& way : kScrollWays) {
        SCOPED_TRACE(way.what);
        ui::DirList list(host->drives, nullptr);
        list.setOpenOn(ui::DirList::OpenOn::Click);
        list.resize(150, 150);
        list.show();
        ASSERT_TRUE(list.setPath("C:\\many").ok());
        way.scroll(list);
        const int top = list.indexAt(QPoint(5, 2)).row();
        ASSERT_GT(top, list.openRow()) << "the open directory is scrolled out of sight";
        const QPoint pointer(40, list.visualItemRect(list.item(top + 3)).center().y());
        // Read before the click, because opening a directory fills the list anew and the same row
        // then stands for another path.
        const std::string underPointer = list.entryPath(list.indexAt(pointer).row());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointer);
        EXPECT_EQ(list.path(), underPointer);
        EXPECT_EQ(list.highlightedPath(), underPointer);
    }
}

// A list that opens a directory while it is hidden, as a window's list before the window is first
// shown or while it is closed, shows its chain from the root once shown, and the open directory
// is in sight whether or not the room allows the whole chain.
TEST_F(DirListTest, AListOpenedWhileHiddenShowsItsChainFromTheRootOnceShown)
{
    for (int i = 0; i < 30; ++i)
        tree.createDir("c/home/me/notes/n" + std::to_string(10 + i));
    for (const bool shownBefore : {false, true})
        for (const int height : {150, 40}) {
            // The chain C:\, home, me, notes takes four rows: 150 px holds them all and 40 px does
            // not.
            SCOPED_TRACE(std::string(shownBefore ? "closed" : "never shown") + ", " + std::to_string(height));
            // Made on the current directory, as every window's list is.
            host->drives.setCurrentDirectory(*host::DosPath::parse(shownBefore ? "C:\\" : "C:\\home\\me\\notes"));
            QWidget window;
            ui::DirList list(host->drives, &window);
            list.setGeometry(0, 0, 150, height);
            if (shownBefore) {
                window.show();
                list.verticalScrollBar()->setValue(20);
                window.hide();
            }
            ASSERT_TRUE(list.setPath("C:\\home\\me\\notes").ok());
            window.show();
            const QRect open = list.visualItemRect(list.item(list.openRow()));
            EXPECT_TRUE(list.viewport()->rect().contains(open)) << "the open directory is in sight";
            if (height == 150) {
                EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 0) << "the chain is shown from the root";
            }
        }
}

TEST_F(DirListTest, DefaultOpensOnDoubleClickOrEnterNotOnClick)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\").ok());
    list.resize(150, 300);
    list.show();
    QSignalSpy highlight(&list, &ui::DirList::highlightChanged);
    const QPoint usr = list.visualItemRect(list.item(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, usr);
    EXPECT_EQ(list.path(), "C:\\");
    EXPECT_EQ(list.highlightedPath(), "C:\\usr");
    EXPECT_EQ(highlight.count(), 1);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, usr);
    EXPECT_EQ(list.path(), "C:\\usr");

    ASSERT_TRUE(list.setPath("C:\\").ok());
    // Row 1 is home; Enter opens the current row, which need not be the open directory.
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), "C:\\home");
}

// Only the left button opens: a click or double-click of another button leaves the list where
// it is, whichever way the list opens.
TEST_F(DirListTest, OnlyTheLeftButtonOpens)
{
    for (const auto openOn : {ui::DirList::OpenOn::Click, ui::DirList::OpenOn::DoubleClick}) {
        ui::DirList list(host->drives, nullptr);
        ASSERT_TRUE(list.setPath("C:\\").ok());
        list.setOpenOn(openOn);
        list.resize(150, 300);
        list.show();
        QSignalSpy changed(&list, &ui::DirList::pathChanged);
        const QPoint usr = list.visualItemRect(list.item(2)).center();
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(list.viewport(), button, {}, usr);
            QTest::mouseDClick(list.viewport(), button, {}, usr);
        }
        EXPECT_EQ(list.path(), "C:\\");
        EXPECT_EQ(changed.count(), 0);
        // The same point now opens usr, which shows that the button was the reason nothing
        // happened before, and not a missed row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, usr);
        if (openOn == ui::DirList::OpenOn::DoubleClick)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, usr);
        EXPECT_EQ(list.path(), "C:\\usr");
    }
}

TEST_F(DirListTest, OpeningAVanishedDirectoryReportsAndKeepsTheList)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\").ok());
    list.setOpenOn(ui::DirList::OpenOn::Click);
    list.resize(150, 300);
    list.show();
    tree.createDir("c/gone");
    ASSERT_TRUE(list.refresh().ok());
    // In sorted order gone comes before home and usr, so it stands right after the root.
    ASSERT_EQ(list.entryPath(1), "C:\\gone");
    // Removed without a refresh, so the list still offers the row and the failure comes only when
    // it is opened.
    std::filesystem::remove(tree.at("c/gone"));
    QSignalSpy failed(&list, &ui::DirList::openFailed);
    QSignalSpy changed(&list, &ui::DirList::pathChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    ASSERT_EQ(failed.count(), 1);
    // The first emission's first argument, taken out of its QVariant.
    EXPECT_FALSE(failed.at(0).at(0).value<host::Error>().text.empty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(list.path(), "C:\\");
    // A failed opening does not reread the list, so the stale row stays until the next refresh.
    EXPECT_EQ(list.entryPath(1), "C:\\gone");
}

TEST_F(DirListTest, RefreshShowsNewDirectoriesWithoutMoving)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\usr").ok());
    EXPECT_EQ(list.subdirectoryCount(), 0);
    tree.createDir("c/usr/lib");
    QSignalSpy changed(&list, &ui::DirList::pathChanged);
    ASSERT_TRUE(list.refresh().ok());
    EXPECT_EQ(list.subdirectoryCount(), 1);
    EXPECT_EQ(list.subdirectoryPath(0), "C:\\usr\\lib");
    // pathChanged stands for a move to another directory; new rows under the same path do not
    // raise it.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DirListTest, RightPressReportsWhereAndLeavesTheHighlight)
{
    ui::DirList list(host->drives, nullptr);
    ASSERT_TRUE(list.setPath("C:\\").ok());
    list.resize(150, 300);
    list.show();
    QSignalSpy right(&list, &ui::DirList::rightPressed);
    // A press without a release is enough, since rightPressed is raised by the press itself. The
    // highlight stays on the root, the open row.
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(list.highlightedPath(), "C:\\");
}

TEST_F(DirListTest, DriveListShowsMappedDrivesAndReportsTheUsersChoice)
{
    ui::DriveList drives(host->drives, nullptr);
    ASSERT_EQ(drives.count(), 2);
    EXPECT_EQ(drives.itemText(0), "c:");
    EXPECT_EQ(drives.itemText(1), "d:");
    EXPECT_EQ(drives.drive(), 'C');
    QSignalSpy chosen(&drives, &ui::DriveList::driveChosen);
    // A lower-case letter is accepted and read back in upper case. driveChosen stays silent
    // because it reports the user's choices and not those made in code.
    drives.setDrive('d');
    EXPECT_EQ(drives.drive(), 'D');
    EXPECT_EQ(chosen.count(), 0);
    // Q has no root and so no entry, and the selection stays where it was.
    drives.setDrive('Q');
    EXPECT_EQ(drives.drive(), 'D');

    drives.show();
    drives.setFocus();
    // From d: at index 1, Up moves to c: at index 0, and a change by key counts as the user's
    // choice.
    QTest::keyClick(&drives, Qt::Key_Up);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<char>(), 'C');
    drives.reload();
    EXPECT_EQ(drives.drive(), 'C');
}

} // namespace
