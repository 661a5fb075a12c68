/*
 * Drives the main window's file commands with simulated mouse input and checks what they leave on
 * disk, in the labels and in the shared selection. The fixture prepares the host, files and
 * settings first, and each test then calls start() to get a window that has read them. Pressing
 * rows builds the selection and an action works on it, while the drag helpers send the moves and
 * the release by hand. Dialogs open inside the triggering call, so their answers are installed
 * beforehand.
 */
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/dir_list.h"
#include "ui/main_file_ops.h"
#include "ui/main_file_panel.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using namespace testing_support;
using ui::pictures::Picture;

namespace {

class FileOpsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        tree.createDir("a");
        tree.createDir("d/dest");
        host::DriveRoots roots;
        // The index is the drive letter counted from A, so 0, 2 and 3 are A, C and D, and
        // "d:\\dest" ends up in the tree's d/dest.
        roots[0] = tree.at("a");
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = makeTestHost(tree.at("win"), roots);
        // Each file has its own content, so a read of a target shows which source it came from.
        tree.createFile("c/work/one.txt", "1");
        tree.createFile("c/work/two.txt", "22");
        tree.createFile("c/work/three.txt", "333");
        writeSettings("c:\\work");
        writeSetting("Hardware", "A Drive", " 1");
        writeSetting("Hardware", "D Drive", " 3");
        // Only the viewer gets a program here; the tool panel test relies on the edit panel having
        // none.
        writeSetting("Viewer Program", "Viewer Program", "viewer");
    }

    // Valid only after start(), as the session's pointer is dereferenced unchecked.
    ui::MAIN& window() { return *session->mainWindow(); }
    const ui::MainControls& c() { return window().controls(); }
    // Rows in name order: one, readme, three, two.
    void press(int row) { QTest::mousePress(c().File_name[row], Qt::LeftButton); }

    // Answers the location window with a directory, or cancels it.
    static void chooseLocation(QWidget* form6, const char* dir)
    {
        // A null dir means cancel. The assertions return from this helper alone, so a failed one
        // leaves the window without a click and the test body still runs on.
        auto* list = form6->findChild<ui::DirList*>();
        ASSERT_NE(list, nullptr);
        if (!dir) {
            form6->findChild<QPushButton*>("Command2")->click();
            return;
        }
        ASSERT_TRUE(list->setPath(dir));
        form6->findChild<QPushButton*>("Command1")->click();
    }
    RecordingStarter& started() { return recorder(*host); }
};

// While the left button is held the pressed label keeps the mouse: moves and the release go to
// it, wherever the pointer is.
void sendToGrabber(QWidget* pressed, QEvent::Type type, QWidget* over)
{
    // Both positions in the event describe the same point. With the pressed label's corner at
    // global (100, 100) and the target's centre at (300, 50), the local position is (200, -50),
    // outside the label.
    const QPoint global = over->mapToGlobal(over->rect().center());
    // Qt reports a move with no causing button but the left one held, and a release with the left
    // button as cause and none held any more.
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, pressed->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(pressed, &event);
}

// Leaves the button down, so the drag goes on and its icon can be checked over one target after
// another.
void dragTo(QWidget* pressed, QWidget* over)
{
    sendToGrabber(pressed, QEvent::MouseMove, over);
}

void dropOn(QWidget* pressed, QWidget* over)
{
    sendToGrabber(pressed, QEvent::MouseMove, over);
    sendToGrabber(pressed, QEvent::MouseButtonRelease, over);
}

} // namespace

