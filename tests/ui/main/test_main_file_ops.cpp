/*
 * Exercises the main window's file commands: copy, move, delete, rename, opening, dragging to
 * drives and tools, the Trash and undo. Pressing a file name selects it, while pressing its
 * details starts a drag; the selection then feeds the commands, whose windows are answered by
 * ModalAnswerer callbacks set beforehand. Programs are not run: a recording starter keeps the
 * argument lists, which the tests compare. Results are read from the temporary drives on the host
 * as well as from the widgets, so that what the window shows and what happened on disk are checked
 * against each other.
 */
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"
#include "ui/session.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace testing_support;
using ui::pictures::Picture;

namespace {

// Answers the location window with a directory, or cancels it.
void chooseLocation(QWidget* locationDialog, const char* dir)
{
    // ASSERT leaves just this helper when it fails, and it needs a function returning void, which
    // is why the helper reports nothing back to its caller.
    auto* list = locationDialog->findChild<ui::DirList*>();
    ASSERT_NE(list, nullptr);
    // A null directory means Cancel.
    if (!dir) {
        locationDialog->findChild<QPushButton*>(location::kCancel)->click();
        return;
    }
    // The list has to stand on the target before OK is pressed, since OK takes the directory the
    // list shows.
    ASSERT_TRUE(list->setPath(dir));
    locationDialog->findChild<QPushButton*>(location::kOk)->click();
}

// Puts three files beside the readme.txt that the work directory already has. Their contents
// differ in text and length, so a test that reads a target file can tell which source it came
// from.
class FileOpsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Drives come before the files and before start(), which the tests call themselves so that
        // they can add settings and files first.
        useDrivesACAndD();
        tree.createFile("c/work/one.txt", "1");
        tree.createFile("c/work/two.txt", "22");
        tree.createFile("c/work/three.txt", "333");
    }

    // The window and its controls are fetched from the session at each call, because some tests
    // end the session and start another, after which an old reference would dangle.
    ui::MainWindow& window() { return *session->mainWindow(); }
    testing_support::MainControlsView c() { return controlsOf(window()); }
    // Rows in name order: one, readme, three, two.
    void press(int row) { QTest::mousePress(c().fileNames[row], Qt::LeftButton); }
    // one.txt, readme.txt and three.txt, in that order.
    void pressFirstThree()
    {
        for (int row : {0, 1, 2})
            press(row);
    }

    RecordingStarter& started() { return recorder(*host); }
};

// While the left button is held the pressed label keeps the mouse: moves and the release go to
// it, wherever the pointer is.
void sendToGrabber(QWidget* pressed, QEvent::Type type, QWidget* over)
{
    // The event carries the target's centre twice, as a global point and in the pressed widget's
    // coordinates, because it is delivered to the pressed widget and not to the one under the
    // pointer. The drag code has to find its target from that position.
    const QPoint global = over->mapToGlobal(over->rect().center());
    // Qt's convention for mouse events: a move names no button of its own and reports the left one
    // as held, while a release names the left button, which is then no longer among those held.
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, pressed->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(pressed, &event);
}

// Leaves the button down, so the drag goes on and its icon can be looked at or another target
// entered.
void dragTo(QWidget* pressed, QWidget* over)
{
    sendToGrabber(pressed, QEvent::MouseMove, over);
}

// Moves first, as a real pointer would, so that the target has been entered before the button is
// released over it.
void dropOn(QWidget* pressed, QWidget* over)
{
    sendToGrabber(pressed, QEvent::MouseMove, over);
    sendToGrabber(pressed, QEvent::MouseButtonRelease, over);
}

} // namespace

// The run is one, readme, three with a clash in the middle. No skips that one file, the run goes
// on to three.txt, and the whole selection is over at the end, the skipped file included.
TEST_F(FileOpsTest, CopyAsksAtAClashAndNoLeavesTheFile)
{
    // The capitals make the clash a matter of case: the host would keep both names side by side,
    // but on a DOS drive they are the same file. The check on d/dest/readme.txt below makes sure
    // no twin appears.
    tree.createFile("d/dest/README.TXT", "old");
    start();
    pressFirstThree();
    ModalAnswerer answers;
    // Form6 is the window that asks for the target directory, Form8 the overwrite question.
    answers.onDialog = [](QWidget* dialog) {
        if (dialog->objectName() == "Form6")
            chooseLocation(dialog, "d:\\dest");
        else if (dialog->objectName() == "Form8")
            dialog->findChild<QPushButton*>(overwrite::kNo)->click();
    };
    c().copyFilesAction->trigger();
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    EXPECT_EQ(tree.read("d/dest/README.TXT"), "old");
    EXPECT_FALSE(tree.exists("d/dest/readme.txt"));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
}

// Each copied file leaves the front of the selection list while the others stay as they are:
// the list is not emptied and filled again after each file, which would cost a long selection
// time that grows with the square of its length.
TEST_F(FileOpsTest, EachCopiedFileLeavesTheListAndTheOtherItemsStayAsTheyWere)
{
    tree.createFile("d/dest/readme.txt", "old");
    start();
    pressFirstThree();
    // A data role for the test's own marks. An item that was taken out and built again would come
    // back without its mark, so the marks tell kept items from new ones.
    constexpr int kMark = Qt::UserRole + 100;
    for (int i = 0; i < c().selectionList->count(); ++i)
        c().selectionList->item(i)->setData(kMark, i);
    std::vector<QVariant> marksAtTheQuestion;
    QString countAtTheQuestion;
    ModalAnswerer answers;
    answers.onDialog = [&](QWidget* dialog) {
        if (dialog->objectName() == "Form6") {
            chooseLocation(dialog, "d:\\dest");
        } else if (dialog->objectName() == "Form8") {
            // one.txt is copied; the question is about readme.txt.
            for (int i = 0; i < c().selectionList->count(); ++i)
                marksAtTheQuestion.push_back(c().selectionList->item(i)->data(kMark));
            countAtTheQuestion = c().selectedCount->text();
            dialog->findChild<QPushButton*>(overwrite::kNo)->click();
        }
    };
    c().copyFilesAction->trigger();
    // An emptied and refilled list would give two invalid values here instead of the marks.
    EXPECT_EQ(marksAtTheQuestion, (std::vector<QVariant>{1, 2}));
    EXPECT_EQ(countAtTheQuestion, " 2");
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    EXPECT_EQ(tree.read("d/dest/readme.txt"), "old");
}

// Cancelling the location window ends the command before any file is touched. The selection stays
// for another try, and the caption still reads "Copying", since nothing resets it on this way out.
TEST_F(FileOpsTest, CancelInTheLocationWindowKeepsTheSelection)
{
    start();
    press(0);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, nullptr); };
    c().copyFilesAction->trigger();
    EXPECT_EQ(selected().size(), 1u);
    EXPECT_EQ(c().selectionCaption->text(), "Copying");
}

// A move to another drive is a copy followed by a delete. The read-only source can be read, so the
// copy succeeds, and then the delete is refused: the file ends up in both places. The run goes on
// with two.txt all the same.
TEST_F(FileOpsTest, MovingAReadOnlyFileLeavesItInBothPlacesWithTheHostText)
{
    ::chmod(tree.at("c/work/one.txt").c_str(), 0444);
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\dest"); };
    c().moveAction->trigger();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Permission denied");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(tree.exists("d/dest/one.txt"));
    EXPECT_FALSE(tree.exists("c/work/two.txt"));
    EXPECT_EQ(tree.read("d/dest/two.txt"), "22");
    // Four files were listed and just two.txt has left.
    EXPECT_EQ(c().fileCount->text(), " 3");
    EXPECT_TRUE(selected().empty());
}

// Unlike a move, a delete says nothing about the file it has to leave. three.txt lies between the
// other two in the run, so two.txt going shows that the run does not stop there.
TEST_F(FileOpsTest, DeleteSkipsAReadOnlyFileSilently)
{
    ::chmod(tree.at("c/work/three.txt").c_str(), 0444);
    start();
    press(0);
    press(2);
    press(3);
    ModalAnswerer answers;
    c().deleteFilesAction->trigger();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_FALSE(tree.exists("c/work/two.txt"));
    EXPECT_TRUE(tree.exists("c/work/three.txt"));
    // The list was read again: readme.txt is in row 0 and the file that was left is in row 1.
    EXPECT_EQ(c().fileNames[1]->text(), " three.txt");
    EXPECT_FALSE(c().selectionList->isVisible());
}

// two.txt is pressed before one.txt, so the first in the selection is not the first in the list.
// The rename follows the order of the presses and leaves one.txt alone, yet the whole selection is
// cleared.
TEST_F(FileOpsTest, RenameRenamesTheFirstSelectedFileOnly)
{
    start();
    press(3);
    press(0);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* renameDialog) {
        renameDialog->findChild<QLineEdit*>(renaming::kNewName)->setText("deux.txt");
        renameDialog->findChild<QPushButton*>(renaming::kOk)->click();
    };
    c().renameFileAction->trigger();
    EXPECT_TRUE(tree.exists("c/work/deux.txt"));
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(selected().empty());
    // The list is read again and sorted, which puts the new name ahead of one.txt.
    EXPECT_EQ(c().fileNames[0]->text(), " deux.txt");
}

