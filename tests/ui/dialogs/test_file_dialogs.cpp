/*
 * Exercises the rename, location, overwrite and copy progress windows over temporary trees mapped
 * as drives C: and D:. Calls such as choose(), askOverwrite() and renameSelectedFile() block in a
 * modal loop, so a test first arms whenModal() or clickOnModal() and makes the call afterwards;
 * the polling timer fires inside that loop, acts on the window and lets the call return. Where an
 * action itself raises a message box, it arms a second whenModal() beforehand. Values recorded
 * during the action, the call's result and the files on disk are checked once the call is back.
 * Copy progress is driven directly instead.
 */
#include "ui/dialogs/copy_progress.h"
#include "ui/dialogs/location_dialog.h"
#include "ui/dialogs/overwrite_question.h"
#include "ui/dialogs/rename_dialog.h"

#include "host/listed_dir.h"
#include "support/dialog_controls.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using testing_support::TempTree;
namespace location = testing_support::location;
namespace overwrite = testing_support::overwrite;
namespace progress = testing_support::progress;
namespace renaming = testing_support::renaming;

// Acts on the next modal window of type T as soon as it is up, polling the event loop a bounded
// number of times; a window that never comes fails the test instead of hanging it.
template <class T>
void whenModal(std::function<void(T*)> action)
{
    // Lives on the heap without a parent because whenModal() returns before the modal loop starts;
    // both ways out of the polling therefore stop it and call deleteLater().
    auto* timer = new QTimer;
    // The lambda's captures are const copies, so the count sits behind a shared pointer where it
    // can be changed from one tick to the next.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        // A modal window of another type counts as not there yet, so a wait for QMessageBox can be
        // armed while a dialog is on top. The reverse does not hold: a QMessageBox is a QDialog as
        // well and satisfies a wait for one.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            // Stopped before the action runs: a click in the action may open a nested event loop,
            // in which a live timer would fire again and run the action a second time.
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window came up";
        }
    });
    // With a tick every 10 ms, the limit of 500 misses comes to about five seconds.
    timer->start(10);
}

// Arms a click and returns at once, so it must come before the call that opens the window. The
// name is held as a bare pointer until the timer fires and has to stay valid that long.
void clickOnModal(const char* button)
{
    whenModal<QDialog>([button](QDialog* d) {
        auto* b = d->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    });
}

// Gives the tests C:\src with one file and one subdirectory, a file in the root of C:, and
// D:\data. File contents are single letters that differ between files, so a test can tell which
// file ended up under a name.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.createDir("c/src/sub");
        tree.createFile("c/src/a.txt", "a");
        tree.createFile("c/src/sub/inner.txt", "i");
        tree.createFile("c/top.txt", "t");
        tree.createDir("d/data");
        // Slots count from A = 0, so 2 is C: and 3 is D:. E: gets no root, and a test below relies
        // on that for a drive that is not ready.
        host::DriveRoots roots;
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = testing_support::makeTestHost(tree.at("win"), roots);
        // A location dialog built later opens here, so this has to be set before the dialog is
        // constructed.
        host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\src"));
    }

    // The directory dir, as a listing of it records it.
    host::DirIdentity listedAs(const char* dir) const
    {
        return host::directoryIdentity(host->drives, *host::DosPath::parse(dir));
    }

    // Declared before the host so that it is destroyed after it; the host's drive roots point into
    // this tree.
    TempTree tree;
    std::unique_ptr<host::Host> host;
    panel::Selection selection;
};

// A control's object name with its expected position and size in twips, relative to its parent.
struct Placed {
    const char* name;
    int left, top, width, height;
};

// Width and height are in twips like the controls and are converted before comparing. A control
// that is not found ends this helper, skipping the rest of its list, while the calling test goes
// on to the next window.
void expectLayout(QWidget& w, const char* title, int width, int height, std::initializer_list<Placed> controls)
{
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.size(), QSize(ui::twips(width), ui::twips(height))) << title;
    for (const Placed& p : controls) {
        auto* c = w.findChild<QWidget*>(p.name);
        ASSERT_NE(c, nullptr) << title << " " << p.name;
        EXPECT_EQ(c->geometry(), ui::twipsRect(p.left, p.top, p.width, p.height)) << title << " " << p.name;
    }
}

