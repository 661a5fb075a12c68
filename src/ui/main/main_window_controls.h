#pragma once
// The main window's own controls: About in the drive bar, and the command buttons and Exit of the
// right-hand column.

class QPushButton;
class QWidget;

namespace ui {

class Panel3D;

// Members are named by their role; the comment at each gives its objectName.
struct WindowControls {
    QPushButton* aboutButton = nullptr; // `About_btn`
    Panel3D* commandPanel = nullptr; // `Panel3D1`
    QPushButton* refreshButton = nullptr; // `Refresh_btn`
    QPushButton* fileFindButton = nullptr; // `File_find_btn`
    QPushButton* configureButton = nullptr; // `Config_btn`
    Panel3D* exitButtonFrame = nullptr; // `Panel3D4`
    Panel3D* exitButtonInnerFrame = nullptr; // `Panel3D6`
    QPushButton* exitButton = nullptr; // `Exit_cmd`
};

// Creates them as children of window, About on the drive bar, at their places in the wide layout.
// The command panel leaves the Undelete button's place to the file operations.
WindowControls buildWindowControls(QWidget* window, QWidget* driveBar);

} // namespace ui
