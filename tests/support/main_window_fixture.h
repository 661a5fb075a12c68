#pragma once
// A main window on a test host: drive C is a temporary directory, the Windows directory another.

#include "host/profile.h"
#include "shell/app_state.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.createDir("win");
        tree.createDir("c/work");
        tree.createFile("c/work/readme.txt", "hello");
        host::DriveRoots roots;
        roots[2] = tree.at("c");
        host = makeTestHost(tree.at("win"), roots);
    }

    void writeSettings(const std::string& startup, const std::string& show = "Size")
    {
        const std::string ini = tree.at("win/zarn.ini");
        ASSERT_TRUE(host::writeProfileString("Start Up Directory", "Start Up Directory", startup, ini));
        ASSERT_TRUE(host::writeProfileString("Preferences", "Show", show, ini));
        ASSERT_TRUE(host::writeProfileString("Hardware", "A Drive", " 0", ini));
        ASSERT_TRUE(host::writeProfileString("Hardware", "C Drive", " 3", ini));
    }

    void writeSetting(const std::string& section, const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(host::writeProfileString(section, key, value, tree.at("win/zarn.ini")));
    }

    // Drives A (a 3½-inch floppy), C and D (a hard disk with an empty "dest"), C's start-up
    // directory c:\work and a viewer program, for tests that copy and drop between drives.
    void useDrivesACAndD()
    {
        tree.createDir("a");
        tree.createDir("d/dest");
        host::DriveRoots roots;
        roots[0] = tree.at("a");
        roots[2] = tree.at("c");
        roots[3] = tree.at("d");
        host = makeTestHost(tree.at("win"), roots);
        writeSettings("c:\\work");
        writeSetting("Hardware", "A Drive", " 1");
        writeSetting("Hardware", "D Drive", " 3");
        writeSetting("Viewer Program", "Viewer Program", "viewer");
    }

    // A double-click as a widget gets it: a press and a release, then the second press reported as
    // a double-click alone.
    static void doubleClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(widget, button);
        QTest::mouseDClick(widget, button);
    }

    // The visible top-level window of that name, or null.
    static QWidget* visibleWindow(const char* objectName)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return w;
        return nullptr;
    }

    ui::MainWindow& start()
    {
        session = std::make_unique<ui::Session>(state, *host);
        session->showMainWindow();
        return *session->mainWindow();
    }

    void TearDown() override { session.reset(); }

    TempTree tree;
    std::unique_ptr<host::Host> host;
    shell::AppState state;
    std::unique_ptr<ui::Session> session;
};

} // namespace testing_support
