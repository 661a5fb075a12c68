// The main window without the mouse: the Tab stops, the file list's focus row and the keys of
// the selection, the menus, the drive buttons and the tool panels.
#include "support/case_name.h"
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/busy_work.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/main/main_file_panel.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <vector>

using namespace testing_support;

namespace {

// Every test begins with startWith(), because c(), panel(), focused() and key() reach the window
// through the session that start() brings up. Keys go to whatever widget holds the focus at that
// moment, so a test follows the focus wherever the window moves it, as a user typing would.
class KeyboardTest : public MainWindowTest {
protected:
    // Drives A, C and D, the viewer configured, and c:\work holding readme.txt and n files
    // "fNN.txt" of NN bytes; the window is active, as the user's is.
    ui::MainWindow& startWith(int n, const std::string& show = "All")
    {
        // Drives and settings are laid down before start(), which brings the window up from them.
        useDrivesACAndD();
        writeSettings("c:\\work", show);
        // The size of a file equals its number: f00.txt is empty, f01.txt has one byte, f02.txt
        // two. Byte totals in the tests rest on this.
        for (int i = 0; i < n; ++i) {
            char name[32];
            // Two digits keep the order by name equal to the order by number for n up to 100, with
            // readme.txt after the last of them.
            std::snprintf(name, sizeof name, "c/work/f%02d.txt", i);
            tree.createFile(name, std::string(i, 'x'));
        }
        ui::MainWindow& w = start();
        w.activateWindow();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Fetched anew on each call, so that it belongs to the main window the session has now.
    testing_support::MainControlsView c() { return controlsOf(*session->mainWindow()); }
    ui::MainFilePanel& panel() { return session->mainWindow()->filePanel(); }

    // The window's focus child, also while a dialog that has closed left no window active.
    QWidget* focused() { return session->mainWindow()->focusWidget(); }
    // The target is looked up for each key. After a Tab the next call therefore goes to the widget
    // the Tab reached.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), static_cast<Qt::Key>(k), modifiers);
    }
    void focusFileList() { c().fileList->setFocus(Qt::TabFocusReason); }

    // The names of the Tab stops from the one after the focus round to the focus again.
    std::vector<QString> tabRound()
    {
        // The round is over when this widget has the focus again, so its own name comes last: a
        // round begun on About ends with "About_btn".
        const QWidget* first = focused();
        std::vector<QString> names;
        // The limit ends the loop if Tab gets caught among other widgets and does not come back to
        // the start; the list of names then fails the comparison in the test.
        for (int i = 0; i < 40; ++i) {
            key(Qt::Key_Tab);
            names.push_back(focused()->objectName());
            if (focused() == first)
                break;
        }
        return names;
    }

    // Pixels of colour along the left edge of the file list's focus box, as the window draws it.
    int focusEdgePixels(const QColor& colour)
    {
        // focusBox() is in the file list's own coordinates. Adding the list's position gives those
        // of the window, which the picture is taken of.
        const QRect box = c().fileList->focusBox().translated(c().fileList->pos());
        const QImage shot = session->mainWindow()->grab().toImage();
        int n = 0;
        // One column is looked at, x = box.left(), from the top of the box to its bottom. A null
        // box has its bottom one above its top, so the loop does not run and the count is 0.
        for (int y = box.top(); y <= box.bottom(); ++y)
            n += shot.pixelColor(box.left(), y) == colour;
        return n;
    }

    // The visible row, counted from 0: entry 20 with the list scrolled by 1 is row 19. It is
    // negative while the focus row lies above the rows shown.
    int rowOfFocus() { return panel().focusEntry() - c().fileScrollBar->value(); }
};

} // namespace

