/*
 * Checks the command that deletes a directory tree, for ever or into the Trash. It asks through
 * modal message boxes, so each test sets up an answerer before the call and afterwards reads the
 * messages in the order they appeared. The fixture passes in the directory's identity as it was
 * before the question, which lets the command notice a directory that was exchanged meanwhile.
 * Results are judged by the files on disk, the return value and the record of the last deletion.
 */
#include "ui/main/delete_tree_command.h"

#include "fileops/run_helpers.h"
#include "host/listed_dir.h"
#include "support/dialog_controls.h"
#include "support/fake_host.h"
#include "support/modal_answerer.h"
#include "support/temp_tree.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/deleting_window.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// The text of a label each time it is painted.
struct PaintRecorder : QObject {
    std::vector<QString> texts;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString text = static_cast<QLabel*>(watched)->text();
            // Repaints of an unchanged text are recorded once, and paints with no text are
            // skipped.
            if (!text.isEmpty() && (texts.empty() || texts.back() != text))
                texts.push_back(text);
        }
        // Lets the event through, so the label is still painted.
        return false;
    }
};

class DeleteTreeCommandTest : public ::testing::Test {
protected:
    DeleteTreeCommandTest()
    {
        tree.createFile("c/A/B/one.txt");
        tree.createFile("c/A/two.txt");
        host::DriveRoots roots;
        // Index 2 is drive C, counting from A as 0.
        roots[2] = tree.at("c");
        host = testing_support::makeTestHost(tree.path(), roots);
    }

    // dir as the tree shows it now, deleted for ever or to the Trash (in the tree's "trash").
    bool deleteTree(const char* dir, bool toTrash = false)
    {
        const host::DosPath path = *host::DosPath::parse(dir);
        host->trash.homeTrash = tree.at("trash");
        // The identity is taken here, before any question is shown. The directory must exist at
        // this point for the identity to stand for it.
        return ui::deleteTree(nullptr, *host, path, host::directoryIdentity(host->drives, path), deletingWindow,
                              lastDelete, toTrash);
    }

    // Receives what went to the Trash, in the form that restoreDeleted takes to bring it back.
    fileops::DeletedFiles lastDelete;

    testing_support::TempTree tree;
    std::unique_ptr<host::Host> host;
    ui::DeletingWindow deletingWindow;
};

TEST_F(DeleteTreeCommandTest, DeletingWindowLayout)
{
    EXPECT_EQ(deletingWindow.windowTitle(), "Deleting File:");
    EXPECT_EQ(deletingWindow.size(), QSize(281, 42));
    auto* label = deletingWindow.findChild<QLabel*>(testing_support::deleting::kPath);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), ui::twipsRect(135, 135, 3850, 255));
    EXPECT_EQ(ui::backgroundColor(label), ui::kWhite);
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    auto* shadow = deletingWindow.findChild<ui::Shape*>("Shape1");
    ASSERT_NE(shadow, nullptr);
    // Only the corner is compared, so the zero sizes do not matter. The shadow lies 60 twips right
    // of the label and 30 below it.
    EXPECT_EQ(shadow->geometry().topLeft(), ui::twipsRect(195, 165, 0, 0).topLeft());
}

TEST_F(DeleteTreeCommandTest, ConfirmedDeletionShowsEachFileAndRemovesTheTree)
{
    testing_support::ModalAnswerer answerer;
    auto* label = deletingWindow.findChild<QLabel*>(testing_support::deleting::kPath);
    PaintRecorder painted;
    // Installed before the deletion starts, so that the first file's paint is caught too.
    label->installEventFilter(&painted);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    answerer.chooseButton = [&](QMessageBox* box) {
        icon = box->icon();
        buttons = box->standardButtons();
        return box->button(QMessageBox::Ok);
    };
    EXPECT_TRUE(deleteTree("C:\\A"));
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0], "Are you sure you want to delete this directory?\r\n\r\nC:\\A");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(answerer.titles[0], "ZARN6");
    EXPECT_FALSE(tree.exists("c/A"));
    // The subdirectory's file comes before the directory's own file, as a directory can only be
    // removed once it is empty.
    EXPECT_EQ(painted.texts, (std::vector<QString>{"C:\\A\\B\\one.txt", "C:\\A\\two.txt"}))
        << "the label is painted for each file before it goes";
    EXPECT_FALSE(deletingWindow.isVisible());
}