// The file under the pointer is opened, not the one selected before. The ^.txt in the association
// gives way to the host path of that file, passed as an argument of its own.
TEST_F(FileOpsTest, DoubleClickOpensThroughTheAssociationsAndEndsTheSelection)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    start();
    press(0);
    doubleClick(c().fileNames[1]);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer", tree.at("c/work/readme.txt")}));
    EXPECT_TRUE(selected().empty());
    // The archiver panel is hidden while a selection is shown, so seeing it again means the
    // selection display is gone.
    EXPECT_TRUE(c().archiverPanel->isVisible());
}

// Qt reports the second of two quick presses as a double-click alone, without the press, when it
// missed the motion between them; on another row than the first press that is a press of that row.
TEST_F(FileOpsTest, ADoubleClickOnAnotherRowThanTheFirstPressSelectsIt)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    start();
    press(0);
    // Without this release the first label would still count as pressed when the second event
    // arrives.
    QTest::mouseRelease(c().fileNames[0], Qt::LeftButton);
    const QPoint centre = c().fileNames[1]->rect().center();
    // The event is built by hand because QTest's own double-click sends the presses as well, and
    // here the double-click has to arrive without one.
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, centre, c().fileNames[1]->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c().fileNames[1], &secondPress);
    // The first press was on row 0, so this counts as a press of row 1: nothing is opened and the
    // row joins the selection as its second file.
    EXPECT_TRUE(started().started.empty());
    ASSERT_EQ(selected().size(), 2u);
    EXPECT_EQ(selected()[1].path, "C:\\work\\readme.txt");
    QTest::mouseRelease(c().fileNames[1], Qt::LeftButton);
    // A full double-click on one and the same row does open the file, so the rule above has not
    // switched opening off.
    doubleClick(c().fileNames[1]);
    EXPECT_EQ(started().started.size(), 1u);
}

TEST_F(FileOpsTest, OnlyTheLeftButtonOpens)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    start();
    // Both columns of the row are tried with both buttons. The final left double-click on the
    // details proves that the same spot does open a file with the right button pressed.
    for (const Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        ModalAnswerer answers; // the right button's menu
        doubleClick(c().fileNames[1], button);
        doubleClick(c().fileDetails[1], button);
    }
    EXPECT_TRUE(started().started.empty());
    doubleClick(c().fileDetails[1]);
    EXPECT_EQ(started().started.size(), 1u);
}

// The rows are one, readme, setup, three, two, zz, hence 2 and 5. A program file is its own
// command line with no arguments, while a file without an association is passed to xdg-open.
TEST_F(FileOpsTest, ProgramFilesStartThemselvesAndUnassociatedFilesGoToTheDesktop)
{
    tree.createFile("c/work/setup.exe", "x");
    tree.createFile("c/work/zz.doc", "x");
    start();
    doubleClick(c().fileNames[2]); // setup.exe
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{tree.at("c/work/setup.exe")}));
    doubleClick(c().fileNames[5]); // zz.doc
    ASSERT_EQ(started().started.size(), 2u);
    EXPECT_EQ(started().started[1], (std::vector<std::string>{"xdg-open", tree.at("c/work/zz.doc")}));
}

// The opener's exit code 3 or 4: the desktop has no application for the file.
TEST_F(FileOpsTest, AFileNoDesktopApplicationOpensIsNamedInAMessage)
{
    tree.createFile("c/work/zz.doc", "x");
    start();
    // Code 0 is the counter-case: the opener took the file, so no message may appear.
    for (const int code : {0, 3, 4}) {
        started().exitCode = code;
        ModalAnswerer answers;
        doubleClick(c().fileNames[4]); // zz.doc
        // The opener's exit is reported after the double-click has returned, so events are
        // processed and a short time is allowed before the messages are counted.
        QCoreApplication::processEvents();
        QTest::qWait(20);
        EXPECT_EQ(answers.messages(),
                  code == 0 ? std::vector<QString>{} : std::vector<QString>{"No program opens zz.doc."})
            << code;
    }
}

// A script or native program without a program extension runs only when the user says so, each time.
TEST_F(FileOpsTest, AnUnassociatedProgramAsksBeforeItRuns)
{
    const std::string script = tree.createFile("c/work/run.sh", "#!/bin/sh\n");
    // The execute bit and the #! line together make this a program; a later test has a file with
    // the bit alone, which the desktop opens.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    start();
    // The Yes stands between two refusals, so a remembered answer would show either way: as a
    // question that does not come the third time or as a second start.
    for (const bool run : {false, true, false}) {
        ModalAnswerer answers;
        answers.chooseButton = [run](QMessageBox* box) {
            EXPECT_EQ(box->objectName(), "RunQuestion");
            EXPECT_EQ(box->text(), "run.sh is a program. Run it?");
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Run");
            // Cancel is the default, so pressing Enter without reading does not run the program.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
            return box->button(run ? QMessageBox::Yes : QMessageBox::Cancel);
        };
        doubleClick(c().fileNames[2]); // run.sh
        EXPECT_EQ(answers.messages().size(), 1u);
    }
    // Three questions were asked and one was agreed to, so there is exactly one start, with the
    // script's own path as the command.
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{script}));
}

// A click on a tool starts the program alone, without a file. The editor has no program in these
// settings, so its panel is disabled and a click on it leaves the count at one.
TEST_F(FileOpsTest, ToolPanelsStartTheirProgramAndAnUnconfiguredOneIsDisabled)
{
    start();
    QTest::mouseClick(c().viewerPanel, Qt::LeftButton);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer"}));
    EXPECT_FALSE(c().editorPanel->isEnabled());
    QTest::mouseClick(c().editorPanel, Qt::LeftButton);
    EXPECT_EQ(started().started.size(), 1u);
}

TEST_F(FileOpsTest, DragToTheFloppyCopiesTheFileAndTheIconsFollowTheTargets)
{
    // The floppy already holds the name with other content, so the drop has something to replace.
    // A copy to the floppy replaces it without the overwrite question.
    tree.createFile("a/one.txt", "stale");
    start();
    ui::MainWindow& w = window();
    QLabel* source = c().fileDetails[0];
    ui::PictureButton* floppy = c().driveButtons[0];
    ASSERT_EQ(c().driveLetters[0]->text(), "A");
    // Neither the location window nor the overwrite question comes up.
    ModalAnswerer answers;
    // Closes whatever dialog comes up and records it in closed, which has to be empty at the end.
    answers.closeDialogs();
    QTest::mousePress(source, Qt::LeftButton);
    // The icon changes with the widget under the pointer: copy over a drive, the plain drag icon
    // over the tree, the viewer's own over its panel. The button stays down through all three
    // moves.
    dragTo(source, floppy);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::Copy);
    dragTo(source, c().tree);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::DragDefault);
    dragTo(source, c().viewerPanel);
    EXPECT_EQ(w.fileOps().dragIcon(source), Picture::View);
    dropOn(source, floppy);
    EXPECT_FALSE(w.fileOps().dragging());
    EXPECT_EQ(tree.read("a/one.txt"), "1");
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(answers.closed.empty());
    EXPECT_TRUE(answers.messages().empty());
    // The window has been hidden by now, but its labels keep the last file's source and target and
    // can still be read.
    EXPECT_FALSE(session->copyProgress().isVisible());
    // The progress window showed the file's way, in capitals.
    EXPECT_EQ(session->copyProgress().findChild<QLabel*>("Label2")->text(), "C:\\WORK\\ONE.TXT");
    EXPECT_EQ(session->copyProgress().findChild<QLabel*>("Label4")->text(), "A:\\ONE.TXT");
}

// A copy to the floppy that fails shows the host's text, copies nothing and leaves neither a
// progress window nor a selection behind, and the normal pointer.
struct FloppyFailure {
    // The name becomes part of the test's name, so it has to be letters and digits without spaces.
    const char* name;
    std::function<void(TempTree&)> spoil; // after the listing, before the drop
    const char* message;
};

// Runs the same drop for each way of spoiling it; the cases differ just in what happens to the
// disk and in the message expected.
class FloppyDropFails : public FileOpsTest, public ::testing::WithParamInterface<FloppyFailure> {};