TEST_F(KeyboardTest, OpensWithTheFocusOnAboutAndTabRunsFromTheTopLeftToTheBottomRight)
{
    startWith(2);
    // The rounds below are counted from here, so the expected list begins with the stop after
    // About and ends with About itself.
    ASSERT_EQ(focused(), c().aboutButton);
    // The editor and the undelete program are not configured: their controls are disabled.
    EXPECT_EQ(tabRound(),
              (std::vector<QString>{"Dir1", "File_list", "View_lbl", "Refresh_btn", "File_find_btn", "Config_btn",
                                    "Exit_cmd", "Disk_button_0", "Disk_button_1", "Disk_button_2", "About_btn"}));
    // Backwards from About leads to the stop before it in the list above, the button of the third
    // drive, D.
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), c().driveButtons[2]);
}

TEST_F(KeyboardTest, TabPassesByTheColumnTheSelectionPanelCovers)
{
    startWith(2);
    // The viewer panel belongs to the column that the selection list is about to cover, so the
    // focus has to be moved off it.
    c().viewerPanel->setFocus(Qt::TabFocusReason);
    // Selecting one file is enough to bring up the selection panel.
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    EXPECT_EQ(focused(), c().selectionList) << "the focus leaves the viewer the list now covers";
    EXPECT_EQ(tabRound(), (std::vector<QString>{"Disk_button_0", "Disk_button_1", "Disk_button_2", "About_btn", "Dir1",
                                                "File_list", "Clear_btn", "List2"}));

    c().clearButton->setFocus(Qt::TabFocusReason);
    // Space presses the Clear button, which empties the selection and takes away the very button
    // that has the focus.
    key(Qt::Key_Space);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(focused(), c().viewerPanel) << "the focus passes to the column that comes back";
    // Going back from Exit must meet the Config button, a stop that the round above passed by.
    c().exitButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), c().configureButton) << "reached again once the selection is emptied";
}

TEST_F(KeyboardTest, TheFocusRectangleShowsOnlyWhileTheFileListHasTheFocus)
{
    startWith(3);
    // The reference picture is taken before the file list has had the focus. The last check of the
    // test compares against it again.
    const QImage mouseOnly = session->mainWindow()->grab().toImage();
    // Pressed twice, the row is selected and released again. The picture can then be equal to the
    // first one, although the focus row has moved to row 1 unseen.
    QTest::mousePress(c().fileNames[1], Qt::LeftButton);
    QTest::mousePress(c().fileNames[1], Qt::LeftButton);
    EXPECT_EQ(session->mainWindow()->grab().toImage(), mouseOnly) << "a press gives the file list no focus";
    EXPECT_EQ(focusEdgePixels(ui::kWhite), 0);

    focusFileList();
    ASSERT_EQ(rowOfFocus(), 1) << "the focus row is the row last pressed";
    // The dotted line runs around the whole row, date and time included: white on black.
    const testing_support::MainControlsView& controls = c();
    EXPECT_EQ(c().fileList->focusBox().translated(c().fileList->pos()),
              controls.fileNames[1]->geometry().united(controls.fileTimes[1]->geometry()));
    // Every other pixel of the row's height.
    const int dots = c().fileNames[1]->height() / 2;
    EXPECT_GE(focusEdgePixels(ui::kWhite), dots);
    // Space selects the row and so changes its background, and the line has to change its colour
    // to stay visible.
    key(Qt::Key_Space);
    EXPECT_GE(focusEdgePixels(ui::kBlack), dots) << "black on a selected row";

    // About had the focus when the reference picture was taken, so it gets it back. The row is
    // still selected here, and neither colour of the dotted line may be left on its edge.
    c().aboutButton->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusEdgePixels(ui::kBlack), 0);
    EXPECT_EQ(focusEdgePixels(ui::kWhite), 0);
    // This press releases the row that Space selected, the last difference from the first picture.
    QTest::mousePress(c().fileNames[1], Qt::LeftButton);
    EXPECT_EQ(session->mainWindow()->grab().toImage(), mouseOnly) << "everything drawn as before";
}

