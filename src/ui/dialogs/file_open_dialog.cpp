/*
 * Lets the user pick one existing file and keeps its DOS path. The directory list holds the open
 * directory; its pathChanged signal leads to directoryOpened, which brings the path label and the
 * drive list into step and has listFiles fill the rows for m_pattern. The bytes of the listed
 * names are kept beside the rows, because the text drawn for a name may differ from them. OK and a
 * double click both go to accept, which either changes what is listed and stays open, or stores
 * m_chosen and closes.
 */
#include "ui/dialogs/file_open_dialog.h"

#include "host/file_services.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

QString shown(std::string_view bytes)
{
    return QString::fromStdString(host::displayName(bytes));
}

// A typed name is taken in the open directory unless it is a full DOS path.
host::Result<host::DosPath> typedPath(const std::string& directory, const std::string& typed)
{
    if (const std::optional<host::DosPath> full = host::DosPath::parse(typed))
        return *full;
    return host::toDosPath(host::joinDos(directory, typed));
}

} // namespace

FileOpenDialog::FileOpenDialog(host::Drives& drives, std::vector<FileType> types, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_drives(drives),
      m_types(std::move(types))
{
    setObjectName("CMDialog1");
    setWindowTitle("Open");
    setWindowColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(1200, 1200, 6240, 3720));
    setFixedSize(size());

    classicLabel(this, "FileNameCaption", "File Name:", 120, 120, 2520, 225);
    m_name = new QLineEdit(this);
    m_name->setObjectName("FileName");
    placeTwips(m_name, 120, 375, 2520, 300);
    m_files = new QListWidget(this);
    m_files->setObjectName("Files");
    placeTwips(m_files, 120, 735, 2520, 2130);
    classicLabel(this, "FileTypesCaption", "List Files of Type:", 120, 2985, 2520, 225);
    m_typeList = new QComboBox(this);
    m_typeList->setObjectName("FileTypes");
    placeTwips(m_typeList, 120, 3240, 2520, 315);
    // The rows follow the order of m_types, so a row number of this box is an index into m_types;
    // chooseType counts on that.
    for (const FileType& type : m_types)
        m_typeList->addItem(type.caption);

    classicLabel(this, "DirectoriesCaption", "Directories:", 2820, 120, 2280, 225);
    m_directory = classicLabel(this, "Directory", QString(), 2820, 375, 2280, 225);
    m_dirList = new DirList(m_drives, this);
    m_dirList->setObjectName("Directories");
    placeTwips(m_dirList, 2820, 735, 2280, 2130);
    classicLabel(this, "DrivesCaption", "Drives:", 2820, 2985, 2280, 225);
    m_driveList = new DriveList(m_drives, this);
    m_driveList->setObjectName("Drives");
    placeTwips(m_driveList, 2820, 3240, 2280, 315);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    placeTwips(ok, 5280, 375, 840, 360);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    placeTwips(cancel, 5280, 855, 840, 360);
    // Push buttons in a dialog are auto-default unless told otherwise. With that off, moving the
    // focus to Cancel does not take the default role from OK.
    cancel->setAutoDefault(false);

    setTabOrder(m_name, m_files);
    setTabOrder(m_files, m_typeList);
    setTabOrder(m_typeList, m_dirList);
    setTabOrder(m_dirList, m_driveList);
    setTabOrder(m_driveList, ok);
    setTabOrder(ok, cancel);

    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current row, as after clear(); the name box then keeps
        // its text.
        if (row >= 0 && row < static_cast<int>(m_fileNames.size()))
            m_name->setText(shown(m_fileNames[static_cast<size_t>(row)]));
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, &FileOpenDialog::accept);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // sets the index must call chooseType itself.
    connect(m_typeList, &QComboBox::activated, this, &FileOpenDialog::chooseType);
    connect(m_dirList, &DirList::pathChanged, this, &FileOpenDialog::directoryOpened);
    connect(m_dirList, &DirList::openFailed, this, &FileOpenDialog::showError);
    connect(m_driveList, &DriveList::driveChosen, this, &FileOpenDialog::driveChosen);
    connect(ok, &QPushButton::clicked, this, &FileOpenDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &FileOpenDialog::reject);
    // The type comes first because it sets the pattern that directoryOpened lists with. With no
    // types at all this call does nothing and the pattern stays empty.
    chooseType(0);
    directoryOpened();
}