TEST_P(FloppyDropFails, ShowsTheHostsTextAndCopiesNothing)
{
    tree.createFile("c/work/shared/notes.txt", "listed");
    start();
    // The directory is listed before it is spoiled. The order is the point of the test: the window
    // works from a listing that the disk no longer matches.
    ASSERT_TRUE(c().tree->setPath("c:\\work\\shared"));
    ASSERT_EQ(c().fileNames[0]->text().trimmed(), "notes.txt");
    GetParam().spoil(tree);
    ModalAnswerer answers;
    answers.closeDialogs();
    QTest::mousePress(c().fileDetails[0], Qt::LeftButton);
    dropOn(c().fileDetails[0], c().driveButtons[0]);
    // Exactly one message, with nothing before or after it. The comparison with a whole list
    // covers the text and the count together.
    EXPECT_EQ(answers.messages(), (std::vector<QString>{GetParam().message}));
    EXPECT_TRUE(answers.closed.empty());
    EXPECT_FALSE(tree.exists("a/notes.txt"));
    EXPECT_FALSE(session->copyProgress().isVisible());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_TRUE(selected().empty());
    // No cursor may be left on the application's override stack, or the pointer would keep its
    // busy or drag shape after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloppyDropFails,
    ::testing::Values(
        FloppyFailure{"FolderSwappedSinceListed",
                      [](TempTree& t) {
                          // The new folder has the same path and a file of the same name, so a
                          // lookup by path would succeed and copy the wrong file. What gives it
                          // away is that the folder is another one than was listed.
                          std::filesystem::rename(t.at("c/work/shared"), t.at("c/work/shared.old"));
                          t.createFile("c/work/shared/notes.txt", "another");
                      },
                      "The folder C:\\work\\shared has changed since it was listed; nothing was done to its file"},
        FloppyFailure{"FileGoneSinceListed",
                      [](TempTree& t) { std::filesystem::remove(t.at("c/work/shared/notes.txt")); },
                      "No such file or directory"},
        FloppyFailure{"FloppyNotReady", [](TempTree& t) { std::filesystem::remove_all(t.at("a")); },
                      "Drive A: is not ready"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pressing the details does not select the file but does make it the one last pressed, and a tool
// gets that one. The path handed over is the host's, not the DOS one.
TEST_F(FileOpsTest, DragToTheViewerOpensTheFileLastPressed)
{
    start();
    ui::MainWindow& w = window();
    QTest::mousePress(c().fileDetails[2], Qt::LeftButton);
    dropOn(c().fileDetails[2], c().viewerPanel);
    EXPECT_FALSE(w.fileOps().dragging());
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"viewer", tree.at("c/work/three.txt")}));
}

// The file dragged is three.txt, which is not selected. With a selection present the drop on a
// hard disk stands for the selection, so one.txt and two.txt are copied and three.txt is not.
TEST_F(FileOpsTest, DraggingOneFileToAHardDiskWithASelectionCopiesTheSelection)
{
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) {
        auto* list = dialog->findChild<ui::DirList*>();
        // The location window opens on the drive the files were dropped on, before the test moves
        // it to the target directory.
        EXPECT_EQ(list->path()[0], 'D');
        chooseLocation(dialog, "d:\\dest");
    };
    ui::PictureButton* hardDisk = c().driveButtons[2];
    ASSERT_EQ(c().driveLetters[2]->text(), "D");
    QTest::mousePress(c().fileDetails[2], Qt::LeftButton);
    dropOn(c().fileDetails[2], hardDisk);
    EXPECT_TRUE(tree.exists("d/dest/one.txt"));
    EXPECT_TRUE(tree.exists("d/dest/two.txt"));
    EXPECT_FALSE(tree.exists("d/dest/three.txt"));
}

namespace {

// Answers the overwrite question with the given buttons in turn and counts the questions.
struct OverwriteScript {
    explicit OverwriteScript(std::vector<const char*> answers) : buttons(std::move(answers)) {}
    std::vector<const char*> buttons;
    std::vector<QString> names;
    // The name is noted before the button is looked up, so the first question has size 1 and takes
    // buttons[0]. Once the script has run out the answer is Cancel, which ends the run; the extra
    // name then shows up in the comparison.
    void answer(QWidget* overwriteQuestion)
    {
        names.push_back(overwriteQuestion->findChild<QLabel*>(overwrite::kFileName)->text());
        const char* button = names.size() <= buttons.size() ? buttons[names.size() - 1] : overwrite::kCancel;
        overwriteQuestion->findChild<QPushButton*>(button)->click();
    }
    // The location window gets dir, the overwrite question the scripted buttons in turn.
    void answerInto(ModalAnswerer& answers, const char* dir)
    {
        // The callback keeps a pointer to this script, so the script has to live for as long as
        // questions can come.
        answers.onDialog = [this, dir](QWidget* dialog) {
            if (dialog->objectName() == "Form6")
                chooseLocation(dialog, dir);
            else
                answer(dialog);
        };
    }
};

} // namespace

// The script holds one answer for three clashes. If the second file were asked about as well, it
// would get Cancel and names would have two entries. The content of readme.txt, "hello", comes
// from the fixture.
TEST_F(FileOpsTest, CopyYesToAllAsksOnceAndReplacesEveryLaterClash)
{
    for (const char* name : {"one.txt", "readme.txt", "three.txt"})
        tree.createFile(std::string("d/dest/") + name, "old");
    start();
    pressFirstThree();
    ModalAnswerer answers;
    OverwriteScript script{{overwrite::kYesToAll}};
    script.answerInto(answers, "d:\\dest");
    c().copyFilesAction->trigger();
    EXPECT_EQ(script.names, std::vector<QString>{"ONE.TXT"});
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/readme.txt"), "hello");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(answers.messages().empty());
}

// one.txt is replaced and leaves the selection. The question about readme.txt is cancelled, so it
// stays selected together with three.txt, which was not reached, and the same command can be given
// again for the rest.
TEST_F(FileOpsTest, CopyYesThenCancelKeepsExactlyTheFilesNotYetCopied)
{
    for (const char* name : {"one.txt", "readme.txt", "three.txt"})
        tree.createFile(std::string("d/dest/") + name, "old");
    start();
    pressFirstThree();
    ModalAnswerer answers;
    OverwriteScript script{{overwrite::kYes, overwrite::kCancel}};
    script.answerInto(answers, "d:\\dest");
    c().copyFilesAction->trigger();
    EXPECT_EQ(script.names, (std::vector<QString>{"ONE.TXT", "README.TXT"}));
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/readme.txt"), "old");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "old");
    ASSERT_EQ(selected().size(), 2u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\readme.txt");
    EXPECT_EQ(selected()[1].path, "C:\\work\\three.txt");
    ASSERT_EQ(c().selectionList->count(), 2);
    // The selection list shows names in capitals, while the paths behind it keep the case of the
    // listing.
    EXPECT_EQ(c().selectionList->item(0)->text(), "README.TXT");
    EXPECT_EQ(c().selectedCount->text(), " 2");
    EXPECT_FALSE(session->copyProgress().isVisible());
    // The copied file's row is no longer drawn as selected; the others still are.
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(0));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(14));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[2]), ui::palette16(14));
}

TEST_F(FileOpsTest, ASourceGoneOrNoLongerAFileMidRunEndsTheCopyWithTheHostText)
{
    // The spoilers are plain function pointers, so these lambdas cannot capture and get the host
    // path as their argument.
    struct Case {
        const char* what;
        void (*spoil)(const std::string& hostPath);
    };
    const Case cases[] = {
        {"deleted after it was selected", [](const std::string& p) { std::filesystem::remove(p); }},
        {"replaced by a FIFO",
         [](const std::string& p) {
             // Opening a FIFO for reading waits until someone writes to it. The copy has to notice
             // that the source is no longer a regular file, or the test would hang here.
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         }},
    };
    // Started there, so that every window of the run opens on the work directory.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\work"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The passes share one disk, so the target is emptied and readme.txt is made anew.
        // Otherwise the second pass would meet the first one's one.txt and ask about overwriting.
        std::filesystem::remove_all(tree.at("d/dest"));
        tree.createDir("d/dest");
        std::filesystem::remove(tree.at("c/work/readme.txt"));
        tree.createFile("c/work/readme.txt", "hello");
        start();
        press(0);
        press(1);
        press(2);
        // Spoiled after it was selected and before the copy starts. one.txt is copied first, the
        // second file fails, and three.txt is not tried.
        k.spoil(tree.at("c/work/readme.txt"));
        ModalAnswerer answers;
        answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\dest"); };
        c().copyFilesAction->trigger();
        ASSERT_EQ(answers.messages().size(), 1u);
        EXPECT_FALSE(answers.messages()[0].isEmpty());
        EXPECT_TRUE(tree.exists("d/dest/one.txt"));
        EXPECT_FALSE(tree.exists("d/dest/readme.txt"));
        EXPECT_FALSE(tree.exists("d/dest/three.txt"));
        // A failure ends the selection completely, whereas Cancel at the overwrite question keeps
        // the files that are left.
        EXPECT_TRUE(selected().empty());
        EXPECT_FALSE(c().selectionList->isVisible());
        EXPECT_EQ(c().selectionCaption->text(), "Selected");
        EXPECT_FALSE(session->copyProgress().isVisible());
        if (std::string(k.what).starts_with("deleted")) {
            EXPECT_EQ(answers.messages()[0], "No such file or directory");
        }
        // Ends the program of this pass, so that start() in the next one builds its window from
        // the restored files.
        session.reset();
    }
}

