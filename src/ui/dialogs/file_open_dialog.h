#pragma once
// The common file-open dialog in the classic look: a name box over the files of the open
// directory that match the chosen file type, the open directory's DOS path over a directory
// list, and a drive list. Everything it shows and reports is a DOS path.

#include "host/drives.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ui {

class DirList;
class DriveList;

// Window `CMDialog1`.
class FileOpenDialog : public QDialog {
    Q_OBJECT
public:
    struct FileType {
        QString caption;
        std::string pattern;
    };

    FileOpenDialog(host::Drives& drives, std::vector<FileType> types, QWidget* parent = nullptr);

    // Chooses the first file type and opens the directory of dosPath with its name in the name
    // box; when that directory is gone, the current directory of the current drive.
    void aimAt(std::string_view dosPath);
    // The file OK chose: a DOS path.
    const std::string& chosenFile() const { return m_chosen; }

    // OK: a pattern becomes the file type shown, a directory is opened, an existing file is
    // chosen; anything else is reported with the host's text and the dialog stays.
    void accept() override;

private:
    void chooseType(int index);
    void listFiles();
    void directoryOpened();
    void driveChosen(char letter);
    void showError(const host::Error& error);

    host::Drives& m_drives;
    std::vector<FileType> m_types;
    std::string m_pattern;
    std::vector<std::string> m_fileNames; // the listed names as bytes, by row
    std::string m_chosen;
    QLineEdit* m_name = nullptr; // `FileName`
    QListWidget* m_files = nullptr; // `Files`
    QComboBox* m_typeList = nullptr; // `FileTypes`
    QLabel* m_directory = nullptr; // `Directory`
    DirList* m_dirList = nullptr; // `Directories`
    DriveList* m_driveList = nullptr; // `Drives`
};

} // namespace ui
