/*
 * Expected layouts of the program's windows, and a fixture that opens them on a small test
 * directory tree. Builder functions fill one table per window, measured in twips, and allTables
 * gathers them; tableIds and testName turn their ids into test parameters and test names. A test
 * passes the same id to table() for what it expects and to Windows::open() for the live widget, so
 * a new window needs an entry in both. Control names repeat between windows, so a name has a
 * meaning only within its own table.
 */
#include "window_tables.h"

#include "host/profile.h"
#include "support/fake_host.h"
#include "ui/config/color_chart.h"
#include "ui/config/configuration_window.h"
#include "ui/config/hardware_window.h"
#include "ui/config/start_up_dir_chooser.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/dialogs/create_directory_dialog.h"
#include "ui/dialogs/deleting_window.h"
#include "ui/dialogs/extension_filter_dialog.h"
#include "ui/dialogs/file_filter_dialog.h"
#include "ui/dialogs/file_open_dialog.h"
#include "ui/dialogs/location_dialog.h"
#include "ui/dialogs/overwrite_question.h"
#include "ui/dialogs/rename_dialog.h"
#include "ui/finder/file_finder.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace window_tables {

namespace {

// Exact colours. Where a row uses one, givenColours adds it to the colours the palette test
// accepts in that window.
const Colour kBlack{QColor(0, 0, 0)};
const Colour kWhite{QColor(255, 255, 255)};
const Colour kLightGray{QColor(192, 192, 192)};
const Colour kDarkGray{QColor(128, 128, 128)};
// These four hold a hue and an invalid QColor. givenColours skips them for that reason, so they
// never widen what the palette test accepts.
const Colour kGreen{{}, Hue::Green};
const Colour kCyan{{}, Hue::Cyan};
const Colour kYellow{{}, Hue::Yellow};
const Colour kRed{{}, Hue::Red};
// The same value as kLightGray, but a bare QColor, because it fills the window background and not
// a row's colour field.
const QColor kWindowGray(192, 192, 192);

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter;

// Builds the name of one member of a numbered group: at("Shape9", 0) gives "Shape9_0". Shadow
// pairs and the narrow layout's changes spell such names out in full, so the underscore form must
// stay the same in all of them.
QString at(const char* name, int i)
{
    return QString("%1_%2").arg(name).arg(i);
}

// The main window with all file columns. A row that names a parent gives its box relative to that
// parent: Free_Space at 60, 60 inside Panel3D3 at 150, 5700 lies at 210, 5760 in the window. Rows
// without a parent count from the window's client area.
WindowTable mainWide()
{
    WindowTable t{"MAIN wide", 9705, 6360, "ZARN-6", kWindowGray, {}, {}};
    auto& c = t.controls;
    // Starts one pixel above the client area (-15 twips), so its bottom edge is at 525 and not at
    // 540.
    c.push_back({"Panel3D2", 0, -15, 9555, 540, nullptr, {}, kLightGray});
    const int buttonLefts[] = {150, 700, 1250, 1785, 2350, 2895, 3450, 4000, 4545, 5100};
    const int letterLefts[] = {300, 870, 1410, 1950, 2490, 3030, 3580, 4140, 4680, 5235};
    for (int i = 0; i < 10; ++i) {
        c.push_back({at("Disk_button", i), buttonLefts[i], 40, 480, 240, nullptr, {}, {}, {}, "Panel3D2"});
        c.push_back(
            {at("Disk_Letter", i), letterLefts[i], 280, 195, 225, nullptr, {}, kLightGray, {}, "Panel3D2", kCentre});
    }
    c.push_back({"About_btn", 8475, 75, 975, 390, "About", {}, {}, {}, "Panel3D2"});

    c.push_back({"Dir1", 150, 930, 2160, 4530, nullptr, kWhite, kBlack});
    // Same box as Dir1, so it lies exactly behind it. Shape1 is the one that shows as a shadow,
    // moved 60 twips, or 4 pixels, right and down.
    c.push_back({"Shape7", 150, 930, 2160, 4530, nullptr, {}, kBlack});
    c.push_back({"Shape1", 210, 990, 2160, 4530, nullptr, {}, kDarkGray});

    c.push_back({"Shape3", 2490, 915, 4920, 4530, nullptr, {}, kBlack});
    c.push_back({"Shape2", 2550, 975, 4920, 4530, nullptr, {}, kDarkGray});
    // Twenty lines of 15 pixels each. The last one, r = 19, starts at 915 + 4275 = 5190 and ends
    // at 5415, inside Shape3, which ends at 5445. The four columns follow one another from 2490 to
    // 7140, leaving room for the scroll bar.
    for (int r = 0; r < 20; ++r) {
        const int top = 915 + 225 * r;
        c.push_back({at("File_name", r), 2490, top, 1605, 225, nullptr, {}, kBlack, {}, {}, kLeft});
        c.push_back({at("File_attribs", r), 4095, top, 1200, 225, nullptr, {}, kBlack, {}, {}, kRight});
        c.push_back({at("Date_lbl", r), 5295, top, 980, 225, nullptr, {}, kBlack, {}, {}, kCentre});
        c.push_back({at("Time_lbl", r), 6270, top, 870, 225, nullptr, {}, kBlack, {}, {}, kCentre});
    }
    // Ends at 7155 + 255 = 7410, the right edge of Shape3 (2490 + 4920), and has the same top and
    // height, so the bar closes off the file panel.
    c.push_back({"VScroll1", 7155, 915, 255, 4530});

    c.push_back({"Panel3D3", 150, 5700, 2160, 540, nullptr, {}, kBlack});
    c.push_back({"Shape5", 210, 5760, 2160, 540, nullptr, {}, kDarkGray});
    c.push_back({"Free_Space", 60, 60, 585, 180, "Free:", kGreen, kBlack, {}, "Panel3D3"});
    c.push_back({"FS_Data", 645, 60, 1470, 180, nullptr, kCyan, kBlack, {}, "Panel3D3"});
    c.push_back({"Volumn_label", 60, 270, 600, 180, "Label", kGreen, kBlack, {}, "Panel3D3"});
    c.push_back({"VL_data", 645, 255, 1470, 180, nullptr, kCyan, kBlack, {}, "Panel3D3"});
    c.push_back({"Panel3D5", 2490, 5700, 4920, 540, nullptr, {}, kBlack});
    c.push_back({"Shape6", 2550, 5760, 4920, 540, nullptr, {}, kDarkGray});
    c.push_back({"Label1", 75, 60, 1005, 180, "No of Files:", kGreen, kBlack, {}, "Panel3D5"});
    c.push_back({"Label2", 75, 270, 1005, 225, "Using:.......", kGreen, kBlack, {}, "Panel3D5"});
    c.push_back({"NoOfFiles_lbl", 1095, 60, 1170, 180, nullptr, kCyan, kBlack, {}, "Panel3D5"});
    c.push_back({"Using_lbl", 1155, 270, 1530, 180, nullptr, kCyan, kBlack, {}, "Panel3D5"});

    // The right-hand column where the wide layout puts it.
    c.push_back({"Clear_lbl", 7890, 615, 1380, 405, nullptr, {}, kLightGray});
    // Lies one pixel inside Clear_lbl. Clear_btn, in the next row, is placed in window coordinates
    // instead: 7890 + 15 + 15 = 7920 and 615 + 15 + 15 = 645, one pixel further in. Moving
    // Clear_lbl therefore means moving the button too. Panel3D4, Panel3D6 and Exit_cmd are nested
    // in the same way.
    c.push_back({"Panel3D7", 15, 15, 1335, 360, nullptr, {}, kLightGray, {}, "Clear_lbl"});
    c.push_back({"Clear_btn", 7920, 645, 1290, 330, "Clear"});
    c.push_back({"selected_lbl", 7605, 1065, 1875, 300, "Selected", {}, {}, {}, {}, kCentre});
    c.push_back({"List2", 7605, 1365, 1875, 4125, nullptr, kRed});
    // One shadow for selected_lbl and List2 together. They span 1065 to 5490, and the shape ends
    // at 5535, so it shows 3 pixels below them and 4 pixels to their right.
    c.push_back({"Shape4", 7665, 1140, 1875, 4395, nullptr, {}, kLightGray, kDarkGray});
    c.push_back({"zip_lbl", 7830, 1080, 1500, 450, nullptr, {}, kBlack});
    c.push_back({"Label5", 480, -15, 645, 420, "Zip", kYellow, {}, {}, "zip_lbl"});
    c.push_back({"Edit_lbl", 7830, 1710, 1500, 450, nullptr, {}, kBlack});
    c.push_back({"Label6", 405, 0, 765, 390, "Edit", kGreen, {}, {}, "Edit_lbl"});
    c.push_back({"View_lbl", 7830, 2355, 1500, 450, nullptr, {}, kBlack});
    c.push_back({"Label7", 345, 15, 930, 360, "View", kCyan, {}, {}, "View_lbl"});
    // Each top is 60 twips below that of its tool label (1080, 1710 and 2355), and the left edge
    // 7875 is 45 right of theirs, so the shadow shows 3 pixels to the right and 4 below.
    const int shadowTops[] = {1140, 1770, 2415};
    for (int i = 0; i < 3; ++i)
        c.push_back({at("Shape9", i), 7875, shadowTops[i], 1500, 450, nullptr, {}, kDarkGray});
    c.push_back({"Panel3D1", 7815, 2985, 1515, 1575, nullptr, {}, kLightGray});
    c.push_back({"Refresh_btn", 105, 75, 1320, 300, "Refresh", {}, {}, {}, "Panel3D1"});
    c.push_back({"Undelete_btn", 105, 450, 1320, 300, "Undelete", {}, {}, {}, "Panel3D1"});
    c.push_back({"File_find_btn", 105, 810, 1320, 300, "File Find", {}, {}, {}, "Panel3D1"});
    c.push_back({"Config_btn", 105, 1170, 1320, 300, "Configure", {}, {}, {}, "Panel3D1"});
    c.push_back({"Panel3D4", 7875, 4815, 1365, 645, nullptr, {}, kLightGray});
    c.push_back({"Panel3D6", 15, 15, 1320, 600, nullptr, {}, kLightGray, {}, "Panel3D4"});
    c.push_back({"Exit_cmd", 7905, 4845, 1275, 555, "Exit"});
    c.push_back({"Sel_info_lbl", 7605, 5715, 1875, 540, nullptr, {}, kBlack});
    c.push_back({"Label3", 60, 60, 570, 180, "Files:", kGreen, kBlack, {}, "Sel_info_lbl"});
    c.push_back({"Label4", 60, 270, 570, 240, "Using:", kGreen, kBlack, {}, "Sel_info_lbl"});
    c.push_back({"Sel_No_files", 650, 60, 1185, 180, nullptr, kCyan, kBlack, {}, "Sel_info_lbl"});
    c.push_back({"Sel_Using", 645, 270, 1185, 180, nullptr, kCyan, kBlack, {}, "Sel_info_lbl"});
    c.push_back({"Shape8", 7665, 5760, 1875, 540, nullptr, {}, kDarkGray});

    // In each pair the first control lies beneath the second. A name may stand in several pairs,
    // as Shape4 does under both the list and its heading. Numbered controls need their full name
    // here, such as Shape9_0.
    t.shadows = {{"Shape1", "Dir1"},
                 {"Shape7", "Dir1"},
                 {"Shape2", "Shape3"},
                 {"Shape3", "File_name_0"},
                 {"Shape5", "Panel3D3"},
                 {"Shape6", "Panel3D5"},
                 {"Shape4", "List2"},
                 {"Shape4", "selected_lbl"},
                 {"Shape9_0", "zip_lbl"},
                 {"Shape9_1", "Edit_lbl"},
                 {"Shape9_2", "View_lbl"},
                 {"Shape8", "Sel_info_lbl"},
                 // The selection area covers the "Zip" shadow while "Zip" is hidden.
                 {"Shape9_0", "List2"},
                 {"Shape9_0", "selected_lbl"},
                 // The selection panel, shown later, lies over the tools, the buttons and Exit.
                 {"Edit_lbl", "List2"},
                 {"View_lbl", "List2"},
                 {"Panel3D1", "List2"},
                 {"Panel3D4", "List2"},
                 {"Exit_cmd", "List2"},
                 {"Exit_cmd", "Sel_info_lbl"}};
    t.left = 105;
    t.top = 645;
    return t;
}

// The narrow layout moves the right-hand column 1785 twips left and narrows the file panel.
WindowTable mainNarrow()
{
    // Starts from a copy of the wide table, so captions, colours, heights, parents and shadow
    // pairs carry over. A change to the wide layout reaches this one too, except for the left and
    // width values overridden below.
    WindowTable t = mainWide();
    t.id = "MAIN narrow";
    t.clientWidth = 7980;
    struct Change {
        const char* name;
        int left, width;
    };
    // The window is 9705 - 7980 = 1725 twips narrower, and Panel3D2 and About_btn follow that
    // amount, while the column moves by 1785: List2 goes from 7605 to 5820. The file panel loses
    // the same 1785, from 4920 to 3135. Rows inside a moved parent need no entry, since their
    // boxes are relative to it. Top and height are not listed because they stay as they are.
    const Change changes[] = {
        {"Panel3D2", 0, 7830},        {"About_btn", 6750, 975}, {"VScroll1", 5370, 255},  {"Shape2", 2550, 3135},
        {"Shape3", 2490, 3135},       {"Shape6", 2550, 3135},   {"Panel3D5", 2490, 3135}, {"Panel3D1", 6030, 1515},
        {"Sel_info_lbl", 5820, 1875}, {"Shape8", 5880, 1875},   {"List2", 5820, 1875},    {"Clear_btn", 6135, 1290},
        {"selected_lbl", 5820, 1875}, {"zip_lbl", 6045, 1500},  {"Shape9_0", 6090, 1500}, {"Shape9_1", 6090, 1500},
        {"Shape9_2", 6090, 1500},     {"Edit_lbl", 6045, 1500}, {"View_lbl", 6045, 1500}, {"Panel3D4", 6090, 1365},
        {"Clear_lbl", 6105, 1380},    {"Exit_cmd", 6120, 1275}, {"Shape4", 5880, 1875},
    };
    // Matches by full name within the window's own rows. A name that matches no row changes
    // nothing and raises no error, so renaming a control in mainWide means renaming it here as
    // well.
    for (const Change& change : changes)
        for (ControlRow& row : t.controls)
            if (row.name == change.name) {
                row.left = change.left;
                row.width = change.width;
            }
    return t;
}

// The configuration window. Its ten colour labels are expected to read "Light Gray" because open()
// writes no settings before it builds this window.
WindowTable configurationWindow()
{
    WindowTable t{"INI_Config", 7185, 6840, "ZARN INI CONFIG", kWindowGray, {}, {}};
    auto& c = t.controls;
    c.push_back({"Frame3D1", 225, 180, 6810, 765, "Instructions", kBlack, kLightGray});
    c.push_back({"Label1",
                 90,
                 270,
                 6615,
                 450,
                 "In the \"Configure Colors\" area, type in a 3 letter file extension and click on the box next "
                 "to it. Then select a windows program for your support programs.",
                 {},
                 kLightGray,
                 {},
                 "Frame3D1"});
    c.push_back({"Frame3D2", 240, 1065, 2880, 4380, "Configure Colors", kBlack, kLightGray});
    // The spacing alternates between 390 and 405 twips with a few exceptions, so the tops are
    // listed and not computed. Each extension box ends at 165 + 600 = 765, exactly where its
    // colour label begins.
    const int lineTops[] = {375, 780, 1170, 1575, 1980, 2370, 2775, 3180, 3555, 3990};
    for (int i = 0; i < 10; ++i) {
        c.push_back({at("Ext_Text", i), 165, lineTops[i], 600, 285, nullptr, {}, kLightGray, {}, "Frame3D2"});
        c.push_back({at("Color_Label", i), 765, lineTops[i], 1920, 285, "Light Gray", {}, kLightGray, {}, "Frame3D2"});
    }
    c.push_back({"Frame3D3", 3300, 1050, 3645, 4380, "Configure Support Programs", kBlack, kLightGray});
    // Position on screen and control number differ: the fourth panel from the top, at 3825, is
    // number 1. The index goes into the control names, so it must stay with its caption when
    // panels are reordered.
    struct Support {
        int top, index;
        const char* caption;
        Colour text;
    };
    const Support panels[] = {{1530, 0, "Start Up Directory", kWhite},
                              {2235, 2, "Undelete Program", kWhite},
                              {2985, 3, "Archiever Program", kYellow},
                              {3825, 1, "Editor", kGreen},
                              {4620, 4, "Viewer Program", kCyan}};
    for (const Support& p : panels) {
        // The panels carry no name of their own: each is the parent of its label.
        c.push_back({"^" + at("SP_Label", p.index), 3550, p.top, 3105, 525, nullptr, {}, kLightGray});
        // Children refer to their panel by the same marked name as the row above, so both
        // spellings must agree.
        const QString panel = "^" + at("SP_Label", p.index);
        c.push_back({at("SP_Label", p.index), 0, 0, 1890, 240, p.caption, p.text, kBlack, {}, panel});
        // The top is left open here, as is the left edge of Sp_Text below; kFree stands where the
        // table gives no measure.
        c.push_back({at("Browse", p.index), 1935, kFree, 1125, 240, "Browse", {}, {}, {}, panel});
        c.push_back({at("Sp_Text", p.index), kFree, 285, 3045, 195, nullptr, {}, kLightGray, {}, panel});
    }
    c.push_back({"Frame3D4", 225, 5520, 4410, 660, "Show File Info", kBlack, kLightGray});
    c.push_back({"Opt_all", 210, 285, 795, 240, "All", {}, {}, {}, "Frame3D4"});
    c.push_back({"Opt_Size", 1215, 285, 795, 240, "Size", {}, {}, {}, "Frame3D4"});
    c.push_back({"Opt_date", 2220, 285, 795, 240, "Date", {}, {}, {}, "Frame3D4"});
    c.push_back({"Opt_Time", 3210, 285, 795, 240, "Time", {}, {}, {}, "Frame3D4"});
    c.push_back({"Frame3D5", 225, 6165, 4410, 660, "Sort Files by", kBlack, kLightGray});
    c.push_back({"Sort_name", 210, 285, 780, 240, "Name", {}, {}, {}, "Frame3D5"});
    c.push_back({"Sort_size", 1215, 285, 675, 240, "Size", {}, {}, {}, "Frame3D5"});
    c.push_back({"Sort_date", 2220, 300, 675, 240, "Date", {}, {}, {}, "Frame3D5"});
    c.push_back({"Sort_extension", 3210, 270, 1110, 240, "Extension", {}, {}, {}, "Frame3D5"});
    c.push_back({"Hardware", 5175, 5835, 1500, 390, "Hardware"});
    c.push_back({"File_Manager", 5160, 6315, 1500, 360, "File Manager"});
    // Lies behind the two buttons, which are not its children but are placed in window
    // coordinates. FM_shadow is its child: 4905 + 225 = 5130 and 5610 + 675 = 6285, which is 2
    // pixels left of and above File_Manager at 5160, 6315. Moving the panel without the button
    // would pull the two apart.
    c.push_back({"Panel3D6", 4905, 5610, 2025, 1245, nullptr, {}, kLightGray});
    c.push_back({"FM_shadow", 225, 675, 1560, 432, nullptr, {}, kBlack, {}, "Panel3D6"});
    t.shadows = {{"Panel3D6", "File_Manager"},
                 {"Panel3D6", "Hardware"},
                 {"Frame3D3", "^SP_Label_0"},
                 {"Frame3D3", "^SP_Label_4"}};
    t.left = 1815;
    t.top = 315;
    return t;
}

// One line of the colour chart: the button's caption and the index in kPalette of the colour shown
// beside it.
struct ChartEntry {
    const char* caption;
    int paletteIndex;
};
// The indices skip 0, 7 and 8 (black, light gray and dark gray), so position and palette index
// drift apart: the seventh entry, "Light Blue", has index 9. The loop in colorChart counts to 13,
// the length of this list, and must change along with it.
const ChartEntry kChart[] = {{"Blue", 1},         {"Green", 2},      {"Cyan", 3},           {"Red", 4},
                             {"Magenta", 5},      {"Yellow", 6},     {"Light Blue", 9},     {"Light Green", 10},
                             {"Light Cyan", 11},  {"Light Red", 12}, {"Light Magenta", 13}, {"Light Yellow", 14},
                             {"Bright White", 15}};

// The standard palette, written out here so the windows' own table is checked against it.
const QColor kPalette[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                             {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                             {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                             {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

// The colour chart, thirteen lines on a black window.
WindowTable colorChart()
{
    WindowTable t{"Color_chart", 2205, 4605, "Color Chart", QColor(0, 0, 0), {}, {}};
    for (int k = 0; k < 13; ++k) {
        // Lines are 315 twips, or 21 pixels, apart, from 315 for the first to 4095 for the last.
        const int top = 315 + 315 * k;
        t.controls.push_back({at("Command1", k), 120, top, 1335, 225, kChart[k].caption});
        // The expected swatch comes from kPalette: for k = 6 the index is 9, which gives 0, 0,
        // 255.
        t.controls.push_back(
            {at("Picture1", k), 1560, top, 495, 225, nullptr, {}, Colour{kPalette[kChart[k].paletteIndex]}});
        // A white outline around the swatch. It reaches from 1510 to 2110 while the swatch covers
        // 1560 to 2055, so a little over 3 pixels stay free on either side.
        t.controls.push_back({at("Shape1", k), 1510, kFree, 600, 330, nullptr, {}, {}, kWhite});
    }
    t.left = 105;
    t.top = 1410;
    return t;
}

// The start-up directory chooser. Label1 and Label2 are empty dark gray labels that serve as the
// shadows which the other tables give to Shape controls. Command2 measures 910 by 404 twips, which
// rounds to the same 61 by 27 pixels as OK's 915 by 405.
WindowTable startUpDir()
{
    WindowTable t{"Start_up_dir", 2925, 4245, "Start Up Directory", kWindowGray, {}, {}};
    t.controls = {
        {"Drive1", 360, 120, 2160, 315, nullptr, kBlack, kWhite},
        {"Label1", 390, 150, 2160, 315, "", {}, kDarkGray},
        {"Dir1", 360, 675, 2160, 2955, nullptr, kBlack, kWhite},
        {"Label2", 405, 705, 2160, 2955, "", {}, kDarkGray},
        {"OK", 1590, 3750, 915, 405, "OK"},
        {"Command2", 375, 3750, 910, 404, "Cancel"},
    };
    t.shadows = {{"Label1", "Drive1"}, {"Label2", "Dir1"}};
    t.left = 2010;
    t.top = 1695;
    return t;
}

// The file open dialog. The "c:\work" expected in Directory is there because open() aims the
// dialog at c:\work\readme.txt before showing it; another target there needs another caption here.
WindowTable fileOpen()
{
    WindowTable t{"CMDialog1", 6240, 3720, "Open", kWindowGray, {}, {}};
    t.controls = {
        {"FileNameCaption", 120, 120, 2520, 225, "File Name:", kBlack},
        {"FileName", 120, 375, 2520, 300, nullptr, kBlack, kWhite},
        {"Files", 120, 735, 2520, 2130, nullptr, kBlack, kWhite},
        {"FileTypesCaption", 120, 2985, 2520, 225, "List Files of Type:", kBlack},
        {"FileTypes", 120, 3240, 2520, 315},
        {"DirectoriesCaption", 2820, 120, 2280, 225, "Directories:", kBlack},
        {"Directory", 2820, 375, 2280, 225, "c:\\work", kBlack},
        {"Directories", 2820, 735, 2280, 2130, nullptr, kBlack, kWhite},
        {"DrivesCaption", 2820, 2985, 2280, 225, "Drives:", kBlack},
        {"Drives", 2820, 3240, 2280, 315, nullptr, kBlack, kWhite},
        {"OK", 5280, 375, 840, 360, "OK"},
        {"Cancel", 5280, 855, 840, 360, "Cancel"},
    };
    t.left = 1200;
    t.top = 1200;
    return t;
}

// The file finder. Picture1 and Picture2 both start at 0, 0 with the full window width, so they
// are two pages in one place: the search fields on the first, the results on the second. The count
// reads "0" because no search has been run. The three buttons start at 3645, below both pages.
WindowTable finder()
{
    WindowTable t{"WinSeek", 4035, 4470, "File Find", kWindowGray, {}, {}};
    t.controls = {
        {"Picture1", 0, 0, 4035, 3105, nullptr, {}, kLightGray},
        {"lblCriteria", 510, 105, 1335, 255, "Search For:", {}, kLightGray, {}, "Picture1"},
        {"txtSearchSpec", 2040, 120, 1575, 285, "*.*", kBlack, kWhite, {}, "Picture1"},
        {"drvList", 270, 540, 1575, 315, nullptr, kBlack, kWhite, {}, "Picture1"},
        {"dirList", 2070, 540, 1575, 2280, nullptr, kBlack, kWhite, {}, "Picture1"},
        {"filList", 60, 1740, 1815, 225, nullptr, {}, {}, {}, "Picture1"},
        {"Picture2", 0, 0, 4035, 2895, nullptr, {}, kLightGray},
        {"lblfound", 120, 120, 1095, 255, "Files Found:", {}, kLightGray, {}, "Picture2"},
        {"lblCount", 1170, 120, 1095, 255, "0", {}, kLightGray, {}, "Picture2"},
        {"lstFoundFiles", 210, 540, 3375, 2175, nullptr, kBlack, kWhite, {}, "Picture2"},
        {"cmdSearch", 315, 3645, 840, 540, "Search"},
        {"cmdExit", 1315, 3645, 735, 540, "Exit"},
        {"Command1", 2230, 3645, 1425, 540, "Use Selected"},
    };
    t.left = 150;
    t.top = 1710;
    return t;
}

// The extension picker, with its hundred Ext controls inside one frame.
WindowTable extensionFilter()
{
    WindowTable t{"Filter_Ext", 4770, 6510, "Click on the Extension you want ", kWindowGray, {}, {}};
    // A black 3-D frame: black caption and edge on the window's gray, as in the configuration window.
    t.controls.push_back({"Frame3D1", 1500, 180, 1230, 6225, nullptr, kBlack, kLightGray});
    // Fills columns of twenty from top to bottom: k = 47 is column 2, row 7, at left 2300 and top
    // 2200. The frame is only 1230 wide, so the first column, from 300 to 1065, fits inside it.
    // The second starts at 1300, past the right edge, where Qt clips a child widget.
    for (int k = 0; k < 100; ++k)
        t.controls.push_back(
            {at("Ext", k), 300 + 1000 * (k / 20), 100 + 300 * (k % 20), 765, 300, "", {}, {}, {}, "Frame3D1"});
    t.controls.push_back({"Cancel_btn", 3690, 5310, 795, 330, "Cancel"});
    t.controls.push_back({"OK_btn", 3690, 5790, 795, 330, "OK"});
    t.left = 915;
    t.top = 465;
    return t;
}

// The file filter dialog. The shadow is 30 twips narrower than Text1 and starts 75 further right,
// so it shows 45 twips, or 3 pixels, on the right and 4 pixels below.
WindowTable fileFilter()
{
    WindowTable t{"Form4", 3570, 1635, "File Filter", kWindowGray, {}, {}};
    t.controls = {
        {"Label1", 240, 180, 3105, 255, "Enter file specs; example:     *.exe", kBlack, {}, {}, {}, kCentre},
        {"Text1", 645, 600, 2175, 285, nullptr, {}, kWhite},
        {"Shape1", 720, 630, 2145, 315, nullptr, {}, kDarkGray},
        {"Command1", 1380, 1170, 945, 330, "OK"},
    };
    t.shadows = {{"Shape1", "Text1"}};
    t.left = 2115;
    t.top = 3450;
    return t;
}

// The hardware window: a grid with one column frame per drive letter and one row per kind of
// drive, where an option exists only at the crossings that make sense for that letter.
WindowTable openHardwareWindow()
{
    WindowTable t{"h_config", 7185, 4995, "Hardward configuration", kWindowGray, {}, {}};
    auto& c = t.controls;
    c.push_back({"Panel3D8", 1980, 210, 4800, 315, "DRIVE LETTER", {}, kLightGray});
    const int columnLefts[] = {1980, 2475, 2985, 3480, 3975, 4485, 4980, 5475, 5970, 6480};
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // The frame number is one more than the column index: A is Frame3D1 and J is Frame3D10. The
    // options below name their parents by these numbers.
    for (int i = 0; i < 10; ++i)
        c.push_back({QString("Frame3D%1").arg(i + 1), columnLefts[i], 645, 330, 3375, kLetters[i]});
    const int rowTops[] = {1065, 1590, 2115, 2640, 3165, 3690};
    const char* const rowCaptions[] = {"Floppy 3 1/2", "Floppy 5 1/4", "Hard Disk", "Ram Disk", "CD Rom", "Not Found"};
    // Row panels count from 1 going down while the strips count down from 5, so "Hard Disk", row
    // 2, has Panel3D3 and strip Panel3D7_3. The strips get the row's top, and their left and width
    // stay open.
    for (int row = 0; row < 6; ++row) {
        c.push_back(
            {QString("Panel3D%1").arg(row + 1), 315, rowTops[row], kFree, kFree, rowCaptions[row], {}, kLightGray});
        // Strip 5 lies behind the top row, strip 0 behind the bottom one.
        c.push_back({at("Panel3D7", 5 - row), kFree, rowTops[row], kFree, 225, nullptr, {}, kDarkGray});
    }
    // Option tops inside a column frame, by row: 3 1/2-inch, 5 1/4-inch, hard disk, RAM, CD, none.
    const int optionTops[] = {420, 945, 1470, 1995, 2520, 3045};
    // An option that exists for one letter only. The row is an index into optionTops, not a
    // measure.
    struct Option {
        const char* name;
        const char* frame;
        int row;
    };
    // A and B are floppy drives, and only B may be missing (row 5). C has the hard disk option
    // alone. These differ from D to J, which share one set of four.
    static const Option kFixed[] = {{"A_3", "Frame3D1", 0}, {"A_5", "Frame3D1", 1},    {"B_3", "Frame3D2", 0},
                                    {"B_5", "Frame3D2", 1}, {"B_NONE", "Frame3D2", 5}, {"C_DRIVE", "Frame3D3", 2}};
    for (const Option& o : kFixed)
        c.push_back({o.name, kFree, optionTops[o.row], kFree, kFree, "", {}, {}, {}, o.frame});
    static const char* const kFrames[] = {"Frame3D4", "Frame3D5", "Frame3D6", "Frame3D7",
                                          "Frame3D8", "Frame3D9", "Frame3D10"};
    // Letters D to J: i = 0 gives "D_HD" in Frame3D4 and i = 6 gives "J_HD" in Frame3D10. The
    // options line up with the row panels because they count from the frame's top: 645 + 1470 =
    // 2115, the top of "Hard Disk".
    for (int i = 0; i < 7; ++i) {
        const QString letter(QChar('D' + i));
        c.push_back({letter + "_HD", kFree, optionTops[2], kFree, kFree, "", {}, {}, {}, kFrames[i]});
        c.push_back({letter + "_RAM", kFree, optionTops[3], kFree, kFree, "", {}, {}, {}, kFrames[i]});
        c.push_back({letter + "_CD", kFree, optionTops[4], kFree, kFree, "", {}, {}, {}, kFrames[i]});
        c.push_back({letter + "_NONE", kFree, optionTops[5], kFree, kFree, "", {}, {}, {}, kFrames[i]});
    }
    c.push_back({"OK", 3555, 4215, 1275, 435, "OK"});
    // Strips 5 and 0 are checked under the first and last column frames, and strip 3 under its own
    // row panel.
    t.shadows = {{"Panel3D7_5", "Frame3D1"}, {"Panel3D7_0", "Frame3D10"}, {"Panel3D7_3", "Panel3D3"}};
    t.left = 915;
    t.top = 330;
    return t;
}

// The rename dialog. Both shadows sit 60 twips, or 4 pixels, right of and below their text boxes.
// Label4 runs to 1890 + 3525 = 5415, past the window's right edge at 4395, and Label1 reaches 105
// twips into the top of Text1.
WindowTable renameDialog()
{
    WindowTable t{"Form5", 4395, 2745, "Rename File", kWindowGray, {}, {}};
    t.controls = {
        {"Label3", 135, 150, 1635, 225, "Current Directory"},
        {"Label4", 1890, 150, 3525, 225},
        {"Label1", 135, 570, 3015, 315, "Current Name"},
        {"Text1", 135, 780, 4095, 375, nullptr, {}, kWhite},
        {"Shape1_0", 195, 840, 4095, 375, nullptr, {}, kDarkGray},
        {"Label2", 135, 1365, 3015, 315, "New Name"},
        {"Text2", 135, 1605, 4095, 375, nullptr, kBlack, kWhite},
        {"Shape1_1", 195, 1665, 4095, 375, nullptr, {}, kDarkGray},
        {"Command2", 135, 2175, 975, 375, "Cancel"},
        {"Command1", 3255, 2175, 975, 375, "OK"},
    };
    t.shadows = {{"Shape1_0", "Text1"}, {"Shape1_1", "Text2"}};
    t.left = 1425;
    t.top = 1995;
    return t;
}

// The dialog for choosing a new location. File1 starts at 4470, beyond the window's width of 3000,
// so it is out of sight though still listed. The gray 64, 64, 64 of Shape1 is not one of the
// sixteen in kPalette; the palette test accepts it because givenColours reads it from this row.
WindowTable locationDialog()
{
    WindowTable t{"Form6", 3000, 4335, "Choose New Location", kWindowGray, {}, {}};
    t.controls = {
        {"Drive1", 135, 90, 2430, 315, nullptr, kBlack, kWhite},
        // The drive list's shadow has a gray of its own, darker than the other shadows.
        {"Shape1", 195, 150, 2430, 315, nullptr, {}, QColor(64, 64, 64)},
        {"Dir1", 135, 525, 2430, 3180, nullptr, kBlack, kWhite},
        {"Shape2", 195, 630, 2430, 3180, nullptr, {}, kDarkGray},
        {"File1", 4470, 1920, 1005, 1395},
        {"Command2", 135, 3855, 975, 375, "Cancel"},
        {"Command1", 1575, 3855, 975, 375, "OK"},
    };
    t.shadows = {{"Shape1", "Drive1"}, {"Shape2", "Dir1"}};
    t.left = 2595;
    t.top = 1875;
    return t;
}

// The dialog for creating a directory. Command1 is "Cancel" and Command2 is "OK" here, the other
// way round from the rename and location dialogs. Its shadow is light gray with a dark gray edge,
// so it is the border that sets it off from the window.
WindowTable createDirectory()
{
    WindowTable t{"Form7", 6585, 1350, "Create Directory", kWindowGray, {}, {}};
    t.controls = {
        {"Text1", 285, 135, 5955, 345, nullptr, kBlack, kWhite},
        {"Shape1", 345, 195, 5955, 345, nullptr, {}, kLightGray, kDarkGray},
        {"Command1", 3615, 765, 1155, 375, "Cancel"},
        {"Command2", 5085, 765, 1155, 375, "OK"},
    };
    t.shadows = {{"Shape1", "Text1"}};
    t.left = 240;
    t.top = 4905;
    return t;
}

// The overwrite question. Its expected title is "Form8", the same as its id. Label2 has no caption
// in its row, as open() creates the window without giving it a file name.
WindowTable overwriteQuestion()
{
    WindowTable t{"Form8", 5760, 2190, "Form8", kWindowGray, {}, {}};
    t.controls = {
        {"Label1", 120, 390, 1155, 315, "A file named:"},
        {"Label2", 1290, 390, 4290, 225},
        {"Label3", 75, 900, 5670, 270, "is already in the destination directory, do you want to overwrite it?"},
        {"Command1", 255, 1455, 975, 375, "Yes"},
        {"Command2", 1470, 1455, 1065, 375, "Yes to all"},
        {"Command3", 2850, 1455, 975, 375, "No"},
        {"Command4", 4170, 1455, 975, 375, "Cancel"},
    };
    t.left = 105;
    t.top = 1950;
    return t;
}

// The copy progress window. The two captions are right-aligned and end at 645, 3 pixels before the
// path labels at 690. Each path label has a shadow 50 twips right and 45 down.
WindowTable copyProgress()
{
    WindowTable t{"Form10", 5715, 2130, "Copying File", kWindowGray, {}, {}};
    t.controls = {
        {"Label1", 30, 510, 615, 315, "From:", {}, {}, {}, {}, kRight},
        {"Label2", 690, 495, 4725, 285},
        {"Shape1", 740, 540, 4725, 285, nullptr, {}, kDarkGray},
        {"Label3", 30, 1395, 615, 285, "To:", {}, {}, {}, {}, kRight},
        {"Label4", 690, 1395, 4725, 285},
        {"Shape2", 740, 1440, 4725, 285, nullptr, {}, kDarkGray},
    };
    t.shadows = {{"Shape1", "Label2"}, {"Shape2", "Label4"}};
    t.left = 90;
    t.top = 1980;
    return t;
}

// The small window shown while deleting. The shadow is 4 pixels right of the label but only 2
// below it.
WindowTable deletingWindow()
{
    WindowTable t{"Form9", 4215, 630, "Deleting File:", kWindowGray, {}, {}};
    t.controls = {
        {"Label2", 135, 135, 3850, 255, nullptr, {}, kWhite},
        {"Shape1", 195, 165, 3850, 255, nullptr, {}, kDarkGray},
    };
    t.shadows = {{"Shape1", "Label2"}};
    t.left = 1530;
    t.top = 3825;
    return t;
}

} // namespace

// Builds all tables afresh on each call; table() keeps one set for lookups. The order here is the
// order of the test parameters. Each id must also have a branch in Windows::open, which throws for
// an id it doesn't know.
std::vector<WindowTable> allTables()
{
    return {mainWide(),      mainNarrow(),     configurationWindow(), colorChart(),        startUpDir(),
            fileOpen(),      finder(),         extensionFilter(),     fileFilter(),        openHardwareWindow(),
            renameDialog(),  locationDialog(), createDirectory(),     overwriteQuestion(), copyProgress(),
            deletingWindow()};
}

// Parameter source for the window test suites. GoogleTest evaluates the generators in
// InitGoogleTest and not during static initialisation, so the colour constants above are ready by
// then.
std::vector<std::string> tableIds()
{
    std::vector<std::string> ids;
    for (const WindowTable& t : allTables())
        ids.push_back(t.id);
    return ids;
}

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so "MAIN
// wide" becomes "MAIN_wide". Spaces are the only characters replaced: an id with other punctuation
// needs handling here, and two ids must not become equal through the replacement.
std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& ch : name)
        if (ch == ' ')
            ch = '_';
    return name;
}

// The tables are built on the first call and live until the program ends, so callers may keep the
// returned reference. The id must match exactly; an unknown one throws instead of giving an empty
// table that would check nothing.
const WindowTable& table(const std::string& id)
{
    static const std::vector<WindowTable> tables = allTables();
    for (const WindowTable& t : tables)
        if (t.id == id)
            return t;
    throw std::invalid_argument("no window table " + id);
}

// Builds the directory tree and the host that the windows run on. Index 2 is drive C, so
// c:\work\readme.txt in the program is c/work/readme.txt in the tree. The settings file goes to
// the separate win directory.
Windows::Windows()
{
    tree.createDir("win");
    tree.createDir("c/work/letters");
    tree.createFile("c/work/readme.txt", "hello");
    tree.createFile("c/work/notes.doc", "notes");
    host::DriveRoots roots;
    roots[2] = tree.at("c");
    host = testing_support::makeTestHost(tree.at("win"), roots);
}

// The windows were built from state, host and selection. Destroying them in the body, before any
// member goes, keeps those alive until the last window is gone, whatever order the members are
// declared in.
Windows::~Windows()
{
    m_owned.clear();
    m_session.reset();
}

// Writes the settings file for the main window. The value of show picks the layout: open() passes
// "All" for the wide one and "Size" for the narrow one.
void Windows::writeSettings(const std::string& show)
{
    const std::string ini = tree.at("win/zarn.ini");
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } lines[] = {
        {"Start Up Directory", "Start Up Directory", "c:\\work"},
        {"Preferences", "Show", show},
        {"Hardware", "A Drive", " 0"},
        {"Hardware", "C Drive", " 3"},
        // Every support program configured, so the tool panels show their own colours.
        {"Windows Editor", "Windows Editor", "c:\\work\\readme.txt"},
        {"Viewer Program", "Viewer Program", "c:\\work\\readme.txt"},
        {"Windows Archiever", "Windows Archiever", "c:\\work\\readme.txt"},
        {"Undelete Program", "Undelete Program", "c:\\work\\readme.txt"},
    };
    // A failed write marks the test as failed but lets it go on, so a layout mismatch reported
    // after it may only be a consequence.
    for (const auto& line : lines)
        EXPECT_TRUE(host::writeProfileString(line.section, line.key, line.value, ini));
}

// Creates, shows and returns the window for a table id. The Windows object keeps ownership:
// callers must not delete the pointer, and it is valid only while that object lives. An unknown id
// throws before anything is shown.
QWidget* Windows::open(const std::string& id)
{
    if (id == "MAIN wide" || id == "MAIN narrow") {
        // The settings are written before the Session is made, so that they are on disk when the
        // main window is set up.
        writeSettings(id == "MAIN wide" ? "All" : "Size");
        // The session owns the main window, so this branch returns early and puts nothing in
        // m_owned. Opening a main window again replaces the session and ends the one before.
        m_session = std::make_unique<ui::Session>(state, *host);
        m_session->showMainWindow();
        return m_session->mainWindow();
    }
    std::unique_ptr<QWidget> w;
    if (id == "INI_Config")
        w = std::make_unique<ui::ConfigurationWindow>(state, *host);
    else if (id == "Color_chart")
        w = std::make_unique<ui::ColorChart>(state, [](int, const QString&, int) {});
    else if (id == "Start_up_dir")
        w = std::make_unique<ui::StartUpDirChooser>(*host);
    else if (id == "CMDialog1") {
        // Held under its own type first, because aimAt is not part of QWidget; it then moves into
        // the common pointer.
        auto dialog = std::make_unique<ui::FileOpenDialog>(
            host->drives, std::vector<ui::FileOpenDialog::FileType>{{"*.exe", "*.exe"}, {"All Files (*.*)", "*.*"}});
        dialog->aimAt("c:\\work\\readme.txt");
        w = std::move(dialog);
    } else if (id == "WinSeek")
        w = std::make_unique<ui::FileFinder>(*host);
    else if (id == "Filter_Ext")
        w = std::make_unique<ui::ExtensionFilterDialog>(state);
    else if (id == "Form4")
        w = std::make_unique<ui::FileFilterDialog>(state);
    else if (id == "h_config")
        w = std::make_unique<ui::HardwareWindow>(state, *host);
    else if (id == "Form5")
        w = std::make_unique<ui::RenameDialog>(host->drives, selection);
    else if (id == "Form6")
        w = std::make_unique<ui::LocationDialog>(*host);
    else if (id == "Form7")
        w = std::make_unique<ui::CreateDirectoryDialog>(*host);
    else if (id == "Form8")
        w = std::make_unique<ui::OverwriteQuestion>();
    else if (id == "Form9")
        w = std::make_unique<ui::DeletingWindow>();
    else if (id == "Form10")
        w = std::make_unique<ui::CopyProgress>();
    else
        throw std::invalid_argument("no window " + id);
    w->show();
    // After the move w is empty, so the result is read back from the vector. Later growth of the
    // vector moves the owning pointers and not the widgets, so pointers returned earlier stay
    // valid.
    m_owned.push_back(std::move(w));
    return m_owned.back().get();
}

} // namespace window_tables