// The skipped file stays in its old place and the other two go. Since files have left the
// directory the list is read again, and what remains is readme.txt and two.txt.
TEST_F(FileOpsTest, MoveNoOnTheSecondOfThreeMovesTheOthersAndRescans)
{
    tree.createFile("d/dest/readme.txt", "old");
    start();
    pressFirstThree();
    ModalAnswerer answers;
    OverwriteScript script{{overwrite::kNo}};
    script.answerInto(answers, "d:\\dest");
    c().moveAction->trigger();
    EXPECT_EQ(script.names, std::vector<QString>{"README.TXT"});
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    EXPECT_EQ(tree.read("d/dest/readme.txt"), "old");
    EXPECT_TRUE(tree.exists("c/work/readme.txt"));
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_FALSE(tree.exists("c/work/three.txt"));
    EXPECT_EQ(c().fileNames[0]->text(), " readme.txt");
    EXPECT_EQ(c().fileNames[1]->text(), " two.txt");
    EXPECT_EQ(c().fileCount->text(), " 2");
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
}

// One file has already been moved when Cancel comes. Unlike a cancelled copy, the selection keeps
// all three entries, and the list still shows one.txt although it has gone from the disk: neither
// is brought up to date on this way out.
TEST_F(FileOpsTest, MoveCancelAtTheQuestionLeavesTheListUnscannedAndTheSelection)
{
    tree.createFile("d/dest/readme.txt", "old");
    start();
    pressFirstThree();
    ModalAnswerer answers;
    OverwriteScript script{{overwrite::kCancel}};
    script.answerInto(answers, "d:\\dest");
    c().moveAction->trigger();
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(tree.exists("c/work/three.txt"));
    EXPECT_FALSE(tree.exists("d/dest/three.txt"));
    EXPECT_EQ(c().fileNames[0]->text(), " one.txt"); // not rescanned
    EXPECT_EQ(c().fileCount->text(), " 4");
    EXPECT_EQ(selected().size(), 3u);
    EXPECT_EQ(c().selectionList->count(), 3);
    // The caption stays as the command set it, just as after a cancelled copy.
    EXPECT_EQ(c().selectionCaption->text(), "Moving");
}

TEST_F(FileOpsTest, DeletingEveryFileLeavesTheEmptyDirectoryStateAndTheNewFreeSpace)
{
    start();
    c().selectAllAction->trigger();
    // Index 2 is C, as in the drive roots. The number is changed after start(), so it can reach
    // the label just by the free space being read again after the delete.
    fakeDisk(*host).freeSpace[2] = 1234567;
    ModalAnswerer answers;
    c().deleteFilesAction->trigger();
    EXPECT_TRUE(answers.messages().empty());
    for (const char* name : {"one.txt", "readme.txt", "three.txt", "two.txt"})
        EXPECT_FALSE(tree.exists(std::string("c/work/") + name)) << name;
    // An empty directory is shown as one row with "No Files" and size 0, and the rows below it are
    // disabled.
    EXPECT_EQ(c().fileNames[0]->text(), "No Files");
    EXPECT_EQ(c().fileDetails[0]->text(), "0");
    EXPECT_FALSE(c().fileNames[1]->isEnabled());
    EXPECT_EQ(c().fileCount->text(), " 0");
    EXPECT_EQ(c().listingBytes->text(), "0");
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_FALSE(c().selectionCaption->isVisible());
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
    EXPECT_TRUE(c().archiverPanel->isVisible());
    EXPECT_EQ(c().freeSpace->text(), "1,234,567");
}

// Cancel leaves both the files and the selection, so the command can be given again without
// pressing the rows anew.
TEST_F(FileOpsTest, RenameCancelKeepsTheSelection)
{
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* renameDialog) { renameDialog->findChild<QPushButton*>(renaming::kCancel)->click(); };
    c().renameFileAction->trigger();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_TRUE(c().selectionList->isVisible());
}

// OK is pressed with the box unchanged, so the new name is the old one. This is an error with a
// message, not a silent success, and like Cancel it keeps the selection.
TEST_F(FileOpsTest, RenameToTheSameNameShowsTheErrorAndKeepsTheSelection)
{
    start();
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* renameDialog) {
        EXPECT_EQ(renameDialog->findChild<QLineEdit*>(renaming::kNewName)->text(), "one.txt");
        // Clicked once this answer has returned, so that the error's message box is answered too.
        QTimer::singleShot(0, renameDialog->findChild<QPushButton*>(renaming::kOk), &QPushButton::click);
    };
    c().renameFileAction->trigger();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_FALSE(answers.messages()[0].isEmpty());
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_TRUE(c().selectionList->isVisible());
    // Index 14 is the background of a selected row and 0 that of an unselected one, so the row is
    // still drawn as selected.
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(14));
}

// The presses go 2, 0, 3, which makes three.txt the first. The window is filled with that name,
// the file alone is renamed, and the other two lose their selection without being touched.
TEST_F(FileOpsTest, RenameWithThreeSelectedRenamesOnlyTheFirstAndClearsThemAll)
{
    start();
    press(2);
    press(0);
    press(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* renameDialog) {
        EXPECT_EQ(renameDialog->findChild<QLineEdit*>(renaming::kCurrentName)->text(), "three.txt");
        renameDialog->findChild<QLineEdit*>(renaming::kNewName)->setText("drei.txt");
        renameDialog->findChild<QPushButton*>(renaming::kOk)->click();
    };
    c().renameFileAction->trigger();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("c/work/drei.txt"), "333");
    EXPECT_FALSE(tree.exists("c/work/three.txt"));
    EXPECT_TRUE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(tree.exists("c/work/two.txt"));
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_EQ(c().fileNames[0]->text(), " drei.txt");
}

// While the selection is shown its list lies over the editor and viewer panels, so the free-space
// panel is the tool target the selection label reaches.
TEST_F(FileOpsTest, DraggingTheSelectionLabelToAToolOpensTheFileLastPressed)
{
    // Written before start(), since a tool without a configured program does not take drops.
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    press(2);
    press(0); // one.txt, pressed last
    QLabel* label = c().selectionCaption;
    ASSERT_TRUE(label->isVisible());
    QTest::mousePress(label, Qt::LeftButton);
    // Checked before the drop: pressing the caption must have started a drag, or the events that
    // follow would prove nothing.
    ASSERT_TRUE(window().fileOps().dragging());
    dropOn(label, c().driveInfoPanel);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"zipper", tree.at("c/work/one.txt")}));
    EXPECT_EQ(selected().size(), 2u); // a tool start leaves the selection

    // The selection list lies over the viewer while it is shown: a drop there lands on the list.
    QTest::mousePress(label, Qt::LeftButton);
    dropOn(label, c().viewerPanel);
    // The count is still the one start from the first drop.
    EXPECT_EQ(started().started.size(), 1u);
}

// Select All marks the files without a row being pressed, so there is no file last pressed. The
// tool then gets the first entry of the list instead of an empty path or an error.
TEST_F(FileOpsTest, DraggingTheSelectionToAToolBeforeAnyRowWasPressedOpensTheFirstEntry)
{
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    ModalAnswerer answers;
    c().selectAllAction->trigger();
    QLabel* label = c().selectionCaption;
    ASSERT_TRUE(label->isVisible());
    QTest::mousePress(label, Qt::LeftButton);
    dropOn(label, c().driveInfoPanel);
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"zipper", tree.at("c/work/one.txt")}));
}