TEST_F(KeyboardTest, TheFocusRectangleFollowsTheNarrowLayout)
{
    // In this layout a row is a name and one detail, so the focus box ends at the detail label
    // instead of the time.
    startWith(3, "Size");
    focusFileList();
    key(Qt::Key_Down);
    EXPECT_EQ(c().fileList->focusBox().translated(c().fileList->pos()),
              c().fileNames[1]->geometry().united(c().fileDetails[1]->geometry()));
    // The layout changes under a focus row that stays on entry 1: the box has to widen with it,
    // and to shrink again when the date alone is shown.
    c().showAllInfoAction->trigger();
    EXPECT_EQ(c().fileList->focusBox().translated(c().fileList->pos()),
              c().fileNames[1]->geometry().united(c().fileTimes[1]->geometry()));
    c().showDateAction->trigger();
    EXPECT_EQ(c().fileList->focusBox().translated(c().fileList->pos()),
              c().fileNames[1]->geometry().united(c().fileDetails[1]->geometry()));
}

// One run of keys from the first entry. focusEntry counts through the whole directory, topRow is
// the entry shown in the first visible row, and what becomes the end of the test's name, so it has
// to be unique and without blanks.
struct MoveCase {
    const char* what;
    std::vector<int> keys;
    int focusEntry;
    int topRow;
};

class FocusRowMoves : public KeyboardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusRowMoves, AndTheRowsScrollToShowIt)
{
    startWith(49); // 50 files with readme.txt, the last one listed as entry 49
    focusFileList();
    for (int k : GetParam().keys)
        key(k);
    // The entry and the scroll position are checked apart: a key can move the focus row without
    // scrolling, as Up does after End.
    EXPECT_EQ(panel().focusEntry(), GetParam().focusEntry);
    EXPECT_EQ(c().fileScrollBar->value(), GetParam().topRow);
    EXPECT_EQ(panel().topRow(), GetParam().topRow);
    // The label that shows the focus entry: after End this is 49 - 30 = 19, the last of the 20
    // rows.
    const int row = GetParam().focusEntry - GetParam().topRow;
    // The file list and the labels are measured in the same parent, so the top of the box plus the
    // list's own y must be the y of the label.
    EXPECT_EQ(c().fileList->focusBox().top() + c().fileList->y(), c().fileNames[row]->y());
    EXPECT_EQ(c().fileNames[row]->text(),
              QString::fromStdString(" " + panel().entries()[static_cast<size_t>(GetParam().focusEntry)].name()));
}

// Twenty rows are visible, so 50 files scroll to 50 - 20 = 30 at most. A page is 19 rows: two of
// them lead from 0 over 19 to 38. The list scrolls no further than it must, so entry 38 becomes
// the last row with 19 at the top, and a page back to 19 scrolls nothing. Twenty times Down
// reaches entry 20, one past the last row, and scrolls by 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusRowMoves,
    ::testing::Values(MoveCase{"Down", {Qt::Key_Down, Qt::Key_Down}, 2, 0},
                      MoveCase{"DownPastTheLastRow", std::vector<int>(20, Qt::Key_Down), 20, 1},
                      MoveCase{"UpAtTheTop", {Qt::Key_Up}, 0, 0},
                      MoveCase{"PageDownTwice", {Qt::Key_PageDown, Qt::Key_PageDown}, 38, 19},
                      MoveCase{"PageUpBack", {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}, 19, 19},
                      MoveCase{"End", {Qt::Key_End}, 49, 30},
                      MoveCase{"EndThenHome", {Qt::Key_End, Qt::Key_Home}, 0, 0},
                      MoveCase{"EndThenUp", {Qt::Key_End, Qt::Key_Up, Qt::Key_Up}, 47, 30}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(KeyboardTest, AFocusRowScrolledAwayComesBackIntoViewForTheNextKey)
{
    startWith(49);
    focusFileList();
    key(Qt::Key_Down);
    // Scrolling by the bar leaves the focus on entry 1, now 24 entries above the first row shown.
    c().fileScrollBar->setValue(25);
    EXPECT_TRUE(c().fileList->focusBox().isEmpty()) << "the focus row is not on the rows";
    key(Qt::Key_Space);
    // The list goes back just far enough: entry 1 becomes the top row and is then toggled. Entry
    // 25, which stood at the top when the key came, is left alone.
    EXPECT_EQ(c().fileScrollBar->value(), 1);
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].item, "F01.TXT") << "the file of the focus row";
}