// Looks the name up as a label, then as an edit box, then as a button, and returns the first
// match's text. When there is none it records a failure and returns an empty string, so the
// caller's comparison still runs.
QString textOf(QWidget& w, const char* name)
{
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    if (auto* e = w.findChild<QLineEdit*>(name))
        return e->text();
    if (auto* b = w.findChild<QPushButton*>(name))
        return b->text();
    ADD_FAILURE() << "no control " << name;
    return {};
}

TEST_F(FileDialogs, LayoutsAndCaptions)
{
    // None of the four windows is shown in this test, so sizes, positions and captions must
    // already be in place after construction.
    ui::RenameDialog renameDialog(host->drives, selection);
    expectLayout(renameDialog, "Rename File", 4395, 2745,
                 {{"Label3", 135, 150, 1635, 225},
                  {"Label4", 1890, 150, 3525, 225},
                  {"Label1", 135, 570, 3015, 315},
                  {"Text1", 135, 780, 4095, 375},
                  {"Shape1_0", 195, 840, 4095, 375},
                  {"Label2", 135, 1365, 3015, 315},
                  {"Text2", 135, 1605, 4095, 375},
                  {"Shape1_1", 195, 1665, 4095, 375},
                  {"Command2", 135, 2175, 975, 375},
                  {"Command1", 3255, 2175, 975, 375}});
    EXPECT_EQ(textOf(renameDialog, "Label3"), "Current Directory");
    EXPECT_EQ(textOf(renameDialog, "Label1"), "Current Name");
    EXPECT_EQ(textOf(renameDialog, "Label2"), "New Name");
    EXPECT_TRUE(renameDialog.findChild<QPushButton*>(renaming::kOk)->isDefault());

    ui::LocationDialog locationDialog(*host);
    // File1 begins at 4470 in a window 3000 wide, so it lies wholly beyond the right edge; the
    // tests use it to read which files the dialog has listed.
    expectLayout(locationDialog, "Choose New Location", 3000, 4335,
                 {{"Drive1", 135, 90, 2430, 315},
                  {"Shape1", 195, 150, 2430, 315},
                  {"Dir1", 135, 525, 2430, 3180},
                  {"Shape2", 195, 630, 2430, 3180},
                  {"File1", 4470, 1920, 1005, 1395},
                  {"Command2", 135, 3855, 975, 375},
                  {"Command1", 1575, 3855, 975, 375}});
    EXPECT_EQ(textOf(locationDialog, location::kOk), "OK");
    EXPECT_EQ(textOf(locationDialog, location::kCancel), "Cancel");
    EXPECT_TRUE(locationDialog.findChild<QPushButton*>(location::kOk)->isDefault());

    ui::OverwriteQuestion overwriteQuestion;
    expectLayout(overwriteQuestion, "Form8", 5760, 2190,
                 {{"Label1", 120, 390, 1155, 315},
                  {"Label2", 1290, 390, 4290, 225},
                  {"Label3", 75, 900, 5670, 270},
                  {"Command1", 255, 1455, 975, 375},
                  {"Command2", 1470, 1455, 1065, 375},
                  {"Command3", 2850, 1455, 975, 375},
                  {"Command4", 4170, 1455, 975, 375}});
    EXPECT_EQ(textOf(overwriteQuestion, "Label1"), "A file named:");
    EXPECT_EQ(textOf(overwriteQuestion, "Label3"),
              "is already in the destination directory, do you want to overwrite it?");
    EXPECT_EQ(textOf(overwriteQuestion, overwrite::kYes), "Yes");
    EXPECT_EQ(textOf(overwriteQuestion, overwrite::kYesToAll), "Yes to all");
    EXPECT_EQ(textOf(overwriteQuestion, overwrite::kNo), "No");
    EXPECT_EQ(textOf(overwriteQuestion, overwrite::kCancel), "Cancel");
    EXPECT_TRUE(overwriteQuestion.findChild<QPushButton*>(overwrite::kYesToAll)->isDefault());

    ui::CopyProgress copyProgress;
    expectLayout(copyProgress, "Copying File", 5715, 2130,
                 {{"Label1", 30, 510, 615, 315},
                  {"Label2", 690, 495, 4725, 285},
                  {"Shape1", 740, 540, 4725, 285},
                  {"Label3", 30, 1395, 615, 285},
                  {"Label4", 690, 1395, 4725, 285},
                  {"Shape2", 740, 1440, 4725, 285}});
    EXPECT_EQ(textOf(copyProgress, "Label1"), "From:");
    EXPECT_EQ(textOf(copyProgress, "Label3"), "To:");
    // The bar has no fixed rectangle: it must lie within the window and start below the last pixel
    // row of Label4.
    const QRect bar = copyProgress.findChild<QProgressBar*>("Progress")->geometry();
    EXPECT_TRUE(QRect(QPoint(0, 0), copyProgress.size()).contains(bar));
    EXPECT_GT(bar.top(), ui::twipsRect(690, 1395, 4725, 285).bottom());
}

