#pragma once
// The controls of the main window's file operations: the Zip, Edit and View tool panels, the
// Undelete button and the selection list's menu.

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace ui {

class Panel3D;
class Shape;

// Members are named by their role; the comment at each gives its objectName.
struct FileOpControls {
    std::array<Shape*, 3> toolShadows{}; // `Shape9_<i>`
    Panel3D* archiverPanel = nullptr; // `zip_lbl`
    QLabel* archiverCaption = nullptr; // `Label5`
    Panel3D* editorPanel = nullptr; // `Edit_lbl`
    QLabel* editorCaption = nullptr; // `Label6`
    Panel3D* viewerPanel = nullptr; // `View_lbl`
    QLabel* viewerCaption = nullptr; // `Label7`
    QPushButton* undeleteButton = nullptr; // `Undelete_btn`

    QMenu* selectionMenu = nullptr; // `dir_menu_2`
    QAction* moveAction = nullptr; // `Move`
    QAction* deleteFilesAction = nullptr; // `Delete_Files`
    QAction* renameFileAction = nullptr; // `Rename_files`
    QAction* copyFilesAction = nullptr; // `Copy_Files`
    QAction* selectionMenuCancelAction = nullptr; // `Cancel2`
};

// Creates them as children of window, the Undelete button in the command panel, at their places
// in the wide layout.
FileOpControls buildFileOpControls(QWidget* window, QWidget* commandPanel);

} // namespace ui
