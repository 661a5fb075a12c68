// At a scale factor of 2 (the ui.hidpi test run) every window keeps its device-independent
// geometry, draws twice as many pixels, clips no caption, and takes clicks where it draws.

#include "caption_room.h"
#include "table_check.h"
#include "window_tables.h"

#include "support/eventually.h"
#include "support/main_controls_view.h"
#include "ui/classic/palette16.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace window_tables;

namespace {

// Opens windows at a device pixel ratio of 2 and checks their layout, picture size, captions and
// response to clicks. HiDpi repeats its tests for each id from tableIds(), opening the window
// through a Windows object local to the test, while HiDpiClicks works on the main window alone.
// Both fixtures skip in SetUp at any other ratio, so a run at normal scale reports skips and not
// failures.
class HiDpi : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (qApp->devicePixelRatio() != 2.0)
            GTEST_SKIP() << "runs at QT_SCALE_FACTOR=2 (the ui.hidpi test)";
    }
};

} // namespace

TEST_P(HiDpi, GeometryIsUnchangedInDeviceIndependentPixels)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    expectMatchesTable(window, table(GetParam()));
}

TEST_P(HiDpi, APictureOfTheWindowHasTwiceItsPixels)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    const QPixmap picture = window->grab();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    // The pixmap's size counts device pixels and the window's size device-independent ones: a
    // window of 300 by 200 must give a picture of 600 by 400.
    EXPECT_EQ(picture.size(), window->size() * 2);
}

TEST_P(HiDpi, NoCaptionIsClipped)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    // ADD_FAILURE does not end the test, so one run reports every caption that clippedCaptions
    // returns.
    for (const std::string& clipped : clippedCaptions(window))
        ADD_FAILURE() << clipped;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, HiDpi, ::testing::ValuesIn(tableIds()), testName);

namespace {

class HiDpiClicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qApp->devicePixelRatio() != 2.0)
            GTEST_SKIP() << "runs at QT_SCALE_FACTOR=2 (the ui.hidpi test)";
    }
};

} // namespace

// The click goes through the platform window, which finds the row under the point itself.
TEST_F(HiDpiClicks, AClickAtARowsCentreSelectsThatRow)
{
    Windows windows;
    auto* window = static_cast<ui::MainWindow*>(windows.open("MAIN wide"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Row 1 has a neighbour on either side, so the colour checks on rows 0 and 2 would catch a
    // click that landed a row off.
    QLabel* row = testing_support::controlsOf(*window).fileNames[1];
    const QString name = row->text().trimmed().toUpper();
    ASSERT_FALSE(name.isEmpty());
    // The events go to the top-level window, so the point must be in its coordinates, not the
    // row's.
    const QPoint centre = row->mapTo(window, row->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EVENTUALLY_EQ(testing_support::controlsOf(*window).selectionList->count(), 1);
    EXPECT_EQ(testing_support::controlsOf(*window).selectionList->item(0)->text(), name);
    EXPECT_EQ(ui::backgroundColor(row), ui::palette16(14));
    EXPECT_EQ(ui::backgroundColor(testing_support::controlsOf(*window).fileNames[0]), ui::palette16(0));
    EXPECT_EQ(ui::backgroundColor(testing_support::controlsOf(*window).fileNames[2]), ui::palette16(0));
}