TEST_F(FileOpsTest, CopyAsksAtAClashAndNoLeavesTheFile)
{
    // The name differs from readme.txt only in case. A case-sensitive file system would hold both,
    // so the clash has to be found by the program's own comparison.
    tree.createFile("d/dest/README.TXT", "old");
    start();
    press(0);
    press(1);
    press(2);
    ModalAnswerer answers;
    // One handler serves both windows and tells them apart by object name: first the location,
    // then the question about the clash.
    answers.onDialog = [](QWidget* dialog) {
        if (dialog->objectName() == "Form6")
            chooseLocation(dialog, "d:\\dest");
        else if (dialog->objectName() == "Form8")
            dialog->findChild<QPushButton*>("Command3")->click(); // No
    };
    c().Copy_Files->trigger();
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    EXPECT_EQ(tree.read("d/dest/README.TXT"), "old");
    EXPECT_FALSE(tree.exists("d/dest/readme.txt"));
    // Refusing one file still ends the selection, unlike cancelling the location window.
    EXPECT_TRUE(state.Sel_Files.empty());
    EXPECT_EQ(c().selected_lbl->text(), "Selected");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
}

TEST_F(FileOpsTest, CancelInTheLocationWindowKeepsTheSelection)
{
    start();
    press(0);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, nullptr); };
    c().Copy_Files->trigger();
    EXPECT_EQ(state.Sel_Files.size(), 1u);
    EXPECT_EQ(c().selected_lbl->text(), "Copying");
    EXPECT_FALSE(state.Cancelled);
}

TEST_F(FileOpsTest, MovingAReadOnlyFileLeavesItInBothPlacesWithTheHostText)
{
    ::chmod(tree.at("c/work/one.txt").c_str(), 0444);
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\dest"); };
    // Only one.txt fails: its copy arrives but the original can't be removed. The move then
    // carries on with two.txt, so a single message is expected.
    c().Move->trigger();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Permission denied");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(tree.exists("d/dest/one.txt"));
    EXPECT_FALSE(tree.exists("c/work/two.txt"));
    EXPECT_EQ(tree.read("d/dest/two.txt"), "22");
    // Four rows less the moved two.txt leaves one, readme and three.
    EXPECT_EQ(c().NoOfFiles_lbl->text(), " 3");
    EXPECT_TRUE(state.Sel_Files.empty());
}

TEST_F(FileOpsTest, DeleteSkipsAReadOnlyFileSilently)
{
    ::chmod(tree.at("c/work/three.txt").c_str(), 0444);
    start();
    press(0);
    press(2);
    press(3);
    ModalAnswerer answers;
    c().Delete_Files->trigger();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_FALSE(tree.exists("c/work/two.txt"));
    EXPECT_TRUE(tree.exists("c/work/three.txt"));
    // With one and two gone, readme takes row 0 and three row 1.
    EXPECT_EQ(c().File_name[1]->text(), " three.txt");
    EXPECT_FALSE(c().List2->isVisible());
}

TEST_F(FileOpsTest, RenameRenamesTheFirstSelectedFileOnly)
{
    start();
    // The lower row is pressed first, so "first selected" means order of pressing, not order on
    // screen: two.txt is renamed and one.txt stays.
    press(3);
    press(0);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* form5) {
        form5->findChild<QLineEdit*>("Text2")->setText("deux.txt");
        form5->findChild<QPushButton*>("Command1")->click();
    };
    c().Rename_files->trigger();
    EXPECT_TRUE(tree.exists("c/work/deux.txt"));
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(state.Sel_Files.empty());
    // The list is sorted again after the rename, and "deux" comes before "one".
    EXPECT_EQ(c().File_name[0]->text(), " deux.txt");
}

TEST_F(FileOpsTest, DoubleClickOpensThroughTheAssociationsAndEndsTheSelection)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // start() reads the file. In the command, "^.txt" gives way to the full path of the opened
    // file.
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    start();
    press(0);
    // Row 1 is readme.txt while one.txt is selected: the double click opens the row under the
    // mouse, not the selection.
    QTest::mouseDClick(c().File_name[1], Qt::LeftButton);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer", tree.at("c/work/readme.txt")}));
    EXPECT_TRUE(state.Sel_Files.empty());
    EXPECT_TRUE(c().zip_lbl->isVisible());
}

