#pragma once
// A main window on a test host: drive C is a temporary directory, the Windows directory another.

#include "host/environment.h"
#include "host/profile.h"
#include "panel/row_texts.h"
#include "panel/selection.h"
#include "shell/app_state.h"
#include "shell/number_format.h"
#include "support/fake_host.h"
#include "support/main_controls_view.h"
#include "support/temp_tree.h"
#include "ui/busy_work.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace testing_support {

// Checks the selection before every press, click and key a test gives the program, so that each
// step starts from a selection that holds together, whatever the step before it did.
class SelectionCheck : public QObject {
public:
    explicit SelectionCheck(const panel::Selection& selection) : m_selection(selection)
    {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Drop: EXPECT_TRUE(m_selection.consistent()) << "before an event of type " << event->type(); break;
        default: break;
        }
        return false;
    }

private:
    const panel::Selection& m_selection;
};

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
        selectionCheck.reset();
        session = std::make_unique<ui::Session>(state, *host);
        selectionCheck = std::make_unique<SelectionCheck>(session->selection());
        session->showMainWindow();
        return *session->mainWindow();
    }

    // The selection's records, once it is checked: it holds together, and while no operation
    // runs the window follows it, its list showing every record in order and its rows
    // highlighting exactly the selected files.
    const shell::SelectedFiles& selected()
    {
        const panel::Selection& selection = session->selection();
        EXPECT_TRUE(selection.consistent());
        ui::MainWindow* window = session->mainWindow();
        if (window && !session->operationRunning())
            expectFollowed(selection, *window);
        return selection.records();
    }

    // Whatever a test did, the selection holds together, no work is left under way and no pointer
    // is left up.
    void TearDown() override
    {
        if (session)
            selected();
        selectionCheck.reset();
        session.reset();
        EXPECT_FALSE(ui::BusyWork::underWay());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    TempTree tree;
    std::unique_ptr<host::Host> host;
    shell::AppState state;
    std::unique_ptr<ui::Session> session;
    std::unique_ptr<SelectionCheck> selectionCheck;

private:
    static void expectFollowed(const panel::Selection& selection, ui::MainWindow& window)
    {
        const testing_support::MainControlsView c = controlsOf(window);
        const shell::SelectedFiles& records = selection.records();
        EXPECT_TRUE(window.filePanel().followsSelection());
        ASSERT_EQ(static_cast<size_t>(c.selectionList->count()), records.size());
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(c.selectionList->item(static_cast<int>(i))->text().toStdString(), records[i].item) << i;
        if (c.selectedCount->isVisible()) {
            shell::ByteTotal bytes;
            for (const shell::SelectedFile& record : records)
                bytes.add(record.size);
            EXPECT_EQ(c.selectedCount->text().toStdString(),
                      panel::fileCountText(static_cast<std::int64_t>(records.size())));
            // A total too wide for its label is cut, and shows it.
            const QString shown = c.selectedBytes->text().trimmed();
            if (!shown.endsWith(QChar(0x2026))) {
                EXPECT_EQ(shown.toStdString(), shell::formatThousands(bytes.shown(), host::thousandsSeparator()));
            }
        }
        std::unordered_set<std::string> paths;
        for (const shell::SelectedFile& record : records)
            paths.insert(record.path);
        for (const panel::FileEntry& e : window.filePanel().entries()) {
            if (e.isEmpty())
                continue;
            EXPECT_EQ(e.selected, paths.contains(e.fullPath())) << e.fullPath();
            if (e.selected) {
                EXPECT_TRUE(e.foreColor == panel::kSelectedFore && e.backColor == panel::kSelectedBack) << e.fullPath();
            }
        }
    }
};

} // namespace testing_support
