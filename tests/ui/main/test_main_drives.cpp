/*
 * Exercises the main window's drive bar, directory tree and directory commands through widget
 * events, with a temporary directory tree behind the drives. Settings are written before start(),
 * because the window is built from them there; after that a test clicks, presses keys or triggers
 * actions and compares the widgets with the directories on the host. A command's windows are
 * answered before the click or trigger returns, so the ModalAnswerer and its callbacks have to be
 * in place before the command is sent.
 */
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/picture_button.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

using namespace testing_support;

namespace {

class MainDrivesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The directory is made before the host is built, so that drive D has a root that exists.
        tree.createDir("d");
        host::DriveRoots roots;
        // Roots are indexed by drive letter counted from A, so 2 is C and 3 is D. The other
        // entries stay unset, which lets a test configure E in the settings and still have nothing
        // behind it.
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = makeTestHost(tree.at("win"), roots);
    }
    // Takes the kinds of drives A to E in that order, as the settings text with its leading space.
    // A drive given " 0" gets no button on the bar.
    void writeKinds(const char* a, const char* b, const char* c, const char* d, const char* e)
    {
        writeSetting("Hardware", "A Drive", a);
        writeSetting("Hardware", "B Drive", b);
        writeSetting("Hardware", "C Drive", c);
        writeSetting("Hardware", "D Drive", d);
        writeSetting("Hardware", "E Drive", e);
    }
    // The index is a position on the bar, not a drive number: with B set to " 0", position 1 is C.
    QString letter(ui::MainWindow& w, int i) { return controlsOf(w).driveLetters[i]->text(); }
};

} // namespace