TEST_F(FileOpsTest, DragIconsAfterLeavingTargetsAndAfterADrop)
{
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    ui::MainFileOps& ops = window().fileOps();
    QLabel* row = c().fileDetails[1];
    QLabel* label = c().selectionCaption;
    ui::PictureButton* drive = c().driveButtons[2];
    // Enters a target and leaves it again. Entering sets the target's icon, and the checks after
    // it are about which icon leaving gives back.
    const auto overAndAway = [](QWidget* dragged, QWidget* target, QWidget* away) {
        dragTo(dragged, target);
        dragTo(dragged, away);
    };

    // A single file comes first: leaving a drive and leaving a tool both give the plain drag icon.
    // The drop on the tree ends this drag without any effect.
    QTest::mousePress(row, Qt::LeftButton);
    overAndAway(row, drive, c().tree);
    EXPECT_EQ(ops.dragIcon(row), Picture::DragDefault);
    overAndAway(row, c().viewerPanel, c().tree);
    EXPECT_EQ(ops.dragIcon(row), Picture::DragDefault);
    dropOn(row, c().tree);

    press(0);
    // Now there is a selection, and its caption carries the selection icon even before it is
    // dragged.
    EXPECT_EQ(ops.dragIcon(label), Picture::MultiDrag);
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(ops.iconHolder(), Picture::MultiDrag);
    // For the caption the two kinds of target differ: leaving a drive gives the selection icon
    // back, leaving a tool gives the single-file icon. The order matters, since each step starts
    // from the icon the last one left.
    overAndAway(label, drive, c().tree);
    EXPECT_EQ(ops.dragIcon(label), Picture::MultiDrag);
    overAndAway(label, c().driveInfoPanel, c().tree);
    EXPECT_EQ(ops.dragIcon(label), Picture::DragDefault);
    dragTo(label, c().driveInfoPanel);
    EXPECT_EQ(ops.dragIcon(label), Picture::Zip);
    // The drop on the tool starts the archiver and leaves the plain icon on the caption. The next
    // drag below starts with it.
    dropOn(label, c().driveInfoPanel);
    EXPECT_EQ(ops.dragIcon(label), Picture::DragDefault);

    // A later drag of the label starts with the single-file icon; leaving a drive button gives
    // it the selection icon back.
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(ops.dragIcon(label), Picture::DragDefault);
    dragTo(label, drive);
    EXPECT_EQ(ops.dragIcon(label), Picture::Copy);
    dragTo(label, c().tree);
    EXPECT_EQ(ops.dragIcon(label), Picture::MultiDrag);
    dropOn(label, c().tree);
    EXPECT_FALSE(ops.dragging());
}

TEST_F(FileOpsTest, DropOnAHardDiskWithoutASelectionCopiesExactlyThatFileAfterOK)
{
    start();
    ModalAnswerer answers;
    std::string shownPath;
    answers.onDialog = [&shownPath](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "Form6");
        // The path is taken before chooseLocation changes it. It shows that the window opened at
        // the root of the drive dropped on.
        shownPath = dialog->findChild<ui::DirList*>()->path();
        chooseLocation(dialog, "d:\\dest");
    };
    QLabel* source = c().fileDetails[2]; // three.txt
    // Nothing is selected, so the file pressed is the whole job. The checks on the other three
    // names make sure that the drop did not take the listing along.
    QTest::mousePress(source, Qt::LeftButton);
    dropOn(source, c().driveButtons[2]);
    EXPECT_EQ(shownPath, "D:\\");
    EXPECT_EQ(tree.read("d/dest/three.txt"), "333");
    for (const char* name : {"one.txt", "readme.txt", "two.txt"})
        EXPECT_FALSE(tree.exists(std::string("d/dest/") + name)) << name;
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_TRUE(answers.messages().empty());
}

// A drop without a selection copies through a selection of its own that the user does not see.
// After Cancel it has to be thrown away, or the next press would add to it and the next command
// would take three.txt as well.
TEST_F(FileOpsTest, CancelAfterADropOnAHardDiskLeavesNoHiddenSelection)
{
    start();
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, nullptr); };
    QLabel* source = c().fileDetails[2];
    QTest::mousePress(source, Qt::LeftButton);
    dropOn(source, c().driveButtons[2]);
    EXPECT_FALSE(tree.exists("d/dest/three.txt"));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(c().selectionList->count(), 0);
    // The next selection holds only what is pressed, under the usual label.
    press(0);
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\one.txt");
    EXPECT_EQ(c().selectionList->count(), 1);
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
    EXPECT_EQ(ui::backgroundColor(c().selectionCaption), ui::palette16(12));
}

TEST_F(FileOpsTest, ADropOnADriveThatIsNotReadyDropsTheSelectionAndItsPanel)
{
    writeSetting("Hardware", "E Drive", " 3"); // a hard disk without a root
    start();
    // The bar shows A, C, D, E, so E is at position 3.
    ASSERT_EQ(c().driveLetters[3]->text(), "E");
    press(0);
    press(3);
    ModalAnswerer answers;
    QLabel* source = c().fileDetails[1];
    // The file dragged is readme.txt, while one.txt and two.txt are selected. The drive has no
    // root, so the drop brings one message, and the selection goes together with its list, caption
    // and row colours.
    QTest::mousePress(source, Qt::LeftButton);
    dropOn(source, c().driveButtons[3]);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_FALSE(answers.messages()[0].isEmpty());
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());
    EXPECT_FALSE(c().selectionCaption->isVisible());
    // With the selection display gone, the archiver panel it covered is back.
    EXPECT_TRUE(c().archiverPanel->isVisible());
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(0));
}

TEST_F(FileOpsTest, DropsOnADisabledToolPanelStartNothing)
{
    start();
    ASSERT_FALSE(c().editorPanel->isEnabled());
    ModalAnswerer answers;
    // The casts give both widgets one type, which the braced list needs. The caption is tried too
    // because it lies on the panel and is a target of its own.
    for (QWidget* target : {static_cast<QWidget*>(c().editorPanel), static_cast<QWidget*>(c().editorCaption)}) {
        QTest::mousePress(c().fileDetails[0], Qt::LeftButton);
        dragTo(c().fileDetails[0], target);
        // A disabled tool does not change the icon, so the user sees before the release that
        // nothing will be taken.
        EXPECT_EQ(window().fileOps().dragIcon(c().fileDetails[0]), Picture::DragDefault);
        dropOn(c().fileDetails[0], target);
    }
    EXPECT_TRUE(started().started.empty());
    EXPECT_TRUE(answers.messages().empty());
}

// Selecting a file hides the archiver panel, and the free-space panel then takes its place as a
// target: the icon there is the archiver's and a drop starts it. The file handed over is two.txt,
// pressed for the drag, not the selected one.txt.
TEST_F(FileOpsTest, TheFreeSpacePanelTakesArchiverDropsWhileTheSelectionHidesZip)
{
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    press(0);
    ASSERT_FALSE(c().archiverPanel->isVisible());
    QLabel* source = c().fileDetails[3];
    QTest::mousePress(source, Qt::LeftButton);
    dragTo(source, c().driveInfoPanel);
    EXPECT_EQ(window().fileOps().dragIcon(source), Picture::Zip);
    dropOn(source, c().driveInfoPanel);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"zipper", tree.at("c/work/two.txt")}));
}

TEST_F(FileOpsTest, ADropOnAToolWhenTheListNoLongerHoldsTheFileLastPressedStartsNothing)
{
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    // Row 3 is the file last pressed. With two files removed the new list has just two rows, so
    // neither that row nor that name is there any more.
    press(3); // two.txt, the last row
    std::filesystem::remove(tree.at("c/work/two.txt"));
    std::filesystem::remove(tree.at("c/work/three.txt"));
    c().refreshButton->click();
    ModalAnswerer answers;
    // The caption is still there to be dragged after the refresh. The drop has to end in a message
    // and not hand the tool a file from some other row.
    QTest::mousePress(c().selectionCaption, Qt::LeftButton);
    dropOn(c().selectionCaption, c().driveInfoPanel);
    EXPECT_TRUE(started().started.empty());
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "No such file or directory");
}

TEST_F(FileOpsTest, ProgramsAndDocumentsReachTheStarterAsOneArgumentEach)
{
    // The names below test the way to the starter: a leading dash, spaces, a script, a program
    // file, and a file that has the execute bit but no program in it.
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    const std::string script = tree.createFile("c/work/go", "#!/bin/sh\nexit 0\n");
    ::chmod(script.c_str(), 0755);
    tree.createFile("c/work/-my notes.txt", "x");
    tree.createFile("c/work/my setup.exe", "x");
    tree.createFile("c/work/plain", "not a program");
    ::chmod(tree.at("c/work/plain").c_str(), 0755);
    start();
    // Rows in name order: -my notes.txt, go, my setup.exe, one.txt, plain, ...
    ASSERT_EQ(c().fileNames[0]->text(), " -my notes.txt");
    ASSERT_EQ(c().fileNames[4]->text(), " plain");
    // The arguments are compared as a list and not as one string, so a name split at its space or
    // joined to its program would show.
    const struct {
        int row;
        std::vector<std::string> argv;
    } cases[] = {
        {0, {"viewer", tree.at("c/work/-my notes.txt")}},
        {1, {tree.at("c/work/go")}},
        {2, {tree.at("c/work/my setup.exe")}},
        {4, {"xdg-open", tree.at("c/work/plain")}}, // executable but no program: the desktop opens it
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        // Cleared for each row, so the start counted is this row's own.
        started().started.clear();
        ModalAnswerer answers;
        // Needed for the script, which asks before it runs. The rows that bring no question do not
        // use it.
        answers.chooseButton = [](QMessageBox* box) { return box->button(QMessageBox::Yes); }; // Run
        doubleClick(c().fileNames[k.row]);
        if (k.argv.empty()) {
            EXPECT_TRUE(started().started.empty());
        } else {
            ASSERT_EQ(started().started.size(), 1u);
            EXPECT_EQ(started().started[0], k.argv);
        }
    }
}

