/*
 * Plays drag and drop between the main window and other programs with hand-made mouse and drag
 * events, in both directions. For a drag out, a test presses a label, moves the mouse beyond the
 * window and reads the QDrag that is then a child of that label. For a drop in, dropFromOutside
 * sends the events to the main window at the centre of a control, and the test waits for the copy,
 * message or program start that follows. A ModalAnswerer answers the windows this opens, so it is
 * set up before the drop. Results are read from the files in the fixture's tree.
 */
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// Runs the event loop while it polls, so work the window has put off can go on. Gives false after
// ten seconds, which is why callers wrap it in an assertion.
bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

class DesktopDragTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useDrivesACAndD();
        tree.createFile("c/work/one.txt", "1");
        tree.createFile("c/work/two words.txt", "22");
        tree.createFile("c/other/new.txt", "new");
        tree.createFile("c/other/more.txt", "more");
        start();
    }

    ui::MainWindow& window() { return *session->mainWindow(); }
    testing_support::MainControlsView c() { return controlsOf(window()); }
    ui::MainFileOps& ops() { return window().fileOps(); }

    // Moves the pressed label's mouse to a point of the screen that no Zarn window covers.
    void moveOutside(QWidget* pressed)
    {
        // The point is 300 pixels right of and below the window's corner. The loop then checks
        // that no other visible top-level window lies there, as the drag would not count as having
        // left. A failed ASSERT ends only this helper, not the test that called it.
        const QPoint outside = window().frameGeometry().bottomRight() + QPoint(300, 300);
        for (const QWidget* w : QApplication::topLevelWidgets())
            ASSERT_FALSE(w->isVisible() && w->frameGeometry().contains(outside)) << w->objectName().toStdString();
        // A move has no button of its own, so the first button argument is NoButton; the held left
        // button goes in the second one.
        QMouseEvent move(QEvent::MouseMove, pressed->mapFromGlobal(outside), outside, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }

    // What the drag handed to the desktop offers, read from the drag object itself.
    std::pair<QList<QUrl>, QString> offered(QWidget* source)
    {
        // Finds the drag through its parent, the label it started from. Without a drag, or without
        // data in it, the result is an empty list and an empty text, so a test that expects
        // nothing to be offered passes in both cases.
        auto* drag = source->findChild<QDrag*>();
        if (!drag || !drag->mimeData())
            return {};
        return {drag->mimeData()->urls(), drag->mimeData()->text()};
    }

    // The drag events keep only a pointer to the data, so the caller must hold the result until
    // the drop has been handled.
    static std::unique_ptr<QMimeData> urls(const QList<QUrl>& list)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }
    // Takes the path as UTF-8, so it suits only names that are valid UTF-8.
    QUrl fileUrl(const std::string& relative) { return QUrl::fromLocalFile(QString::fromStdString(tree.at(relative))); }

    // Another program's drag arrives over a control and is dropped there; true when the window
    // took it.
    bool dropFromOutside(QWidget* over, const QMimeData& data, QEvent::Type type = QEvent::Drop)
    {
        // The events go to the main window and not to the control, so the window has to work out
        // from the position which control lies under the mouse. The centre is therefore mapped to
        // the screen and back into the window's coordinates.
        const QPointF at = window().mapFromGlobal(over->mapToGlobal(over->rect().center()));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window(), &move);
        // Asked for DragMove, it stops before the drop: the answer tells whether the window would
        // take the data, and nothing is copied.
        if (type == QEvent::DragMove)
            return move.isAccepted();
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window(), &drop);
        // Both actions are offered, but only a copy counts as taken. With a move, the program the
        // drag came from could delete its originals.
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }
};