TEST_F(MainDrivesTest, DriveBarShowsTheConfiguredDrivesWithTheirPictures)
{
    writeSettings("c:\\work");
    // B is the gap in the middle. The bar closes up over it, so the four remaining drives take
    // positions 0 to 3 and the fifth button has no drive to show.
    writeKinds(" 1", " 0", " 3", " 4", " 5");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    EXPECT_EQ(letter(w, 0), "A");
    EXPECT_EQ(letter(w, 1), "C");
    EXPECT_EQ(letter(w, 2), "D");
    EXPECT_EQ(letter(w, 3), "E");
    EXPECT_TRUE(c.driveButtons[3]->isVisible());
    EXPECT_FALSE(c.driveButtons[4]->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(c.driveButtons[i]->hasPictures()) << i;
}

TEST_F(MainDrivesTest, LettersAndButtonsSwitchDrivesAndANotReadyDriveLeavesTheTree)
{
    tree.createFile("c/atroot.txt", "r");
    writeSettings("c:\\work");
    writeKinds(" 1", " 0", " 3", " 3", " 3");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    // The key goes to the window itself and works like the drive's button. With B left out the
    // buttons are A, C, D, E, so the clicks below on 1 and 3 mean C and E.
    QTest::keyClick(&w, Qt::Key_D);
    EXPECT_EQ(c.tree->path(), "D:\\");
    c.driveButtons[1]->click(); // C opens at its root, wherever the tree was on C before
    EXPECT_EQ(c.tree->path(), "C:\\");
    EXPECT_TRUE(c.fileNames[0]->text().contains("atroot", Qt::CaseInsensitive)) << "the root's listing";

    ModalAnswerer answers;
    // The message box is answered inside click(), so the tree is checked after the switch has
    // failed: it has to be on C still, not on a drive it cannot list.
    c.driveButtons[3]->click(); // E is configured but not mapped
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Drive E: is not ready");
    EXPECT_EQ(c.tree->path(), "C:\\");
    QTest::keyClick(&w, Qt::Key_G); // no button: nothing happens
    EXPECT_EQ(answers.messages().size(), 1u);
}

TEST_F(MainDrivesTest, DeleteDirectoryIsDisabledAtARoot)
{
    writeSettings("c:\\");
    ui::MainWindow& w = start();
    ModalAnswerer answers;
    bool seen = false;
    // Both flags start at the value that fails the test, so a menu that does not come up cannot
    // pass for a disabled command.
    bool enabled = true;
    // The action is looked at while the menu is up, and the popup is then closed here so that it
    // does not stay open after the press.
    answers.onPopup = [&](QWidget* popup) {
        seen = true;
        enabled = controlsOf(w).deleteDirectoryAction->isEnabled();
        popup->close();
    };
    QTest::mousePress(controlsOf(w).tree->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(enabled);
}

// Three commands run one after another in the same window, each on what the one before left on
// disk. They act on the tree's current directory, which is why setPath comes before the rename and
// before the delete.
TEST_F(MainDrivesTest, CreateRenameAndDeleteDirectoriesFromTheTreeMenu)
{
    tree.createFile("c/work/a/b/c/file1.txt", "1");
    tree.createFile("c/work/a/d/file2.txt", "2");
    writeSettings("c:\\work");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    ModalAnswerer answers;

    answers.onDialog = [](QWidget* form) {
        auto* text = form->findChild<QLineEdit*>(createDirectory::kName);
        // The box comes filled with the tree's directory and a closing backslash, so appending
        // "new" gives C:\work\new.
        EXPECT_EQ(text->text(), "C:\\work\\");
        text->setText(text->text() + "new");
        form->findChild<QPushButton*>(createDirectory::kOk)->click();
    };
    c.createDirectoryAction->trigger();
    EXPECT_TRUE(tree.exists("c/work/new"));
    // The two are a and new. The directories below a are not counted, since the tree lists just
    // the direct children of the open directory.
    EXPECT_EQ(c.tree->subdirectoryCount(), 2);

    ASSERT_TRUE(c.tree->setPath("c:\\work\\new"));
    answers.onDialog = [](QWidget* form) {
        form->findChild<QLineEdit*>(renaming::kNewName)->setText("C:\\work\\renamed");
        form->findChild<QPushButton*>(renaming::kOk)->click();
    };
    c.renameDirectoryAction->trigger();
    EXPECT_TRUE(tree.exists("c/work/renamed"));
    EXPECT_FALSE(tree.exists("c/work/new"));
    // The tree stood in the directory whose name has gone, so it falls back to the parent instead
    // of keeping a path that no longer exists.
    EXPECT_EQ(c.tree->path(), "C:\\work");

    ASSERT_TRUE(c.tree->setPath("c:\\work\\a"));
    // No chooseButton is set, so the answerer's own choice agrees to the question. The directory
    // has files two levels down and goes with all of them; further messages are allowed for, and
    // just the first is checked.
    c.deleteDirectoryAction->trigger();
    ASSERT_FALSE(answers.messages().empty());
    EXPECT_TRUE(answers.messages()[0].startsWith("Are you sure you want to delete this directory?"));
    EXPECT_FALSE(tree.exists("c/work/a"));
    EXPECT_TRUE(tree.exists("c/work/renamed"));
    EXPECT_EQ(c.tree->path(), "C:\\work");
}

// While a directory command's window is up, the folder above the tree's directory is renamed
// away and a link of its name leads outside every drive, to a folder of the same names.
TEST_F(MainDrivesTest, ADirectoryCommandOnAFolderSwappedWhileItAsksTouchesNothing)
{
    // Both folders are called build, so the path C:\work\build still resolves after the swap but
    // ends in the outside folder. A command that trusted the path alone would work there.
    tree.createFile("c/work/build/obj.o", "o");
    tree.createFile("outside/build/precious.txt", "keep me");
    writeSettings("c:\\work\\build");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    ASSERT_EQ(c.tree->path(), "C:\\work\\build");
    // The real folder has to give up its name before the link can take it.
    const auto swap = [this] {
        std::filesystem::rename(tree.at("c/work"), tree.at("c/work.old"));
        std::filesystem::create_directory_symlink(tree.at("outside"), tree.at("c/work"));
    };
    const QString changed = "The folder C:\\work\\build has changed since it was listed; ";
    const struct {
        const char* name;
        QAction* action;
        // A null field also decides where the swap happens: in chooseButton for the delete
        // question, in onDialog for the two windows with a text box.
        const char* field; // the text box typed into, or none for the question
        const char* typed;
        const char* button;
        QString error;
    } commands[] = {
        {"delete", c.deleteDirectoryAction, nullptr, nullptr, nullptr, changed + "nothing was done to it"},
        {"rename", c.renameDirectoryAction, renaming::kNewName, "C:\\work\\renamed", renaming::kOk,
         changed + "nothing was done to it"},
        {"create", c.createDirectoryAction, createDirectory::kName, "C:\\work\\build\\new", createDirectory::kOk,
         changed + "nothing was created in it"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ModalAnswerer answers;
        // The box being answered is already counted in messages(), so size 1 means the first one.
        // For rename and create the first box is the error itself, after the swap; swapping again
        // there would fail on the names already taken.
        answers.chooseButton = [&](QMessageBox* box) {
            if (answers.messages().size() == 1 && !command.field)
                swap();
            return box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().first();
        };
        bool asked = false;
        answers.onDialog = [&](QWidget* form) {
            // The exchange returns the old value and sets the flag, so the swap and the typing
            // happen once even if the callback is called again.
            if (std::exchange(asked, true))
                return;
            swap();
            form->findChild<QLineEdit*>(command.field)->setText(command.typed);
            // Pressed once this answer is over, so that the message it brings is answered too.
            QTimer::singleShot(0, form->findChild<QPushButton*>(command.button), &QPushButton::click);
        };
        command.action->trigger();
        ASSERT_FALSE(answers.messages().empty());
        EXPECT_EQ(answers.messages().back(), command.error);
        EXPECT_EQ(tree.read("outside/build/precious.txt"), "keep me");
        // The distance from a directory iterator to the default one is the number of entries. One
        // entry in outside and one in its build folder mean that nothing was created, renamed or
        // deleted through the link.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.at("outside")), {}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.at("outside/build")), {}), 1);
        EXPECT_EQ(tree.read("c/work.old/build/obj.o"), "o");
        // remove() takes away the link, not the folder it leads to. That frees the name for the
        // real folder, and setPath then lists it afresh for the next command in the table.
        std::filesystem::remove(tree.at("c/work"));
        std::filesystem::rename(tree.at("c/work.old"), tree.at("c/work"));
        ASSERT_TRUE(c.tree->setPath("c:\\work\\build"));
    }
}

TEST_F(MainDrivesTest, TheDriveAlreadyShownIsNotScannedAgain)
{
    writeSettings("c:\\work");
    writeKinds(" 1", " 0", " 3", " 3", " 0");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    // The row is noted before the new file exists. late.txt has to sort ahead of it, or the rescan
    // at the end would leave the first row unchanged.
    const QString firstRow = c.fileNames[0]->text();
    tree.createFile("c/work/late.txt", "x");

    ModalAnswerer answers;
    // The button and the letter key both ask for C, the drive already shown. Either one moving to
    // the root or reading the directory again would change the path or the first row.
    c.driveButtons[1]->click();
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_EQ(c.tree->path(), "C:\\work") << "not moved to the root";
    EXPECT_EQ(c.fileNames[0]->text(), firstRow) << "not scanned again";
    EXPECT_TRUE(answers.messages().empty());

    QTest::keyClick(&w, Qt::Key_F5); // a rescan does show the new file
    EXPECT_NE(c.fileNames[0]->text(), firstRow);
}

TEST_F(MainDrivesTest, KeyboardMovesThroughTheTreeOnlyOnceItWasClicked)
{
    tree.createDir("c/work/a");
    tree.createDir("c/work/b");
    writeSettings("c:\\work");
    ui::MainWindow& w = start();
    ui::DirList* dir = controlsOf(w).tree;
    dir->setFocus();
    // The key goes to the list itself. Until treeClicked is set, Down may move the highlight but
    // must not open a directory.
    QTest::keyClick(dir, Qt::Key_Down);
    EXPECT_EQ(dir->path(), "C:\\work") << "before the first click the keyboard only highlights";
    EXPECT_FALSE(state.treeClicked);

    // The click is on the row of the directory that is already open, so it sets the flag without
    // changing the path, and the key presses below start from a known row.
    const QRect open = dir->visualItemRect(dir->item(dir->openRow()));
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, open.center());
    EXPECT_TRUE(state.treeClicked);
    EXPECT_EQ(dir->path(), "C:\\work");
    // The rows are c:\, work, a, b with work open. Down opens a, the first Up goes back to work
    // and the second to the root.
    QTest::keyClick(dir, Qt::Key_Down);
    EXPECT_EQ(dir->path(), "C:\\work\\a");
    QTest::keyClick(dir, Qt::Key_Up);
    EXPECT_EQ(dir->path(), "C:\\work");
    QTest::keyClick(dir, Qt::Key_Up);
    EXPECT_EQ(dir->path(), "C:\\");
    EXPECT_EQ(controlsOf(w).fileNames[0]->text(), "No Files") << "the file panel follows the tree";
}

TEST_F(MainDrivesTest, CreatingAnExistingDirectoryShowsTheErrorAndStillCloses)
{
    tree.createDir("c/work/a");
    writeSettings("c:\\work");
    ui::MainWindow& w = start();
    ModalAnswerer answers;
    QWidget* form = nullptr;
    answers.onDialog = [&](QWidget* dialog) {
        // The pointer is read again after trigger() has returned, so this relies on the window
        // object outliving its closing.
        form = dialog;
        dialog->findChild<QLineEdit*>(createDirectory::kName)->setText("C:\\work\\a");
        // Clicked once this answer has returned, so the error box it brings is answered too.
        QTimer::singleShot(0, dialog->findChild<QPushButton*>(createDirectory::kOk), &QPushButton::click);
    };
    controlsOf(w).createDirectoryAction->trigger();
    ASSERT_NE(form, nullptr);
    // The error ends the window too: the user gets one message, the tree stays in work, and a is
    // still its one subdirectory.
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "File exists");
    EXPECT_EQ(controlsOf(w).tree->path(), "C:\\work");
    EXPECT_EQ(controlsOf(w).tree->subdirectoryCount(), 1);
}

// A click re-lists the tree, and another entry then lies under the pointer: the highlight stays
// on the directory that was opened, so the directory commands name the directory marked.
TEST_F(MainDrivesTest, TheTreesHighlightIsAlwaysTheOpenDirectory)
{
    for (const char* dir : {"c/work/a", "c/work/b", "c/work/sub/x", "c/work/sub/y", "c/work/sub/y/deeper"})
        tree.createDir(dir);
    writeSettings("c:\\work");
    ui::MainWindow& w = start();
    ui::DirList* dir = controlsOf(w).tree;
    // c:\, work, a, b, sub; once sub is open: c:\, work, sub, x, y.
    ASSERT_EQ(dir->entryPath(4), "C:\\work\\sub");
    // The row's rectangle is looked up at the time of the click, since opening a directory fills
    // the list anew.
    const auto clickRow = [dir](int row) {
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(dir->item(row)).center());
    };
    // Gives a path just when exactly one row is selected. No selection or several give "(none)",
    // which fails the comparisons below.
    const auto marked = [dir] {
        const QList<QListWidgetItem*> items = dir->selectedItems();
        return items.size() == 1 ? dir->entryPath(dir->row(items[0])) : std::string("(none)");
    };
    clickRow(4);
    EXPECT_EQ(dir->path(), "C:\\work\\sub");
    EXPECT_EQ(marked(), "C:\\work\\sub");
    EXPECT_EQ(dir->highlightedPath(), "C:\\work\\sub");

    // The same row as before, but the list has changed under it: row 4 was sub and is y now that
    // sub is open.
    clickRow(4); // now y
    EXPECT_EQ(dir->path(), "C:\\work\\sub\\y");
    EXPECT_EQ(marked(), "C:\\work\\sub\\y");

    // With y open its siblings are no longer listed and the row above it is its parent, so Up
    // leads to sub and not to x.
    QTest::keyClick(dir, Qt::Key_Up);
    EXPECT_EQ(dir->path(), "C:\\work\\sub");
    EXPECT_EQ(marked(), "C:\\work\\sub");

    // The directory commands ask about the directory marked.
    ModalAnswerer answers;
    // Cancel keeps the directory, so the test can read which one the question named without losing
    // it.
    answers.chooseButton = [](QMessageBox* box) { return box->button(QMessageBox::Cancel); };
    controlsOf(w).deleteDirectoryAction->trigger();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_TRUE(answers.messages()[0].endsWith("\r\nC:\\WORK\\SUB")) << answers.messages()[0].toStdString();
    EXPECT_TRUE(tree.exists("c/work/sub"));
}