// The root already ends in a backslash, unlike D:\dest. Joining gives D:\ONE.TXT and not a path
// with two backslashes, which the label of the progress window shows.
TEST_F(FileOpsTest, CopyIntoADriveRootJoinsWithOneBackslash)
{
    start();
    press(0);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\"); };
    c().copyFilesAction->trigger();
    EXPECT_EQ(tree.read("d/one.txt"), "1");
    EXPECT_EQ(session->copyProgress().findChild<QLabel*>(progress::kTo)->text(), "D:\\ONE.TXT");
    EXPECT_TRUE(answers.messages().empty());
}

// The target is the directory the files come from, so one.txt clashes with itself and the question
// comes first. Yes must not open the file for writing, since that would empty the source before it
// was read.
TEST_F(FileOpsTest, CopyOntoTheSourceItselfIsRefusedAndLeavesItIntact)
{
    start();
    press(0);
    press(2);
    ModalAnswerer answers;
    OverwriteScript script{{overwrite::kYes}};
    answers.onDialog = [&script](QWidget* dialog) {
        if (dialog->objectName() == "Form6")
            chooseLocation(dialog, "c:\\work");
        else
            script.answer(dialog);
    };
    c().copyFilesAction->trigger();
    // The refusal ends the run: three.txt is not asked about, though it would clash as well.
    EXPECT_EQ(script.names, std::vector<QString>{"ONE.TXT"});
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_FALSE(answers.messages()[0].isEmpty());
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_EQ(tree.read("c/work/three.txt"), "333");
    EXPECT_TRUE(selected().empty());
}

TEST_F(FileOpsTest, AProgramThatCannotStartLeavesTheSelectionAndTheList)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    start();
    // Set after start(), so the window comes up normally and the starts that follow fail.
    started().failWith = host::Error{ENOENT, "No such file or directory"};
    ModalAnswerer answers;
    QTest::mouseClick(c().viewerPanel, Qt::LeftButton);
    press(0);
    doubleClick(c().fileNames[1]);
    // One message is from the click on the viewer panel and one from the double-click.
    EXPECT_EQ(answers.messages(), (std::vector<QString>{"No such file or directory", "No such file or directory"}));
    // one.txt was pressed, and the double-click's own press added readme.txt. A successful open
    // would have ended the selection; a failed one leaves it as it was, in the list and in the row
    // colours.
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_TRUE(c().selectionList->isVisible());
    EXPECT_EQ(ui::backgroundColor(c().fileNames[0]), ui::palette16(14));
    EXPECT_EQ(ui::backgroundColor(c().fileNames[1]), ui::palette16(14));
}

TEST_F(FileOpsTest, EveryToolPanelAndItsCaptionStartsItsProgramAloneOnAClickAndWithTheFileOnADrop)
{
    writeSetting("Windows Editor", "Windows Editor", "editor");
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    writeSetting("Undelete Program", "Undelete Program", "undelete");
    start();
    // Panel and caption are separate widgets and both have to act as the tool. The drag below
    // starts on the details, which selects nothing, so the archiver panel stays visible for its
    // two cases.
    const struct {
        QWidget* target;
        const char* program;
    } cases[] = {
        {c().viewerPanel, "viewer"},   {c().viewerCaption, "viewer"}, {c().editorPanel, "editor"},
        {c().editorCaption, "editor"}, {c().archiverPanel, "zipper"}, {c().archiverCaption, "zipper"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target->objectName().toStdString());
        started().started.clear();
        QTest::mouseClick(k.target, Qt::LeftButton);
        QTest::mousePress(c().fileDetails[0], Qt::LeftButton);
        dropOn(c().fileDetails[0], k.target);
        // Two starts in this order: the click gives the program alone, the drop gives it the file
        // as well.
        EXPECT_EQ(started().started,
                  (std::vector<std::vector<std::string>>{{k.program}, {k.program, tree.at("c/work/one.txt")}}));
    }
    started().started.clear();
    c().undeleteButton->click();
    EXPECT_EQ(started().started, std::vector<std::vector<std::string>>{{"undelete"}});
    // The free-space panel takes drops only.
    started().started.clear();
    QTest::mouseClick(c().driveInfoPanel, Qt::LeftButton);
    EXPECT_TRUE(started().started.empty());
}

// one.txt is pressed in row 0, then a0.txt takes that row and pushes it down to row 1. The tool
// still gets one.txt, so the file is remembered by itself and not by its row number.
TEST_F(FileOpsTest, TheFileLastPressedIsTheOneOpenedEvenAfterARescanMovedIt)
{
    writeSetting("Windows Archiever", "Windows Archiever", "zipper");
    start();
    press(0); // one.txt
    tree.createFile("c/work/a0.txt", "sorts first");
    c().refreshButton->click();
    ASSERT_EQ(c().fileNames[0]->text(), " a0.txt");
    QLabel* label = c().selectionCaption;
    QTest::mousePress(label, Qt::LeftButton);
    dropOn(label, c().driveInfoPanel);
    ASSERT_EQ(started().started.size(), 1u);
    EXPECT_EQ(started().started[0], (std::vector<std::string>{"zipper", tree.at("c/work/one.txt")}));
}

namespace {

// Runs act once, inside the copy, as soon as its progress window shows: the copy lets input
// through there, between the pieces of the file in hand.
class InsideTheCopy {
public:
    InsideTheCopy(ui::CopyProgress& progress, std::function<void()> act)
    {
        // An interval of 0 makes the timer fire whenever events are processed, and so also when
        // the copy lets input through.
        m_poll.setInterval(0);
        // There is no context object, but the timer is a member and takes the connection with it.
        // The progress window is held by reference and has to outlive this object.
        QObject::connect(&m_poll, &QTimer::timeout, [this, &progress, act] {
            if (m_done || !progress.isVisible())
                return;
            // Set before act() runs: act may process events itself, and the timer would otherwise
            // enter it a second time.
            m_done = true;
            act();
        });
        m_poll.start();
    }
    // Tests check this after the copy. Without it, a copy during which the window was not seen
    // would pass although nothing had been tried.
    bool done() const { return m_done; }

private:
    QTimer m_poll;
    bool m_done = false;
};

} // namespace

