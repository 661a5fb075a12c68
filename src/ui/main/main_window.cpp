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
#include "ui/classic/pictures.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/main/live_view.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"
#include "ui/session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace ui {

namespace {

// One line of the layout switch: a property of a control in the wide and the narrow layout.
struct LayoutLine {
    QWidget* control;
    enum { Left, Width } property;
    int wide;
    int narrow;
};

std::vector<LayoutLine> layoutLines(const MainControls& c)
{
    std::vector<LayoutLine> lines = {
        {c.fileScrollBar, LayoutLine::Left, 7155, 5370},       {c.fileRowsShadow, LayoutLine::Width, 4920, 3135},
        {c.fileRowsBackground, LayoutLine::Width, 4920, 3135}, {c.listingInfoShadow, LayoutLine::Width, 4920, 3135},
        {c.listingInfoPanel, LayoutLine::Width, 4920, 3135},   {c.commandPanel, LayoutLine::Left, 7815, 6030},
        {c.selectionInfoPanel, LayoutLine::Left, 7605, 5820},  {c.selectionInfoShadow, LayoutLine::Left, 7665, 5880},
        {c.selectionList, LayoutLine::Left, 7605, 5820},       {c.clearButton, LayoutLine::Left, 7920, 6135},
        {c.selectionCaption, LayoutLine::Left, 7605, 5820},    {c.archiverPanel, LayoutLine::Left, 7830, 6045},
        {c.editorPanel, LayoutLine::Left, 7830, 6045},         {c.viewerPanel, LayoutLine::Left, 7830, 6045},
        {c.exitButtonFrame, LayoutLine::Left, 7875, 6090},     {c.clearButtonFrame, LayoutLine::Left, 7890, 6105},
        {c.exitButton, LayoutLine::Left, 7905, 6120},          {c.selectionBackground, LayoutLine::Left, 7665, 5880},
        {c.fileList, LayoutLine::Width, 4920, 3135},
    };
    for (Shape* shadow : c.toolShadows)
        lines.push_back({shadow, LayoutLine::Left, 7875, 6090});
    return lines;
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

// Tops and heights never change in the switch; only the one property moves.
void setTwipsLeft(QWidget* w, int left)
{
    w->move(twips(left), w->y());
}

void setTwipsWidth(QWidget* w, int width)
{
    w->resize(twips(width), w->height());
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
    m_controls = buildMainControls(this, host().drives);
    m_filePanel = std::make_unique<MainFilePanel>(*this);
    m_drives = std::make_unique<MainDrives>(*this);
    m_fileOps = std::make_unique<MainFileOps>(*this);
    m_liveView = std::make_unique<LiveView>(*this);

    connect(m_controls.aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
    connect(m_controls.exitButton, &QPushButton::clicked, this, [this] { m_session.unloadAll(); });
    connect(m_controls.configureButton, &QPushButton::clicked, this, whenIdle([this] {
                state().normalClose = false;
                hide();
                close();
            }));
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
    m_controls.treeShadow->resize(m_controls.treeShadow->width(), m_controls.tree->height());
    checkStartup();
    m_drives->buildDriveButtons();
    applyLayout(s.showMode);
    if (m_session.isHardwareWindowVisible())
        return;
    enableToolPanels();
    m_session.closeConfigurationWindows();
    m_filePanel->setRescanNeeded();
    // The tree may not have moved (a reconfiguration, a start-up directory that is missing), so
    // the disk information would otherwise stay blank and the list would not follow the disk.
    m_drives->showDiskInfo(m_drives->currentLetter());
    m_liveView->follow(m_drives->currentPath());
    setColors(m_controls.selectionCaption, kBlack, palette16(12));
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

void MainWindow::enableToolPanels()
{
    const shell::AppState& s = state();
    m_fileOps->updateUndelete();
    const struct {
        Panel3D* panel;
        QLabel* caption;
        const std::string& program;
        QColor designColor;
    } tools[] = {
        {m_controls.viewerPanel, m_controls.viewerCaption, s.viewerProgram, kCyan},
        {m_controls.archiverPanel, m_controls.archiverCaption, s.archiverProgram, kYellow},
        {m_controls.editorPanel, m_controls.editorCaption, s.editorProgram, kGreen},
    };
    for (const auto& tool : tools) {
        const bool configured = !tool.program.empty();
        tool.panel->setEnabled(configured);
        setColors(tool.panel, configured ? palette16(0) : m_controls.fileRowsShadow->fill(), kBlack);
        const QColor captionColor = configured ? tool.designColor : palette16(7);
        setColors(tool.caption, captionColor, kBlack);
        // The caption of a disabled panel is drawn in the colour it is given, not the style's grey.
        QPalette captionPalette = tool.caption->palette();
        captionPalette.setColor(QPalette::Disabled, QPalette::WindowText, captionColor);
        captionPalette.setColor(QPalette::Disabled, QPalette::Light, kBlack); // no etched copy
        tool.caption->setPalette(captionPalette);
        tool.caption->setAutoFillBackground(false);
    }
}

void MainWindow::applyLayout(const std::string& showMode)
{
    const bool wide = showMode == "All";
    const int width = wide ? kWideWidth : kNarrowWidth;
    resize(twips(width), height());
    setTwipsWidth(m_controls.driveBar, width - 150);
    setTwipsLeft(m_controls.aboutButton, width - 1230);
    for (const LayoutLine& line : layoutLines(m_controls)) {
        const int value = wide ? line.wide : line.narrow;
        if (line.property == LayoutLine::Left)
            setTwipsLeft(line.control, value);
        else
            setTwipsWidth(line.control, value);
    }
    for (int r = 0; r < kRows; ++r) {
        m_controls.fileDates[r]->setVisible(wide);
        m_controls.fileTimes[r]->setVisible(wide);
    }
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

void MainWindow::showPopup(int index)
{
    showPopup(index, QCursor::pos());
}

void MainWindow::showPopup(int index, const QPoint& globalPos)
{
    if (commandsBlocked())
        return;
    m_controls.popupMenus[index]->exec(globalPos);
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
    if (&receiver == m_controls.fileList && m_filePanel->listKey(key))
        return true;
    // While a scan lets input through or a question is open, these keys start nothing.
    const bool idle = !workUnderWay();
    if (isMenuKey(key))
        return idle && openMenuOf(receiver);
    if (!m_session.selection().empty() && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_F2)) {
        if (idle)
            (key.key() == Qt::Key_Delete ? m_controls.deleteFilesAction : m_controls.renameFileAction)->trigger();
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
    if (&receiver == m_controls.fileList)
        m_filePanel->listMenuAtFocus();
    else if (&receiver == m_controls.selectionList)
        m_filePanel->selectionMenu(currentItemPoint(*m_controls.selectionList));
    else if (&receiver == m_controls.tree)
        m_drives->treeMenu(currentItemPoint(*m_controls.tree));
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