// One way of answering the overwrite question. The name becomes part of the test's name, where
// gtest accepts letters, digits and underscores, hence YesToAll rather than the button's caption.
struct AnswerCase {
    const char* name;
    std::function<void()> press; // answers the question once it is up
    fileops::OverwriteAnswer answer;
};

class OverwriteAnswers : public FileDialogs, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OverwriteAnswers, EachButtonGivesItsAnswer)
{
    ui::OverwriteQuestion overwriteQuestion;
    // Only arms the answer; the question comes up inside askOverwrite() on the next line, which
    // returns once the armed action has closed it.
    GetParam().press();
    EXPECT_EQ(overwriteQuestion.askOverwrite("report.txt"), GetParam().answer);
    // Still readable after closing, since the window is merely hidden. The name was passed in
    // lower case and is shown in capitals.
    EXPECT_EQ(textOf(overwriteQuestion, overwrite::kFileName), "REPORT.TXT");
    EXPECT_FALSE(overwriteQuestion.isVisible());
}

// Four cases click a button by name. The last two send a key to the dialog itself: Return takes
// the default button, which is Yes to all, and Escape gives the same answer as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OverwriteAnswers,
    ::testing::Values(
        AnswerCase{"Yes", [] { clickOnModal(overwrite::kYes); }, fileops::OverwriteAnswer::Yes},
        AnswerCase{"YesToAll", [] { clickOnModal(overwrite::kYesToAll); }, fileops::OverwriteAnswer::YesToAll},
        AnswerCase{"No", [] { clickOnModal(overwrite::kNo); }, fileops::OverwriteAnswer::No},
        AnswerCase{"Cancel", [] { clickOnModal(overwrite::kCancel); }, fileops::OverwriteAnswer::Cancel},
        AnswerCase{"Enter", [] { whenModal<QDialog>([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }); },
                   fileops::OverwriteAnswer::YesToAll},
        AnswerCase{"Escape", [] { whenModal<QDialog>([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }); },
                   fileops::OverwriteAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogs, LocationDialogOpensOnTheCurrentDirectoryAndCancelChoosesNothing)
{
    ui::LocationDialog locationDialog(*host);
    EXPECT_EQ(locationDialog.path(), "C:\\src");
    auto* files = locationDialog.findChild<QListWidget*>(location::kFileList);
    ASSERT_NE(files, nullptr);
    // The dialog is not up yet, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the list would appear once the dialog is shown.
    EXPECT_FALSE(files->isVisibleTo(&locationDialog));
    // Counts a.txt alone: the subdirectory is not a file and does not appear in this list.
    EXPECT_EQ(files->count(), 1);

    clickOnModal(location::kCancel);
    EXPECT_EQ(locationDialog.choose(), std::nullopt);
    EXPECT_FALSE(locationDialog.isVisible());
}

TEST_F(FileDialogs, LocationDialogOneClickOpensAndItReopensWhereItWasLeft)
{
    ui::LocationDialog locationDialog(*host);
    whenModal<QDialog>([&locationDialog](QDialog*) {
        ui::DirList* dir = locationDialog.dirList();
        const int row = dir->openRow() + 1; // the first subdirectory, "sub"
        // Item views take mouse input on their viewport, and visualItemRect() is in viewport
        // coordinates, so the click is sent there. A single click must open the directory, as OK
        // follows immediately.
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(dir->item(row)).center());
        locationDialog.findChild<QPushButton*>(location::kOk)->click();
    });
    EXPECT_EQ(locationDialog.choose(), "C:\\src\\sub");
    auto* files = locationDialog.findChild<QListWidget*>(location::kFileList);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "inner.txt");

    // No navigation this time: the same dialog object must come back with the directory chosen
    // before.
    clickOnModal(location::kOk);
    EXPECT_EQ(locationDialog.choose(), "C:\\src\\sub");
}

