// Window tests run on real widgets in the offscreen platform with pinned conditions, so that
// geometry checks are exact on every machine.
#include "ui/application.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("QT_SCALE_FACTOR", "1", 0); // the HiDPI run sets its own
    // Files the windows delete go to a Trash of this run, on the file system of the test trees.
    std::string dataHome = (std::filesystem::temp_directory_path() / "zarn-data-XXXXXX").string();
    if (!::mkdtemp(dataHome.data()))
        return 1;
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    ui::configureApplication(app);
    const int failed = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
    return failed;
}
