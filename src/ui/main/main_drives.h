#pragma once
// The main window's drive bar, directory tree and disk information.

#include "drives/drive_buttons.h"
#include "host/dir_identity.h"
#include "host/directory_changes.h"
#include "host/dos_path.h"
#include "host/result.h"
#include "ui/main/main_drive_controls.h"

#include <string>
#include <vector>

class QPoint;
class QWidget;

namespace ui {

class MainWindow;

class MainDrives {
public:
    MainDrives(MainWindow& window, DriveControls controls);

    void buildDriveButtons();
    // Button index 0..9; a drive that is not ready shows the host's text and the tree stays.
    void changeDrive(int button);
    // The keyboard commands A..J.
    void pressDriveKey(char letter);
    // The drive of button index 0..9; C for a button no drive was given.
    char buttonLetter(int button) const;
    void showDiskInfo(char letter);
    // Makes dosPath the tree's directory; shows the host's text when it cannot be entered and
    // says so when reportFailure is set.
    bool openDirectory(const std::string& dosPath, bool reportFailure = true);
    // The tree's directory (DOS text).
    std::string currentPath() const;
    // The directory the tree shows at dir: as the file list read it, or as it is now when the
    // list was not read from it. A command on the tree's directory takes it before it asks
    // anything, and acts only while dir still leads there.
    host::DirIdentity shownDirectory(const host::DosPath& dir) const;
    char currentLetter() const;
    // The tree's menu at a point of the screen, opened by its right button or from the keyboard.
    void treeMenu(const QPoint& globalPos);
    const DirList& tree() const { return *m_controls.tree; }
    // The directory changed on disk: the tree follows it (see DirList::followDisk).
    bool followDisk(const host::DirectoryChanges& changes);
    // Reads the tree again; a failure is told with the host's text.
    void rereadTree();
    // Fits the drive bar to the window's width in twips and the tree's shadow to the tree.
    void arrange(int width);
    // The index of the shown drive button w is, or -1.
    int driveButtonAt(const QWidget* w) const;
    // The disk information panel, which takes drops as the archiver does.
    bool isDiskInfo(const QWidget* w) const;

private:
    // The tree's reading of a directory it is about to show, shared with the file list.
    host::Result<std::vector<std::string>> readDirectory(const host::DosPath& dir);
    void directoryChanged();
    void treePressed();
    void createDirectory();
    void renameDirectory();
    void deleteDirectory();

    MainWindow& m_window;
    const DriveControls m_controls;
    std::vector<drives::DriveButton> m_buttons;
};

} // namespace ui
