#pragma once
// Every control of the main window, created at its place. The window's behaviour lives in MainWindow;
// this is its skeleton.

#include "panel/file_entry.h"

#include <array>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;

namespace host {
class Drives;
}

namespace ui {

class DirList;
class FocusFrame;
class Panel3D;
class PictureButton;
class Shape;

using panel::kRows;
inline constexpr int kDriveButtons = 10;

// Members are named by their role; the comment at each gives its objectName, the name that
// tests and outside tools address (`_<i>`: the index of an array's element).
struct MainControls {
    // Drive bar.
    Panel3D* driveBar = nullptr; // `Panel3D2`
    std::array<PictureButton*, kDriveButtons> driveButtons{}; // `Disk_button_<i>`
    std::array<QLabel*, kDriveButtons> driveLetters{}; // `Disk_Letter_<i>`
    QPushButton* aboutButton = nullptr; // `About_btn`

    // Directory tree.
    DirList* tree = nullptr; // `Dir1`
    Shape* treeBackground = nullptr; // `Shape7`
    Shape* treeShadow = nullptr; // `Shape1`

    // File panel.
    Shape* fileRowsBackground = nullptr; // `Shape3`
    Shape* fileRowsShadow = nullptr; // `Shape2`
    std::array<QLabel*, kRows> fileNames{}; // `File_name_<i>`
    std::array<QLabel*, kRows> fileDetails{}; // `File_attribs_<i>`
    std::array<QLabel*, kRows> fileDates{}; // `Date_lbl_<i>`
    std::array<QLabel*, kRows> fileTimes{}; // `Time_lbl_<i>`
    QScrollBar* fileScrollBar = nullptr; // `VScroll1`
    // The rows' Tab stop, laid over them in the box of `Shape3`; it draws the focus row.
    FocusFrame* fileList = nullptr; // `File_list`

    // Status panels.
    Panel3D* driveInfoPanel = nullptr; // `Panel3D3`
    Shape* driveInfoShadow = nullptr; // `Shape5`
    QLabel* freeSpaceCaption = nullptr; // `Free_Space`
    QLabel* freeSpace = nullptr; // `FS_Data`
    QLabel* volumeLabelCaption = nullptr; // `Volumn_label`
    QLabel* volumeLabel = nullptr; // `VL_data`
    Panel3D* listingInfoPanel = nullptr; // `Panel3D5`
    Shape* listingInfoShadow = nullptr; // `Shape6`
    QLabel* fileCountCaption = nullptr; // `Label1`
    QLabel* listingBytesCaption = nullptr; // `Label2`
    QLabel* fileCount = nullptr; // `NoOfFiles_lbl`
    QLabel* listingBytes = nullptr; // `Using_lbl`

    // Right-hand column.
    Panel3D* clearButtonFrame = nullptr; // `Clear_lbl`
    Panel3D* clearButtonInnerFrame = nullptr; // `Panel3D7`
    QPushButton* clearButton = nullptr; // `Clear_btn`
    QLabel* selectionCaption = nullptr; // `selected_lbl`
    QListWidget* selectionList = nullptr; // `List2`
    Shape* selectionBackground = nullptr; // `Shape4`
    Panel3D* archiverPanel = nullptr; // `zip_lbl`
    QLabel* archiverCaption = nullptr; // `Label5`
    Panel3D* editorPanel = nullptr; // `Edit_lbl`
    QLabel* editorCaption = nullptr; // `Label6`
    Panel3D* viewerPanel = nullptr; // `View_lbl`
    QLabel* viewerCaption = nullptr; // `Label7`
    std::array<Shape*, 3> toolShadows{}; // `Shape9_<i>`
    Panel3D* commandPanel = nullptr; // `Panel3D1`
    QPushButton* refreshButton = nullptr; // `Refresh_btn`
    QPushButton* undeleteButton = nullptr; // `Undelete_btn`
    QPushButton* fileFindButton = nullptr; // `File_find_btn`
    QPushButton* configureButton = nullptr; // `Config_btn`
    Panel3D* exitButtonFrame = nullptr; // `Panel3D4`
    Panel3D* exitButtonInnerFrame = nullptr; // `Panel3D6`
    QPushButton* exitButton = nullptr; // `Exit_cmd`
    Panel3D* selectionInfoPanel = nullptr; // `Sel_info_lbl`
    QLabel* selectedCountCaption = nullptr; // `Label3`
    QLabel* selectedBytesCaption = nullptr; // `Label4`
    QLabel* selectedCount = nullptr; // `Sel_No_files`
    QLabel* selectedBytes = nullptr; // `Sel_Using`
    Shape* selectionInfoShadow = nullptr; // `Shape8`

    // The three popup menus (directory tree, file rows, selection list) and their items.
    std::array<QMenu*, 3> popupMenus{}; // `dir_menu_<i>`
    QAction* createDirectoryAction = nullptr; // `C_dir`
    QAction* renameDirectoryAction = nullptr; // `R_dir`
    QAction* deleteDirectoryAction = nullptr; // `D_dir`
    QAction* directoryMenuCancelAction = nullptr; // `cancel1`
    QAction* selectAllAction = nullptr; // `Select_All`
    QAction* selectNoneAction = nullptr; // `Select_None`
    QAction* showAllInfoAction = nullptr; // `Show_all`
    QAction* showSizeAction = nullptr; // `Show_File_Size`
    QAction* showDateAction = nullptr; // `Show_File_Date`
    QAction* showTimeAction = nullptr; // `Show_File_Time`
    QAction* sortByNameAction = nullptr; // `Sort_by_Name`
    QAction* sortBySizeAction = nullptr; // `Sort_by_Size`
    QAction* sortByDateAction = nullptr; // `Sort_by_Date`
    QAction* sortByExtensionAction = nullptr; // `Sort_by_Extension`
    QAction* extensionFilterAction = nullptr; // `Filter_by_Extension`
    QAction* fileFilterAction = nullptr; // `File_Filter`
    QAction* fileMenuCancelAction = nullptr; // `cancel4`
    QAction* moveAction = nullptr; // `Move`
    QAction* deleteFilesAction = nullptr; // `Delete_Files`
    QAction* renameFileAction = nullptr; // `Rename_files`
    QAction* copyFilesAction = nullptr; // `Copy_Files`
    QAction* selectionMenuCancelAction = nullptr; // `Cancel2`
};

// Creates every control as a child of window, at its place in the wide layout as created, with
// the Tab order running from the top left to the bottom right.
MainControls buildMainControls(QWidget* window, host::Drives& drives);

// While the selection panel is shown it covers the right-hand column beneath it: Tab passes the
// covered controls by, and a focus that stood on one of them goes to the selection list.
void coverRightColumn(const MainControls& c, bool covered);

} // namespace ui
