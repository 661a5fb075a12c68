/*
 * Ties the windows together: it makes them on demand, connects their signals to each other, and
 * counts the running operations. That count steers the end of the program, since unloadAll only
 * leaves a request while it is above zero and the last Operation to end carries the request out. A
 * handed folder waits in a similar way, held in one slot that a timer looks at again until the
 * main window can take it.
 */
#include "ui/session.h"

#include "shell/app_state.h"
#include "ui/config/configuration_window.h"
#include "ui/config/hardware_window.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/dialogs/create_directory_dialog.h"
#include "ui/dialogs/deleting_window.h"
#include "ui/dialogs/extension_filter_dialog.h"
#include "ui/dialogs/file_filter_dialog.h"
#include "ui/dialogs/location_dialog.h"
#include "ui/dialogs/overwrite_question.h"
#include "ui/dialogs/rename_dialog.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/finder/file_finder.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"

#include <QApplication>

#include <QCursor>
#include <utility>

#include <cstdio>

namespace ui {

Session::Session(shell::AppState& state, host::Host& host) : m_state(state), m_host(host)
{
    // A folder handed over while the window cannot take it waits: no event marks every end of a
    // question, an operation or the configuration, so it looks again a little later.
    m_pendingRetry.setSingleShot(true);
    m_pendingRetry.setInterval(200);
    connect(&m_pendingRetry, &QTimer::timeout, this, &Session::showPendingItem);
}

void Session::showHandedItem(const std::string& dosFolder, const std::string& file)
{
    // Overwrites a folder still waiting, so two handed over during one copy leave only the second
    // to be shown.
    m_pendingItem = HandedFolder{dosFolder, file};
    showPendingItem();
}

void Session::showPendingItem()
{
    if (!m_pendingItem)
        return;
    MainWindow* window = m_main;
    if (!window || window->isClosing() || !window->isVisible() || window->workUnderWay()) {
        // Starting a timer that already runs restarts it, so at most one retry is ever pending.
        m_pendingRetry.start();
        return;
    }
    // The slot is emptied before the window is called, so a call that comes back here meanwhile
    // finds nothing and does not show the same folder twice.
    const HandedFolder item = *std::exchange(m_pendingItem, std::nullopt);
    window->showHandedItem(item.folder, item.file);
}

Session::~Session()
{
    // Deleted here, while the selection and the other members the window reaches through its
    // Session reference still exist. The QPointer is null if the window has already gone, and
    // deleting null does nothing.
    delete m_main.data();
}

void Session::showMainWindow()
{
    if (m_main && !m_main->isClosing()) {
        m_main->show();
        return;
    }
    // Stored before startUp runs, so mainWindow() already gives the new window to whatever the
    // start-up sequence calls. A closing predecessor is only let go of here, not deleted.
    m_main = new MainWindow(*this);
    m_main->startUp();
}

ConfigurationWindow& Session::configurationWindow()
{
    if (!m_configurationWindow) {
        m_configurationWindow = std::make_unique<ConfigurationWindow>(m_state, m_host);
        // While the hardware window stands in front, its OK brings this window back first, and
        // a main window made meanwhile would only stop at its start.
        connect(m_configurationWindow.get(), &ConfigurationWindow::mainWindowWanted, this, [this] {
            if (!isHardwareWindowVisible())
                showMainWindow();
        });
        connect(m_configurationWindow.get(), &ConfigurationWindow::hardwareWindowWanted, this,
                &Session::showHardwareWindow);
    }
    return *m_configurationWindow;
}

HardwareWindow& Session::hardwareWindow()
{
    if (!m_hardware) {
        m_hardware = std::make_unique<HardwareWindow>(m_state, m_host);
        connect(m_hardware.get(), &HardwareWindow::configurationWindowWanted, this, &Session::returnToConfigWindow);
    }
    return *m_hardware;
}

FileFinder& Session::finder()
{
    if (!m_finder) {
        m_finder = std::make_unique<FileFinder>(m_host);
        connect(m_finder.get(), &FileFinder::filesChosen, this,
                [this](const std::vector<shell::SelectedFile>& records) {
                    // The main window is looked up when the signal arrives, not when it is
                    // connected, because the finder outlives a main window that is closed and made
                    // again.
                    if (m_main)
                        m_main->filePanel().takeSelection({records.begin(), records.end()});
                });
        connect(m_finder.get(), &FileFinder::selectionClearWanted, this, [this] {
            if (m_main)
                m_main->filePanel().dropSelection();
        });
    }
    return *m_finder;
}

// Made on first use and kept, so each opens again as it was left.
template <class Window, class... Args>
static Window& kept(std::unique_ptr<Window>& window, Args&&... args)
{
    // The arguments count only on the first call; later calls return the existing window and
    // ignore them.
    if (!window)
        window = std::make_unique<Window>(std::forward<Args>(args)...);
    return *window;
}

FileFilterDialog& Session::fileFilter()
{
    return kept(m_fileFilter, m_state);
}

ExtensionFilterDialog& Session::extensionFilter()
{
    return kept(m_extensionFilter, m_state);
}

RenameDialog& Session::renameDialog()
{
    return kept(m_renameDialog, m_host.drives, m_selection);
}

LocationDialog& Session::locationDialog()
{
    return kept(m_locationDialog, m_host);
}

CreateDirectoryDialog& Session::createDirectory()
{
    return kept(m_createDirectory, m_host);
}

OverwriteQuestion& Session::overwriteQuestion()
{
    return kept(m_overwriteQuestion);
}

DeletingWindow& Session::deletingWindow()
{
    return kept(m_deletingWindow);
}

CopyProgress& Session::copyProgress()
{
    return kept(m_copyProgress);
}

void Session::showConfigWindow()
{
    configurationWindow().loadWindow();
}

void Session::returnToConfigWindow()
{
    ConfigurationWindow& config = configurationWindow();
    if (!config.isLoaded()) {
        config.loadWindow();
        return;
    }
    config.show();
    config.raise();
    config.activateWindow();
}

void Session::showHardwareWindow()
{
    hardwareWindow().show();
    hardwareWindow().raise();
    hardwareWindow().activateWindow();
}

bool Session::isHardwareWindowVisible() const
{
    // Tests the pointer instead of calling hardwareWindow(), which would make the window merely to
    // ask about it.
    return m_hardware && m_hardware->isVisible();
}

void Session::closeConfigurationWindows()
{
    if (m_hardware)
        m_hardware->hide();
    if (m_configurationWindow)
        m_configurationWindow->unload();
}

void Session::showFinder()
{
    // Lives until exec returns, so commandsBlocked and unloadAll see the search as a running
    // operation.
    const Operation searching(*this);
    finder().exec();
}

Session::Operation::Operation(Session& session) : m_session(session)
{
    ++m_session.m_operations;
}

Session::Operation::~Operation()
{
    // With an operation nested in another the count goes 2, 1, 0, and only the step to 0 ends the
    // program. The flag is cleared first, and unloadAll then finds no operation running and goes
    // through.
    if (--m_session.m_operations == 0 && m_session.m_exitAfterOperation) {
        m_session.m_exitAfterOperation = false;
        m_session.unloadAll();
    }
}

void Session::unloadAll()
{
    if (operationRunning()) {
        m_exitAfterOperation = true;
        return;
    }
    // Set before any window is hidden or closed, so code that runs on their closing can already
    // see it.
    m_state.normalClose = true;
    // The main window is left out because it must get a real close below, not just be hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main)
            w->hide();
    if (m_main)
        m_main->close();
    emit ended();
    QApplication::quit();
}

void Session::message(QWidget* parent, const std::string& text)
{
    if (m_messagesToTerminal) {
        std::fprintf(stderr, "zarn: %s\n", text.c_str());
        return;
    }
    showZarnMessage(parent, QString::fromStdString(text));
}

} // namespace ui