TEST_F(KeyboardTest, SpaceTogglesTheFocusRowAsAPressDoes)
{
    startWith(2);
    focusFileList();
    // The files are listed as f00, f01 and readme.txt, so one Down leads to F01.TXT.
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].item, "F01.TXT");
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(14));
    EXPECT_TRUE(c().selectionList->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(selected().size(), 2u);
    // Held down, the key repeats; the row is pressed once.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(focused(), &repeated);
    EXPECT_EQ(selected().size(), 2u);
    // The focus is still on readme.txt, which is released first, and then f01.txt above it. With
    // the last file gone the selection list has to hide and the row get its black background back.
    key(Qt::Key_Space);
    key(Qt::Key_Up);
    key(Qt::Key_Space);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(0));
}

TEST_F(KeyboardTest, ReturnOpensTheFocusRowAsADoubleClickDoes)
{
    // Appended, so that what the fixture wrote stays, and done before the start. The ^ gives way
    // to the path without its extension: viewer ^.txt is started as viewer with c/work/readme.txt.
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    startWith(2);
    focusFileList();
    // f00.txt is selected so that there is a selection for the opening to end. End then moves on
    // to readme.txt, and this is the file to be opened.
    key(Qt::Key_Space);
    key(Qt::Key_End);
    key(Qt::Key_Return);
    ASSERT_EQ(recorder(*host).started.size(), 1u);
    EXPECT_EQ(recorder(*host).started[0], (std::vector<std::string>{"viewer", tree.at("c/work/readme.txt")}));
    EXPECT_TRUE(selected().empty()) << "opening ends the selection";
    // Key_Enter is the key of the number pad and Key_Return the main one; both have to open the
    // file.
    key(Qt::Key_Enter);
    EXPECT_EQ(recorder(*host).started.size(), 2u) << "the focus row stays on its file through the rescan";
}

TEST_F(KeyboardTest, CtrlASelectsEveryFileAndAPlainLetterStillChangesDrive)
{
    startWith(2);
    focusFileList();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected().size(), 3u);
    // 0 bytes of f00, 1 of f01 and 5 of readme.txt make 6, shown after a blank.
    EXPECT_EQ(c().selectedBytes->text(), " 6");
    // A is also the letter of a drive. With Ctrl held it must not lead the tree there.
    EXPECT_EQ(c().tree->path(), "C:\\work");
    key(Qt::Key_D);
    EXPECT_EQ(c().tree->path(), "D:\\");
    EXPECT_EQ(panel().focusEntry(), 0) << "another directory starts at its first file";
}

TEST_F(KeyboardTest, DeleteAndF2RunDeleteFilesAndRenameFileOnTheSelection)
{
    startWith(3);
    // The focus is on the tree and not on the list of files, so both keys have to work from
    // elsewhere in the window.
    c().tree->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Delete);
    key(Qt::Key_F2);
    EXPECT_TRUE(tree.exists("c/work/f00.txt")) << "nothing selected, nothing done";

    // The rename dialog is modal and holds up the key that opens it, so its answer has to be ready
    // beforehand.
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* renameDialog) {
        renameDialog->findChild<QLineEdit*>(renaming::kNewName)->setText("first.txt");
        renameDialog->findChild<QPushButton*>(renaming::kOk)->click();
    };
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    key(Qt::Key_F2);
    EXPECT_TRUE(tree.exists("c/work/first.txt"));
    EXPECT_FALSE(tree.exists("c/work/f00.txt"));
    EXPECT_TRUE(selected().empty());

    focusFileList();
    // The directory now lists f01, f02, first and readme, as "f0" sorts before "fi". Home makes
    // the start certain, whatever row the rename left the focus on.
    key(Qt::Key_Home);
    key(Qt::Key_Space); // f01.txt
    key(Qt::Key_Down);
    key(Qt::Key_Space); // f02.txt
    key(Qt::Key_Delete);
    EXPECT_FALSE(tree.exists("c/work/f01.txt"));
    EXPECT_FALSE(tree.exists("c/work/f02.txt"));
    EXPECT_TRUE(tree.exists("c/work/first.txt"));
    EXPECT_TRUE(selected().empty());
    // With f01 and f02 deleted, first.txt moves up to the first row.
    EXPECT_EQ(c().fileNames[0]->text(), " first.txt");
}