// Escape and the close button of "Copying File", and every command of the main window sent
// while the copy runs, start nothing: the window stays, the selection is not touched, and the
// run stops after the file in hand, as a cancelled run.
TEST_F(FileOpsTest, NothingStartsInsideARunningCopyAndEscapeStopsItAfterTheFileInHand)
{
    start();
    pressFirstThree();
    ui::CopyProgress& progress = session->copyProgress();
    std::vector<std::string> nested;
    ModalAnswerer answers;
    answers.onDialog = [&nested](QWidget* dialog) {
        // Form6 is the location window of the copy itself. A window of another kind is noted as
        // nested and hidden, so that the run can go on and the list can be compared at the end.
        if (dialog->objectName() == "Form6" && nested.empty()) {
            chooseLocation(dialog, "d:\\dest");
            return;
        }
        nested.push_back(dialog->objectName().toStdString());
        dialog->hide();
    };
    bool stayed = false;
    size_t selectedDuring = 0;
    const InsideTheCopy inside(progress, [&] {
        // Escape and close() both ask the run to stop but must not hide the window while a file is
        // still in hand.
        QTest::keyClick(&progress, Qt::Key_Escape);
        progress.close();
        stayed = progress.isVisible();
        // The commands are triggered directly on their actions, which no menu has to offer first.
        // Any one of them that ran would change the files, the selection or the listing under the
        // copy.
        for (QAction* command : {c().deleteFilesAction, c().moveAction, c().copyFilesAction, c().renameFileAction,
                                 c().selectNoneAction, c().selectAllAction, c().fileFilterAction, c().sortBySizeAction,
                                 c().deleteDirectoryAction, c().renameDirectoryAction, c().createDirectoryAction})
            command->trigger();
        for (QAbstractButton* button :
             {static_cast<QAbstractButton*>(c().configureButton), static_cast<QAbstractButton*>(c().fileFindButton),
              static_cast<QAbstractButton*>(c().clearButton), static_cast<QAbstractButton*>(c().refreshButton)})
            button->click();
        c().driveButtons[0]->click();
        QTest::keyClick(c().tree, Qt::Key_D);
        QTest::keyClick(c().tree, Qt::Key_F5);
        QTest::mousePress(c().fileNames[3], Qt::LeftButton);
        doubleClick(c().fileNames[0]);
        QTest::mousePress(c().selectionList->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(c().fileDetails[3], Qt::LeftButton);
        dropOn(c().fileDetails[3], c().viewerPanel);
        // Read while one.txt is still being copied. The count must be the full three, in spite of
        // the clear button, Select None and the presses on rows above.
        selectedDuring = selected().size();
    });
    c().copyFilesAction->trigger();
    ASSERT_TRUE(inside.done());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(nested.empty()) << nested.front();
    EXPECT_TRUE(answers.messages().empty()) << answers.messages().front().toStdString();
    EXPECT_TRUE(started().started.empty());
    EXPECT_EQ(selectedDuring, 3u);
    // The file in hand was finished, not cut off, and the two after it were not begun. As after a
    // cancelled copy, those two stay selected.
    EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
    EXPECT_FALSE(tree.exists("d/dest/readme.txt"));
    EXPECT_FALSE(tree.exists("d/dest/three.txt"));
    for (const char* file : {"one.txt", "readme.txt", "three.txt", "two.txt"})
        EXPECT_TRUE(tree.exists(std::string("c/work/") + file)) << file;
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_EQ(c().selectionList->count(), 2);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(c().tree->path(), "C:\\work");
    EXPECT_TRUE(window().isVisible());
    // The flag has to be down again, or the window would go on refusing commands after the run.
    EXPECT_FALSE(session->operationRunning());
}

// Exit, X or closing the main window while a copy runs ends the program only once the run has
// stopped after the file in hand.
TEST_F(FileOpsTest, LeavingDuringACopyEndsTheProgramAfterTheRunStopped)
{
    // The button, the key and closing the window itself have to behave alike. The window is passed
    // in because each pass has a new one.
    const std::function<void(ui::MainWindow&)> ways[] = {
        [](ui::MainWindow& w) { controlsOf(w).exitButton->click(); },
        [](ui::MainWindow& w) { QTest::keyClick(controlsOf(w).tree, Qt::Key_X); },
        [](ui::MainWindow& w) { w.close(); },
    };
    for (const auto& leave : ways) {
        // Each way starts as a program of its own, from none of the state the last way's exit
        // left behind.
        state = shell::AppState{};
        start();
        pressFirstThree();
        // The pointer turns null when the window is deleted, which lets the test tell a hidden
        // window from a destroyed one.
        const QPointer<ui::MainWindow> alive(&window());
        ModalAnswerer answers;
        answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\dest"); };
        bool shownAfterLeaving = false;
        const InsideTheCopy inside(session->copyProgress(), [&] {
            leave(*alive);
            // Directly after the request both windows still have to be up: the copy is running on
            // the stack below this call and still uses them.
            shownAfterLeaving = alive && alive->isVisible() && session->copyProgress().isVisible();
        });
        controlsOf(*alive).copyFilesAction->trigger();
        ASSERT_TRUE(inside.done());
        EXPECT_TRUE(shownAfterLeaving);
        EXPECT_EQ(tree.read("d/dest/one.txt"), "1");
        EXPECT_FALSE(tree.exists("d/dest/readme.txt"));
        // The copy has returned and the window is hidden but not yet deleted. Its deletion is
        // posted, so the action that was triggered can still return through it.
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(alive->isVisible());
        // Carries out the posted deletion, which otherwise waits for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        session.reset();
        // The disk is shared by the three passes. A one.txt left in the target would bring up the
        // overwrite question in the next one.
        std::filesystem::remove(tree.at("d/dest/one.txt"));
    }
}

// An associated document is opened, never run, whatever its permission bits and first line.
TEST_F(FileOpsTest, AnAssociatedScriptIsOpenedAndAnUnassociatedOneRunsWhenAgreed)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    // The two scripts have the same content and mode and differ in the extension alone: .txt has
    // an association, .sh has none.
    for (const char* name : {"c/work/a tool.txt", "c/work/a tool.sh"}) {
        const std::string script = tree.createFile(name, "#!/bin/sh\nexit 0\n");
        ::chmod(script.c_str(), 0755);
    }
    start();
    ASSERT_EQ(c().fileNames[0]->text(), " a tool.sh");
    ASSERT_EQ(c().fileNames[1]->text(), " a tool.txt");
    ModalAnswerer answers;
    answers.chooseButton = [](QMessageBox* box) { return box->button(QMessageBox::Yes); }; // Run
    doubleClick(c().fileNames[1]);
    EXPECT_TRUE(answers.messages().empty()) << "an associated script is opened without a question";
    doubleClick(c().fileNames[0]);
    // The one message is the question about the .sh file; the associated file before it brought
    // none.
    EXPECT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(started().started, (std::vector<std::vector<std::string>>{{"viewer", tree.at("c/work/a tool.txt")},
                                                                        {tree.at("c/work/a tool.sh")}}));
}

// A listed file that has gone is never replaced by another case of its name: opening, running,
// a drop on a tool panel and Rename File all say so and do nothing.
TEST_F(FileOpsTest, EveryCommandReachesOnlyTheListedNameExactly)
{
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    const std::string script = tree.createFile("c/work/run.sh", "#!/bin/sh\nexit 0\n");
    ::chmod(script.c_str(), 0755);
    start();
    // Rows: one.txt, readme.txt, run.sh, three.txt, two.txt.
    ASSERT_EQ(c().fileNames[2]->text(), " run.sh");
    // The host tells cases apart, so after the rename one.txt is gone and ONE.TXT is another name.
    // The listing is not refreshed and still holds the old names.
    for (const char* name : {"one.txt", "run.sh"}) {
        const std::string upper = host::upperCase(name);
        std::filesystem::rename(tree.at(std::string("c/work/") + name), tree.at("c/work/" + upper));
    }
    ::chmod(tree.at("c/work/RUN.SH").c_str(), 0755);
    ModalAnswerer answers;
    doubleClick(c().fileDetails[2]); // run.sh
    doubleClick(c().fileDetails[0]); // one.txt
    QTest::mousePress(c().fileDetails[0], Qt::LeftButton);
    dropOn(c().fileDetails[0], c().viewerPanel);
    EXPECT_TRUE(started().started.empty());
    // One message for each of the three attempts: the script, the document and the drop on the
    // viewer. The parentheses matter, since they ask for three copies of the text.
    EXPECT_EQ(answers.messages(), (std::vector<QString>(3, "No such file or directory")));

    press(0);
    answers.onDialog = [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(renaming::kNewName)->setText("renamed.txt");
        QTimer::singleShot(0, dialog->findChild<QPushButton*>(renaming::kOk), &QPushButton::click);
    };
    c().renameFileAction->trigger();
    // Rename adds the fourth message. Its OK is pressed by a timer, once the callback has
    // returned, so the error box is answered as well.
    ASSERT_EQ(answers.messages().size(), 4u);
    EXPECT_EQ(answers.messages()[3], "No such file or directory");
    EXPECT_EQ(tree.read("c/work/ONE.TXT"), "1");
    EXPECT_FALSE(tree.exists("c/work/renamed.txt"));
}

// The selection knows each file by the directory it was listed in: a folder swapped for a link
// to a directory outside every drive leads no command there.
TEST_F(FileOpsTest, AFolderSwappedForALinkSinceItWasListedIsRefused)
{
    tree.createFile("c/work/shared/notes.txt", "listed");
    // A second temporary tree, which no drive leads to. Its file has the same name as the listed
    // one, so following the link would find something to open or delete.
    testing_support::TempTree outside;
    outside.createFile("notes.txt", "outside");
    start();
    ASSERT_TRUE(c().tree->setPath("c:\\work\\shared"));
    press(0);
    ASSERT_EQ(selected().size(), 1u);
    // The listed folder is kept under another name, so the test can check that its file has not
    // been touched either.
    std::filesystem::rename(tree.at("c/work/shared"), tree.at("c/work/shared.old"));
    std::filesystem::create_directory_symlink(outside.path(), tree.at("c/work/shared"));
    ModalAnswerer answers;
    doubleClick(c().fileDetails[0]);
    c().deleteFilesAction->trigger();
    const QString changed = "The folder C:\\work\\shared has changed since it was listed; nothing was done to its file";
    // Opening and deleting each refuse with the same text. The selection made before the swap is
    // still what the delete works on.
    EXPECT_EQ(answers.messages(), (std::vector<QString>{changed, changed}));
    EXPECT_TRUE(started().started.empty());
    EXPECT_EQ(outside.read("notes.txt"), "outside");
    EXPECT_EQ(tree.read("c/work/shared.old/notes.txt"), "listed");
}

// Deletes go to a Trash inside the test's tree.
class TrashTest : public FileOpsTest {
protected:
    void SetUp() override
    {
        FileOpsTest::SetUp();
        // Set once the host exists and before start(). The directory itself is not created here,
        // so a test can tell from its presence that something was sent to the Trash.
        host->trash.homeTrash = tree.at("trash");
    }
    // Deletes one.txt and two.txt (rows 0 and 3), with a ModalAnswerer of the caller's up.
    void deleteOneAndTwo()
    {
        press(0);
        press(3);
        c().deleteFilesAction->trigger();
    }
};

