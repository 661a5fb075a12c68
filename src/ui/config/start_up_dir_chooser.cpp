#include "ui/config/start_up_dir_chooser.h"

#include "ui/classic/palette16.h"
#include "ui/classic/twips.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"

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

StartUpDirChooser::StartUpDirChooser(host::Host& host, std::function<void(const std::string&)> writeStartupDir,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_writeStartupDir(std::move(writeStartupDir))
{
    setObjectName("Start_up_dir");
    setWindowTitle("Start Up Directory");
    setModal(false);
    setWindowColors(this, kBlack, kLightGray);
    const QRect client = twipsRect(2010, 1695, 2925, 4245);
    setGeometry(client);
    setFixedSize(client.size());

    Label1 = shadow(this, "Label1", 390, 150, 2160, 315);
    Label2 = shadow(this, "Label2", 405, 705, 2160, 2955);

    Drive1 = new DriveList(m_host.drives, this);
    Drive1->setObjectName("Drive1");
    placeTwips(Drive1, 360, 120, 2160, 315);

    Dir1 = new DirList(m_host.drives, this);
    Dir1->setObjectName("Dir1");
    Dir1->setOpenOn(DirList::OpenOn::Click);
    placeTwips(Dir1, 360, 675, 2160, 2955);

    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    placeTwips(OK, 1590, 3750, 915, 405);
    OK->setDefault(true);
    OK->setAutoDefault(true);

    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    placeTwips(Command2, 375, 3750, 910, 404);
    Command2->setAutoDefault(false);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, Command2);
    setTabOrder(Command2, OK);

    connect(Drive1, &DriveList::driveChosen, this, &StartUpDirChooser::driveChosen);
    connect(Dir1, &DirList::pathChanged, this, [this] {
        if (const auto dir = host::DosPath::parse(Dir1->path()))
            Drive1->setDrive(dir->drive());
    });
    connect(OK, &QPushButton::clicked, this, &StartUpDirChooser::confirm);
    // Cancel and Escape only hide the chooser (the dialog's reject).
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void StartUpDirChooser::driveChosen(char letter)
{
    // A drive that cannot be opened is not an error here: the list simply goes back to the
    // drive of the directory still open.
    if (!Dir1->setPath(m_host.drives.currentDirectory(letter).text())) {
        if (const auto dir = host::DosPath::parse(Dir1->path()))
            Drive1->setDrive(dir->drive());
    }
}

void StartUpDirChooser::confirm()
{
    if (windowTitle() == kChooseCaption && m_writeStartupDir)
        m_writeStartupDir(Dir1->path());
    accept();
}

} // namespace ui