void FileOpenDialog::aimAt(std::string_view dosPath)
{
    // Forgets the file of an earlier run, so that a cancelled run does not report it.
    m_chosen.clear();
    m_typeList->setCurrentIndex(0);
    // This puts the pattern in the name box, so it must come before the file's name is set below.
    // When the directory cannot be opened, the pattern is what stays in the box.
    chooseType(0);
    const std::optional<host::DosPath> path = host::DosPath::parse(dosPath);
    // The tests run from left to right: setPath is tried only for a path that parsed and has a
    // parent. For "C:\DIR\A.TXT" it opens C:\DIR and the name box gets A.TXT; a bare root goes to
    // the current directory instead.
    const bool inADirectory = path && !path->isRoot() && m_dirList->setPath(path->parent().text()).ok();
    if (!inADirectory) {
        // A current directory that is gone leaves the list where it was, and says why.
        if (const host::Status opened = m_dirList->setPath(m_drives.currentDirectory().text()); !opened)
            showError(opened.error());
        return;
    }
    m_name->setText(shown(path->name()));
}

void FileOpenDialog::chooseType(int index)
{
    // Also covers -1 and an empty type list: pattern, name box and rows stay as they are.
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return;
    m_pattern = m_types[static_cast<size_t>(index)].pattern;
    m_name->setText(QString::fromStdString(m_pattern));
    listFiles();
}

void FileOpenDialog::listFiles()
{
    // Rows and bytes are emptied together before anything can fail, so an early return leaves an
    // empty list and not the names of the directory shown before.
    m_files->clear();
    m_fileNames.clear();
    const std::optional<host::DosPath> dir = host::DosPath::parse(m_dirList->path());
    if (!dir)
        return;
    host::Result<std::vector<std::string>> names = host::listFiles(m_drives, *dir, m_pattern, false);
    if (!names) {
        showError(names.error());
        return;
    }
    // The bytes are in place before the first row is added, because the row handler looks names up
    // by row number in m_fileNames.
    m_fileNames = std::move(*names);
    for (const std::string& name : m_fileNames)
        m_files->addItem(shown(name));
}

void FileOpenDialog::directoryOpened()
{
    // Lower case is for the label alone; paths are still built from the directory list's own text.
    m_directory->setText(shown(host::lowerCase(m_dirList->path())));
    // The directory may have been opened by a path typed in the name box, on another drive than
    // the one the drive list shows.
    if (const std::optional<host::DosPath> dir = host::DosPath::parse(m_dirList->path()))
        m_driveList->setDrive(dir->drive());
    listFiles();
}

void FileOpenDialog::driveChosen(char letter)
{
    // Goes to the chosen drive's own current directory, which need not be its root.
    const host::Status opened = m_dirList->setPath(m_drives.currentDirectory(letter).text());
    if (!opened) {
        // The drive cannot be read: say why and show the drive the list is still on.
        if (const std::optional<host::DosPath> dir = host::DosPath::parse(m_dirList->path()))
            m_driveList->setDrive(dir->drive());
        showError(opened.error());
    }
}

void FileOpenDialog::showError(const host::Error& error)
{
    showZarnMessage(this, QString::fromStdString(error.text));
}

void FileOpenDialog::accept()
{
    const QString text = m_name->text().trimmed();
    if (text.isEmpty())
        return;
    // Tested before any lookup, since a pattern names no single file. Typing *.txt lists the
    // matching files of the open directory and leaves the dialog open; the file type box is not
    // changed.
    if (text.contains('*') || text.contains('?')) {
        m_pattern = text.toStdString();
        listFiles();
        return;
    }
    // A listed name is taken with its own bytes, which need not be valid text.
    const auto listed = std::find_if(m_fileNames.begin(), m_fileNames.end(),
                                     [&text](const std::string& name) { return shown(name) == text; });
    const host::Result<host::DosPath> path = listed != m_fileNames.end()
                                                 ? host::toDosPath(host::joinDos(m_dirList->path(), *listed))
                                                 : typedPath(m_dirList->path(), text.toStdString());
    if (!path) {
        showError(path.error());
        return;
    }
    // The path may be well formed and still name nothing, so the host is asked before the file is
    // accepted.
    const host::Result<host::FileInfo> info = host::fileInfo(m_drives, *path);
    if (!info) {
        showError(info.error());
        return;
    }
    if (info->kind == host::FileKind::Directory) {
        if (const host::Status opened = m_dirList->setPath(path->text()); !opened) {
            showError(opened.error());
            return;
        }
        // The box held the name of the directory just opened. With the pattern back in it, another
        // OK lists files again instead of looking for that name inside the new directory.
        m_name->setText(QString::fromStdString(m_pattern));
        return;
    }
    m_chosen = path->text();
    // Called by its class name, because a plain accept() would enter this override again. m_chosen
    // is set first, so it is ready when the modal run ends.
    QDialog::accept();
}

} // namespace ui
