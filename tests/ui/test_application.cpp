// The application as the desktop sees it: the desktop file name that matches the installed entry,
// and the program icon on every window.

#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <gtest/gtest.h>

namespace {

TEST(Application, DesktopFileNameIsTheInstalledEntry)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromUtf8(ui::kDesktopId));
    EXPECT_EQ(QString::fromUtf8(ui::kDesktopId), "io.github.zarn.Zarn");
}

TEST(Application, WindowIconIsTheProgramIconAtBothMenuSizes)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    EXPECT_FALSE(icon.pixmap(QSize(48, 48)).isNull());
}

} // namespace
