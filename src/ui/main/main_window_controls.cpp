/*
 * Builds the fixed controls of the main window at literal places and hands them back as plain
 * pointers, with Qt parents owning the widgets.
 */
#include "ui/main/main_window_controls.h"

#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/main/control_builders.h"

#include <QPushButton>

namespace ui {

WindowControls buildWindowControls(QWidget* window, QWidget* driveBar)
{
    WindowControls c;
    c.aboutButton = button(driveBar, "About_btn", "About", 8475, 75, 975, 390);
    c.commandPanel = panel(window, "Panel3D1", kLightGray, 7815, 2985, 1515, 1575);
    c.refreshButton = button(c.commandPanel, "Refresh_btn", "Refresh", 105, 75, 1320, 300);
    c.fileFindButton = button(c.commandPanel, "File_find_btn", "File Find", 105, 810, 1320, 300);
    c.configureButton = button(c.commandPanel, "Config_btn", "Configure", 105, 1170, 1320, 300);
    // Exit is the window's child, not the frame's. Made after both frames, it lies above them: the
    // inner frame starts at 7875 + 15 = 7890, Exit at 7905.
    c.exitButtonFrame = panel(window, "Panel3D4", kLightGray, 7875, 4815, 1365, 645);
    c.exitButtonInnerFrame = panel(c.exitButtonFrame, "Panel3D6", kLightGray, 15, 15, 1320, 600);
    c.exitButton = button(window, "Exit_cmd", "Exit", 7905, 4845, 1275, 555);
    return c;
}

} // namespace ui
