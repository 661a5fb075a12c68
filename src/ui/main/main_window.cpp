#include "ui/main/main_window.h"

#include "host/file_services.h"
#include "host/host.h"
#include "shell/app_state.h"
#include "shell/fixed_text.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"
#include "ui/busy_work.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/pictures.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/main/covered_controls.h"
#include "ui/main/layout_line.h"
#include "ui/main/live_view.h"
#include "ui/main/main_drive_controls.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_op_controls.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_file_panel_controls.h"
#include "ui/session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <vector>

namespace ui {

namespace {

// Shadows and backgrounds lie on the window's surface beneath every control, so a control
// that is shown over another one's shadow (the selection list over the "Zip" shadow) covers it.
// Their order among themselves stays as built.
void lowerShapes(QWidget* window)
{
    const QList<Shape*> shapes = window->findChildren<Shape*>(Qt::FindDirectChildrenOnly);
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        (*it)->lower();
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    default: return false;
    }
}

bool isMenuKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && (key.modifiers() & Qt::ShiftModifier));
}

// Where a menu opened from the keyboard stands: below the list's current item.
QPoint currentItemPoint(const QAbstractItemView& view)
{
    const QRect item = view.visualRect(view.currentIndex());
    return view.viewport()->mapToGlobal(item.isValid() ? item.bottomLeft() : QPoint(0, 0));
}

// Each line is centred by its leading blanks in the message box's font.
const char* const kAboutText = "       ZARN File Manager\r\n"
                               "\r\n"
                               "                    by\r\n"
                               "      The Zarn developers\r\n"
                               "\r\n"
                               "     Contact: see README\r\n"
                               "\r\n"
                               "     Free software for Linux\r\n"
                               "      written in C++ with Qt\r\n"
                               "\r\n"
                               "              Portions by:\r\n"
                               "    everyone who sent a fix\r\n"
                               "   and everyone who tried it\r\n"
                               "  3-D kit: Zarn, windows: Qt";

} // namespace