TEST_F(TrashTest, DeleteMovesTheFilesToTheTrashAndUndeleteBringsThemBack)
{
    start();
    // Nothing has been deleted yet, so there is nothing to bring back and the button is off.
    EXPECT_FALSE(c().undeleteButton->isEnabled());
    ModalAnswerer answers;
    deleteOneAndTwo();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    // The Trash keeps the file under files and a description under info. The description names the
    // original place, which is what Undelete needs to put the file back.
    EXPECT_EQ(tree.read("trash/files/one.txt"), "1");
    EXPECT_EQ(tree.read("trash/files/two.txt"), "22");
    EXPECT_NE(tree.read("trash/info/two.txt.trashinfo").find("/c/work/two.txt\n"), std::string::npos);
    EXPECT_EQ(c().fileNames[0]->text(), " readme.txt");
    EXPECT_FALSE(c().selectionList->isVisible());
    ASSERT_TRUE(c().undeleteButton->isEnabled());

    c().undeleteButton->click();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_EQ(tree.read("c/work/two.txt"), "22");
    EXPECT_FALSE(tree.exists("trash/files/one.txt"));
    // The description has to go together with the file, or the Trash would list something it no
    // longer holds.
    EXPECT_FALSE(tree.exists("trash/info/one.txt.trashinfo"));
    EXPECT_EQ(c().fileNames[0]->text(), " one.txt");
    EXPECT_EQ(c().fileNames[3]->text(), " two.txt");
    EXPECT_FALSE(c().undeleteButton->isEnabled());
}

// one.txt is taken by a new file after the delete. No keeps the new one in place and the old one
// in the Trash, while two.txt has no clash and comes back without a question.
TEST_F(TrashTest, UndeleteAsksAboutANameTakenSinceAndNoLeavesBothWhereTheyAre)
{
    start();
    ModalAnswerer answers;
    deleteOneAndTwo();
    tree.createFile("c/work/one.txt", "new");
    std::vector<QString> asked;
    answers.onDialog = [&](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "Form8");
        asked.push_back(dialog->findChild<QLabel*>(overwrite::kFileName)->text());
        dialog->findChild<QPushButton*>(overwrite::kNo)->click();
    };
    c().undeleteButton->click();
    EXPECT_EQ(asked, std::vector<QString>{"ONE.TXT"});
    EXPECT_EQ(tree.read("c/work/one.txt"), "new");
    EXPECT_EQ(tree.read("c/work/two.txt"), "22");
    EXPECT_EQ(tree.read("trash/files/one.txt"), "1");
    // The button stays on, since one.txt can still be restored.
    EXPECT_TRUE(c().undeleteButton->isEnabled());
}

// With the setting off a delete does not even create the Trash directory, and there is nothing for
// Undelete to offer.
TEST_F(TrashTest, WithDeleteToTrashOffFilesAreGoneForEverAndUndeleteStaysDisabled)
{
    writeSetting("Preferences", "Delete To Trash", "0");
    start();
    ModalAnswerer answers;
    deleteOneAndTwo();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_FALSE(tree.exists("trash"));
    EXPECT_FALSE(c().undeleteButton->isEnabled());
}

TEST_F(TrashTest, AFileThatCannotGoToTheTrashIsAskedAboutOnceNamingIt)
{
    tree.createDir("elsewhere");
    // The Trash's name is a link to another directory. It is not accepted as a Trash, so the files
    // cannot go there, and elsewhere has to stay empty.
    std::filesystem::create_directory_symlink(tree.at("elsewhere"), tree.at("trash"));
    const struct {
        QMessageBox::StandardButton button;
        // Yes comes last because the cases share one window and one set of files: No and Cancel
        // leave both files for the next pass, Yes does not.
        bool gone;
    } cases[] = {{QMessageBox::No, false}, {QMessageBox::Cancel, false}, {QMessageBox::Yes, true}};
    start();
    for (const auto& k : cases) {
        ModalAnswerer answers;
        std::vector<QString> texts;
        answers.chooseButton = [&](QMessageBox* box) {
            EXPECT_EQ(box->objectName(), "PermanentDeleteQuestion");
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Delete for ever");
            EXPECT_EQ(box->button(QMessageBox::No)->text(), "Skip");
            // The default is the choice that loses nothing.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            texts.push_back(box->text());
            return box->button(k.button);
        };
        deleteOneAndTwo();
        // Two files are deleted but just the first is asked about, and the answer then holds for
        // both: both stay or both go.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].startsWith("C:\\WORK\\ONE.TXT cannot go to the Trash: ", Qt::CaseInsensitive))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith("Delete it for ever?"));
        EXPECT_EQ(tree.exists("c/work/one.txt"), !k.gone);
        EXPECT_EQ(tree.exists("c/work/two.txt"), !k.gone);
        EXPECT_TRUE(std::filesystem::is_empty(tree.at("elsewhere")));
        EXPECT_FALSE(c().undeleteButton->isEnabled());
    }
}

// A configured program takes the button over completely. It is started without arguments, and the
// files stay in the Trash for it.
TEST_F(TrashTest, WithAnUndeleteProgramTheButtonStartsItAndRestoresNothing)
{
    writeSetting("Undelete Program", "Undelete Program", "undelete");
    start();
    ModalAnswerer answers;
    deleteOneAndTwo();
    c().undeleteButton->click();
    EXPECT_EQ(started().started, std::vector<std::vector<std::string>>{{"undelete"}});
    EXPECT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_EQ(tree.read("trash/files/one.txt"), "1");
}

// Ctrl+Z in the main window, after each kind of operation; what changed since stays.
class UndoKeyTest : public TrashTest {
protected:
    // The key is sent to a file row, a child of the window, and still has to reach the window's
    // undo.
    void pressUndo() { QTest::keyClick(c().fileNames[0], Qt::Key_Z, Qt::ControlModifier); }
    void moveOneAndTwoToDest()
    {
        press(0);
        press(3);
        answers.onDialog = [](QWidget* dialog) { chooseLocation(dialog, "d:\\dest"); };
        c().moveAction->trigger();
        // Cleared so that a window brought up by a later undo is not answered as if it were the
        // location window.
        answers.onDialog = {};
    }
    // A member, so it is up for the whole test and catches the messages of the undo as well as
    // those of the operation.
    ModalAnswerer answers;
};

// The move of both files is one step: a single Ctrl+Z brings them both back, leaves the target
// directory empty and reads the list again.
TEST_F(UndoKeyTest, AMoveIsUndoneWholeAndTheListShowsTheFilesAgain)
{
    start();
    moveOneAndTwoToDest();
    ASSERT_EQ(tree.read("d/dest/two.txt"), "22");
    EXPECT_EQ(c().fileNames[0]->text(), " readme.txt");
    pressUndo();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_EQ(tree.read("c/work/two.txt"), "22");
    EXPECT_TRUE(std::filesystem::is_empty(tree.at("d/dest")));
    EXPECT_EQ(c().fileNames[0]->text(), " one.txt");
    // Nothing is left to undo: a second Ctrl+Z does nothing.
    pressUndo();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
}

TEST_F(UndoKeyTest, AFileChangedSinceTheMoveStaysAndOneMessageSaysSo)
{
    start();
    moveOneAndTwoToDest();
    // Appending changes the moved file after the operation. Undo judges the files one by one, so
    // one.txt goes back while this one keeps its place and its new text.
    std::ofstream(tree.at("d/dest/two.txt"), std::ios::app) << "more";
    pressUndo();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Undo left these as they are:\r\nD:\\dest\\two.txt: Changed since the operation");
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_EQ(tree.read("d/dest/two.txt"), "22more");
    EXPECT_FALSE(tree.exists("c/work/two.txt"));
}

// One kind of operation follows the other in the same window, and each is undone straight after
// it. The files are back in rows 0 and 3 by then, which the delete relies on.
TEST_F(UndoKeyTest, ARenameAndADeleteAreUndone)
{
    start();
    press(0);
    answers.onDialog = [](QWidget* renameDialog) {
        renameDialog->findChild<QLineEdit*>(renaming::kNewName)->setText("uno.txt");
        renameDialog->findChild<QPushButton*>(renaming::kOk)->click();
    };
    c().renameFileAction->trigger();
    answers.onDialog = {};
    ASSERT_TRUE(tree.exists("c/work/uno.txt"));
    pressUndo();
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_FALSE(tree.exists("c/work/uno.txt"));

    deleteOneAndTwo();
    ASSERT_FALSE(tree.exists("c/work/one.txt"));
    EXPECT_TRUE(c().undeleteButton->isEnabled());
    pressUndo();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("c/work/one.txt"), "1");
    EXPECT_EQ(tree.read("c/work/two.txt"), "22");
    EXPECT_FALSE(tree.exists("trash/files/one.txt"));
    // Undoing the delete takes the files out of the Trash just as Undelete would, so the button
    // has nothing left to offer.
    EXPECT_FALSE(c().undeleteButton->isEnabled());
}