// Another program changes the disk while the window is closed and while it is open.
TEST_F(FileDialogs, LocationDialogListsItsDirectoryAsItIsWhenItOpensAndFollowsItWhileOpen)
{
    ui::LocationDialog locationDialog(*host);
    ui::DirList* dir = locationDialog.dirList();
    auto* files = locationDialog.findChild<QListWidget*>(location::kFileList);
    // This first opening and closing makes the directories created below a change that happens
    // while the window is closed.
    clickOnModal(location::kCancel);
    ASSERT_EQ(locationDialog.choose(), std::nullopt);
    ASSERT_EQ(dir->subdirectoryCount(), 1);
    // With sub these make 21 subdirectories. Adding later gives 22, and removing sub brings the
    // count back to 21, the numbers the checks below wait for.
    for (int i = 0; i < 20; ++i)
        tree.createDir("c/src/made" + std::to_string(i));

    // The starting values are ones the checks at the end reject, so an action that did not run
    // cannot pass for success.
    int countOnOpening = -1;
    bool followed = false;
    QWidget* modalAfterwards = nullptr;
    whenModal<QDialog>([&](QDialog* dialog) {
        // Read before any waiting, so the list must have been refreshed by the time the window is
        // up.
        countOnOpening = dir->subdirectoryCount();
        tree.createDir("c/src/later");
        tree.createFile("c/src/later.txt", "x");
        // qWaitFor() keeps the event loop turning while it polls, which lets the dialog notice the
        // change. Both lists must catch up within ten seconds.
        followed = QTest::qWaitFor(
            [&] { return dir->subdirectoryCount() == 22 && !files->findItems("later.txt", Qt::MatchExactly).empty(); },
            10000);
        ASSERT_TRUE(std::filesystem::remove_all(tree.at("c/src/sub")));
        // Left on c:\src, which it showed already: only the list of folders changes.
        followed = followed && QTest::qWaitFor([&] { return dir->subdirectoryCount() == 21; }, 10000);
        // A message box raised by the dialog would be the active modal widget here in its place.
        modalAfterwards = QApplication::activeModalWidget();
        dialog->findChild<QPushButton*>(location::kCancel)->click();
    });
    EXPECT_EQ(locationDialog.choose(), std::nullopt);
    EXPECT_EQ(countOnOpening, 21);
    EXPECT_TRUE(followed);
    EXPECT_EQ(modalAfterwards, &locationDialog) << "no message";
}

