/*
 * Builds the child widgets of the file panel at fixed positions in twips and returns plain
 * pointers to them in one struct, with no behaviour attached. The window is their Qt parent,
 * directly or through a panel, so it deletes them and the struct can be moved or copied freely.
 * Four builders each fill their part of the struct. Creation order matters throughout, because a
 * later sibling is stacked above an earlier one. The selection panel starts hidden, and its
 * caption gets its look from a helper that can be called again later.
 */
#include "ui/main/main_file_panel_controls.h"

#include "panel/focus_row.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/main/control_builders.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace ui {

namespace {

// The first string of an entry is the name that buildRowsMenu passes to menuItem, so a renamed
// entry must be changed in both places. The "-" entries only separate groups and are not fetched
// there.
constexpr MenuItem kRowsMenu[] = {
    {"Select_All", "Select All", false},
    {"Select_None", "Select None", false},
    {"liner3", "-", false},
    {"Show_all", "Display All File Info", true},
    {"Show_File_Size", "Display File Size", true},
    {"Show_File_Date", "Display File Date", true},
    {"Show_File_Time", "Display File Time", true},
    {"liner4", "-", false},
    {"Sort_by_Name", "Sort by File Name", true},
    {"Sort_by_Size", "Sort by File Size", true},
    {"Sort_by_Date", "Sort by File Date", true},
    {"Sort_by_Extension", "Sort by File Extension", true},
    {"liner9", "-", false},
    {"Filter_by_Extension", "Filter by Extension", false},
    {"File_Filter", "File Filter", false},
    {"liner5", "-", false},
    {"cancel4", "Cancel", false},
};

// The four columns stand side by side: the name starts at 2490 and is 1605 wide, so the details
// start at 4095, and those are 1200 wide, so the date starts at 5295. A changed width means moving
// the columns to its right.
void buildRows(QWidget* window, FilePanelControls& c)
{
    // The shadow has the size of the background and lies 60 twips further right and down, which
    // leaves a strip visible along two edges.
    c.fileRowsShadow = shadow(window, "Shape2", 2550, 975, 4920, 4530);
    c.fileRowsBackground = shadow(window, "Shape3", 2490, 915, 4920, 4530, kBlack);
    for (int r = 0; r < kRows; ++r) {
        // Rows are 225 twips apart without a gap: row 0 is at 915, row 1 at 1140 and row 19 at
        // 5190, ending at 5415 inside the background, which ends at 5445.
        const int top = 915 + 225 * r;
        c.fileNames[r] = label(window, indexed("File_name", r), QString(), kLightGray, kBlack, 2490, top, 1605, 225);
        c.fileDetails[r] = label(window, indexed("File_attribs", r), QString(), kLightGray, kBlack, 4095, top, 1200,
                                 225, Qt::AlignRight);
        c.fileDates[r] =
            label(window, indexed("Date_lbl", r), QString(), kLightGray, kBlack, 5295, top, 980, 225, Qt::AlignHCenter);
        c.fileTimes[r] =
            label(window, indexed("Time_lbl", r), QString(), kLightGray, kBlack, 6270, top, 870, 225, Qt::AlignHCenter);
    }
    c.fileScrollBar = named(new QScrollBar(Qt::Vertical, window), "VScroll1");
    placeTwips(c.fileScrollBar, 7155, 915, 255, 4530);
    c.fileScrollBar->setSingleStep(1);
    c.fileScrollBar->setPageStep(panel::kFocusPageStep);
    c.fileScrollBar->hide();
    // Created after the labels and the scroll bar, so it is stacked above them; its box spans
    // both.
    c.fileList = named(new FocusFrame(window), "File_list");
    placeTwips(c.fileList, 2490, 915, 4920, 4530);
}

void buildListingInfo(QWidget* window, FilePanelControls& c)
{
    c.listingInfoShadow = shadow(window, "Shape6", 2550, 5760, 3135, 540);
    c.listingInfoPanel = panel(window, "Panel3D5", kBlack, 2490, 5700, 3135, 540);
    // The panel is the parent of these labels, so their positions count from its corner and they
    // move and hide with it.
    c.fileCountCaption = label(c.listingInfoPanel, "Label1", "No of Files:", kGreen, kBlack, 75, 60, 1005, 180);
    c.listingBytesCaption = label(c.listingInfoPanel, "Label2", "Using:.......", kGreen, kBlack, 75, 270, 1005, 225);
    c.fileCount = label(c.listingInfoPanel, "NoOfFiles_lbl", QString(), kCyan, kBlack, 1095, 60, 1170, 180);
    c.listingBytes = label(c.listingInfoPanel, "Using_lbl", QString(), kCyan, kBlack, 1155, 270, 1530, 180);
}

void buildSelectionPanel(QWidget* window, FilePanelControls& c)
{
    c.selectionBackground = named(new Shape(window, kLightGray, kDarkGray), "Shape4");
    placeTwips(c.selectionBackground, 7665, 1140, 1875, 4395);
    c.selectionBackground->hide();
    // The outer frame, its inner frame and the button are nested by 15 twips at the left and top:
    // 7875, 7890, 7905.
    c.clearButtonFrame = panel(window, "Clear_lbl", kLightGray, 7875, 615, 1380, 405);
    c.clearButtonInnerFrame = panel(c.clearButtonFrame, "Panel3D7", kLightGray, 15, 15, 1335, 360);
    c.clearButtonFrame->hide();
    // The button is a child of the window, not of the frame around it, so the two must be shown,
    // hidden and moved separately.
    c.clearButton = button(window, "Clear_btn", "Clear", 7905, 645, 1290, 330);
    c.clearButton->hide();
    // Its text and colours are those it has whenever no operation runs.
    c.selectionCaption =
        label(window, "selected_lbl", QString(), kBlack, kBlack, 7605, 1065, 1875, 300, Qt::AlignHCenter);
    // Replaces the empty text and the black on black given to the label just above.
    showSelectedCaption(c.selectionCaption);
    c.selectionCaption->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.selectionCaption->hide();
    c.selectionList = named(new QListWidget(window), "List2");
    setColors(c.selectionList, kRed, kWhite);
    placeTwips(c.selectionList, 7605, 1365, 1875, 4125);
    c.selectionList->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the list, but a mouse click on it leaves the keyboard focus where it was.
    c.selectionList->setFocusPolicy(Qt::TabFocus);
    // One line of one font each: the list lays out thousands of items without measuring each.
    c.selectionList->setUniformItemSizes(true);
    c.selectionList->hide();

    c.selectionInfoShadow = shadow(window, "Shape8", 7665, 5760, 1875, 540);
    c.selectionInfoShadow->hide();
    c.selectionInfoPanel = panel(window, "Sel_info_lbl", kBlack, 7605, 5715, 1875, 540);
    c.selectedCountCaption = label(c.selectionInfoPanel, "Label3", "Files:", kGreen, kBlack, 60, 60, 570, 180);
    c.selectedBytesCaption = label(c.selectionInfoPanel, "Label4", "Using:", kGreen, kBlack, 60, 270, 570, 240);
    c.selectedCount = label(c.selectionInfoPanel, "Sel_No_files", QString(), kCyan, kBlack, 650, 60, 1185, 180);
    c.selectedBytes = label(c.selectionInfoPanel, "Sel_Using", QString(), kCyan, kBlack, 645, 270, 1185, 180);
    // Hiding the panel takes its four labels along. The parts that are direct children of the
    // window are each hidden explicitly, since Qt would otherwise show them together with the
    // window.
    c.selectionInfoPanel->hide();

    // The selection panel is shown later than the column beneath it, so while it is shown it
    // lies on top and takes the clicks; hidden, it leaves the column reachable.
    for (QWidget* w : std::initializer_list<QWidget*>{c.clearButtonFrame, c.clearButton, c.selectionCaption,
                                                      c.selectionList, c.selectionInfoPanel})
        w->raise();
}

// The menu has to be created first, because its actions are then looked up by name.
void buildRowsMenu(QWidget* window, FilePanelControls& c)
{
    c.rowsMenu = popupMenu(window, "dir_menu_1", kRowsMenu);
    c.selectAllAction = menuItem(window, "Select_All");
    c.selectNoneAction = menuItem(window, "Select_None");
    c.showAllInfoAction = menuItem(window, "Show_all");
    c.showSizeAction = menuItem(window, "Show_File_Size");
    c.showDateAction = menuItem(window, "Show_File_Date");
    c.showTimeAction = menuItem(window, "Show_File_Time");
    c.sortByNameAction = menuItem(window, "Sort_by_Name");
    c.sortBySizeAction = menuItem(window, "Sort_by_Size");
    c.sortByDateAction = menuItem(window, "Sort_by_Date");
    c.sortByExtensionAction = menuItem(window, "Sort_by_Extension");
    c.extensionFilterAction = menuItem(window, "Filter_by_Extension");
    c.fileFilterAction = menuItem(window, "File_Filter");
    c.fileMenuCancelAction = menuItem(window, "cancel4");
}

} // namespace

FilePanelControls buildFilePanelControls(QWidget* window)
{
    FilePanelControls c;
    buildRows(window, c);
    buildListingInfo(window, c);
    buildSelectionPanel(window, c);
    buildRowsMenu(window, c);
    return c;
}

// Sets the text and both colours together, because the caption of a running operation replaces the
// wording as well as the background.
void showSelectedCaption(QLabel* caption)
{
    caption->setText("Selected");
    setColors(caption, kBlack, palette16(12));
}

} // namespace ui
