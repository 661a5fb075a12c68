/*
 * Gathers pointers to the main window's controls in one struct, so that a test names a member
 * instead of an object name. controlsOf fills it: found looks up a single control, and foundAll
 * uses found for each element of a numbered group. A control that is missing or of another type
 * ends the process, so a view that controlsOf returns holds no null pointer. The window's object
 * tree keeps owning the controls, so a view must not be used after they are destroyed.
 */
#pragma once
// The main window's controls for tests, found by their object names: one view over what the
// window's parts each hold. Read it to press, click and look; the parts stay the writers.

#include "ui/classic/dir_list.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/shape.h"
#include "ui/main/main_drive_controls.h"
#include "ui/main/main_file_panel_controls.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <array>

namespace testing_support {

// Copying a view copies pointers, not controls. The null defaults remain only in a view that
// controlsOf did not fill.
struct MainControlsView {
    // The array lengths come from the ui constants, so a change there also changes how many
    // numbered names are looked up.
    std::array<ui::PictureButton*, ui::kDriveButtons> driveButtons{};
    std::array<QLabel*, ui::kDriveButtons> driveLetters{};
    QPushButton* aboutButton = nullptr;
    ui::DirList* tree = nullptr;
    ui::Shape* fileRowsBackground = nullptr;
    // The four row arrays share one length and are filled by number: fileNames[0] is File_name_0
    // and fileTimes[0] is Time_lbl_0. Use the same index in each to read one row.
    std::array<QLabel*, ui::kRows> fileNames{};
    std::array<QLabel*, ui::kRows> fileDetails{};
    std::array<QLabel*, ui::kRows> fileDates{};
    std::array<QLabel*, ui::kRows> fileTimes{};
    QScrollBar* fileScrollBar = nullptr;
    // This is a frame and holds no item list to query; the names are read from the labels in
    // fileNames. selectionList, in contrast, is a real list widget.
    ui::FocusFrame* fileList = nullptr;
    ui::Panel3D* driveInfoPanel = nullptr;
    QLabel* freeSpace = nullptr;
    QLabel* volumeLabel = nullptr;
    QLabel* fileCount = nullptr;
    QLabel* listingBytes = nullptr;
    QPushButton* clearButton = nullptr;
    QLabel* selectionCaption = nullptr;
    QListWidget* selectionList = nullptr;
    ui::Panel3D* archiverPanel = nullptr;
    QLabel* archiverCaption = nullptr;
    ui::Panel3D* editorPanel = nullptr;
    QLabel* editorCaption = nullptr;
    ui::Panel3D* viewerPanel = nullptr;
    QLabel* viewerCaption = nullptr;
    QPushButton* refreshButton = nullptr;
    QPushButton* undeleteButton = nullptr;
    QPushButton* fileFindButton = nullptr;
    QPushButton* configureButton = nullptr;
    QPushButton* exitButton = nullptr;
    ui::Panel3D* selectionInfoPanel = nullptr;
    QLabel* selectedCount = nullptr;
    QLabel* selectedBytes = nullptr;
    // The position decides which menu is meant, so the numbers in the object names must keep this
    // order.
    std::array<QMenu*, 3> popupMenus{}; // the tree's, the rows' and the selection list's
    // Actions are objects, not widgets. A test can trigger one directly without opening the menu
    // it belongs to.
    QAction* createDirectoryAction = nullptr;
    QAction* renameDirectoryAction = nullptr;
    QAction* deleteDirectoryAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* selectNoneAction = nullptr;
    QAction* showAllInfoAction = nullptr;
    QAction* showSizeAction = nullptr;
    QAction* showDateAction = nullptr;
    QAction* showTimeAction = nullptr;
    QAction* sortByNameAction = nullptr;
    QAction* sortBySizeAction = nullptr;
    QAction* sortByDateAction = nullptr;
    QAction* sortByExtensionAction = nullptr;
    QAction* extensionFilterAction = nullptr;
    QAction* fileFilterAction = nullptr;
    QAction* moveAction = nullptr;
    QAction* deleteFilesAction = nullptr;
    QAction* renameFileAction = nullptr;
    QAction* copyFilesAction = nullptr;
};

namespace detail {

// Searches the window's descendants at any depth by name and type together, so a control with the
// right name but another class counts as missing. Names should be unique per type within the
// window, since findChild returns a single match.
template <class T>
T* found(const QWidget& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qFatal("the main window has no control named %s", qPrintable(name));
    return control;
}

// The element type and the count are both deduced from the array passed in, so a call cannot ask
// for a different class or number than the member holds.
template <class T, std::size_t N>
void foundAll(const QWidget& window, const char* name, std::array<T*, N>& controls)
{
    // Numbering starts at 0 without padding: "Disk_button" and 3 give "Disk_button_3". The name is
    // filled in first, so it must not contain a percent marker itself, or the second arg could
    // replace that.
    for (std::size_t i = 0; i < N; ++i)
        controls[i] = found<T>(window, QString("%1_%2").arg(name).arg(i));
}

} // namespace detail

// The controls of the main window, looked up afresh.
inline MainControlsView controlsOf(const QWidget& window)
{
    using detail::found;
    using detail::foundAll;
    // The lookups do not depend on each other, so their order is free. A new member needs a line
    // here as well, or it stays null.
    MainControlsView c;
    foundAll(window, "Disk_button", c.driveButtons);
    foundAll(window, "Disk_Letter", c.driveLetters);
    c.aboutButton = found<QPushButton>(window, "About_btn");
    // Object names are not unique across windows: the start-up directory chooser has a Dir1 too.
    // The window passed in must therefore be the main window itself.
    c.tree = found<ui::DirList>(window, "Dir1");
    c.fileRowsBackground = found<ui::Shape>(window, "Shape3");
    foundAll(window, "File_name", c.fileNames);
    foundAll(window, "File_attribs", c.fileDetails);
    foundAll(window, "Date_lbl", c.fileDates);
    foundAll(window, "Time_lbl", c.fileTimes);
    c.fileScrollBar = found<QScrollBar>(window, "VScroll1");
    c.fileList = found<ui::FocusFrame>(window, "File_list");
    c.driveInfoPanel = found<ui::Panel3D>(window, "Panel3D3");
    c.freeSpace = found<QLabel>(window, "FS_Data");
    c.volumeLabel = found<QLabel>(window, "VL_data");
    c.fileCount = found<QLabel>(window, "NoOfFiles_lbl");
    c.listingBytes = found<QLabel>(window, "Using_lbl");
    c.clearButton = found<QPushButton>(window, "Clear_btn");
    c.selectionCaption = found<QLabel>(window, "selected_lbl");
    c.selectionList = found<QListWidget>(window, "List2");
    // The names ending in _lbl here belong to panels, and their captions are the labels Label5 to
    // Label7. Swapping two names of the same type still compiles and is still found, so a mix-up
    // shows only as a test reading the wrong text.
    c.archiverPanel = found<ui::Panel3D>(window, "zip_lbl");
    c.archiverCaption = found<QLabel>(window, "Label5");
    c.editorPanel = found<ui::Panel3D>(window, "Edit_lbl");
    c.editorCaption = found<QLabel>(window, "Label6");
    c.viewerPanel = found<ui::Panel3D>(window, "View_lbl");
    c.viewerCaption = found<QLabel>(window, "Label7");
    c.refreshButton = found<QPushButton>(window, "Refresh_btn");
    c.undeleteButton = found<QPushButton>(window, "Undelete_btn");
    c.fileFindButton = found<QPushButton>(window, "File_find_btn");
    c.configureButton = found<QPushButton>(window, "Config_btn");
    c.exitButton = found<QPushButton>(window, "Exit_cmd");
    c.selectionInfoPanel = found<ui::Panel3D>(window, "Sel_info_lbl");
    // These two describe the selection; their counterparts for the listing are NoOfFiles_lbl and
    // Using_lbl above.
    c.selectedCount = found<QLabel>(window, "Sel_No_files");
    c.selectedBytes = found<QLabel>(window, "Sel_Using");
    // Looks up dir_menu_0 to dir_menu_2. A further menu would go unnoticed until the array grows.
    foundAll(window, "dir_menu", c.popupMenus);
    c.createDirectoryAction = found<QAction>(window, "C_dir");
    c.renameDirectoryAction = found<QAction>(window, "R_dir");
    c.deleteDirectoryAction = found<QAction>(window, "D_dir");
    c.selectAllAction = found<QAction>(window, "Select_All");
    c.selectNoneAction = found<QAction>(window, "Select_None");
    c.showAllInfoAction = found<QAction>(window, "Show_all");
    c.showSizeAction = found<QAction>(window, "Show_File_Size");
    c.showDateAction = found<QAction>(window, "Show_File_Date");
    c.showTimeAction = found<QAction>(window, "Show_File_Time");
    c.sortByNameAction = found<QAction>(window, "Sort_by_Name");
    c.sortBySizeAction = found<QAction>(window, "Sort_by_Size");
    c.sortByDateAction = found<QAction>(window, "Sort_by_Date");
    c.sortByExtensionAction = found<QAction>(window, "Sort_by_Extension");
    c.extensionFilterAction = found<QAction>(window, "Filter_by_Extension");
    c.fileFilterAction = found<QAction>(window, "File_Filter");
    // Lookup is by object name, not by the text a menu shows, so changing a caption does not break
    // these lines, while renaming an object ends the run.
    c.moveAction = found<QAction>(window, "Move");
    c.deleteFilesAction = found<QAction>(window, "Delete_Files");
    c.renameFileAction = found<QAction>(window, "Rename_files");
    c.copyFilesAction = found<QAction>(window, "Copy_Files");
    // The result is a snapshot: if the window replaces a control later, call controlsOf again.
    return c;
}

} // namespace testing_support
