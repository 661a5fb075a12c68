/*
 * Builds the drive bar with its ten button slots, the directory tree, the free space and volume
 * label readout and the tree's popup menu, and returns pointers to them in a DriveControls.
 * Positions are fixed twips relative to the parent: the bar for buttons and letters, the window
 * for the tree and panels. Nothing is connected here; MainDrives takes the result and attaches the
 * behaviour.
 */
#include "ui/main/main_drive_controls.h"

#include "ui/classic/dir_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/main/control_builders.h"

#include <QLabel>

namespace ui {

namespace {

// The first field is the name menuItem is later asked for, so a name changed here must change in
// buildDriveControls too.
constexpr MenuItem kTreeMenu[] = {
    {"C_dir", "Create Directory", false},
    {"R_dir", "Rename Directory", false},
    {"liner1", "-", false},
    {"D_dir", "Delete Directory", false},
    {"liner2", "-", false},
    {"cancel1", "Cancel", false},
};

} // namespace

DriveControls buildDriveControls(QWidget* window, host::Drives& drives)
{
    DriveControls c;
    static constexpr int kButtonLefts[kDriveButtons] = {150, 700, 1250, 1785, 2350, 2895, 3450, 4000, 4545, 5100};
    static constexpr int kLetterLefts[kDriveButtons] = {300, 870, 1410, 1950, 2490, 3030, 3580, 4140, 4680, 5235};
    c.driveBar = panel(window, "Panel3D2", kLightGray, 0, -15, 9555, 540);
    for (int i = 0; i < kDriveButtons; ++i) {
        c.driveButtons[i] = named(new PictureButton(c.driveBar), indexed("Disk_button", i));
        c.driveButtons[i]->setFocusPolicy(Qt::TabFocus);
        placeTwips(c.driveButtons[i], kButtonLefts[i], 40, 480, 240);
        // Button and letter start hidden; MainDrives::buildDriveButtons shows those that get a
        // drive.
        c.driveButtons[i]->hide();
        c.driveLetters[i] = label(c.driveBar, indexed("Disk_Letter", i), QString(), kBlack, kLightGray, kLetterLefts[i],
                                  280, 195, 225, Qt::AlignHCenter);
        c.driveLetters[i]->hide();
    }

    // Qt stacks a later sibling above an earlier one, so the shadow comes first and the tree last.
    // The shadow lies 60 twips right and down: 150 + 60 = 210, 930 + 60 = 990.
    c.treeShadow = shadow(window, "Shape1", 210, 990, 2160, 4530);
    c.treeBackground = shadow(window, "Shape7", 150, 930, 2160, 4530, kBlack);
    c.tree = named(new DirList(drives, window), "Dir1");
    setColors(c.tree, kWhite, kBlack);
    placeTwips(c.tree, 150, 930, 2160, 4530);

    c.driveInfoShadow = shadow(window, "Shape5", 210, 5760, 2160, 540);
    c.driveInfoPanel = panel(window, "Panel3D3", kBlack, 150, 5700, 2160, 540);
    c.freeSpaceCaption = label(c.driveInfoPanel, "Free_Space", "Free:", kGreen, kBlack, 60, 60, 585, 180);
    c.freeSpace = label(c.driveInfoPanel, "FS_Data", QString(), kCyan, kBlack, 645, 60, 1470, 180);
    c.volumeLabelCaption = label(c.driveInfoPanel, "Volumn_label", "Label", kGreen, kBlack, 60, 270, 600, 180);
    c.volumeLabel = label(c.driveInfoPanel, "VL_data", QString(), kCyan, kBlack, 645, 255, 1470, 180);

    c.treeMenu = popupMenu(window, "dir_menu_0", kTreeMenu);
    c.createDirectoryAction = menuItem(window, "C_dir");
    c.renameDirectoryAction = menuItem(window, "R_dir");
    c.deleteDirectoryAction = menuItem(window, "D_dir");
    c.directoryMenuCancelAction = menuItem(window, "cancel1");
    return c;
}

} // namespace ui
