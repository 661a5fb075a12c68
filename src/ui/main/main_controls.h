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
class Panel3D;
class PictureButton;
class Shape;

using panel::kRows;
inline constexpr int kDriveButtons = 10;

struct MainControls {
    // Drive bar.
    Panel3D* Panel3D2 = nullptr;
    std::array<PictureButton*, kDriveButtons> Disk_button{};
    std::array<QLabel*, kDriveButtons> Disk_Letter{};
    QPushButton* About_btn = nullptr;

    // Directory tree.
    DirList* Dir1 = nullptr;
    Shape* Shape7 = nullptr;
    Shape* Shape1 = nullptr;

    // File panel.
    Shape* Shape3 = nullptr;
    Shape* Shape2 = nullptr;
    std::array<QLabel*, kRows> File_name{};
    std::array<QLabel*, kRows> File_attribs{};
    std::array<QLabel*, kRows> Date_lbl{};
    std::array<QLabel*, kRows> Time_lbl{};
    QScrollBar* VScroll1 = nullptr;

    // Status panels.
    Panel3D* Panel3D3 = nullptr;
    Shape* Shape5 = nullptr;
    QLabel* Free_Space = nullptr;
    QLabel* FS_Data = nullptr;
    QLabel* Volumn_label = nullptr;
    QLabel* VL_data = nullptr;
    Panel3D* Panel3D5 = nullptr;
    Shape* Shape6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* NoOfFiles_lbl = nullptr;
    QLabel* Using_lbl = nullptr;

    // Right-hand column.
    Panel3D* Clear_lbl = nullptr;
    Panel3D* Panel3D7 = nullptr;
    QPushButton* Clear_btn = nullptr;
    QLabel* selected_lbl = nullptr;
    QListWidget* List2 = nullptr;
    Shape* Shape4 = nullptr;
    Panel3D* zip_lbl = nullptr;
    QLabel* Label5 = nullptr;
    Panel3D* Edit_lbl = nullptr;
    QLabel* Label6 = nullptr;
    Panel3D* View_lbl = nullptr;
    QLabel* Label7 = nullptr;
    std::array<Shape*, 3> Shape9{};
    Panel3D* Panel3D1 = nullptr;
    QPushButton* Refresh_btn = nullptr;
    QPushButton* Undelete_btn = nullptr;
    QPushButton* File_find_btn = nullptr;
    QPushButton* Config_btn = nullptr;
    Panel3D* Panel3D4 = nullptr;
    Panel3D* Panel3D6 = nullptr;
    QPushButton* Exit_cmd = nullptr;
    Panel3D* Sel_info_lbl = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Sel_No_files = nullptr;
    QLabel* Sel_Using = nullptr;
    Shape* Shape8 = nullptr;

    // The three popup menus and their items.
    std::array<QMenu*, 3> dir_menu{};
    QAction* C_dir = nullptr;
    QAction* R_dir = nullptr;
    QAction* D_dir = nullptr;
    QAction* cancel1 = nullptr;
    QAction* Select_All = nullptr;
    QAction* Select_None = nullptr;
    QAction* Show_all = nullptr;
    QAction* Show_File_Size = nullptr;
    QAction* Show_File_Date = nullptr;
    QAction* Show_File_Time = nullptr;
    QAction* Sort_by_Name = nullptr;
    QAction* Sort_by_Size = nullptr;
    QAction* Sort_by_Date = nullptr;
    QAction* Sort_by_Extension = nullptr;
    QAction* Filter_by_Extension = nullptr;
    QAction* File_Filter = nullptr;
    QAction* cancel4 = nullptr;
    QAction* Move = nullptr;
    QAction* Delete_Files = nullptr;
    QAction* Rename_files = nullptr;
    QAction* Copy_Files = nullptr;
    QAction* Cancel2 = nullptr;
};

// Creates every control as a child of window, at its place in the wide layout as created.
MainControls buildMainControls(QWidget* window, host::Drives& drives);

} // namespace ui
