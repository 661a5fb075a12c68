/*
 * Lets the user pick a directory through a drive list and a directory list that are kept on the
 * same drive. Choosing a drive opens that drive's current directory, and a change of directory
 * sets the drive list in turn. The window title acts as the mode: OK emits the directory only
 * while the title equals kChooseCaption, so whoever opens the chooser for that purpose must set
 * the title first.
 */
#include "ui/config/start_up_dir_chooser.h"

#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/twips.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

QLabel* shadow(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setColors(label, kBlack, kDarkGray);
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace

StartUpDirChooser::StartUpDirChooser(host::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host)
{
    setObjectName("Start_up_dir");
    setWindowTitle("Start Up Directory");
    setModal(false);
    setWindowColors(this, kBlack, kLightGray);
    const QRect client = twipsRect(2010, 1695, 2925, 4245);
    setGeometry(client);
    setFixedSize(client.size());

    // The shadows are made before the lists because later siblings are stacked on top; each shows
    // as an edge to the right of and below its list, 390 against 360 for the drive list.
    shadow(this, "Label1", 390, 150, 2160, 315);
    shadow(this, "Label2", 405, 705, 2160, 2955);

    m_driveList = new DriveList(m_host.drives, this);
    m_driveList->setObjectName("Drive1");
    placeTwips(m_driveList, 360, 120, 2160, 315);

    m_dirList = new DirList(m_host.drives, this);
    m_dirList->setObjectName("Dir1");
    m_dirList->setOpenOn(DirList::OpenOn::Click);
    placeTwips(m_dirList, 360, 675, 2160, 2955);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    placeTwips(ok, 1590, 3750, 915, 405);
    ok->setDefault(true);

    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    placeTwips(cancel, 375, 3750, 910, 404);

    setTabOrder(m_driveList, m_dirList);
    setTabOrder(m_dirList, cancel);
    setTabOrder(cancel, ok);

    connect(m_driveList, &DriveList::driveChosen, this, &StartUpDirChooser::driveChosen);
    // A path that does not parse leaves the drive list as it is.
    connect(m_dirList, &DirList::pathChanged, this, [this] {
        if (const auto dir = host::DosPath::parse(m_dirList->path()))
            m_driveList->setDrive(dir->drive());
    });
    connect(ok, &QPushButton::clicked, this, &StartUpDirChooser::confirm);
    // Cancel and Escape only hide the chooser (the dialog's reject).
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StartUpDirChooser::driveChosen(char letter)
{
    // A drive that cannot be opened is not an error here: the list simply goes back to the
    // drive of the directory still open.
    if (!m_dirList->setPath(m_host.drives.currentDirectory(letter).text())) {
        // After the failed setPath, path() still gives the directory that was open before.
        if (const auto dir = host::DosPath::parse(m_dirList->path()))
            m_driveList->setDrive(dir->drive());
    }
}

void StartUpDirChooser::confirm()
{
    // The constructor sets a different title, so without a change of caption OK just closes the
    // window.
    if (windowTitle() == kChooseCaption)
        emit startUpDirectoryChosen(m_dirList->path());
    accept();
}

} // namespace ui
