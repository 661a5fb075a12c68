/*
 * Lets the user choose a directory, whose path lives in m_dirList from one choose() to the next.
 * The public setters and the drive list all move m_dirList, and the drive list is brought into
 * step after it. While choose() runs, readSubdirectories moves the disk watch to each directory
 * the list reads, and the follower hands changes back to the list. A hidden list of the
 * directory's files is filled again when the directory or its contents change.
 */
#include "ui/dialogs/location_dialog.h"

#include "host/file_services.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/directory_follower.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace ui {

LocationDialog::LocationDialog(host::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_drives(host.drives)
{
    setObjectName("Form6");
    setWindowTitle("Choose New Location");
    setGeometry(twipsRect(2595, 1875, 3000, 4335));
    setFixedSize(size());

    // A gray of its own, darker than the directory list's shadow.
    auto* driveListShadow = new Shape(this, QColor(64, 64, 64));
    driveListShadow->setObjectName("Shape1");
    placeTwips(driveListShadow, 195, 150, 2430, 315);
    auto* dirListShadow = new Shape(this, kDarkGray);
    dirListShadow->setObjectName("Shape2");
    placeTwips(dirListShadow, 195, 630, 2430, 3180);

    // Both lists are created after their shadows, since later siblings are drawn on top. Each list
    // starts 60 twips further left and also higher, so the shadow shows at the right and bottom.
    m_driveList = new DriveList(m_drives, this);
    m_driveList->setObjectName("Drive1");
    placeTwips(m_driveList, 135, 90, 2430, 315);
    m_dirList = new DirList(m_drives, this);
    m_dirList->setObjectName("Dir1");
    m_dirList->setOpenOn(DirList::OpenOn::Click);
    placeTwips(m_dirList, 135, 525, 2430, 3180);
    // A message or the open drive list is work under way: what the user sees stays until it ends.
    m_follower = std::make_unique<DirectoryFollower>(
        host, [this] { return QApplication::activeModalWidget() != this || QApplication::activePopupWidget(); },
        [this](const host::DirectoryChanges& changes) {
            // The file list is read again only when the directory list reports that the changes
            // call for it.
            if (m_dirList->followDisk(changes))
                followDirectory();
        });
    m_dirList->setSubdirectoryReader([this](const host::DosPath& dir) { return readSubdirectories(dir); });
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName("File1");
    placeTwips(m_fileList, 4470, 1920, 1005, 1395);
    m_fileList->hide();

    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    placeTwips(cancel, 135, 3855, 975, 375);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    placeTwips(ok, 1575, 3855, 975, 375);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &LocationDialog::reject);
    connect(m_driveList, &DriveList::driveChosen, this, &LocationDialog::driveChosen);
    connect(m_dirList, &DirList::pathChanged, this, &LocationDialog::followDirectory);
    connect(m_dirList, &DirList::openFailed, this,
            [this](const host::Error& e) { showZarnMessage(this, QString::fromStdString(e.text)); });
    // pathChanged was not yet connected when the list was created, so the files of its starting
    // directory are read here.
    followDirectory();
}

// Defined here, where DirectoryFollower is a complete type; the header only declares it, and
// unique_ptr needs the whole type to destroy it.
LocationDialog::~LocationDialog() = default;

std::string LocationDialog::path() const
{
    return m_dirList->path();
}

host::Status LocationDialog::setDrive(char letter)
{
    // A drive that is not ready is turned away before either list is touched.
    if (host::Status ready = m_drives.checkReady(letter); !ready)
        return ready;
    return setDirectory(m_drives.currentDirectory(letter));
}

host::Status LocationDialog::setDirectory(const host::DosPath& dir)
{
    if (host::Status opened = m_dirList->setPath(dir.text()); !opened)
        return opened;
    // Moved only after the directory has opened, so on failure the drive list still agrees with
    // the directory list.
    m_driveList->setDrive(dir.drive());
    return {};
}

std::optional<std::string> LocationDialog::choose()
{
    // Set before the refresh below, so that a reading made there already puts the watch on the
    // directory.
    m_choosing = true;
    if (m_dirList->refreshOrMoveUp())
        followDirectory();
    const bool accepted = exec() == Accepted;
    // With the flag down and the watch stopped, setDrive and setDirectory can still move the
    // hidden window without starting a new watch.
    m_choosing = false;
    m_follower->stop();
    if (!accepted)
        return std::nullopt;
    return path();
}

void LocationDialog::driveChosen(char letter)
{
    if (host::Status s = setDrive(letter); !s) {
        // The drive cannot be read: say why and show the drive the list is still on.
        m_driveList->setDrive(host::DosPath::parse(m_dirList->path())->drive());
        // Shown last, because the message waits for the user and the drive list behind it should
        // already be right.
        showZarnMessage(this, QString::fromStdString(s.error().text));
    }
}

host::Result<std::vector<std::string>> LocationDialog::readSubdirectories(const host::DosPath& dir)
{
    // Watched before it is read, so that no change falls between the reading and the watch.
    if (m_choosing)
        m_follower->follow(dir.text());
    host::Result<std::vector<std::string>> subdirs = host::listSubdirectories(m_drives, dir);
    // The watch has already moved to dir. If that cannot be read, it goes back: with C:\A open and
    // C:\B failing, C:\A is watched again.
    if (!subdirs && m_choosing)
        m_follower->follow(m_dirList->path()); // the list stays where it is
    return subdirs;
}

// Fills the hidden file list; the watch itself is moved in readSubdirectories. If the files cannot
// be listed, the list stays empty and no message appears.
void LocationDialog::followDirectory()
{
    m_fileList->clear();
    const auto dir = host::DosPath::parse(m_dirList->path());
    if (!dir)
        return;
    if (const auto names = host::listFiles(m_drives, *dir, "*.*", true); names.ok())
        for (const std::string& name : *names)
            m_fileList->addItem(QString::fromStdString(host::displayName(name)));
}

} // namespace ui
