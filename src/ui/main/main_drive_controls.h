#pragma once
// The controls of the main window's drives part: the drive bar, the directory tree with its menu
// and the disk information.

#include <array>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace host {
class Drives;
}

namespace ui {

class DirList;
class Panel3D;
class PictureButton;
class Shape;

inline constexpr int kDriveButtons = 10;

// Members are named by their role; the comment at each gives its objectName, the name that
// tests and outside tools address (`_<i>`: the index of an array's element).
struct DriveControls {
    Panel3D* driveBar = nullptr; // `Panel3D2`
    std::array<PictureButton*, kDriveButtons> driveButtons{}; // `Disk_button_<i>`
    std::array<QLabel*, kDriveButtons> driveLetters{}; // `Disk_Letter_<i>`

    DirList* tree = nullptr; // `Dir1`
    Shape* treeBackground = nullptr; // `Shape7`
    Shape* treeShadow = nullptr; // `Shape1`

    Panel3D* driveInfoPanel = nullptr; // `Panel3D3`
    Shape* driveInfoShadow = nullptr; // `Shape5`
    QLabel* freeSpaceCaption = nullptr; // `Free_Space`
    QLabel* freeSpace = nullptr; // `FS_Data`
    QLabel* volumeLabelCaption = nullptr; // `Volumn_label`
    QLabel* volumeLabel = nullptr; // `VL_data`

    QMenu* treeMenu = nullptr; // `dir_menu_0`
    QAction* createDirectoryAction = nullptr; // `C_dir`
    QAction* renameDirectoryAction = nullptr; // `R_dir`
    QAction* deleteDirectoryAction = nullptr; // `D_dir`
    QAction* directoryMenuCancelAction = nullptr; // `cancel1`
};

// Creates the drives part's controls as children of window, at their places in the wide layout.
DriveControls buildDriveControls(QWidget* window, host::Drives& drives);

} // namespace ui