TEST_F(DeleteTreeCommandTest, CancelDeletesNothing)
{
    testing_support::ModalAnswerer answerer;
    answerer.chooseButton = [](QMessageBox* box) { return box->button(QMessageBox::Cancel); };
    EXPECT_FALSE(deleteTree("C:\\A"));
    EXPECT_TRUE(tree.exists("c/A/B/one.txt"));
    EXPECT_TRUE(tree.exists("c/A/two.txt"));
}

TEST_F(DeleteTreeCommandTest, RootIsRefusedAfterTheQuestion)
{
    testing_support::ModalAnswerer answerer;
    answerer.chooseButton = [](QMessageBox* box) { return box->buttons().first(); };
    EXPECT_FALSE(deleteTree("C:\\"));
    // Two messages: the user is asked as for any directory, and the refusal comes only after the
    // answer.
    ASSERT_EQ(answerer.messages().size(), 2u);
    EXPECT_EQ(answerer.messages()[1], "You can not delete the root directory");
    EXPECT_TRUE(tree.exists("c/A/two.txt"));
}

// While the question is up, the folder above the tree's directory is renamed away and a link of
// its name leads outside every drive, to a folder of the same names: Ok deletes nothing.
TEST_F(DeleteTreeCommandTest, ADirectorySwappedWhileTheQuestionIsUpIsRefused)
{
    tree.createFile("outside/B/precious.txt", "keep me");
    for (const bool toTrash : {false, true}) {
        // The second pass first undoes the exchange made in the first. Removing the link leaves
        // the folder it points to untouched.
        if (std::filesystem::is_symlink(tree.at("c/A"))) {
            std::filesystem::remove(tree.at("c/A"));
            std::filesystem::rename(tree.at("c/A.old"), tree.at("c/A"));
        }
        // A new answerer for each pass, so that its message count starts again from nothing.
        testing_support::ModalAnswerer answerer;
        answerer.chooseButton = [&](QMessageBox* box) {
            // The message is already recorded when this is called, so a count of 1 means the
            // confirmation question. The exchange must not be repeated for the refusal that
            // follows.
            if (answerer.messages().size() == 1) {
                std::filesystem::rename(tree.at("c/A"), tree.at("c/A.old"));
                std::filesystem::create_directory_symlink(tree.at("outside"), tree.at("c/A"));
            }
            // The boxes do not all have to offer Ok, so the first button is the fallback.
            return box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().first();
        };
        EXPECT_FALSE(deleteTree("C:\\A\\B", toTrash));
        ASSERT_EQ(answerer.messages().size(), 2u);
        EXPECT_EQ(answerer.messages()[1],
                  "The folder C:\\A\\B has changed since it was listed; nothing was done to it");
        EXPECT_EQ(tree.read("outside/B/precious.txt"), "keep me");
        // The original file is still there under the renamed folder, so neither the old directory
        // nor the linked one was touched.
        EXPECT_TRUE(tree.exists("c/A.old/B/one.txt"));
        EXPECT_FALSE(tree.exists("trash/files/B"));
        EXPECT_TRUE(lastDelete.empty());
        EXPECT_FALSE(deletingWindow.isVisible());
    }
}

