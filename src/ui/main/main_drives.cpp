/*
 * Turns clicks, keys and menu items of the drives part into changes of the tree's directory, and
 * brings the rest of the window along. Drive changes, tree moves and the reopening after a rename
 * or delete go through openDirectory; the tree reads its subdirectories through readDirectory, and
 * its pathChanged signal leads to directoryChanged, which refreshes the disk information and the
 * file rows. The tree holds the current path, and m_buttons, filled by buildDriveButtons, ties
 * button indexes to drive letters.
 */
#include "ui/main/main_drives.h"

#include "drives/disk_info.h"
#include "host/environment.h"
#include "host/host.h"
#include "host/listed_dir.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "ui/busy_work.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/pictures.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/create_directory_dialog.h"
#include "ui/dialogs/rename_dialog.h"
#include "ui/main/delete_tree_command.h"
#include "ui/main/live_view.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QAction>
#include <QCursor>
#include <QLabel>

namespace ui {

namespace {

using pictures::Picture;

// The raised and pressed pictures of each drive kind.
bool picturesFor(drives::DriveKind kind, Picture& up, Picture& down)
{
    // For None the function answers false and leaves up and down unset, so a caller may use them
    // only after true.
    switch (kind) {
    case drives::DriveKind::Floppy35:
        up = Picture::Up3;
        down = Picture::Down3;
        return true;
    case drives::DriveKind::Floppy525:
        up = Picture::Up5;
        down = Picture::Down5;
        return true;
    case drives::DriveKind::HardDisk:
        up = Picture::UpHD;
        down = Picture::DownHD;
        return true;
    case drives::DriveKind::CdRom:
        up = Picture::UpCD;
        down = Picture::DownCD;
        return true;
    case drives::DriveKind::RamDisk:
        up = Picture::UpRAM;
        down = Picture::DownRAM;
        return true;
    case drives::DriveKind::None: return false;
    }
    return false;
}

} // namespace

// The window is the context object of the connections, so they end with the window and not with
// this object. The lambdas hold this, which must therefore stay alive as long as the controls can
// still send signals.
MainDrives::MainDrives(MainWindow& window, DriveControls controls) : m_window(window), m_controls(controls)
{
    const DriveControls& c = m_controls;
    for (int i = 0; i < kDriveButtons; ++i)
        QObject::connect(c.driveButtons[i], &PictureButton::clicked, &m_window,
                         m_window.whenIdle([this, i] { changeDrive(i); }));
    c.tree->setSubdirectoryReader([this](const host::DosPath& dir) { return readDirectory(dir); });
    QObject::connect(c.tree, &DirList::pathChanged, &m_window, [this] { directoryChanged(); });
    QObject::connect(c.tree, &DirList::openFailed, &m_window,
                     [this](const host::Error& error) { m_window.message(error.text); });
    QObject::connect(c.tree, &DirList::leftPressed, &m_window, [this] { treePressed(); });
    QObject::connect(c.tree, &DirList::rightPressed, &m_window, [this] { treeMenu(QCursor::pos()); });
    QObject::connect(c.tree, &DirList::highlightChanged, &m_window, [this] {
        // Once the tree has been clicked, moving through it with the keyboard opens too.
        DirList* tree = m_controls.tree;
        // The tests run in order: a highlight already on the open directory opens nothing, and a
        // directory that cannot be opened sends the highlight back to the open entry.
        if (m_window.state().treeClicked && tree->highlightedPath() != currentPath() &&
            !openDirectory(tree->highlightedPath()))
            tree->highlightOpenEntry();
    });
    // The state may already carry the click when this object is built; the tree then starts in the
    // mode treePressed would set.
    if (m_window.state().treeClicked)
        c.tree->setOpenOn(DirList::OpenOn::Click);
    QObject::connect(c.createDirectoryAction, &QAction::triggered, &m_window,
                     m_window.whenIdle([this] { createDirectory(); }));
    QObject::connect(c.renameDirectoryAction, &QAction::triggered, &m_window,
                     m_window.whenIdle([this] { renameDirectory(); }));
    QObject::connect(c.deleteDirectoryAction, &QAction::triggered, &m_window,
                     m_window.whenIdle([this] { deleteDirectory(); }));
}

void MainDrives::buildDriveButtons()
{
    shell::AppState& s = m_window.state();
    if (!drives::needsRebuild(s.panelShown, s.drivesChanged))
        return;
    const DriveControls& c = m_controls;
    // Everything is hidden first, so that a rebuild with fewer drives leaves no button of an
    // earlier one behind.
    for (int i = 0; i < kDriveButtons; ++i) {
        c.driveButtons[i]->hide();
        c.driveLetters[i]->hide();
    }
    // Must come before the reading below, which takes its path from s.iniFile.
    shell::makeIniPath(s, m_window.host());
    const drives::DriveKinds kinds = drives::readHardwareKinds(s.iniFile);
    std::copy(kinds.begin(), kinds.end(), s.driveTypes.begin());
    // Position i in this list is button i on the bar; changeDrive, buttonLetter and pressDriveKey
    // all rely on that order.
    m_buttons = drives::assignDriveButtons(kinds);
    for (size_t i = 0; i < m_buttons.size() && i < kDriveButtons; ++i) {
        c.driveButtons[i]->show();
        c.driveLetters[i]->setText(QString(QChar(m_buttons[i].letter)));
        c.driveButtons[i]->setAccessibleName(QString("Drive %1").arg(QChar(m_buttons[i].letter)));
        c.driveLetters[i]->show();
        Picture up, down;
        // A kind without pictures leaves the button with those it had.
        if (picturesFor(drives::driveKindOf(m_buttons[i].code), up, down))
            c.driveButtons[i]->setPictures(pictures::picture(up), pictures::picture(down));
    }
}

void MainDrives::changeDrive(int button)
{
    // Without this check buttonLetter would answer C for an index no drive was given, and drive C
    // would be opened.
    if (button < 0 || button >= static_cast<int>(m_buttons.size()))
        return;
    const BusyWork busy;
    const char letter = buttonLetter(button);
    // Case is ignored, so c and C are one drive. Choosing the current drive does nothing: the tree
    // stays in its directory instead of going to the root.
    if (host::upperCase(std::string(1, letter)) == host::upperCase(std::string(1, currentLetter())))
        return;
    // A drive button always opens the drive at its root.
    if (host::Status ready = m_window.host().drives.checkReady(letter); !ready) {
        m_window.message(ready.error().text);
        return;
    }
    openDirectory(host::DosPath::root(letter).text());
}

void MainDrives::pressDriveKey(char letter)
{
    // A letter without a button is ignored.
    if (const std::optional<int> button = drives::buttonForKey(m_buttons, letter))
        changeDrive(*button);
}

char MainDrives::buttonLetter(int button) const
{
    const bool given = button >= 0 && button < static_cast<int>(m_buttons.size());
    return given ? m_buttons[static_cast<size_t>(button)].letter : 'C';
}

void MainDrives::showDiskInfo(char letter)
{
    const drives::DiskInfoTexts texts =
        drives::diskInfoTexts(*m_window.host().disk, letter, host::thousandsSeparator());
    m_controls.freeSpace->setText(QString::fromStdString(texts.freeSpace));
    m_controls.volumeLabel->setText(QString::fromStdString(texts.label));
}

bool MainDrives::openDirectory(const std::string& dosPath, bool reportFailure)
{
    const host::Status opened = m_controls.tree->setPath(dosPath);
    if (!opened && reportFailure)
        m_window.message(opened.error().text);
    return opened.ok();
}

bool MainDrives::followDisk(const host::DirectoryChanges& changes)
{
    return m_controls.tree->followDisk(changes);
}

std::string MainDrives::currentPath() const
{
    return m_controls.tree->path();
}

host::DirIdentity MainDrives::shownDirectory(const host::DosPath& dir) const
{
    // The file list's identity comes first because it belongs to the directory the user was shown.
    // A fresh look could find another one that has taken the same path since.
    const host::DirIdentity listed = m_window.filePanel().listedIdentityOf(dir.text());
    return listed.known() ? listed : host::directoryIdentity(m_window.host().drives, dir);
}

char MainDrives::currentLetter() const
{
    const std::string path = currentPath();
    // The first character of the path is the drive: D:\GAMES gives D. While the tree has no path,
    // C stands in.
    return path.empty() ? 'C' : path[0];
}

host::Result<std::vector<std::string>> MainDrives::readDirectory(const host::DosPath& dir)
{
    LiveView& liveView = m_window.liveView();
    // Watched before it is read, so that no change falls between the reading and the watch.
    host::Result<host::DirectoryNames> read =
        host::readDirectoryNames(m_window.host().drives, dir, [&] { liveView.follow(dir.text()); });
    if (!read) {
        // The watch may already have moved to dir by the callback above, so it is put back on the
        // directory still shown.
        liveView.follow(currentPath()); // the tree stays where it is
        return read.error();
    }
    // Taken before the reading is moved to the file panel, after which it can no longer be used.
    std::vector<std::string> subdirs = host::subdirectoriesOf(*read);
    m_window.filePanel().offerReading(dir.text(), std::move(*read));
    return subdirs;
}

void MainDrives::directoryChanged()
{
    // The tree's directory is not the process's: the current drive and its directory stay.
    const BusyWork busy;
    MainFilePanel& panel = m_window.filePanel();
    panel.resetRows();
    showDiskInfo(currentLetter());
    // Until the window has first been shown only the rows are reset and the disk information is
    // set; the files are not listed. The rescan mark is set before showFiles is called.
    if (m_window.state().firstShown) {
        panel.setRescanNeeded();
        panel.showFiles();
    }
}

void MainDrives::treePressed()
{
    m_window.state().treeClicked = true;
    m_controls.tree->setOpenOn(DirList::OpenOn::Click);
}

void MainDrives::treeMenu(const QPoint& globalPos)
{
    m_controls.deleteDirectoryAction->setEnabled(currentPath().size() >= 4);
    m_window.showPopup(*m_controls.treeMenu, globalPos);
}

} // namespace ui