// The place is a function because the cases are made before there is a window. It picks the widget
// from the controls of the window the test has started. menu is an index into popupMenus: 0 for
// the tree, 1 for the file list, 2 for the selection list.
struct MenuCase {
    const char* what;
    std::function<QWidget*(const testing_support::MainControlsView&)> place;
    int key;
    Qt::KeyboardModifiers modifiers;
    int menu; // -1: none opens
};

class MenuKeys : public KeyboardTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeys, OpenTheMenuOfThePlaceThatHasTheFocus)
{
    startWith(3);
    QTest::mousePress(c().fileNames[3], Qt::LeftButton); // the selection list shows readme.txt
    QWidget* place = GetParam().place(c());
    place->setFocus(Qt::TabFocusReason);
    // The press left the focus row on row 3. One up is row 2, whose label gives the expected place
    // of the menu below.
    if (place == c().fileList)
        key(Qt::Key_Up);
    ModalAnswerer answers;
    QWidget* opened = nullptr;
    QPoint at;
    // Called while the menu is open and the key that opened it still waits. The position is read
    // first, and the menu closed so that the key can return.
    answers.onPopup = [&](QWidget* popup) {
        opened = popup;
        at = popup->pos();
        popup->close();
    };
    key(GetParam().key, GetParam().modifiers);
    // With no menu the callback is not reached and opened keeps its null.
    if (GetParam().menu < 0) {
        EXPECT_EQ(opened, nullptr);
        return;
    }
    ASSERT_EQ(opened, c().popupMenus[GetParam().menu]);
    // At the left of the focus row or of the list's current item.
    const int left =
        place == c().fileList ? c().fileNames[2]->mapToGlobal(QPoint(0, 0)).x() : place->mapToGlobal(QPoint(0, 0)).x();
    // Four pixels are allowed to either side of the left edge of the place.
    EXPECT_NEAR(at.x(), left, 4);
    if (GetParam().menu == 0) {
        EXPECT_TRUE(c().deleteDirectoryAction->isEnabled()) << "c:\\work is not a root";
    }
}