TEST_F(DesktopDragTest, ARowDraggedOutOfTheWindowOffersItsFileAsAUrlAndAsAPath)
{
    tree.createFile("c/work/caf\xe9.txt", "not UTF-8");
    // The file was made after start(), so the list is read again before its rows are used.
    c().refreshButton->click();
    const struct {
        int row;
        const char* file;
        const char* encoded; // the URL as it travels
    } cases[] = {
        {0, "c/work/caf\xe9.txt", "caf%E9.txt"},
        {3, "c/work/two words.txt", "two%20words.txt"},
    };
    // The added file sorts first and takes row 0, which pushes "two words.txt" from row 2 to row
    // 3.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        QLabel* source = c().fileDetails[k.row];
        QTest::mousePress(source, Qt::LeftButton);
        // The press alone starts the window's own drag; leaving the window must end it and hand
        // over to the desktop's.
        ASSERT_TRUE(ops().dragging());
        moveOutside(source);
        EXPECT_FALSE(ops().dragging()) << "the desktop's drag takes over";
        // An override cursor left behind would stay on the whole application after the drag.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const auto [list, text] = offered(source);
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].scheme(), "file");
        // The name's single byte E9 must travel as %E9. Going through UTF-8 text would change the
        // byte, and the address would name no existing file.
        EXPECT_TRUE(list[0].toEncoded().endsWith(QByteArray("/work/") + k.encoded))
            << list[0].toEncoded().toStdString();
        // The fully encoded path is plain ASCII, so toLatin1 loses nothing. Undoing the escapes
        // gives the raw bytes, which must equal the name on disk.
        EXPECT_EQ(QByteArray::fromPercentEncoding(list[0].path(QUrl::FullyEncoded).toLatin1()).toStdString(),
                  tree.at(k.file));
        // As text the byte E9 cannot be kept: fromUtf8 puts a replacement character there. Only
        // the URL carries such a name exactly.
        EXPECT_EQ(text, QString::fromUtf8(tree.at(k.file)));
        // Deleting the drag also takes it off its parent, so a later search of this label cannot
        // find a finished one. The list and text checked above are copies.
        delete source->findChild<QDrag*>();
    }
    EXPECT_TRUE(tree.exists("c/work/two words.txt")) << "a drag out copies, nothing moves";
}

TEST_F(DesktopDragTest, TheSelectedLabelDraggedOutOffersTheWholeSelection)
{
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    QTest::mousePress(c().fileNames[2], Qt::LeftButton);
    ASSERT_EQ(selected().size(), 2u);
    // The caption stands for all selected files, so the press on it must leave the selection as it
    // is.
    QTest::mousePress(c().selectionCaption, Qt::LeftButton);
    moveOutside(c().selectionCaption);
    const auto [list, text] = offered(c().selectionCaption);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], fileUrl("c/work/one.txt"));
    EXPECT_EQ(list[1], fileUrl("c/work/two words.txt"));
    // The text has one path per line, in the order of the URLs, with no newline after the last.
    EXPECT_EQ(text.toStdString(), tree.at("c/work/one.txt") + "\n" + tree.at("c/work/two words.txt"));
    EXPECT_EQ(selected().size(), 2u) << "the selection stays";
}