// The directory shown is removed by another program, while the window is closed and while it is
// open: the window moves to the nearest directory above it that is still there, without a message.
TEST_F(FileDialogs, LocationDialogOnARemovedDirectoryMovesUpWithoutAMessage)
{
    tree.createDir("c/src/sub/deeper/deepest");
    ui::LocationDialog locationDialog(*host);
    ASSERT_TRUE(locationDialog.setDirectory(*host::DosPath::parse("C:\\src\\sub\\deeper\\deepest")));
    // Takes deepest along with deeper, so the nearest directory left is C:\src\sub, two levels
    // above the one the dialog was set to.
    std::filesystem::remove_all(tree.at("c/src/sub/deeper"));
    auto* files = locationDialog.findChild<QListWidget*>(location::kFileList);

    std::string pathOnOpening;
    int filesOnOpening = -1;
    bool movedUp = false;
    QWidget* modalAfterwards = nullptr;
    whenModal<QDialog>([&](QDialog* dialog) {
        pathOnOpening = locationDialog.path();
        filesOnOpening = files->count();
        // remove_all() returns the number of entries removed, so this also confirms that there was
        // something to remove.
        ASSERT_TRUE(std::filesystem::remove_all(tree.at("c/src/sub")));
        // Both sub and src hold exactly one file, so the count alone would not show the move; the
        // path does, and the count shows that the list was filled again.
        movedUp = QTest::qWaitFor([&] { return locationDialog.path() == "C:\\src" && files->count() == 1; }, 10000);
        modalAfterwards = QApplication::activeModalWidget();
        dialog->findChild<QPushButton*>(location::kOk)->click();
    });
    EXPECT_EQ(locationDialog.choose(), "C:\\src");
    EXPECT_EQ(pathOnOpening, "C:\\src\\sub");
    EXPECT_EQ(filesOnOpening, 1) << "inner.txt";
    EXPECT_TRUE(movedUp) << locationDialog.path();
    EXPECT_EQ(modalAfterwards, &locationDialog) << "no message";
}

TEST_F(FileDialogs, LocationDialogPointedAtADriveOpensItsCurrentDirectory)
{
    host->drives.setCurrentDirectory(*host::DosPath::parse("D:\\data"));
    ui::LocationDialog locationDialog(*host);
    // Only the drive is named, in lower case; the directory opened is that drive's current one,
    // and drive() answers in upper case.
    ASSERT_TRUE(locationDialog.setDrive('d').ok());
    EXPECT_EQ(locationDialog.path(), "D:\\data");
    EXPECT_EQ(locationDialog.driveList()->drive(), 'D');
    // E: has no root in the fixture. The failed change must leave the dialog where it was.
    const host::Status notReady = locationDialog.setDrive('e');
    EXPECT_FALSE(notReady.ok());
    EXPECT_EQ(locationDialog.path(), "D:\\data");
}

TEST_F(FileDialogs, RenameDialogRenamesTheFirstSelectedFileInARoot)
{
    // Two files are selected in different directories; the last check confirms that the second is
    // left alone.
    selection.replace(
        {{"C:\\top.txt", 1, "TOP.TXT", listedAs("C:\\")}, {"C:\\src\\a.txt", 1, "A.TXT", listedAs("C:\\src")}});
    ui::RenameDialog renameDialog(host->drives, selection);
    whenModal<QDialog>([&renameDialog](QDialog*) {
        auto* newName = renameDialog.findChild<QLineEdit*>(renaming::kNewName);
        // The box holds the name as it is on disk, not the capitals of the selection entry, and
        // has it selected, so the typing below replaces it.
        EXPECT_EQ(newName->selectedText(), "top.txt");
        EXPECT_EQ(textOf(renameDialog, renaming::kDirectory), "C:\\");
        EXPECT_TRUE(renameDialog.findChild<QLabel*>(renaming::kDirectoryCaption)->isVisible());
        QTest::keyClicks(newName, "renamed.txt");
        QTest::keyClick(newName, Qt::Key_Return);
    });
    // The argument differs from the directory of the first file, C:\, and it is the file's own
    // directory that the window showed.
    EXPECT_TRUE(renameDialog.renameSelectedFile("C:\\src"));
    EXPECT_FALSE(tree.exists("c/top.txt"));
    EXPECT_EQ(tree.read("c/renamed.txt"), "t");
    EXPECT_EQ(tree.read("c/src/a.txt"), "a");
}