// Each lambda names QWidget* as its result because the controls have different types. The two
// cases with -1 show that F10 needs Shift, and that a widget without a menu of its own does not
// open another's.
INSTANTIATE_TEST_SUITE_P(
    Places, MenuKeys,
    ::testing::Values(
        MenuCase{"FileListMenuKey", [](auto& c) -> QWidget* { return c.fileList; }, Qt::Key_Menu, {}, 1},
        MenuCase{"FileListShiftF10", [](auto& c) -> QWidget* { return c.fileList; }, Qt::Key_F10, Qt::ShiftModifier, 1},
        MenuCase{"SelectionListMenuKey", [](auto& c) -> QWidget* { return c.selectionList; }, Qt::Key_Menu, {}, 2},
        MenuCase{"SelectionListShiftF10", [](auto& c) -> QWidget* { return c.selectionList; }, Qt::Key_F10,
                 Qt::ShiftModifier, 2},
        MenuCase{"TreeMenuKey", [](auto& c) -> QWidget* { return c.tree; }, Qt::Key_Menu, {}, 0},
        MenuCase{"TreeShiftF10", [](auto& c) -> QWidget* { return c.tree; }, Qt::Key_F10, Qt::ShiftModifier, 0},
        MenuCase{"F10AloneOpensNothing", [](auto& c) -> QWidget* { return c.fileList; }, Qt::Key_F10, {}, -1},
        MenuCase{"AButtonHasNoMenu", [](auto& c) -> QWidget* { return c.aboutButton; }, Qt::Key_Menu, {}, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(KeyboardTest, ReturnAndSpacePressADriveButtonAToolPanelAndAButtonAsAClickDoes)
{
    startWith(1);
    // Set up before the first key, since the about box at the end would otherwise wait for a user.
    ModalAnswerer answers;
    // The buttons stand for A, C and D in this order, so index 2 is D and index 1 is C.
    c().driveButtons[2]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(c().tree->path(), "D:\\");
    c().driveButtons[1]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(c().tree->path(), "C:\\");

    c().viewerPanel->setFocus(Qt::TabFocusReason);
    // Nothing is selected, so the viewer is started without a file, once for each of the two keys.
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(recorder(*host).started, (std::vector<std::vector<std::string>>{{"viewer"}, {"viewer"}}));

    c().refreshButton->setFocus(Qt::TabFocusReason);
    // Scans made up to now are not counted; each key has to add exactly one.
    const int scans = panel().scanCount();
    key(Qt::Key_Return);
    EXPECT_EQ(panel().scanCount(), scans + 1);
    key(Qt::Key_Space);
    EXPECT_EQ(panel().scanCount(), scans + 2);
    c().aboutButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Enter);
    // The single title also shows that the keys before it brought up no message.
    EXPECT_EQ(answers.titles, (std::vector<QString>{"Zarn"}));
}

TEST_F(KeyboardTest, FocusedDriveButtonsAndToolPanelsCarryTheFocusRectangle)
{
    startWith(1);
    const auto shot = [&](QWidget* w) { return w->grab().toImage(); };
    // The dotted line stands inside the control's edge, in the colour that shows on it.
    const struct {
        // line is the height within the control, in pixels from its top, at which the dotted line
        // runs: 2 on a drive button, 3 on a tool panel.
        QWidget* control;
        int line;
        QColor dots;
    } cases[] = {{c().driveButtons[1], 2, ui::kBlack}, {c().viewerPanel, 3, ui::kWhite}};
    for (const auto& t : cases) {
        const auto dotsOnLine = [&](const QImage& image) {
            int n = 0;
            // Three pixels at each end are left out, so that the control's own edge is not counted
            // with the dots.
            for (int x = 3; x < image.width() - 3; ++x)
                n += image.pixelColor(x, t.line) == t.dots;
            return n;
        };
        const QImage before = shot(t.control);
        t.control->setFocus(Qt::TabFocusReason);
        // The control can have pixels of this colour on the line anyway. More than four must be
        // added to those for the line to count as drawn.
        EXPECT_GT(dotsOnLine(shot(t.control)), dotsOnLine(before) + 4) << t.control->objectName().toStdString();
        // Giving the focus away must leave the control as it was, pixel for pixel.
        c().tree->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(shot(t.control), before) << t.control->objectName().toStdString();
    }
}

TEST_F(KeyboardTest, LettersTypedInATextBoxAreText)
{
    startWith(1);
    ModalAnswerer answers;
    QString typed;
    // Runs while the finder is open. The text is copied before Exit is pressed, as the box is not
    // looked at again afterwards.
    answers.onDialog = [&](QWidget* finder) {
        auto* spec = finder->findChild<QLineEdit*>("txtSearchSpec");
        spec->setFocus();
        spec->clear();
        // Both letters are commands in the main window: D changes the drive and X ends the
        // program. F1 would open the about box. The checks after the dialog look for each of the
        // three.
        QTest::keyClicks(spec, "dx");
        QTest::keyClick(spec, Qt::Key_F1);
        typed = spec->text();
        finder->findChild<QPushButton*>(fileFinder::kExit)->click();
    };
    QSignalSpy ended(session.get(), &ui::Session::ended);
    c().fileFindButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(typed, "dx");
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(c().tree->path(), "C:\\work");
    EXPECT_TRUE(answers.titles.empty()) << "no about box";
    QTest::keyClick(session->mainWindow(), Qt::Key_D);
    EXPECT_EQ(c().tree->path(), "D:\\") << "back in the main window the letters are commands";
}

TEST_F(KeyboardTest, KeysLetThroughDuringAScanStartNothing)
{
    startWith(49);
    // The press selects f00.txt and puts the focus row on entry 0, the state that the keys below
    // must leave as it is.
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    ModalAnswerer answers;
    QWidget* opened = nullptr;
    answers.onPopup = [&](QWidget* popup) {
        opened = popup;
        popup->close();
    };
    // Taken while the scan lets input through every twenty files.
    for (int k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Menu, Qt::Key_Delete, Qt::Key_F2})
        QCoreApplication::postEvent(c().fileList, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier));
    panel().refresh();
    // Runs what is still queued, so that a late effect of a key would show before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree.exists("c/work/f00.txt"));
    // Space would have released f00.txt, Down moved the focus to entry 1, and Delete and F2
    // brought up a question or a dialog.
    EXPECT_EQ(selected().size(), 1u);
    EXPECT_EQ(panel().focusEntry(), 0);
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(answers.messages().empty());
}

