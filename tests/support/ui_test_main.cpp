// Window tests run on real widgets in the offscreen platform with pinned conditions, so that
// geometry checks are exact on every machine.
#include "ui/application.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("QT_SCALE_FACTOR", "1", 0); // the HiDPI run sets its own
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    ui::configureApplication(app);
    return RUN_ALL_TESTS();
}
