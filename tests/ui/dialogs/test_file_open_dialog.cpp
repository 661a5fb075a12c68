/*
 * Tests the file-open dialog on a drive C: with two programs and an empty drive D:. The fixture
 * aims the dialog at C:\bin and shows it without a modal loop, so tests act on its controls
 * directly and then read the result, the chosen path or the recorded messages.
 */
#include "ui/dialogs/file_open_dialog.h"

#include "support/child_of.h"
#include "support/fake_host.h"
#include "support/modal_answerer.h"
#include "support/temp_tree.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace testing_support;

namespace {

class FileOpen : public ::testing::Test {
protected:
    FileOpen()
    {
        tree.createFile("c/bin/tool.exe");
        tree.createFile("c/bin/x\377y.exe");
        tree.createDir("d");
        host::DriveRoots roots;
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = makeTestHost(tree.at("win"), roots);
        dialog = std::make_unique<ui::FileOpenDialog>(
            host->drives, std::vector<ui::FileOpenDialog::FileType>{{"*.exe", "*.exe"}, {"All Files (*.*)", "*.*"}});
        dialog->aimAt("c:\\bin\\tool.exe");
        dialog->show();
    }

    TempTree tree;
    std::unique_ptr<host::Host> host;
    std::unique_ptr<ui::FileOpenDialog> dialog;
};

// A listed name that is not valid UTF-8 is drawn with replacement marks and chosen by its bytes.
TEST_F(FileOpen, AListedNameIsChosenWithItsOwnBytes)
{
    auto* files = childOf<QListWidget>(dialog.get(), "Files");
    ASSERT_EQ(files->count(), 2);
    // Row 1 is the second name, after tool.exe.
    files->setCurrentRow(1);
    EXPECT_EQ(childOf<QLineEdit>(dialog.get(), "FileName")->text(), QString::fromUtf8("x\357\277\275y.exe"));
    QTest::mouseClick(childOf<QPushButton>(dialog.get(), "OK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The edit box shows the replacement mark, yet the path must carry the original byte \377.
    EXPECT_EQ(dialog->chosenFile(), "C:\\bin\\x\377y.exe");
}

// A drive that cannot be read is reported with the host's text; the lists stay where they were.
TEST_F(FileOpen, DriveThatCannotBeReadIsReportedAndTheListsStay)
{
    // rmdir() succeeds only on an empty directory, which is why the fixture puts nothing in d. The
    // drive stays listed but its root is gone.
    ASSERT_EQ(::rmdir(tree.at("d").c_str()), 0);
    auto* drives = childOf<ui::DriveList>(dialog.get(), "Drives");
    const int d = drives->findText("d:");
    ASSERT_GE(d, 0);
    ModalAnswerer answers;
    drives->setCurrentIndex(d);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the signal is raised by hand.
    emit drives->activated(d);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "Drive D: is not ready");
    // The drive list had been moved to D: and must return to C: after the failure.
    EXPECT_EQ(drives->drive(), 'C');
    EXPECT_EQ(childOf<ui::DirList>(dialog.get(), "Directories")->path(), "C:\\bin");
    EXPECT_EQ(childOf<QLabel>(dialog.get(), "Directory")->text(), "c:\\bin");
}

} // namespace