MainWindow::MainWindow(Session& session) : m_session(session)
{
    setObjectName("MAIN");
    setWindowTitle("ZARN-6");
    setWindowIcon(pictures::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(105, 645, 9555, kWindowHeight));
    // The selection panel is built last, so that it lies on top of the column beneath it.
    DriveControls drives = buildDriveControls(this, host().drives);
    m_controls = buildWindowControls(this, drives.driveBar);
    FileOpControls fileOps = buildFileOpControls(this, m_controls.commandPanel);
    FilePanelControls files = buildFilePanelControls(this);
    lowerShapes(this);
    // The Tab stops in the order the eye reads the window: the drive bar, the tree, the rows, then
    // the right-hand column from top to bottom.
    const WindowControls& c = m_controls;
    std::vector<QWidget*> order(drives.driveButtons.begin(), drives.driveButtons.end());
    order.insert(order.end(), {c.aboutButton, drives.tree, files.fileList, files.clearButton, files.selectionList,
                               fileOps.archiverPanel, fileOps.editorPanel, fileOps.viewerPanel, c.refreshButton,
                               fileOps.undeleteButton, c.fileFindButton, c.configureButton, c.exitButton});
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    m_filePanel = std::make_unique<MainFilePanel>(*this, std::move(files));
    m_drives = std::make_unique<MainDrives>(*this, std::move(drives));
    m_fileOps = std::make_unique<MainFileOps>(*this, std::move(fileOps));
    m_liveView = std::make_unique<LiveView>(*this);

    connect(m_controls.aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
    connect(m_controls.exitButton, &QPushButton::clicked, this, [this] { m_session.unloadAll(); });
    connect(m_controls.configureButton, &QPushButton::clicked, this, whenIdle([this] {
                state().normalClose = false;
                hide();
                close();
            }));
    connect(m_controls.refreshButton, &QPushButton::clicked, this, whenIdle([this] { m_filePanel->refresh(); }));
    connect(m_controls.fileFindButton, &QPushButton::clicked, this, whenIdle([this] { m_session.showFinder(); }));
    // The window opens with the focus on About, the first Tab stop after the drive buttons.
    m_controls.aboutButton->setFocus();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

bool MainWindow::commandsBlocked() const
{
    return m_session.operationRunning();
}

shell::AppState& MainWindow::state()
{
    return m_session.state();
}

host::Host& MainWindow::host()
{
    return m_session.host();
}

void MainWindow::startUp()
{
    shell::AppState& s = state();
    s.normalClose = true;
    if (m_session.isHardwareWindowVisible())
        return;
    shell::makeIniPath(s, host());
    if (!host::hostFileExists(s.iniFile)) {
        message("You must first configure this program");
        s.normalClose = false;
        close();
        m_session.showHardwareWindow();
        return;
    }
    const BusyWork busy;
    s.fileSpec = "*.*";
    // OK in the extension filter without a click applies the last pattern; before any it is
    // the pattern the dialog shows checked.
    if (s.filterText.empty())
        s.filterText = s.fileSpec;
    checkStartup();
    m_drives->buildDriveButtons();
    applyLayout(s.showMode);
    if (m_session.isHardwareWindowVisible())
        return;
    m_fileOps->enableToolPanels();
    m_session.closeConfigurationWindows();
    m_filePanel->setRescanNeeded();
    // The tree may not have moved (a reconfiguration, a start-up directory that is missing), so
    // the disk information would otherwise stay blank and the list would not follow the disk.
    m_drives->showDiskInfo(m_drives->currentLetter());
    m_liveView->follow(m_drives->currentPath());
    m_filePanel->restoreSelectionLabel();
    m_filePanel->showFiles();
}

void MainWindow::showHandedItem(const std::string& dosFolder, const std::string& file)
{
    if (m_drives->openDirectory(dosFolder) && !file.empty())
        m_filePanel->showEntryNamed(file);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::checkStartup()
{
    shell::AppState& s = state();
    shell::makeIniPath(s, host());
    shell::loadSettings(s);
    shell::loadAssociations(s, host().winIniPath());
    const shell::SettingKey& key = shell::kStartupDirKey;
    s.startupDir = shell::readSetting(s, key.section, key.key, key.defaultValue, key.limit);
    // A window made again after a reconfiguration keeps the tree where the process is.
    if (s.firstShown)
        return;
    s.startupDir = shell::trimBlanks(s.startupDir);
    const char drive = s.startupDir.empty() ? '\0' : s.startupDir[0];
    if (!host().drives.setCurrentDrive(drive)) {
        startupDirMissing();
        m_drives->openDirectory(s.startupDir, false);
        return;
    }
    if (!m_drives->openDirectory(s.startupDir, false))
        startupDirMissing();
}

void MainWindow::startupDirMissing()
{
    message("Your startup Directory does not exist, reconfigure.");
    state().startupDir = std::string(shell::kStartupDirFallback);
    state().startupDirReplaced = true;
}

void MainWindow::applyLayout(const std::string& showMode)
{
    const bool wide = showMode == "All";
    const int width = wide ? kWideWidth : kNarrowWidth;
    resize(twips(width), height());
    m_drives->arrange(width);
    const WindowControls& c = m_controls;
    applyLayoutLines({{c.aboutButton, LayoutLine::Left, kWideWidth - 1230, kNarrowWidth - 1230},
                      {c.commandPanel, LayoutLine::Left, 7815, 6030},
                      {c.exitButtonFrame, LayoutLine::Left, 7875, 6090},
                      {c.exitButton, LayoutLine::Left, 7905, 6120}},
                     wide);
    m_filePanel->arrange(wide);
    m_fileOps->arrange(wide);
    show();
}

bool MainWindow::isNarrow() const
{
    return width() < twips(8000);
}

void MainWindow::showAbout()
{
    showMessageBox(this, {.text = kAboutText, .title = "Zarn", .icon = QMessageBox::Information});
}

void MainWindow::showPopup(QMenu& menu)
{
    showPopup(menu, QCursor::pos());
}

void MainWindow::showPopup(QMenu& menu, const QPoint& globalPos)
{
    if (commandsBlocked())
        return;
    menu.exec(globalPos);
}

void MainWindow::coverRightColumn(bool covered, QWidget& focusTo)
{
    m_fileOps->coverToolPanels(covered, focusTo);
    const WindowControls& c = m_controls;
    coverControls({c.refreshButton, c.fileFindButton, c.configureButton, c.exitButton}, covered, focusTo);
}

void MainWindow::message(const std::string& text)
{
    m_session.message(this, text);
}

bool MainWindow::event(QEvent* event)
{
    // A close taken during a scan must not delete the window under the scan still running in it.
    if (event->type() == QEvent::DeferredDelete && m_filePanel->isScanning()) {
        m_deleteAfterScan = true;
        return true;
    }
    // The Trash may have been emptied meanwhile by another program.
    if (event->type() == QEvent::WindowActivate && m_fileOps)
        m_fileOps->updateUndelete();
    return QWidget::event(event);
}

bool MainWindow::workUnderWay() const
{
    // A dialog or a menu may be part of an operation, and acts on what the user saw when it opened.
    return commandsBlocked() || m_filePanel->isScanning() || m_fileOps->dragging() || BusyWork::underWay() ||
           QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

void MainWindow::scanEnded()
{
    if (!m_deleteAfterScan)
        return;
    m_deleteAfterScan = false;
    deleteLater();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closed during an operation, the window stays until the operation has stopped; the
    // program then ends.
    if (commandsBlocked()) {
        event->ignore();
        m_session.unloadAll();
        return;
    }
    shell::AppState& s = state();
    m_closing = true;
    event->accept();
    if (!s.normalClose) {
        s.normalClose = true;
        m_session.showConfigWindow();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // While an operation runs, no press, click or key reaches this window's controls; X still
    // asks for the end of the program once the operation has stopped.
    if (commandsBlocked() && widget && widget->window() == this && isUserInput(event->type())) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_X)
            m_session.unloadAll();
        return true;
    }
    // The window sees every key before its controls do, but not the keys of other windows.
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    if (!widget || widget->window() != this || QApplication::activeModalWidget())
        return false;
    // As the other commands' keys: nothing starts while a scan lets input through.
    if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        if (!workUnderWay())
            m_fileOps->undoLast();
        return true;
    }
    return handleKey(*widget, *static_cast<QKeyEvent*>(event));
}

bool MainWindow::handleKey(QWidget& receiver, const QKeyEvent& key)
{
    if (&receiver == m_filePanel->fileList() && m_filePanel->listKey(key))
        return true;
    // While a scan lets input through or a question is open, these keys start nothing.
    const bool idle = !workUnderWay();
    if (isMenuKey(key))
        return idle && openMenuOf(receiver);
    if (!m_session.selection().empty() && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_F2)) {
        if (idle)
            (key.key() == Qt::Key_Delete ? m_fileOps->deleteFilesAction() : m_fileOps->renameFileAction()).trigger();
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&receiver);
        button && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        button->click();
        return true;
    }
    return handleCommandKey(key.key());
}

bool MainWindow::openMenuOf(QWidget& receiver)
{
    if (&receiver == m_filePanel->fileList())
        m_filePanel->listMenuAtFocus();
    else if (&receiver == &m_filePanel->selectionList())
        m_filePanel->selectionMenu(currentItemPoint(m_filePanel->selectionList()));
    else if (&receiver == &m_drives->tree())
        m_drives->treeMenu(currentItemPoint(m_drives->tree()));
    else
        return false;
    return true;
}

bool MainWindow::handleCommandKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_J) {
        m_drives->pressDriveKey(static_cast<char>('A' + (key - Qt::Key_A)));
        return true;
    }
    switch (key) {
    case Qt::Key_X: m_session.unloadAll(); return true;
    case Qt::Key_F1: showAbout(); return true;
    case Qt::Key_F5: m_filePanel->refresh(); return true;
    default: return false;
    }
}

} // namespace ui
