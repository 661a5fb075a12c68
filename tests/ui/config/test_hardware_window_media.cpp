// The hardware window against the real disk services: media mounted or removed while the program
// runs are seen the next time the window becomes active.

#include "ui/config/hardware_window.h"

#include "host/disk_services.h"
#include "shell/app_state.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"
#include "ui/classic/option_button3d.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HConfigMediaTest : public ::testing::Test {
protected:
    HConfigMediaTest()
    {
        mounted[2] = tree.createDir("c");
        host = testing_support::makeTestHost(tree.path(), mounted);
        host->disk = host::makePosixDiskServices(host->drives, host->winIniPath());
        host->driveMapSource = [this] { return mounted; };
        state.windowsDir = tree.path();
        window = std::make_unique<ui::HardwareWindow>(state, *host);
    }

    void activate()
    {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &event);
    }
    bool checked(const char* name)
    {
        auto* button = window->findChild<ui::OptionButton3D*>(name);
        return button && button->isChecked();
    }

    testing_support::TempTree tree;
    host::DriveRoots mounted; // what the drive map source reports at each look
    shell::AppState state;
    std::unique_ptr<host::Host> host;
    std::unique_ptr<ui::HardwareWindow> window;
};

TEST_F(HConfigMediaTest, MediumMountedWhileRunningIsDetectedOnTheNextActivation)
{
    window->show();
    EXPECT_EQ(state.driveTypes[3], 0);
    EXPECT_TRUE(checked("D_NONE"));

    mounted[3] = tree.createDir("stick");
    activate();
    EXPECT_NE(state.driveTypes[3], 0);
    EXPECT_FALSE(checked("D_NONE"));
    EXPECT_TRUE(host->drives.checkReady('D'));
}

TEST_F(HConfigMediaTest, RemovedMediumIsNotFoundAndItsDriveNotReady)
{
    mounted[3] = tree.createDir("stick");
    mounted[4] = tree.createDir("disk");
    window->show();
    ASSERT_NE(state.driveTypes[3], 0);
    ASSERT_NE(state.driveTypes[4], 0);

    // D's folder disappears under the mapping; E is unmounted and leaves the map.
    std::filesystem::remove_all(tree.at("stick"));
    mounted[4].clear();
    activate();
    EXPECT_EQ(state.driveTypes[3], 0);
    EXPECT_EQ(state.driveTypes[4], 0);
    EXPECT_TRUE(checked("D_NONE"));
    EXPECT_TRUE(checked("E_NONE"));
    EXPECT_EQ(host->drives.checkReady('D').error().text, "Drive D: is not ready");
    EXPECT_EQ(host->drives.checkReady('E').error().text, "Drive E: is not ready");
}

} // namespace