// A name another file has: the message names it, and the window stays for another name.
TEST_F(FileDialogs, RenameOntoATakenNameKeepsTheWindowForAnotherName)
{
    // Holds t while a.txt holds a, so the contents checked at the end reveal an overwrite.
    tree.createFile("c/src/taken.txt", "t");
    selection.replace({{"C:\\src\\a.txt", 1, "A.TXT", listedAs("C:\\src")}});
    ui::RenameDialog renameDialog(host->drives, selection);
    QStringList shown;
    bool stayedOpen = false;
    whenModal<QDialog>([&](QDialog*) {
        auto* newName = renameDialog.findChild<QLineEdit*>(renaming::kNewName);
        // Armed before the click on OK, because that click does not return until the message box
        // has been answered.
        whenModal<QMessageBox>([&](QMessageBox* box) {
            shown << box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        newName->setText("taken.txt");
        renameDialog.findChild<QPushButton*>(renaming::kOk)->click();
        // Reached after the box has closed, so what is still visible here is the rename window
        // itself.
        stayedOpen = renameDialog.isVisible();
        EXPECT_EQ(newName->selectedText(), "taken.txt");
        newName->setText("free.txt");
        renameDialog.findChild<QPushButton*>(renaming::kOk)->click();
    });
    EXPECT_TRUE(renameDialog.renameSelectedFile("C:\\src"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, QStringList{"ZARN6|taken.txt already exists. Choose another name."});
    EXPECT_EQ(tree.read("c/src/taken.txt"), "t");
    EXPECT_EQ(tree.read("c/src/free.txt"), "a");
}

TEST_F(FileDialogs, RenameDialogShowsTheHostsTextWhenTheRenameFails)
{
    selection.replace({{"C:\\src\\a.txt", 1, "A.TXT", listedAs("C:\\src")}});
    ui::RenameDialog renameDialog(host->drives, selection);
    QString shownTitle, shownText;
    whenModal<QDialog>([&](QDialog*) {
        whenModal<QMessageBox>([&](QMessageBox* box) {
            shownTitle = box->windowTitle();
            shownText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // The box still holds a.txt. Unlike a name taken by another file, which keeps the window
        // open, this failure shows the host's text, closes the window and makes the call return
        // false.
        renameDialog.findChild<QPushButton*>(renaming::kOk)->click(); // the unchanged name
    });
    EXPECT_FALSE(renameDialog.renameSelectedFile("C:\\src"));
    EXPECT_EQ(shownTitle, "ZARN6");
    EXPECT_EQ(shownText, "File exists");
    EXPECT_FALSE(renameDialog.isVisible());
    EXPECT_EQ(tree.read("c/src/a.txt"), "a");
}

// A name that is not valid UTF-8 is drawn with replacement marks; OK on the untouched box still
// names those very bytes, so the rename is refused as for any unchanged name and nothing moves.
TEST_F(FileDialogs, RenameDialogUnchangedNameThatIsNotValidTextRenamesNothing)
{
    // The byte \377 cannot occur in valid UTF-8, so these names do not survive a round trip
    // through QString.
    tree.createFile("c/src/x\377y.txt", "x");
    tree.createDir("c/src/d\377r");
    // Both modes run through the same steps; run starts the rename and kept is the path that must
    // still exist afterwards.
    const struct {
        const char* what;
        std::function<bool(ui::RenameDialog&)> run;
        const char* kept;
    } cases[] = {
        {"Rename File",
         [this](ui::RenameDialog& d) {
             // Replaced after the dialog was constructed with this selection, so the dialog has to
             // read it when the rename starts.
             selection.replace({{"C:\\src\\x\377y.txt", 1, "X\377Y.TXT", listedAs("C:\\src")}});
             return d.renameSelectedFile("C:\\src");
         },
         "c/src/x\377y.txt"},
        {"Rename Directory",
         [this](ui::RenameDialog& d) {
             return d.renameCurrentDirectory("C:\\src\\d\377r", listedAs("C:\\src\\d\377r"));
         },
         "c/src/d\377r"},
    };
    for (const auto& c : cases) {
        ui::RenameDialog renameDialog(host->drives, selection);
        QString shown;
        whenModal<QDialog>([&](QDialog*) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            QTest::keyClick(renameDialog.findChild<QLineEdit*>(renaming::kNewName), Qt::Key_Return);
        });
        EXPECT_FALSE(c.run(renameDialog)) << c.what;
        EXPECT_EQ(shown, "File exists") << c.what;
        EXPECT_TRUE(tree.exists(c.kept)) << c.what;
        // \357\277\275 is the replacement mark U+FFFD in UTF-8: the name that would appear on disk
        // if the displayed text were written back.
        EXPECT_FALSE(tree.exists("c/src/x\357\277\275y.txt")) << c.what;
        EXPECT_FALSE(tree.exists("c/src/d\357\277\275r")) << c.what;
    }
}

TEST_F(FileDialogs, RenameDialogInDirectoryModeRenamesTheCurrentDirectoryByFullPath)
{
    ui::RenameDialog renameDialog(host->drives, selection);
    // The tree's directory, whatever the process's current directory is.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\src\\sub"));
    whenModal<QDialog>([&renameDialog](QDialog*) {
        EXPECT_EQ(textOf(renameDialog, renaming::kCurrentName), "C:\\src");
        EXPECT_FALSE(renameDialog.findChild<QLabel*>(renaming::kDirectoryCaption)->isVisible());
        EXPECT_FALSE(renameDialog.findChild<QLabel*>(renaming::kDirectory)->isVisible());
        // In this mode the new name is a full path too, so the directory moves from C:\src to
        // C:\moved together with its files.
        renameDialog.findChild<QLineEdit*>(renaming::kNewName)->setText("C:\\moved");
        renameDialog.findChild<QPushButton*>(renaming::kOk)->click();
    });
    EXPECT_TRUE(renameDialog.renameCurrentDirectory("C:\\src", listedAs("C:\\src")));
    EXPECT_EQ(tree.read("c/moved/a.txt"), "a");
    EXPECT_FALSE(tree.exists("c/src"));
}

TEST_F(FileDialogs, CopyProgressShowsTheFileInCapitalsAndItsBytes)
{
    ui::CopyProgress copyProgress;
    copyProgress.beginFile("C:\\src\\a.txt", "D:\\data\\a.txt");
    EXPECT_TRUE(copyProgress.isVisible());
    EXPECT_EQ(textOf(copyProgress, progress::kFrom), "C:\\SRC\\A.TXT");
    EXPECT_EQ(textOf(copyProgress, progress::kTo), "D:\\DATA\\A.TXT");
    auto* bar = copyProgress.findChild<QProgressBar*>("Progress");
    // 3 of 4 TiB: both counts are far beyond 32 bits, while the bar's own values are int, so they
    // must be scaled to three quarters of its maximum.
    copyProgress.bytes(std::int64_t{3} << 40, std::int64_t{4} << 40);
    EXPECT_EQ(bar->value(), bar->maximum() * 3 / 4);
    copyProgress.finish();
    EXPECT_FALSE(copyProgress.isVisible());
}

// Input is taken at the start of every file that begins a few milliseconds after the last look,
// not only when the window is next drawn: Escape pressed while a file of ten milliseconds is in
// hand is there for the run's check before the file after the next.
TEST_F(FileDialogs, CopyProgressTakesEscapeAtTheNextFileOfAFewMilliseconds)
{
    ui::CopyProgress copyProgress;
    copyProgress.beginRun();
    int begun = 0;
    const auto copyOne = [&] {
        copyProgress.beginFile("C:\\SRC\\F" + std::to_string(begun) + ".TXT", "D:\\F.TXT");
        ++begun;
        QElapsedTimer copying;
        copying.start();
        // Spins without handling events, so a posted key stays queued until the progress window
        // takes input itself.
        while (copying.elapsed() < 10) {}
    };
    copyOne();
    // Qt takes ownership of a posted event, so it has to come from new. Posting queues the key
    // without delivering it.
    QCoreApplication::postEvent(&copyProgress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The second file's beginFile() takes the key, so the loop ends with begun at 2. The bound of
    // 20 ends the loop if the key is not noticed.
    while (!copyProgress.stopRequested() && begun < 20)
        copyOne();
    EXPECT_EQ(begun, 2);
    copyProgress.finish();
}

} // namespace
