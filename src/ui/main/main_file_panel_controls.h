#pragma once
// The controls of the main window's file panel: the twenty rows with their scroll bar, the
// listing's totals, the selection panel and the rows' menu.

#include "panel/file_entry.h"

#include <array>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;

namespace ui {

class FocusFrame;
class Panel3D;
class Shape;

using panel::kRows;

// Members are named by their role; the comment at each gives its objectName (`_<i>`: the index
// of an array's element).
struct FilePanelControls {
    Shape* fileRowsBackground = nullptr; // `Shape3`
    Shape* fileRowsShadow = nullptr; // `Shape2`
    std::array<QLabel*, kRows> fileNames{}; // `File_name_<i>`
    std::array<QLabel*, kRows> fileDetails{}; // `File_attribs_<i>`
    std::array<QLabel*, kRows> fileDates{}; // `Date_lbl_<i>`
    std::array<QLabel*, kRows> fileTimes{}; // `Time_lbl_<i>`
    QScrollBar* fileScrollBar = nullptr; // `VScroll1`
    // The rows' Tab stop, laid over them in the box of `Shape3`; it draws the focus row.
    FocusFrame* fileList = nullptr; // `File_list`

    Panel3D* listingInfoPanel = nullptr; // `Panel3D5`
    Shape* listingInfoShadow = nullptr; // `Shape6`
    QLabel* fileCountCaption = nullptr; // `Label1`
    QLabel* listingBytesCaption = nullptr; // `Label2`
    QLabel* fileCount = nullptr; // `NoOfFiles_lbl`
    QLabel* listingBytes = nullptr; // `Using_lbl`

    Panel3D* clearButtonFrame = nullptr; // `Clear_lbl`
    Panel3D* clearButtonInnerFrame = nullptr; // `Panel3D7`
    QPushButton* clearButton = nullptr; // `Clear_btn`
    QLabel* selectionCaption = nullptr; // `selected_lbl`
    QListWidget* selectionList = nullptr; // `List2`
    Shape* selectionBackground = nullptr; // `Shape4`
    Panel3D* selectionInfoPanel = nullptr; // `Sel_info_lbl`
    QLabel* selectedCountCaption = nullptr; // `Label3`
    QLabel* selectedBytesCaption = nullptr; // `Label4`
    QLabel* selectedCount = nullptr; // `Sel_No_files`
    QLabel* selectedBytes = nullptr; // `Sel_Using`
    Shape* selectionInfoShadow = nullptr; // `Shape8`

    QMenu* rowsMenu = nullptr; // `dir_menu_1`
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
};

// Creates them as children of window, at their places in the wide layout. Built after the rest of
// the right-hand column, the selection panel lies on top of it while it is shown.
FilePanelControls buildFilePanelControls(QWidget* window);

// "Selected" on light red, as the selection panel's caption is whenever no operation runs.
void showSelectedCaption(QLabel* caption);

} // namespace ui