namespace ui {

void MainDrives::createDirectory()
{
    const std::optional<host::DosPath> dir = host::DosPath::parse(currentPath());
    // The order matters: dir is dereferenced only once it has parsed. The reread below runs only
    // when the dialog reports success.
    if (!dir ||
        !m_window.session().createDirectory().ask(*dir, shownDirectory(*dir), &m_window.session().lastOperation()))
        return;
    rereadTree();
}

void MainDrives::renameDirectory()
{
    const Session::Operation running(m_window.session());
    // Path and identity are taken before the dialog runs, since the old path no longer leads to
    // the directory after a rename.
    const std::optional<host::DosPath> renamed = host::DosPath::parse(currentPath());
    const host::DirIdentity listed = renamed ? shownDirectory(*renamed) : host::DirIdentity{};
    if (!m_window.session().renameDialog().renameCurrentDirectory(currentPath(), listed,
                                                                  &m_window.session().lastOperation()))
        return;
    // Renaming C:\A\B leaves the tree in C:\A, which still exists under its name.
    if (renamed)
        openDirectory(renamed->parent().text());
}

void MainDrives::deleteDirectory()
{
    const Session::Operation running(m_window.session());
    const std::optional<host::DosPath> dir = host::DosPath::parse(currentPath());
    if (!dir)
        return;
    const bool deleted =
        deleteTree(&m_window, m_window.host(), *dir, shownDirectory(*dir), m_window.session().deletingWindow(),
                   m_window.session().lastDelete(), m_window.state().deleteToTrash);
    // Runs before the result is looked at, so the undelete state is brought up to date when
    // deleteTree answers false as well.
    m_window.fileOps().updateUndelete();
    if (!deleted)
        return;
    // The undo is made from lastDelete, which was handed to deleteTree above, so this must follow
    // it.
    m_window.session().lastOperation() = fileops::undoOfDelete(m_window.session().lastDelete());
    openDirectory(dir->parent().text());
}

} // namespace ui

namespace ui {

void MainDrives::arrange(int width)
{
    // The bar stays 150 twips narrower than the given width: 9705 gives 9555, the width it was
    // built with.
    m_controls.driveBar->resize(twips(width - 150), m_controls.driveBar->height());
    // Takes the tree's present height, so the tree must have its new size before arrange is
    // called.
    m_controls.treeShadow->resize(m_controls.treeShadow->width(), m_controls.tree->height());
}

void MainDrives::rereadTree()
{
    if (host::Status reread = m_controls.tree->refresh(); !reread)
        m_window.message(reread.error().text);
}

int MainDrives::driveButtonAt(const QWidget* w) const
{
    // The comparison comes before isVisible, so a null w is never dereferenced and gives -1.
    // Hidden buttons have no drive and are passed over.
    for (int i = 0; i < kDriveButtons; ++i)
        if (w == m_controls.driveButtons[i] && w->isVisible())
            return i;
    return -1;
}

bool MainDrives::isDiskInfo(const QWidget* w) const
{
    // Only the panel itself matches; for one of the labels inside it the answer is false.
    return w == m_controls.driveInfoPanel;
}

} // namespace ui