// treeAfter is the path of the tree once the scan and the command are both over.
struct CommandKeyCase {
    const char* what;
    int key;
    const char* treeAfter;
};

class CommandKeysDuringAScan : public KeyboardTest, public ::testing::WithParamInterface<CommandKeyCase> {};

// A command taken while the scan lets input through is work inside the scan's: when it ends, the
// scan still runs, and the wait pointer stays up until the scan too has ended.
TEST_P(CommandKeysDuringAScan, LeaveTheWaitPointerUpUntilTheScanEnds)
{
    startWith(49);
    // What the window looks like in the middle of the scan, kept for the checks, which run when
    // the scan has returned.
    struct Seen {
        bool scanning;
        bool underWay;
        Qt::CursorShape pointer;
    };
    // Stays empty if the call below is not reached, which the first assertion after the scan
    // tells.
    std::optional<Seen> seen;
    // The queued call belongs to this object and is dropped with it. As probe goes before seen
    // does, the call cannot write to a variable that is gone.
    QObject probe;
    // Events of one thread are taken in the order they were posted. The key comes first, so the
    // call after it sees the state that the command left behind.
    QCoreApplication::postEvent(session->mainWindow(), new QKeyEvent(QEvent::KeyPress, GetParam().key, Qt::NoModifier));
    QMetaObject::invokeMethod(
        &probe,
        [&] {
            // Without an override there is no cursor to ask, and the arrow stands for that.
            const QCursor* pointer = QApplication::overrideCursor();
            seen = Seen{panel().isScanning(), ui::BusyWork::underWay(), pointer ? pointer->shape() : Qt::ArrowCursor};
        },
        Qt::QueuedConnection);
    panel().refresh();
    ASSERT_TRUE(seen.has_value());
    // Had the probe run outside the scan, the two checks that follow would tell nothing about it.
    ASSERT_TRUE(seen->scanning) << "the key was taken during the scan";
    EXPECT_TRUE(seen->underWay);
    EXPECT_EQ(seen->pointer, Qt::WaitCursor);
    // Once the outer scan has returned, the work is over and the pointer is taken down as well.
    EXPECT_FALSE(ui::BusyWork::underWay());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(c().tree->path(), GetParam().treeAfter);
}

// F5 asks for a scan within the scan. C names the drive already shown and leaves the tree in
// c:\work instead of going to the root, while D does move it.
INSTANTIATE_TEST_SUITE_P(Keys, CommandKeysDuringAScan,
                         ::testing::Values(CommandKeyCase{"Refresh", Qt::Key_F5, "C:\\work"},
                                           CommandKeyCase{"TheDriveShown", Qt::Key_C, "C:\\work"},
                                           CommandKeyCase{"AnotherDrive", Qt::Key_D, "D:\\"}),
                         NamedByWhat());