TEST_F(DesktopDragTest, ASelectionWhoseFolderWasReplacedOffersNoFileOfTheFolderNowInItsPlace)
{
    tree.createFile("c/decoy/one.txt", "another folder's file");
    tree.createFile("c/decoy/two words.txt", "another folder's file");
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    QTest::mousePress(c().fileNames[2], Qt::LeftButton);
    ASSERT_EQ(selected().size(), 2u);
    // The listed folder has to move away first to free its name for the decoy. Afterwards both
    // selected paths exist again, but in another folder, so finding a file at the path is not
    // enough to offer it.
    std::filesystem::rename(tree.at("c/work"), tree.at("c/listed"));
    std::filesystem::rename(tree.at("c/decoy"), tree.at("c/work"));
    QTest::mousePress(c().selectionCaption, Qt::LeftButton);
    moveOutside(c().selectionCaption);
    const auto [list, text] = offered(c().selectionCaption);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(list.empty()) << list.front().toString().toStdString();
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(DesktopDragTest, FilesDroppedOnADriveAreCopiedThroughTheLocationWindowAndTheQuestionsAndTheSelectionStays)
{
    tree.createFile("d/dest/new.txt", "old");
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    ModalAnswerer answers;
    std::string openedOn;
    // Called for each window that opens: Form6 asks for the location, Form8 whether to overwrite.
    // The path is noted before it is changed, to check below where the window opened.
    answers.onDialog = [&](QWidget* dialog) {
        if (dialog->objectName() == "Form6") {
            openedOn = dialog->findChild<ui::DirList*>()->path();
            ASSERT_TRUE(dialog->findChild<ui::DirList*>()->setPath("d:\\dest"));
            dialog->findChild<QPushButton*>(location::kOk)->click();
        } else if (dialog->objectName() == "Form8") {
            dialog->findChild<QPushButton*>(overwrite::kYes)->click();
        }
    };
    const auto data = urls({fileUrl("c/other/new.txt"), fileUrl("c/other/more.txt")});
    EXPECT_TRUE(dropFromOutside(c().driveButtons[2], *data));
    // The file exists from the start, so the wait is for its contents: "old" turning into "new"
    // shows that the Yes was acted on.
    ASSERT_TRUE(eventually([&] { return tree.read("d/dest/new.txt") == "new"; }));
    ASSERT_TRUE(eventually([&] { return tree.exists("d/dest/more.txt"); }));
    EXPECT_EQ(openedOn, "D:\\");
    EXPECT_TRUE(tree.exists("c/other/new.txt"));
    ASSERT_EQ(selected().size(), 1u);
    // The dropped files must not enter the user's own selection, which still holds just the row
    // pressed before the drop.
    EXPECT_EQ(selected()[0].path, "C:\\work\\one.txt");
    EXPECT_EQ(c().selectionList->count(), 1);
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
    EXPECT_TRUE(answers.messages().empty());
}

// Files from another program dropped on a floppy's button go as a file of the list dragged there
// does: straight into the floppy's current directory, replacing a file of that name, without the
// location window or the overwrite question. The selection the user has stays.
TEST_F(DesktopDragTest, FilesDroppedOnAFloppyAreCopiedStraightToItsCurrentDirectoryAndTheSelectionStays)
{
    tree.createFile("a/new.txt", "stale");
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    ASSERT_EQ(c().driveLetters[0]->text(), "A");
    ModalAnswerer answers;
    // No window is expected here. One that opens is closed and recorded, and the wait below ends
    // on that record too, so the test fails at once instead of after ten seconds.
    answers.closeDialogs();
    const auto data = urls({fileUrl("c/other/new.txt"), fileUrl("c/other/more.txt")});
    EXPECT_TRUE(dropFromOutside(c().driveButtons[0], *data));
    ASSERT_TRUE(eventually([&] { return tree.exists("a/more.txt") || !answers.closed.empty(); }));
    EXPECT_TRUE(answers.closed.empty());
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(tree.read("a/new.txt"), "new");
    EXPECT_EQ(tree.read("a/more.txt"), "more");
    EXPECT_TRUE(tree.exists("c/other/new.txt"));
    EXPECT_FALSE(session->copyProgress().isVisible());
    // The progress window is hidden by now, but its labels still hold the last pair of names,
    // which shows that the copy went through it.
    EXPECT_EQ(session->copyProgress().findChild<QLabel*>("Label2")->text(), "C:\\OTHER\\MORE.TXT");
    EXPECT_EQ(session->copyProgress().findChild<QLabel*>("Label4")->text(), "A:\\MORE.TXT");
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\one.txt");
    EXPECT_EQ(c().selectionList->count(), 1);
    EXPECT_TRUE(c().selectionList->isVisible());
    EXPECT_EQ(c().selectionCaption->text(), "Selected");
}

TEST_F(DesktopDragTest, FilesDroppedOnAFloppyThatIsNotReadyAreRefusedWithTheHostsTextAndTheSelectionStays)
{
    // Without its directory the drive counts as not ready. The drop itself is still taken; the
    // refusal comes afterwards as a message.
    std::filesystem::remove_all(tree.at("a"));
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    ModalAnswerer answers;
    answers.closeDialogs();
    const auto data = urls({fileUrl("c/other/new.txt")});
    EXPECT_TRUE(dropFromOutside(c().driveButtons[0], *data));
    ASSERT_TRUE(eventually([&] { return !answers.messages().empty(); }));
    EXPECT_EQ(answers.messages(), std::vector<QString>{"Drive A: is not ready"});
    EXPECT_TRUE(answers.closed.empty());
    EXPECT_FALSE(session->copyProgress().isVisible());
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\one.txt");
    EXPECT_EQ(c().selectionList->count(), 1);
    EXPECT_TRUE(c().selectionList->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DesktopDragTest, FilesDroppedOnTheRowsGoToTheShownDirectoryAndACancelCopiesNothing)
{
    ModalAnswerer answers;
    std::string openedOn;
    bool cancel = true;
    // The handler reads cancel by reference, so one handler serves both halves of the test: Cancel
    // first, then OK.
    answers.onDialog = [&](QWidget* dialog) {
        openedOn = dialog->findChild<ui::DirList*>()->path();
        dialog->findChild<QPushButton*>(cancel ? location::kCancel : location::kOk)->click();
    };
    const auto data = urls({fileUrl("c/other/new.txt")});
    // The folder lists three files, so row 5 is empty. The second drop goes to row 0, which shows
    // a file, and must lead to the same directory.
    EXPECT_TRUE(dropFromOutside(c().fileNames[5], *data));
    ASSERT_TRUE(eventually([&] { return !openedOn.empty(); }));
    EXPECT_EQ(openedOn, "C:\\work");
    EXPECT_FALSE(tree.exists("c/work/new.txt"));
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c().selectionList->isVisible());

    cancel = false;
    // Cleared so that the check after the second drop cannot pass on the path noted during the
    // first.
    openedOn.clear();
    EXPECT_TRUE(dropFromOutside(c().fileDetails[0], *data));
    ASSERT_TRUE(eventually([&] { return tree.exists("c/work/new.txt"); }));
    EXPECT_EQ(openedOn, "C:\\work");
    EXPECT_TRUE(selected().empty());
}

// Only files are copied: a folder among the dropped items is named before any location is asked for.
TEST_F(DesktopDragTest, AFolderAmongTheDroppedItemsIsNamedAndNothingIsCopied)
{
    tree.createDir("c/other/docs");
    ModalAnswerer answers;
    // Set by any window that opens, so it shows whether the folder was refused before a location
    // was asked for.
    bool located = false;
    answers.onDialog = [&](QWidget* dialog) {
        located = true;
        dialog->findChild<QPushButton*>(location::kOk)->click();
    };
    const auto data = urls({fileUrl("c/other/new.txt"), fileUrl("c/other/docs")});
    EXPECT_TRUE(dropFromOutside(c().fileNames[5], *data));
    ASSERT_TRUE(eventually([&] { return !answers.messages().empty(); }));
    EXPECT_EQ(answers.messages(), std::vector<QString>{"docs is a folder: only files are copied"});
    EXPECT_FALSE(located);
    EXPECT_FALSE(tree.exists("c/work/new.txt"));
}

TEST_F(DesktopDragTest, ADropOnAToolPanelStartsItsProgramWithTheFirstFile)
{
    const auto data = urls({fileUrl("c/other/new.txt"), fileUrl("c/other/more.txt")});
    EXPECT_TRUE(dropFromOutside(c().viewerPanel, *data));
    ASSERT_TRUE(eventually([&] { return !recorder(*host).started.empty(); }));
    ASSERT_EQ(recorder(*host).started.size(), 1u);
    EXPECT_EQ(recorder(*host).started[0], (std::vector<std::string>{"viewer", tree.at("c/other/new.txt")}));
    // Without its program the panel takes nothing, nor does the tree.
    EXPECT_FALSE(dropFromOutside(c().editorPanel, *data, QEvent::DragMove));
    EXPECT_FALSE(dropFromOutside(c().tree, *data, QEvent::DragMove));
    // The same data is taken over a drive, so the two refusals above are due to the controls and
    // not to the data.
    EXPECT_TRUE(dropFromOutside(c().driveButtons[2], *data, QEvent::DragMove));
}

TEST_F(DesktopDragTest, FilesFromOutsideAreNotTakenWhileAnOperationWaitsOnTheUser)
{
    QTest::mousePress(c().fileNames[0], Qt::LeftButton);
    const auto data = urls({fileUrl("c/other/new.txt")});
    // Starts as true so that the test fails if no dialog opens and the drop is never tried.
    bool takenDuringTheDialog = true;
    ModalAnswerer answers;
    answers.onDialog = [&](QWidget* dialog) {
        takenDuringTheDialog = dropFromOutside(c().driveButtons[2], *data);
        dialog->findChild<QPushButton*>(location::kCancel)->click();
    };
    // Returns only when the dialog has ended, so the result can be checked without waiting.
    c().copyFilesAction->trigger();
    EXPECT_FALSE(takenDuringTheDialog);
    EXPECT_TRUE(dropFromOutside(c().driveButtons[2], *data, QEvent::DragMove)) << "taken again once it has ended";
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\one.txt");
}

TEST_F(DesktopDragTest, ItemsThatAreNotLocalFilesOnADriveAreRefusedWithAMessageAndNothingIsCopied)
{
    tree.createFile("outside/lost.txt", "no drive reaches it");
    // This is the file that "new%2Fmore.txt" would lead to if the escape were decoded into a
    // separator. As it exists, such a mistake would show as a copy on D.
    tree.createFile("c/other/new/more.txt", "a folder and a file in it");
    const QByteArray encodedSlash = fileUrl("c/other").toEncoded() + "/new%2Fmore.txt";
    const struct {
        const char* what;
        QUrl url;
        QString message;
    } cases[] = {
        {"a web address", QUrl("https://example.com/new.txt"), "Only files on this computer can be dropped here:"},
        {"a file of another machine", QUrl("file://server/share/new.txt"), "Only files on this computer"},
        {"a file no drive reaches", fileUrl("outside/lost.txt"), "No drive reaches "},
        {"a path that climbs out of a drive",
         QUrl::fromLocalFile(QString::fromStdString(tree.at("c/../outside/lost.txt"))), "No drive reaches "},
        // Decoded, the escape would be a separator: the name would lead to another file.
        {"a name with an escaped slash", QUrl::fromEncoded(encodedSlash),
         "\"" + encodedSlash + "\" is not a valid name"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Made anew for each case, so messages()[0] belongs to this case and not to an earlier
        // one.
        ModalAnswerer answers;
        bool asked = false;
        answers.onDialog = [&](QWidget* dialog) {
            asked = true;
            dialog->findChild<QPushButton*>(location::kCancel)->click();
        };
        // One good file with it: the whole drop is refused.
        const auto data = urls({fileUrl("c/other/new.txt"), k.url});
        // The result is not checked: whether or not the window accepts the event, the message has
        // to come.
        dropFromOutside(c().driveButtons[2], *data);
        ASSERT_TRUE(eventually([&] { return !answers.messages().empty(); }));
        // Only the start is compared, because some messages go on with the address or path that
        // was dropped.
        EXPECT_TRUE(answers.messages()[0].startsWith(k.message)) << answers.messages()[0].toStdString();
        EXPECT_FALSE(asked) << "no location window";
        EXPECT_FALSE(tree.exists("d/new.txt"));
        EXPECT_FALSE(tree.exists("d/lost.txt"));
        EXPECT_FALSE(tree.exists("d/more.txt"));
        EXPECT_TRUE(recorder(*host).started.empty());
    }
}

TEST_F(DesktopDragTest, CommentLinesOfTheDroppedListAreSkipped)
{
    ModalAnswerer answers;
    answers.onDialog = [&](QWidget* dialog) { dialog->findChild<QPushButton*>(location::kOk)->click(); };
    QMimeData data;
    // Written as raw text because setUrls cannot produce comment lines. In this format lines end
    // with CR LF, and one that starts with # is a comment; the second # stands right before the
    // address of more.txt, so only new.txt remains.
    data.setData("text/uri-list", "# two files from a browser\r\n" + fileUrl("c/other/new.txt").toEncoded() + "\r\n#" +
                                      fileUrl("c/other/more.txt").toEncoded() + "\r\n");
    EXPECT_TRUE(dropFromOutside(c().fileNames[5], data));
    ASSERT_TRUE(eventually([&] { return tree.exists("c/work/new.txt"); }));
    EXPECT_EQ(tree.read("c/work/new.txt"), "new");
    EXPECT_FALSE(tree.exists("c/work/more.txt")) << "a commented-out line names no file";
    EXPECT_TRUE(answers.messages().empty());
}

} // namespace