TEST_F(FileOpsTest, ProgramFilesStartThemselvesAndUnassociatedFilesStartNothing)
{
    // The new files shift the rows to one, readme, setup, three, two, zz, which gives the indexes
    // 2 and 5 below.
    tree.createFile("c/work/setup.exe", "x");
    tree.createFile("c/work/zz.doc", "x");
    start();
    QTest::mouseDClick(c().File_name[2], Qt::LeftButton); // setup.exe
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{tree.at("c/work/setup.exe")}));
    QTest::mouseDClick(c().File_name[5], Qt::LeftButton); // zz.doc
    EXPECT_EQ(started().started.size(), 1u);
}

TEST_F(FileOpsTest, ToolPanelsStartTheirProgramAndAnUnconfiguredOneIsDisabled)
{
    start();
    QTest::mouseClick(c().View_lbl, Qt::LeftButton);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer"}));
    EXPECT_FALSE(c().Edit_lbl->isEnabled());
    // The count stays at 1 because a disabled widget doesn't act on mouse clicks.
    QTest::mouseClick(c().Edit_lbl, Qt::LeftButton);
    EXPECT_EQ(started().started.size(), 1u);
}

TEST_F(FileOpsTest, DragToTheFloppyCopiesTheFileAndTheIconsFollowTheTargets)
{
    // The old content shows whether the drop really replaced the file; no location or clash window
    // is answered in this test.
    tree.createFile("a/one.txt", "stale");
    start();
    ui::MAIN& w = window();
    QLabel* source = c().File_attribs[0];
    ui::PictureButton* floppy = c().Disk_button[0];
    ASSERT_EQ(c().Disk_Letter[0]->text(), "A");
    QTest::mousePress(source, Qt::LeftButton);
    dragTo(source, floppy);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::Copy);
    // The directory tree is no target for a drop, so the icon must fall back to the default after
    // showing the copy one.
    dragTo(source, c().Dir1);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::DragDefault);
    dragTo(source, c().View_lbl);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::View);
    // The last icon was the viewer's, yet the file is copied: the widget under the release
    // decides.
    dropOn(source, floppy);
    EXPECT_FALSE(w.fileOps().dragging());
    EXPECT_EQ(tree.read("a/one.txt"), "1");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
}

TEST_F(FileOpsTest, DragToTheViewerOpensTheFileLastPressed)
{
    start();
    ui::MAIN& w = window();
    QTest::mousePress(c().File_attribs[2], Qt::LeftButton);
    dropOn(c().File_attribs[2], c().View_lbl);
    EXPECT_FALSE(w.fileOps().dragging());
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer", tree.at("c/work/three.txt")}));
}

TEST_F(FileOpsTest, DraggingOneFileToAHardDiskWithASelectionCopiesTheSelection)
{
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) {
        auto* list = dialog->findChild<ui::DirList*>();
        // Checked before chooseLocation changes the path: the window must already open on the
        // drive the file was dropped on.
        EXPECT_EQ(list->path()[0], 'D');
        chooseLocation(dialog, "d:\\dest");
    };
    // Buttons are numbered by the drives present, not by letter. With A, C and D, button 2 is D,
    // though its root is index 3.
    ui::PictureButton* hardDisk = c().Disk_button[2];
    ASSERT_EQ(c().Disk_Letter[2]->text(), "D");
    // Row 2 is three.txt, which isn't selected. The existing selection of one and two wins, so
    // three.txt must not arrive.
    QTest::mousePress(c().File_attribs[2], Qt::LeftButton);
    dropOn(c().File_attribs[2], hardDisk);
    EXPECT_TRUE(tree.exists("d/dest/one.txt"));
    EXPECT_TRUE(tree.exists("d/dest/two.txt"));
    EXPECT_FALSE(tree.exists("d/dest/three.txt"));
}
