#pragma once
// The location chooser of copy and move: a drive list, a directory list opened by one click and
// a hidden list of the chosen directory's files. Hidden, not destroyed, so it opens again where
// it was left, on that directory as it is then; while it is open it follows the disk.

#include "host/host.h"
#include "host/result.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace ui {

class DirList;
class DirectoryFollower;
class DriveList;

// Window `Form6`.
class LocationDialog : public QDialog {
    Q_OBJECT
public:
    // Starts on the current directory of the current drive.
    explicit LocationDialog(host::Host& host, QWidget* parent = nullptr);
    ~LocationDialog() override;

    // Runs the window modally: the chosen directory, or nothing when the user cancelled.
    std::optional<std::string> choose();
    // The directory the window shows, "C:\" or "C:\dir".
    std::string path() const;
    // Opens the current directory of drive letter (a drop on a drive button); on failure the
    // window stays where it was.
    host::Status setDrive(char letter);
    // Opens that directory (files dropped on the rows go to the directory they show).
    host::Status setDirectory(const host::DosPath& dir);

    DirList* dirList() const { return m_dirList; }
    DriveList* driveList() const { return m_driveList; }

private:
    void driveChosen(char letter);
    void followDirectory();
    host::Result<std::vector<std::string>> readSubdirectories(const host::DosPath& dir);

    host::Drives& m_drives;
    std::unique_ptr<DirectoryFollower> m_follower;
    bool m_choosing = false; // open in choose()
    DriveList* m_driveList;
    DirList* m_dirList;
    QListWidget* m_fileList;
};

} // namespace ui
