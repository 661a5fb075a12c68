#include "ui/session.h"

#include "support/child_of.h"
#include "support/dialog_controls.h"
#include "support/eventually.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/panel3d.h"
#include "ui/main/main_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// What the window manager does when the user closes a window.
void closeFromTheWindowManager(QWidget* window)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    window->windowHandle()->close();
}

using SessionTest = MainWindowTest;

// Closing the configuration window drops its edits, whether or not a configuration was saved
// before in this run: the main window comes back on the settings file as it was, to the byte.
TEST_F(SessionTest, ConfigurationClosedFromTheWindowManagerReturnsToTheSavedSettings)
{
    writeSettings("c:\\work");
    start();
    for (const bool savedBefore : {false, true}) {
        const std::string saved = tree.read("win/zarn.ini");
        controlsOf(*session->mainWindow()).configureButton->click();
        EXPECT_EVENTUALLY(session->mainWindow() == nullptr);
        QWidget* config = visibleWindow("INI_Config");
        ASSERT_NE(config, nullptr);
        childOf<QLineEdit>(config, "Ext_Text_0")->setText("txt");
        childOf<QLineEdit>(config, "Sp_Text_4")->setText("c:\\bin\\view");
        QTest::mouseClick(childOf<QWidget>(config, "Sort_size"), Qt::LeftButton);
        closeFromTheWindowManager(config);

        EXPECT_EQ(tree.read("win/zarn.ini"), saved) << savedBefore;
        EXPECT_FALSE(config->isVisible()) << savedBefore;
        ASSERT_NE(session->mainWindow(), nullptr) << savedBefore;
        ui::MainWindow& after = *session->mainWindow();
        EXPECT_TRUE(after.isVisible()) << savedBefore;
        EXPECT_FALSE(controlsOf(after).viewerPanel->isEnabled()) << savedBefore;
        EXPECT_EQ(state.sortMode, "name") << savedBefore;

        if (!savedBefore) {
            // A save through File Manager, and the same again.
            controlsOf(after).configureButton->click();
            EXPECT_EVENTUALLY(session->mainWindow() == nullptr);
            childOf<QPushButton>(visibleWindow("INI_Config"), "File_Manager")->click();
            ASSERT_NE(session->mainWindow(), nullptr);
        }
    }
}

// On the first run the hardware window stands in front: closing the configuration window behind
// it makes no main window; the hardware window's OK brings the configuration back, loaded afresh.
TEST_F(SessionTest, ConfigurationClosedBehindTheHardwareWindowComesBackAfterIt)
{
    ModalAnswerer answers;
    start();
    QWidget* config = visibleWindow("INI_Config");
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(session->isHardwareWindowVisible());
    childOf<QLineEdit>(config, "Ext_Text_0")->setText("txt");
    closeFromTheWindowManager(config);
    EXPECT_FALSE(config->isVisible());
    EXPECT_TRUE(session->mainWindow() == nullptr || session->mainWindow()->isClosing());

    childOf<QPushButton>(visibleWindow("h_config"), hardwareWindow::kOk)->click();
    ASSERT_EQ(visibleWindow("INI_Config"), config);
    EXPECT_EQ(childOf<QLineEdit>(config, "Ext_Text_0")->text(), "");
    childOf<QLineEdit>(config, "Sp_Text_0")->setText("c:\\work");
    childOf<QPushButton>(config, "File_Manager")->click();
    ASSERT_NE(session->mainWindow(), nullptr);
    EXPECT_TRUE(session->mainWindow()->isVisible());
    EXPECT_EQ(controlsOf(*session->mainWindow()).tree->path(), "C:\\work");
    EXPECT_EQ(answers.messages().size(), 1u) << "only the first-run message";
}

} // namespace
