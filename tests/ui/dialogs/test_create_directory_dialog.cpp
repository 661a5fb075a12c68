/*
 * Drives the create-directory dialog through its own modal loop, with a temporary tree serving as
 * drive C:. The fixture builds tree, host and dialog; a behavioural test hands its keys and clicks
 * to run(), which queues them before the blocking ask() so that they execute while the window is
 * up. Results are then read from ask()'s return value, the recorded messages and the disk.
 */
#include "ui/dialogs/create_directory_dialog.h"

#include "host/listed_dir.h"
#include "support/dialog_controls.h"
#include "support/fake_host.h"
#include "support/modal_answerer.h"
#include "support/temp_tree.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace createDirectory = testing_support::createDirectory;

class CreateDirectoryTest : public ::testing::Test {
protected:
    CreateDirectoryTest()
    {
        tree.createDir("c/TEMP");
        host::DriveRoots roots;
        // Slots count drive letters from A = 0, so 2 is C: and C:\TEMP is c/TEMP in the tree.
        roots[2] = tree.at("c");
        host = testing_support::makeTestHost(tree.path(), roots);
        form = std::make_unique<ui::CreateDirectoryDialog>(*host);
    }

    QLineEdit* text() { return form->findChild<QLineEdit*>(createDirectory::kName); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }

    // Opens the window for dir, lets steps act on it and returns once it has closed: true when
    // it closed through OK.
    bool run(const char* dir, const std::function<void()>& steps)
    {
        bool ran = false;
        // Queued before ask() because ask() blocks; the timer fires once the dialog's event loop
        // turns. Capturing by reference works because run() does not return until ask() has.
        QTimer::singleShot(0, form.get(), [&] {
            ran = true;
            steps();
        });
        // The parse result is dereferenced unchecked, so dir must be a path that parse accepts.
        const host::DosPath shown = *host::DosPath::parse(dir);
        const bool ok = form->ask(shown, host::directoryIdentity(host->drives, shown));
        // Without this check, a window that closed before the steps ran would skip their
        // expectations unnoticed.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(form->isVisible());
        return ok;
    }

    // Members are destroyed in reverse order: the dialog goes before the host it was built from,
    // and the host before the tree its drive points into.
    testing_support::TempTree tree;
    std::unique_ptr<host::Host> host;
    std::unique_ptr<ui::CreateDirectoryDialog> form;
};

TEST_F(CreateDirectoryTest, Layout)
{
    EXPECT_EQ(form->windowTitle(), "Create Directory");
    EXPECT_EQ(form->size(), QSize(439, 90));
    EXPECT_EQ(text()->geometry(), ui::twipsRect(285, 135, 5955, 345));
    auto* shadow = form->findChild<ui::Shape*>("Shape1");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->geometry(), ui::twipsRect(345, 195, 5955, 345));
    EXPECT_EQ(button(createDirectory::kCancel)->text(), "Cancel");
    EXPECT_EQ(button(createDirectory::kCancel)->geometry(), ui::twipsRect(3615, 765, 1155, 375));
    EXPECT_EQ(button(createDirectory::kOk)->text(), "OK");
    EXPECT_TRUE(button(createDirectory::kOk)->isDefault());
    EXPECT_EQ(button(createDirectory::kOk)->geometry(), ui::twipsRect(5085, 765, 1155, 375));
}

TEST_F(CreateDirectoryTest, PrefilledWithTheDirectoryAndCaretAtTheEnd)
{
    // C:\TEMP gains a backslash, leaving the caret at 8; the root already ends in one, so it is
    // not doubled and the caret is at 3.
    const std::pair<const char*, QString> cases[] = {{"C:\\TEMP", "C:\\TEMP\\"}, {"C:\\", "C:\\"}};
    for (const auto& [dir, shown] : cases) {
        EXPECT_FALSE(run(dir, [&] {
            EXPECT_EQ(text()->text(), shown);
            EXPECT_EQ(text()->cursorPosition(), shown.size());
            QTest::mouseClick(button(createDirectory::kCancel), Qt::LeftButton);
        }));
    }
}

TEST_F(CreateDirectoryTest, OkCreatesTheTypedDirectory)
{
    testing_support::ModalAnswerer answerer;
    EXPECT_TRUE(run("C:\\TEMP", [&] {
        // Typed at the caret after the prefilled C:\TEMP\, which gives C:\TEMP\NEW.
        QTest::keyClicks(text(), "NEW");
        QTest::keyClick(text(), Qt::Key_Return);
    }));
    EXPECT_TRUE(answerer.messages().empty());
    EXPECT_TRUE(std::filesystem::is_directory(tree.at("c/TEMP/NEW")));
}

TEST_F(CreateDirectoryTest, CancelCreatesNothing)
{
    EXPECT_FALSE(run("C:\\TEMP", [&] {
        QTest::keyClicks(text(), "NEW");
        QTest::mouseClick(button(createDirectory::kCancel), Qt::LeftButton);
    }));
    EXPECT_FALSE(tree.exists("c/TEMP/NEW"));
}

TEST_F(CreateDirectoryTest, FailureShowsTheHostTextAndStillCloses)
{
    testing_support::ModalAnswerer answerer;
    EXPECT_TRUE(run("C:\\", [&] {
        // The fixture already made this directory, so creating it fails, yet run() still reports a
        // close through OK.
        text()->setText("C:\\TEMP");
        QTest::mouseClick(button(createDirectory::kOk), Qt::LeftButton);
    }));
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0], "File exists");
    EXPECT_EQ(answerer.titles[0], "ZARN6");
}

TEST_F(CreateDirectoryTest, TypedPathThatIsNotFullIsRefused)
{
    testing_support::ModalAnswerer answerer;
    run("C:\\TEMP", [&] {
        text()->setText("NEW");
        QTest::mouseClick(button(createDirectory::kOk), Qt::LeftButton);
    });
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0], "Type the full path of the directory, for example C:\\NEWDIR");
    // Neither the directory shown nor the drive's root may have served as the base for the bare
    // name.
    EXPECT_FALSE(tree.exists("c/TEMP/NEW"));
    EXPECT_FALSE(tree.exists("c/NEW"));
}

} // namespace
