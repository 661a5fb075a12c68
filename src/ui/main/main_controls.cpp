/*
 * Builds the main window's controls at fixed places in twips and returns pointers to them in one
 * MainControls. One builder for each region creates its controls as children of the window or of a
 * panel in it, so Qt's parents own them and the struct only refers to them. The order of creation
 * matters, as a later sibling lies above an earlier one; shapes are lowered and the selection
 * controls raised to correct it. Once all exist, the Tab order is chained, and coverRightColumn
 * later switches the focus of the right-hand column as the selection panel comes and goes.
 */
#include "ui/main/main_controls.h"

#include "panel/focus_row.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace ui {

namespace {

const QColor kShadow = kDarkGray;

template <class W>
W* named(W* w, const QString& name)
{
    // Returning the same pointer with its type lets a control be created, named and stored in one
    // expression.
    w->setObjectName(name);
    return w;
}

QString indexed(const char* name, int i)
{
    return QString("%1_%2").arg(name).arg(i);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QColor& text,
              const QColor& background, int l, int t, int w, int h, Qt::Alignment align = Qt::AlignLeft)
{
    auto* lbl = named(new QLabel(caption, parent), name);
    // Captions and values are shown literally, so a text with "<" or "&lt;" in it is not read as
    // markup.
    lbl->setTextFormat(Qt::PlainText);
    setColors(lbl, text, background);
    lbl->setAlignment(align | Qt::AlignVCenter);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

// Serves for shadows and, with another fill, for the black backgrounds; lowerShapes finds both by
// their type.
Shape* shadow(QWidget* parent, const QString& name, int l, int t, int w, int h, const QColor& fill = kShadow)
{
    auto* s = named(new Shape(parent, fill), name);
    placeTwips(s, l, t, w, h);
    return s;
}

Panel3D* panel(QWidget* parent, const QString& name, const QColor& background, int l, int t, int w, int h)
{
    auto* p = named(new Panel3D(parent), name);
    setColors(p, kBlack, background);
    placeTwips(p, l, t, w, h);
    return p;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Tab reaches the button, while a click on it does not move the focus.
    b->setFocusPolicy(Qt::TabFocus);
    placeTwips(b, l, t, w, h);
    return b;
}

// A black tool panel with its large caption label ("Zip", "Edit", "View").
Panel3D* toolPanel(QWidget* parent, const QString& name, int l, int t, QLabel*& caption, const QString& captionName,
                   const QString& text, const QColor& color, int cl, int ct, int cw, int ch)
{
    // The size is the same for each tool panel and equals that of the shadows buildRightColumn
    // makes for them, so a change here needs the same change there. The new label is handed back
    // through caption, as the panel itself is the return value.
    Panel3D* p = panel(parent, name, kBlack, l, t, 1500, 450);
    p->setFocusPolicy(Qt::TabFocus);
    caption = label(p, captionName, text, color, kBlack, cl, ct, cw, ch, Qt::AlignHCenter);
    QFont big("Sans Serif");
    // Smoothed or not as the application's own font is.
    big.setStyleHint(QFont::SansSerif, caption->font().styleStrategy());
    big.setPixelSize(24); // 18 points at 96 dots per inch
    caption->setFont(big);
    // The label may reach over the panel's edge, as "Zip" does with its top at -15. Unfilled, it
    // leaves what the panel draws beneath it visible.
    caption->setAutoFillBackground(false);
    return p;
}

// menu is an index into MainControls::popupMenus, from 0 to 2. name becomes the action's object
// name, by which buildMenus finds it again.
struct MenuItem {
    int menu;
    const char* name;
    const char* caption;
    bool checkable;
};

// The three popup menus, in order; "-" is a separator line.
constexpr MenuItem kMenuItems[] = {
    {0, "C_dir", "Create Directory", false},
    {0, "R_dir", "Rename Directory", false},
    {0, "liner1", "-", false},
    {0, "D_dir", "Delete Directory", false},
    {0, "liner2", "-", false},
    {0, "cancel1", "Cancel", false},
    {1, "Select_All", "Select All", false},
    {1, "Select_None", "Select None", false},
    {1, "liner3", "-", false},
    {1, "Show_all", "Display All File Info", true},
    {1, "Show_File_Size", "Display File Size", true},
    {1, "Show_File_Date", "Display File Date", true},
    {1, "Show_File_Time", "Display File Time", true},
    {1, "liner4", "-", false},
    {1, "Sort_by_Name", "Sort by File Name", true},
    {1, "Sort_by_Size", "Sort by File Size", true},
    {1, "Sort_by_Date", "Sort by File Date", true},
    {1, "Sort_by_Extension", "Sort by File Extension", true},
    {1, "liner9", "-", false},
    {1, "Filter_by_Extension", "Filter by Extension", false},
    {1, "File_Filter", "File Filter", false},
    {1, "liner5", "-", false},
    {1, "cancel4", "Cancel", false},
    {2, "Move", "Move", false},
    {2, "Delete_Files", "Delete Files", false},
    {2, "Rename_files", "Rename File", false},
    {2, "Copy_Files", "Copy Files", false},
    {2, "line1", "-", false},
    {2, "Cancel2", "Cancel", false},
};

// Works in three steps that depend on each other: the empty menus, their actions from the table,
// then the lookup of the actions that MainControls keeps. Within a menu the items appear in the
// table's order.
void buildMenus(QWidget* window, MainControls& c)
{
    for (int m = 0; m < 3; ++m)
        c.popupMenus[m] = named(new QMenu(window), indexed("dir_menu", m));
    for (const MenuItem& item : kMenuItems) {
        QMenu* menu = c.popupMenus[item.menu];
        // The caption's text is compared, not its address. addSeparator returns an action too, so
        // separators are named like the other items.
        QAction* action = std::string_view(item.caption) == "-" ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(item.name);
        action->setCheckable(item.checkable);
    }
    // The search goes through all depths, since the actions belong to the menus and not directly
    // to the window. It returns null for a name that no action has, so a name changed in the table
    // must be changed below as well. Case counts: the table has "cancel1" and "cancel4" but
    // "Cancel2".
    const auto find = [&](const char* name) { return window->findChild<QAction*>(name); };
    c.createDirectoryAction = find("C_dir");
    c.renameDirectoryAction = find("R_dir");
    c.deleteDirectoryAction = find("D_dir");
    c.directoryMenuCancelAction = find("cancel1");
    c.selectAllAction = find("Select_All");
    c.selectNoneAction = find("Select_None");
    c.showAllInfoAction = find("Show_all");
    c.showSizeAction = find("Show_File_Size");
    c.showDateAction = find("Show_File_Date");
    c.showTimeAction = find("Show_File_Time");
    c.sortByNameAction = find("Sort_by_Name");
    c.sortBySizeAction = find("Sort_by_Size");
    c.sortByDateAction = find("Sort_by_Date");
    c.sortByExtensionAction = find("Sort_by_Extension");
    c.extensionFilterAction = find("Filter_by_Extension");
    c.fileFilterAction = find("File_Filter");
    c.fileMenuCancelAction = find("cancel4");
    c.moveAction = find("Move");
    c.deleteFilesAction = find("Delete_Files");
    c.renameFileAction = find("Rename_files");
    c.copyFilesAction = find("Copy_Files");
    c.selectionMenuCancelAction = find("Cancel2");
}

// Every drive button and letter starts hidden, so the bar as built shows only the About button.
void buildDriveBar(QWidget* window, MainControls& c)
{
    // The steps between the lefts are uneven (550, 550, 535, 565 and so on), so they are listed
    // and not computed. There are ten in each table; a larger kDriveButtons would leave the
    // further ones at 0.
    static constexpr int kButtonLefts[kDriveButtons] = {150, 700, 1250, 1785, 2350, 2895, 3450, 4000, 4545, 5100};
    static constexpr int kLetterLefts[kDriveButtons] = {300, 870, 1410, 1950, 2490, 3030, 3580, 4140, 4680, 5235};
    // A top of -15 puts the panel's upper edge just outside the window.
    c.driveBar = panel(window, "Panel3D2", kLightGray, 0, -15, 9555, 540);
    for (int i = 0; i < kDriveButtons; ++i) {
        c.driveButtons[i] = named(new PictureButton(c.driveBar), indexed("Disk_button", i));
        c.driveButtons[i]->setFocusPolicy(Qt::TabFocus);
        placeTwips(c.driveButtons[i], kButtonLefts[i], 40, 480, 240);
        c.driveButtons[i]->hide();
        // The letter sits directly under its button, whose top of 40 and height of 240 end at 280.
        c.driveLetters[i] = label(c.driveBar, indexed("Disk_Letter", i), QString(), kBlack, kLightGray, kLetterLefts[i],
                                  280, 195, 225, Qt::AlignHCenter);
        c.driveLetters[i]->hide();
    }
    c.aboutButton = button(c.driveBar, "About_btn", "About", 8475, 75, 975, 390);
}

// The tree and the file rows each get a shadow 60 twips to the right and below, then a black
// background of their own size. The shadow is created first, so the background covers all but its
// right and lower rims.
void buildTreeAndFilePanel(QWidget* window, host::Drives& drives, MainControls& c)
{
    c.treeShadow = shadow(window, "Shape1", 210, 990, 2160, 4530);
    c.treeBackground = shadow(window, "Shape7", 150, 930, 2160, 4530, kBlack);
    c.tree = named(new DirList(drives, window), "Dir1");
    setColors(c.tree, kWhite, kBlack);
    placeTwips(c.tree, 150, 930, 2160, 4530);

    c.fileRowsShadow = shadow(window, "Shape2", 2550, 975, 4920, 4530);
    c.fileRowsBackground = shadow(window, "Shape3", 2490, 915, 4920, 4530, kBlack);
    for (int r = 0; r < kRows; ++r) {
        // Rows follow each other without a gap: row 0 is at 915, row 1 at 1140, row 2 at 1365.
        const int top = 915 + 225 * r;
        // The columns join up: the name starts at 2490 and is 1605 wide, so the details start at
        // 4095, and their 1200 lead to the date at 5295. A new width therefore moves the columns
        // to its right.
        c.fileNames[r] = label(window, indexed("File_name", r), QString(), kLightGray, kBlack, 2490, top, 1605, 225);
        c.fileDetails[r] = label(window, indexed("File_attribs", r), QString(), kLightGray, kBlack, 4095, top, 1200,
                                 225, Qt::AlignRight);
        c.fileDates[r] =
            label(window, indexed("Date_lbl", r), QString(), kLightGray, kBlack, 5295, top, 980, 225, Qt::AlignHCenter);
        c.fileTimes[r] =
            label(window, indexed("Time_lbl", r), QString(), kLightGray, kBlack, 6270, top, 870, 225, Qt::AlignHCenter);
    }
    c.fileScrollBar = named(new QScrollBar(Qt::Vertical, window), "VScroll1");
    // Ends flush with the panel: 7155 + 255 equals 2490 + 4920. The times end at 7140, just left
    // of the bar.
    placeTwips(c.fileScrollBar, 7155, 915, 255, 4530);
    c.fileScrollBar->setSingleStep(1);
    c.fileScrollBar->setPageStep(panel::kFocusPageStep);
    c.fileScrollBar->hide();
    // Spans the whole panel and is created after the labels and the scroll bar, so it lies above
    // them. It is the one Tab stop for all the rows; the labels are not in the Tab order.
    c.fileList = named(new FocusFrame(window), "File_list");
    placeTwips(c.fileList, 2490, 915, 4920, 4530);
}

// The labels are children of their panel, so their places count from its corner and they hide with
// it. Captions have their text from the start; the values stay empty until they are filled in.
void buildStatusPanels(QWidget* window, MainControls& c)
{
    c.driveInfoShadow = shadow(window, "Shape5", 210, 5760, 2160, 540);
    c.driveInfoPanel = panel(window, "Panel3D3", kBlack, 150, 5700, 2160, 540);
    c.freeSpaceCaption = label(c.driveInfoPanel, "Free_Space", "Free:", kGreen, kBlack, 60, 60, 585, 180);
    c.freeSpace = label(c.driveInfoPanel, "FS_Data", QString(), kCyan, kBlack, 645, 60, 1470, 180);
    c.volumeLabelCaption = label(c.driveInfoPanel, "Volumn_label", "Label", kGreen, kBlack, 60, 270, 600, 180);
    c.volumeLabel = label(c.driveInfoPanel, "VL_data", QString(), kCyan, kBlack, 645, 255, 1470, 180);

    c.listingInfoShadow = shadow(window, "Shape6", 2550, 5760, 3135, 540);
    c.listingInfoPanel = panel(window, "Panel3D5", kBlack, 2490, 5700, 3135, 540);
    c.fileCountCaption = label(c.listingInfoPanel, "Label1", "No of Files:", kGreen, kBlack, 75, 60, 1005, 180);
    c.listingBytesCaption = label(c.listingInfoPanel, "Label2", "Using:.......", kGreen, kBlack, 75, 270, 1005, 225);
    c.fileCount = label(c.listingInfoPanel, "NoOfFiles_lbl", QString(), kCyan, kBlack, 1095, 60, 1170, 180);
    c.listingBytes = label(c.listingInfoPanel, "Using_lbl", QString(), kCyan, kBlack, 1155, 270, 1530, 180);
}

// Two sets of controls share this place: the tool panels, command buttons and Exit, visible from
// the start, and the selection controls, hidden here. The raising at the end goes in list order,
// so clearButtonFrame must come before clearButton or the frame would cover its button.
void buildRightColumn(QWidget* window, MainControls& c)
{
    c.selectionBackground = named(new Shape(window, kLightGray, kDarkGray), "Shape4");
    placeTwips(c.selectionBackground, 7665, 1140, 1875, 4395);
    c.selectionBackground->hide();
    c.clearButtonFrame = panel(window, "Clear_lbl", kLightGray, 7875, 615, 1380, 405);
    c.clearButtonInnerFrame = panel(c.clearButtonFrame, "Panel3D7", kLightGray, 15, 15, 1335, 360);
    c.clearButtonFrame->hide();
    // The button is a child of the window and not of its frame, so hiding the frame does not hide
    // it; each has to be shown and hidden by itself. The inner frame does go with the outer one.
    c.clearButton = button(window, "Clear_btn", "Clear", 7905, 645, 1290, 330);
    c.clearButton->hide();
    c.selectionCaption =
        label(window, "selected_lbl", "Selected", kBlack, palette16(12), 7605, 1065, 1875, 300, Qt::AlignHCenter);
    c.selectionCaption->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.selectionCaption->hide();
    c.selectionList = named(new QListWidget(window), "List2");
    setColors(c.selectionList, kRed, kWhite);
    placeTwips(c.selectionList, 7605, 1365, 1875, 4125);
    // Items cannot be highlighted by click or key; the list only shows them.
    c.selectionList->setSelectionMode(QAbstractItemView::NoSelection);
    c.selectionList->setFocusPolicy(Qt::TabFocus);
    // One line of one font each: the list lays out thousands of items without measuring each.
    c.selectionList->setUniformItemSizes(true);
    c.selectionList->hide();

    static constexpr int kShadowLefts[3] = {7875, 7890, 7890};
    static constexpr int kShadowTops[3] = {1140, 1770, 2415};
    // Each shadow lies 60 twips below its tool panel: 1140 for the panel at 1080, 1770 for 1710,
    // 2415 for 2355.
    for (int i = 0; i < 3; ++i)
        c.toolShadows[i] = shadow(window, indexed("Shape9", i), kShadowLefts[i], kShadowTops[i], 1500, 450);
    c.archiverPanel =
        toolPanel(window, "zip_lbl", 7830, 1080, c.archiverCaption, "Label5", "Zip", kYellow, 480, -15, 645, 420);
    c.editorPanel =
        toolPanel(window, "Edit_lbl", 7830, 1710, c.editorCaption, "Label6", "Edit", kGreen, 405, 0, 765, 390);
    c.viewerPanel =
        toolPanel(window, "View_lbl", 7830, 2355, c.viewerCaption, "Label7", "View", kCyan, 345, 15, 930, 360);

    c.commandPanel = panel(window, "Panel3D1", kLightGray, 7815, 2985, 1515, 1575);
    // Places count from the command panel's corner: Refresh at 105, 75 stands at 7920, 3060 in the
    // window.
    c.refreshButton = button(c.commandPanel, "Refresh_btn", "Refresh", 105, 75, 1320, 300);
    c.undeleteButton = button(c.commandPanel, "Undelete_btn", "Undelete", 105, 450, 1320, 300);
    c.fileFindButton = button(c.commandPanel, "File_find_btn", "File Find", 105, 810, 1320, 300);
    c.configureButton = button(c.commandPanel, "Config_btn", "Configure", 105, 1170, 1320, 300);

    c.exitButtonFrame = panel(window, "Panel3D4", kLightGray, 7875, 4815, 1365, 645);
    c.exitButtonInnerFrame = panel(c.exitButtonFrame, "Panel3D6", kLightGray, 15, 15, 1320, 600);
    // Created after both frames as a child of the window, so it lies above them.
    c.exitButton = button(window, "Exit_cmd", "Exit", 7905, 4845, 1275, 555);

    c.selectionInfoShadow = shadow(window, "Shape8", 7665, 5760, 1875, 540);
    // The shadow belongs to the window and not to the info panel, so it needs its own hide.
    c.selectionInfoShadow->hide();
    c.selectionInfoPanel = panel(window, "Sel_info_lbl", kBlack, 7605, 5715, 1875, 540);
    c.selectedCountCaption = label(c.selectionInfoPanel, "Label3", "Files:", kGreen, kBlack, 60, 60, 570, 180);
    c.selectedBytesCaption = label(c.selectionInfoPanel, "Label4", "Using:", kGreen, kBlack, 60, 270, 570, 240);
    c.selectedCount = label(c.selectionInfoPanel, "Sel_No_files", QString(), kCyan, kBlack, 650, 60, 1185, 180);
    c.selectedBytes = label(c.selectionInfoPanel, "Sel_Using", QString(), kCyan, kBlack, 645, 270, 1185, 180);
    c.selectionInfoPanel->hide();

    // The selection panel is shown later than the column beneath it, so while it is shown it
    // lies on top and takes the clicks; hidden, it leaves the column reachable.
    for (QWidget* w : std::initializer_list<QWidget*>{c.clearButtonFrame, c.clearButton, c.selectionCaption,
                                                      c.selectionList, c.selectionInfoPanel})
        w->raise();
}

// Shadows and backgrounds lie on the window's surface beneath every control, so a control
// that is shown over another one's shadow (the selection list over the "Zip" shadow) covers it.
// Their order among themselves stays as built.
void lowerShapes(QWidget* window)
{
    // Each lower() puts a shape beneath all its siblings, so going from the last to the first
    // leaves the first one lowest: "Shape1", the tree's shadow, ends below "Shape7", its
    // background. The list is a copy, so the restacking does not disturb the loop. Shapes inside a
    // panel would not be found.
    const QList<Shape*> shapes = window->findChildren<Shape*>(Qt::FindDirectChildrenOnly);
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        (*it)->lower();
}

// The Tab stops in the order the eye reads the window: the drive bar, the tree, the rows, then
// the right-hand column from top to bottom.
std::vector<QWidget*> tabOrder(const MainControls& c)
{
    // Controls hidden at the time keep their place in the chain, and Tab passes them by until they
    // are shown.
    std::vector<QWidget*> order(c.driveButtons.begin(), c.driveButtons.end());
    order.insert(order.end(),
                 {c.aboutButton, c.tree, c.fileList, c.clearButton, c.selectionList, c.archiverPanel, c.editorPanel,
                  c.viewerPanel, c.refreshButton, c.undeleteButton, c.fileFindButton, c.configureButton, c.exitButton});
    return order;
}

// The column beneath the selection panel; the archiver panel is hidden while the panel shows.
std::vector<QWidget*> coveredColumn(const MainControls& c)
{
    return {c.editorPanel,    c.viewerPanel,     c.refreshButton, c.undeleteButton,
            c.fileFindButton, c.configureButton, c.exitButton};
}

} // namespace

// lowerShapes and the Tab order come after the builders, since they work on controls that must
// already exist.
MainControls buildMainControls(QWidget* window, host::Drives& drives)
{
    MainControls c;
    buildDriveBar(window, c);
    buildTreeAndFilePanel(window, drives, c);
    buildStatusPanels(window, c);
    buildRightColumn(window, c);
    buildMenus(window, c);
    lowerShapes(window);
    const std::vector<QWidget*> order = tabOrder(c);
    // Each call puts one control right after the one before it, so the pairs must be linked from
    // front to back.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return c;
}

// Covering moves the focus to the selection list if it stood in the column; uncovering only makes
// the column reachable again and does not move the focus back.
void coverRightColumn(const MainControls& c, bool covered)
{
    for (QWidget* w : coveredColumn(c)) {
        // The window's focus child, also while another window is active.
        if (covered && w->window()->focusWidget() == w)
            c.selectionList->setFocus(Qt::TabFocusReason);
        // NoFocus alone would not take the focus from a control that has it, hence the move above.
        // TabFocus is the policy these controls were built with; one built with another would lose
        // it on the first uncovering.
        w->setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
    }
}

} // namespace ui
