// Every window against its layout table: client size, title, background, and each listed
// control's box (15 twips to the pixel), caption, colours and alignment.

#include "table_check.h"
#include "window_tables.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace window_tables;

namespace {

class WindowGeometry : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(WindowGeometry, MatchesItsLayoutTable)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    const WindowTable& t = table(GetParam());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    expectMatchesTable(window, t);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowGeometry, ::testing::ValuesIn(tableIds()), testName);