TEST_F(DeleteTreeCommandTest, ToTheTrashTheDirectoryGoesWholeAndComesBackWhole)
{
    tree.createFile("c/A/.hidden", "h");
    testing_support::ModalAnswerer answerer;
    answerer.chooseButton = [](QMessageBox* box) { return box->button(QMessageBox::Ok); };
    EXPECT_TRUE(deleteTree("C:\\A", true));
    // Only the confirmation: the hidden file causes no further question, because the directory is
    // moved as a whole.
    EXPECT_EQ(answerer.messages().size(), 1u);
    EXPECT_FALSE(tree.exists("c/A"));
    EXPECT_TRUE(tree.exists("trash/files/A/B/one.txt"));
    EXPECT_TRUE(tree.exists("trash/files/A/.hidden"));
    // The line break after the path makes sure that the recorded path ends at the directory
    // itself.
    EXPECT_NE(tree.read("trash/info/A.trashinfo").find("/c/A\n"), std::string::npos);
    EXPECT_NE(tree.read("trash/directorysizes").find(" A\n"), std::string::npos);
    // One record stands for the whole tree, not one for each file.
    ASSERT_EQ(lastDelete.size(), 1u);
    EXPECT_EQ(lastDelete[0].path, "C:\\A");

    testing_support::ScriptedAsker none;
    testing_support::RecordingReporter errors;
    EXPECT_TRUE(fileops::restoreDeleted(host->drives, lastDelete, none, errors).completed());
    EXPECT_TRUE(tree.exists("c/A/B/one.txt"));
    EXPECT_TRUE(tree.exists("c/A/.hidden"));
    // Restoring also takes the directory's entry out of the size list.
    EXPECT_EQ(tree.read("trash/directorysizes"), "");
}

TEST_F(DeleteTreeCommandTest, ToTheTrashATreeWithAReadOnlyFileIsRefusedWhole)
{
    ::chmod(tree.at("c/A/B/one.txt").c_str(), 0444);
    testing_support::ModalAnswerer answerer;
    answerer.chooseButton = [](QMessageBox* box) {
        return box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().first();
    };
    EXPECT_FALSE(deleteTree("C:\\A", true));
    ASSERT_EQ(answerer.messages().size(), 2u);
    EXPECT_EQ(answerer.messages()[1], "Permission denied");
    EXPECT_TRUE(tree.exists("c/A/B/one.txt"));
    // The writable file stays as well: the refusal comes before anything has been moved.
    EXPECT_TRUE(tree.exists("c/A/two.txt"));
    EXPECT_TRUE(lastDelete.empty());
}

TEST_F(DeleteTreeCommandTest, WithoutATrashTheDirectoryIsDeletedForEverOnlyWhenTheUserSaysSo)
{
    tree.createDir("elsewhere");
    // The Trash is a link to another folder here, which the command does not accept as a Trash.
    std::filesystem::create_directory_symlink(tree.at("elsewhere"), tree.at("trash"));
    // Yes comes last because it deletes the tree that the other two answers need to find intact.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes}) {
        testing_support::ModalAnswerer answerer;
        answerer.chooseButton = [&](QMessageBox* box) {
            // The second question is recognised by its object name. The first confirmation always
            // gets Ok, so only the answer under test varies.
            return box->objectName() == "PermanentDeleteQuestion" ? box->button(answer) : box->button(QMessageBox::Ok);
        };
        EXPECT_EQ(deleteTree("C:\\A", true), answer == QMessageBox::Yes);
        ASSERT_EQ(answerer.messages().size(), 2u);
        EXPECT_TRUE(answerer.messages()[1].startsWith("C:\\A cannot go to the Trash: "))
            << answerer.messages()[1].toStdString();
        EXPECT_EQ(tree.exists("c/A/two.txt"), answer != QMessageBox::Yes);
        // Nothing was written through the link, whatever the answer.
        EXPECT_TRUE(std::filesystem::is_empty(tree.at("elsewhere")));
    }
}

TEST_F(DeleteTreeCommandTest, FailureShowsTheHostText)
{
    // Deleting for ever does not remove the hidden file, so its directory cannot be removed
    // either.
    tree.createFile("c/A/.hidden");
    testing_support::ModalAnswerer answerer;
    answerer.chooseButton = [](QMessageBox* box) {
        return box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().first();
    };
    EXPECT_FALSE(deleteTree("C:\\A"));
    ASSERT_EQ(answerer.messages().size(), 2u);
    EXPECT_EQ(answerer.messages()[1], "Directory not empty");
    EXPECT_TRUE(tree.exists("c/A/.hidden"));
    // The deletion is not undone on failure: files removed before the error stay removed.
    EXPECT_FALSE(tree.exists("c/A/two.txt"));
    EXPECT_FALSE(deletingWindow.isVisible());
}

} // namespace
