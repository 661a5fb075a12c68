/*
 * Runs the main window from start to end over a fixture that keeps the drives in a temporary
 * directory tree. A test lays down files and settings first and then calls start(); with no
 * settings written the program takes its first-run path through hardware and configuration. The
 * fixture's session owns the windows, and state outlives a session until a test replaces it. Going
 * to the configuration or leaving destroys the main window later, from the event loop, so tests
 * wait for that or send the deferred deletion themselves, and fetch the window again afterwards.
 */
#include "shell/app_state.h"
#include "support/child_of.h"
#include "support/dialog_controls.h"
#include "support/eventually.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/twips.h"
#include "ui/config/color_chart.h"
#include "ui/config/configuration_window.h"
#include "ui/config/hardware_window.h"
#include "ui/dialogs/deleting_window.h"
#include "ui/main/live_view.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

using namespace testing_support;

namespace {

// A control by its object name and its place in twips, which expectBoxes() turns into pixels. Rows
// are 225 twips apart: File_attribs_19 has its top at 915 + 225 * 19 = 5190.
struct Box {
    const char* name;
    int left, top, width, height;
};

// Controls and their places as created (the wide layout).
constexpr Box kWideBoxes[] = {
    {"Panel3D2", 0, -15, 9555, 540},
    {"About_btn", 8475, 75, 975, 390},
    {"Dir1", 150, 930, 2160, 4530},
    {"Shape7", 150, 930, 2160, 4530},
    {"Shape1", 210, 990, 2160, 4530},
    {"Shape3", 2490, 915, 4920, 4530},
    {"Shape2", 2550, 975, 4920, 4530},
    {"File_name_0", 2490, 915, 1605, 225},
    {"File_attribs_19", 4095, 915 + 225 * 19, 1200, 225},
    {"Date_lbl_5", 5295, 915 + 225 * 5, 980, 225},
    {"Time_lbl_7", 6270, 915 + 225 * 7, 870, 225},
    {"VScroll1", 7155, 915, 255, 4530},
    {"Panel3D3", 150, 5700, 2160, 540},
    {"FS_Data", 645, 60, 1470, 180},
    {"VL_data", 645, 255, 1470, 180},
    {"Panel3D5", 2490, 5700, 4920, 540},
    {"Using_lbl", 1155, 270, 1530, 180},
    {"selected_lbl", 7605, 1065, 1875, 300},
    {"List2", 7605, 1365, 1875, 4125},
    {"zip_lbl", 7830, 1080, 1500, 450},
    {"Label5", 480, -15, 645, 420},
    {"Edit_lbl", 7830, 1710, 1500, 450},
    {"View_lbl", 7830, 2355, 1500, 450},
    {"Shape9_1", 7875, 1770, 1500, 450},
    {"Panel3D1", 7815, 2985, 1515, 1575},
    {"Config_btn", 105, 1170, 1320, 300},
    {"Panel3D4", 7875, 4815, 1365, 645},
    {"Exit_cmd", 7905, 4845, 1275, 555},
    {"Sel_info_lbl", 7605, 5715, 1875, 540},
    {"Shape8", 7665, 5760, 1875, 540},
    {"Disk_button_3", 1785, 40, 480, 240},
    {"Disk_Letter_9", 5235, 280, 195, 225},
    {"Clear_lbl", 7890, 615, 1380, 405},
    {"Clear_btn", 7920, 645, 1290, 330},
    {"Shape4", 7665, 1140, 1875, 4395},
};

// The lefts and widths that the narrow layout changes.
constexpr Box kNarrowBoxes[] = {
    {"Panel3D2", 0, -15, 7830, 540},         {"About_btn", 6750, 75, 975, 390},
    {"VScroll1", 5370, 915, 255, 4530},      {"Shape3", 2490, 915, 3135, 4530},
    {"Shape2", 2550, 975, 3135, 4530},       {"Shape6", 2550, 5760, 3135, 540},
    {"Panel3D5", 2490, 5700, 3135, 540},     {"Panel3D1", 6030, 2985, 1515, 1575},
    {"Sel_info_lbl", 5820, 5715, 1875, 540}, {"Shape8", 5880, 5760, 1875, 540},
    {"List2", 5820, 1365, 1875, 4125},       {"Clear_btn", 6135, 645, 1290, 330},
    {"selected_lbl", 5820, 1065, 1875, 300}, {"zip_lbl", 6045, 1080, 1500, 450},
    {"Shape9_2", 6090, 2415, 1500, 450},     {"Edit_lbl", 6045, 1710, 1500, 450},
    {"View_lbl", 6045, 2355, 1500, 450},     {"Panel3D4", 6090, 4815, 1365, 645},
    {"Clear_lbl", 6105, 615, 1380, 405},     {"Exit_cmd", 6120, 4845, 1275, 555},
    {"Shape4", 5880, 1140, 1875, 4395},
};

// Checks each box of the range against the window. A name that is not found ends this function but
// not the test that called it, and leaves the rest of the table unchecked.
void expectBoxes(ui::MainWindow& window, const Box* begin, const Box* end)
{
    for (const Box* b = begin; b != end; ++b) {
        auto* w = window.findChild<QWidget*>(b->name);
        ASSERT_NE(w, nullptr) << b->name;
        // The expected place goes through twipsRect() too, so the tables can hold twips whatever a
        // pixel measures.
        EXPECT_EQ(w->geometry(), ui::twipsRect(b->left, b->top, b->width, b->height)) << b->name;
    }
}

} // namespace

TEST_F(MainWindowTest, StartsOnTheStartupDirectoryWithEveryControlInPlace)
{
    writeSettings("c:\\work", "All");
    // Present before the start, so that a message shown on the way up is recorded and answered.
    ModalAnswerer answers;
    ui::MainWindow& window = start();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "ZARN-6");
    EXPECT_EQ(window.size(), QSize(ui::twips(ui::kWideWidth), ui::twips(ui::kWindowHeight)));
    EXPECT_EQ(controlsOf(window).tree->path(), "C:\\work");
    expectBoxes(window, std::begin(kWideBoxes), std::end(kWideBoxes));
    // isVisibleTo() asks for the label's own state below the window: the wide layout shows the
    // dates.
    EXPECT_TRUE(controlsOf(window).fileDates[0]->isVisibleTo(&window));
    EXPECT_EQ(ui::textColor(controlsOf(window).archiverCaption), ui::palette16(7)); // no archiver: grayed
    EXPECT_FALSE(controlsOf(window).archiverPanel->isEnabled());
    EXPECT_FALSE(controlsOf(window).undeleteButton->isEnabled());
    EXPECT_TRUE(state.firstShown);
}

TEST_F(MainWindowTest, SelectionPanelLiesOverTheRightHandColumnWhileItIsShown)
{
    // With readme.txt these make the three files whose names the list has to show at once.
    for (const char* name : {"a.txt", "b.txt"})
        tree.createFile(std::string("c/work/") + name, "x");
    writeSettings("c:\\work", "All");
    writeSetting("Viewer Program", "Viewer Program", "viewer");
    ui::MainWindow& window = start();
    // This view can be kept through the whole test, because the window is not replaced in it.
    const testing_support::MainControlsView c = controlsOf(window);
    QWidget* column[] = {c.editorPanel, c.viewerPanel, c.refreshButton, c.configureButton, c.exitButton};
    // The widget that a click at the centre of w would meet. It can be a child of w, such as a
    // caption on a panel, so the checks accept those as well.
    const auto under = [&](QWidget* w) { return window.childAt(w->mapTo(&window, w->rect().center())); };
    for (QWidget* w : column)
        EXPECT_TRUE(under(w) == w || w->isAncestorOf(under(w))) << w->objectName().toStdString();

    // Three clicks on three different rows select three files, and the first one brings up the
    // panel.
    for (int row = 0; row < 3; ++row)
        QTest::mouseClick(c.fileNames[row], Qt::LeftButton);
    ASSERT_EQ(c.selectionList->count(), 3);
    // The same points now have to meet the selection list or something inside it: the column is
    // covered, and a click cannot reach it.
    for (QWidget* w : column)
        EXPECT_TRUE(c.selectionList->isAncestorOf(under(w))) << w->objectName().toStdString();
    // These three stand beside the list or above it and must not be covered by it.
    for (QWidget* w : std::initializer_list<QWidget*>{c.selectionCaption, c.clearButton, c.selectedCount})
        EXPECT_TRUE(under(w) == w) << w->objectName().toStdString();
    // Every name of the list is in view, the third one too.
    EXPECT_TRUE(
        c.selectionList->viewport()->rect().contains(c.selectionList->visualItemRect(c.selectionList->item(2))));

    // A right press in the middle of the list opens the file-operations menu.
    ModalAnswerer answers;
    QWidget* opened = nullptr;
    // The menu holds up the press until it is closed, so it is closed from here.
    answers.onPopup = [&](QWidget* popup) {
        opened = popup;
        popup->close();
    };
    // The press is sent to the widget that really lies at the centre of the list, as the mouse
    // would do. Its position is carried from the list to the window and from there into that
    // widget.
    QWidget* middle = under(c.selectionList);
    QTest::mousePress(middle, Qt::RightButton, {},
                      middle->mapFrom(&window, c.selectionList->mapTo(&window, c.selectionList->rect().center())));
    EXPECT_EQ(opened, c.popupMenus[2]);

    // Emptied, the selection leaves the column reachable again.
    c.clearButton->click();
    for (QWidget* w : column)
        EXPECT_TRUE(under(w) == w || w->isAncestorOf(under(w))) << w->objectName().toStdString();
}

TEST_F(MainWindowTest, CaptionsOfUnconfiguredToolPanelsAreLightGray)
{
    writeSettings("c:\\work", "All");
    // Only the editor is configured. Its caption serves as the counterpart to the two gray ones.
    writeSetting("Windows Editor", "Windows Editor", "editor");
    ui::MainWindow& window = start();
    // The letters' full colour is their brightest pixel; their smoothed edges are darker.
    const auto letterColour = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        // Beginning with black, every lighter pixel replaces the one kept. This finds the letters
        // as long as they are lighter than what they stand on.
        QColor brightest = ui::kBlack;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.lightness() > brightest.lightness())
                    brightest = c;
        return brightest.rgb();
    };
    for (QLabel* caption : {controlsOf(window).archiverCaption, controlsOf(window).viewerCaption}) {
        SCOPED_TRACE(caption->text().toStdString());
        // A disabled label could be painted in a gray of the style's own. The check that follows
        // is about exactly this state.
        ASSERT_FALSE(caption->isEnabled());
        EXPECT_EQ(letterColour(caption), ui::palette16(7).rgb());
    }
    EXPECT_EQ(letterColour(controlsOf(window).editorCaption), ui::palette16(2).rgb());
}

TEST_F(MainWindowTest, LayoutSwitchRestoresEveryLeftAndWidth)
{
    // The run begins in the narrow layout, so the wide places are reached by a switch and not by
    // creation.
    writeSettings("c:\\", "Date");
    ui::MainWindow& window = start();
    EXPECT_EQ(window.width(), ui::twips(ui::kNarrowWidth));
    expectBoxes(window, std::begin(kNarrowBoxes), std::end(kNarrowBoxes));
    EXPECT_FALSE(controlsOf(window).fileDates[0]->isVisibleTo(&window));
    // A switch of layout changes lefts and widths; the height is kept to show that it stays.
    const int height = window.height();

    window.applyLayout("All");
    expectBoxes(window, std::begin(kWideBoxes), std::end(kWideBoxes));
    // The second change to narrow starts from a wide window. An error that adds up from switch to
    // switch would show in the same table that matched at first.
    window.applyLayout("all"); // exact comparison: anything but "All" is narrow
    expectBoxes(window, std::begin(kNarrowBoxes), std::end(kNarrowBoxes));
    EXPECT_EQ(window.height(), height);

    window.hide();
    // Applying a layout also shows a window that was hidden.
    window.applyLayout("Size");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, MissingStartupDirectoryAsksForReconfiguration)
{
    // A drive that does not exist sends the tree to c:\; a directory that does not exist on a
    // ready drive leaves the tree where the process is. Either way configuration offers c:\.
    const struct {
        // The second directory is stored with blanks in front, and is still looked for on drive C.
        const char* stored;
        const char* tree; // empty: where the process was
    } cases[] = {{"q:\\nowhere", "C:\\"}, {"  c:\\work\\gone", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case is a program start of its own, so nothing may be left of the state the last
        // one filled in.
        state = shell::AppState{};
        writeSettings(c.stored);
        // Read before the start, while it is certainly the directory the process was in.
        const std::string processDir = host->drives.currentDirectory('C').text();
        ModalAnswerer answers;
        ui::MainWindow& window = start();
        // The message and title are read by index below, which needs one of each to be there.
        ASSERT_EQ(answers.messages().size(), 1u);
        EXPECT_EQ(answers.messages()[0], "Your startup Directory does not exist, reconfigure.");
        EXPECT_EQ(answers.titles[0], "ZARN6");
        EXPECT_EQ(state.startupDir, "c:\\");
        EXPECT_TRUE(window.isVisible()) << "start-up goes on";
        // An empty text in the table has a zero as its first character, and the directory read
        // above is then expected instead.
        EXPECT_EQ(controlsOf(window).tree->path(), *c.tree ? std::string(c.tree) : processDir);

        controlsOf(window).configureButton->click();
        // The button asks for the change, but the window is destroyed later, from the event loop.
        EXPECT_EVENTUALLY(session->mainWindow() == nullptr);
        QWidget* config = visibleWindow("INI_Config");
        ASSERT_NE(config, nullptr);
        // The configuration has to show the replacement directory, not the one that was stored.
        EXPECT_EQ(config->findChild<QLineEdit*>("Sp_Text_0")->text(), "c:\\");
        config->findChild<QPushButton*>("File_Manager")->click();
        // Saving without a change makes the replacement permanent, so that the next start finds a
        // directory that exists.
        EXPECT_NE(tree.read("win/zarn.ini").find("Start Up Directory=c:\\\r\n"), std::string::npos);
        // The session works on state and on the settings, which the next case replaces, so it goes
        // first.
        session.reset();
    }
}

TEST_F(MainWindowTest, PopupMenusHoldTheirItemsInOrder)
{
    writeSettings("c:\\");
    ui::MainWindow& window = start();
    const auto captions = [&](int m) {
        QStringList out;
        // A separator is written as "-", so that its place in the menu is compared along with the
        // captions.
        for (QAction* a : controlsOf(window).popupMenus[m]->actions())
            out << (a->isSeparator() ? "-" : a->text());
        return out;
    };
    EXPECT_EQ(captions(0),
              QStringList({"Create Directory", "Rename Directory", "-", "Delete Directory", "-", "Cancel"}));
    EXPECT_EQ(captions(1), QStringList({"Select All", "Select None", "-", "Display All File Info", "Display File Size",
                                        "Display File Date", "Display File Time", "-", "Sort by File Name",
                                        "Sort by File Size", "Sort by File Date", "Sort by File Extension", "-",
                                        "Filter by Extension", "File Filter", "-", "Cancel"}));
    EXPECT_EQ(captions(2), QStringList({"Move", "Delete Files", "Rename File", "Copy Files", "-", "Cancel"}));
    EXPECT_TRUE(controlsOf(window).sortBySizeAction->isCheckable());
}

TEST_F(MainWindowTest, AboutBoxOnF1)
{
    writeSettings("c:\\");
    ui::MainWindow& window = start();
    ModalAnswerer answers;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QFont textFont;
    // Called while the box is open. Icon and font are taken here because the box is gone by the
    // time the key returns.
    answers.chooseButton = [&](QMessageBox* box) {
        icon = box->icon();
        // This is the name Qt itself gives to the text label of a message box. The font matters
        // because the centring below is measured in it.
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            textFont = label->font();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        return box->button(QMessageBox::Ok);
    };
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(answers.titles.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Zarn");
    EXPECT_EQ(icon, QMessageBox::Information);
    // The button must bring the same box as F1, so a second title is added.
    controlsOf(window).aboutButton->click();
    EXPECT_EQ(answers.titles.size(), 2u);
    const QString text = answers.messages()[0];
    EXPECT_TRUE(text.contains("\r\n                    by\r\n"));
    EXPECT_TRUE(text.contains("\r\n              Portions by:\r\n"));

    // Every line stands centred by its leading blanks, within one blank of the block's middle.
    const QFontMetrics metrics(textFont);
    // The extent of a line's words in pixels, counted from the start of the line and without the
    // blanks around them.
    struct Extent {
        QString line;
        int left, right;
    };
    std::vector<Extent> lines;
    for (const QString& line : text.split("\r\n")) {
        // Empty lines have no words to centre and would only distort the block.
        const QString words = line.trimmed();
        if (words.isEmpty())
            continue;
        // The width of the leading blanks alone. If a blank is 4 pixels wide, 20 of them let the
        // words begin at 80.
        const int left = metrics.horizontalAdvance(line.left(line.indexOf(words)));
        lines.push_back({line, left, left + metrics.horizontalAdvance(words)});
    }
    // Guards the access to the first line below, and a text so short that centring would mean
    // little.
    ASSERT_GE(lines.size(), 8u);
    int blockLeft = lines[0].left, blockRight = lines[0].right;
    for (const Extent& e : lines) {
        // The block reaches from the leftmost beginning to the rightmost end of any line.
        blockLeft = std::min(blockLeft, e.left);
        blockRight = std::max(blockRight, e.right);
    }
    // Left plus right is twice the middle, which avoids halving odd sums; the tolerance below is
    // doubled to match.
    const int middle = blockLeft + blockRight;
    // For a block from 0 to 200 the sum is 200. A line from 80 to 112 gives 192, which is 8 away,
    // and with blanks of 4 pixels that is just the limit of 2 * 4.
    for (const Extent& e : lines)
        EXPECT_LE(std::abs(e.left + e.right - middle), 2 * metrics.horizontalAdvance(' ')) << e.line.toStdString();
}

TEST_F(MainWindowTest, FirstRunWalksThroughHardwareAndConfigurationIntoTheMainWindow)
{
    ModalAnswerer answers;
    // No settings were written, and this is what makes it a first run.
    start();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0], "You must first configure this program");
    // Either there is no main window yet or it is hidden; both will do while the program is being
    // configured.
    EXPECT_EVENTUALLY(!session->mainWindow() || !session->mainWindow()->isVisible());
    ASSERT_TRUE(session->isHardwareWindowVisible());

    QWidget* hardware = visibleWindow("h_config");
    ASSERT_NE(hardware, nullptr);
    // Confirming the hardware leads on to the configuration window, which must then be found
    // visible.
    hardware->findChild<QPushButton*>(hardwareWindow::kOk)->click();
    EXPECT_FALSE(session->isHardwareWindowVisible());

    QWidget* config = visibleWindow("INI_Config");
    ASSERT_NE(config, nullptr);
    // This button saves the settings and goes on to the main window.
    config->findChild<QPushButton*>("File_Manager")->click();

    ASSERT_NE(session->mainWindow(), nullptr);
    EXPECT_EVENTUALLY(session->mainWindow()->isVisible());
    // Only the presence of the keys is checked, whatever their values. They have to be searched
    // with the blanks and the spelling that the file has.
    const std::string ini = tree.read("win/zarn.ini");
    for (const char* key : {"Line  1=", "Line  10=", "Undelete Program=", "Viewer Program=", "Start Up Directory=",
                            "Windows Editor=", "Windows Archiever=", "Show=", "Sort=", "A Drive=", "J Drive="})
        EXPECT_NE(ini.find(key), std::string::npos) << key;
}

TEST_F(MainWindowTest, ReconfigurationStartsAnEmptyWindowAtTheProcesssDirectory)
{
    tree.createFile("c/work/deep/inside.txt", "12345");
    tree.createFile("c/run/here.txt", "1");
    // Three directories take part: C:\run of the process, c:\work from the settings, and
    // c:\work\deep where the tree is moved. They differ so that the path after the reconfiguration
    // tells which one was used.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\run")); // where Zarn was started
    // Drives are counted from A as 0, so index 2 is C.
    fakeDisk(*host).freeSpace[2] = 123456;
    fakeDisk(*host).labels[2] = "ZARNDISK";
    writeSettings("c:\\work");
    ui::MainWindow& window = start();
    ASSERT_EQ(controlsOf(window).tree->path(), "C:\\work");
    ASSERT_TRUE(controlsOf(window).tree->setPath("c:\\work\\deep"));
    // A file is selected in the old window, to show further down that the selection does not
    // outlive it.
    QTest::mouseClick(controlsOf(window).fileNames[0], Qt::LeftButton);
    ASSERT_EQ(selected().size(), 1u);
    // Moving the tree changes neither the current drive nor its directory.
    EXPECT_EQ(host->drives.currentDirectory().text(), "C:\\run");
    controlsOf(window).configureButton->click();
    EXPECT_TRUE(state.firstShown);
    // The reference to the first window must not be used from here on.
    EXPECT_EVENTUALLY(session->mainWindow() == nullptr);

    QWidget* config = visibleWindow("INI_Config");
    ASSERT_NE(config, nullptr);
    config->findChild<QPushButton*>("File_Manager")->click();
    ASSERT_NE(session->mainWindow(), nullptr);
    // Taken from the session again, as this is a new window.
    ui::MainWindow& after = *session->mainWindow();
    EXPECT_TRUE(after.isVisible());
    // The start-up directory is applied at the next program start only; the tree starts where
    // the process is.
    EXPECT_EQ(controlsOf(after).tree->path(), "C:\\run");
    // Its list follows the disk as the first window's did.
    EXPECT_EQ(after.liveView().watchedDirectory(), tree.at("c/run"));
    // The old selection is gone and looks gone.
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(controlsOf(after).selectionList->isVisible());
    EXPECT_TRUE(controlsOf(after).archiverPanel->isVisible());
    EXPECT_EQ(ui::backgroundColor(controlsOf(after).fileNames[0]), ui::kBlack);
    // The disk information is there although the tree never moved.
    EXPECT_TRUE(controlsOf(after).freeSpace->text().contains("123"))
        << controlsOf(after).freeSpace->text().toStdString();
    EXPECT_EQ(controlsOf(after).volumeLabel->text(), "ZARNDISK");
    // The next press starts a new selection of one.
    QTest::mouseClick(controlsOf(after).fileNames[0], Qt::LeftButton);
    ASSERT_EQ(selected().size(), 1u);
    // The path shows that the row belongs to the new directory, where here.txt is the first file.
    EXPECT_EQ(selected()[0].path, "C:\\run\\here.txt");
    EXPECT_EQ(controlsOf(after).selectionList->count(), 1);
}

// Files found by the finder are reached only in the folder they were found in: that folder
// swapped for a link to one outside every drive, holding a file of the same name, leads Delete
// and Rename nowhere, and says so.
TEST_F(MainWindowTest, FilesFoundByTheFinderAreReachedOnlyInTheFolderTheyWereFoundIn)
{
    // The two files have the same name but different contents, so each can be told by what is read
    // from it.
    tree.createFile("c/work/logs/app.log", "listed");
    tree.createFile("outside/app.log", "outside");
    writeSettings("c:\\work");
    ui::MainWindow& window = start();
    const QString changed =
        "C:\\work\\logs\\app.log: The folder C:\\work\\logs has changed since it was listed; nothing was done "
        "to its file";
    const struct {
        const char* name;
        QAction* action;
    } commands[] = {
        {"delete", controlsOf(window).deleteFilesAction},
        {"rename", controlsOf(window).renameFileAction},
    };
    // Both commands go through the same swap. The folder is put back at the end of each round, for
    // the second one to start from the same place.
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ModalAnswerer answers;
        // Searches, takes all that was found and hands it to the main window as the selection. It
        // is replaced below, before the command runs.
        answers.onDialog = [](QWidget* finder) {
            finder->findChild<QLineEdit*>("txtSearchSpec")->setText("*.log");
            finder->findChild<QPushButton*>(fileFinder::kSearch)->click();
            finder->findChild<QListView*>("lstFoundFiles")->selectAll();
            finder->findChild<QPushButton*>(fileFinder::kUseSelected)->click();
        };
        controlsOf(window).fileFindButton->click();
        ASSERT_EQ(selected().size(), 1u);
        // The swap below is about this very folder, so the path is made certain first.
        ASSERT_EQ(selected()[0].path, "C:\\work\\logs\\app.log");

        // The real folder moves aside and a link takes its name. The selected path still leads to
        // a file, but to the one in outside.
        std::filesystem::rename(tree.at("c/work/logs"), tree.at("c/work/logs.old"));
        std::filesystem::create_directory_symlink(tree.at("outside"), tree.at("c/work/logs"));
        bool asked = false;
        answers.onDialog = [&asked](QWidget* renameDialog) {
            // A dialog can be reported again while the message is being answered. Setting the flag
            // on the first call lets the later ones pass without another click.
            if (std::exchange(asked, true))
                return;
            renameDialog->findChild<QLineEdit*>(renaming::kNewName)->setText("renamed.log");
            // Pressed once this answer is over, so that the message it brings is answered too.
            QTimer::singleShot(0, renameDialog->findChild<QPushButton*>(renaming::kOk), &QPushButton::click);
        };
        command.action->trigger();
        ASSERT_FALSE(answers.messages().empty());
        // Compared from "The folder" on, so the path in front of it does not count here.
        EXPECT_TRUE(answers.messages().back().endsWith(changed.mid(changed.indexOf("The folder"))))
            << answers.messages().back().toStdString();
        // The three checks cover both ways to go wrong: the file behind the link is neither
        // deleted nor renamed, and the one that was listed is untouched too.
        EXPECT_EQ(tree.read("outside/app.log"), "outside");
        EXPECT_FALSE(tree.exists("outside/renamed.log"));
        EXPECT_EQ(tree.read("c/work/logs.old/app.log"), "listed");
        // Removes the link itself and not the directory it leads to.
        std::filesystem::remove(tree.at("c/work/logs"));
        std::filesystem::rename(tree.at("c/work/logs.old"), tree.at("c/work/logs"));
        // The finder in the next round then begins with nothing selected.
        controlsOf(window).clearButton->click();
    }
}

TEST_F(MainWindowTest, FilesFoundByTheFinderBecomeTheSelection)
{
    // The name is longer than eight characters and three, to show that it is taken and listed in
    // full.
    tree.createFile("c/work/deep/averylongfilename.txt", "12345");
    writeSettings("c:\\work");
    ui::MainWindow& window = start();
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* finder) {
        finder->findChild<QLineEdit*>("txtSearchSpec")->setText("*.txt");
        finder->findChild<QPushButton*>(fileFinder::kSearch)->click();
        auto* found = finder->findChild<QListView*>("lstFoundFiles");
        found->selectAll();
        const QPoint first = found->visualRect(found->model()->index(0, 0)).center();
        // With Ctrl held, the first click drops the first file from those chosen and the second
        // takes it back. Both files are chosen in the end, the first one last, and the selection
        // still has to follow the order of the list.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
        QTest::mouseClick(found->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
        finder->findChild<QPushButton*>(fileFinder::kUseSelected)->click();
    };
    controlsOf(window).fileFindButton->click();
    ASSERT_EQ(selected().size(), 2u);
    EXPECT_EQ(selected()[0].path, "C:\\work\\deep\\averylongfilename.txt");
    EXPECT_EQ(selected()[1].path, "C:\\work\\readme.txt");
    QListWidget* list = controlsOf(window).selectionList;
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    // The list shows the name in capitals, while the path in the selection keeps the case of the
    // disk.
    EXPECT_EQ(list->item(0)->text(), "AVERYLONGFILENAME.TXT");
    EXPECT_EQ(controlsOf(window).selectedCount->text(), " 2");
    EXPECT_FALSE(controlsOf(window).archiverPanel->isVisible());
    // The listed file among them is highlighted.
    EXPECT_EQ(ui::backgroundColor(controlsOf(window).fileNames[0]), ui::palette16(14));

    // The same file selected in the panel is listed under the same text.
    const QString foundText = list->item(1)->text();
    controlsOf(window).clearButton->click();
    QTest::mouseClick(controlsOf(window).fileNames[0], Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), foundText);
}

namespace {

// The letters on view, from left to right as the controls are held. Labels of drives that are not
// configured are hidden, and all of them count as hidden while the window is.
QStringList driveLetters(ui::MainWindow& window)
{
    QStringList letters;
    for (QLabel* label : controlsOf(window).driveLetters)
        if (label->isVisible())
            letters << label->text();
    return letters;
}

} // namespace

TEST_F(MainWindowTest, HardwareWindowHandsTheConfigurationBackAsTheUserLeftIt)
{
    ModalAnswerer answers;
    start(); // first run
    QWidget* config = visibleWindow("INI_Config");
    ASSERT_NE(config, nullptr);
    QWidget* hardware = visibleWindow("h_config");
    ASSERT_NE(hardware, nullptr) << "the hardware window stands in front of the configuration";
    // Typed into the configuration while the hardware window is still in front, so that there is
    // something to lose.
    childOf<QLineEdit>(config, "Ext_Text_0")->setText("txt");
    childOf<QPushButton>(hardware, hardwareWindow::kOk)->click();
    // The same window has to come back; a new one would have lost the text.
    EXPECT_EQ(visibleWindow("INI_Config"), config);
    EXPECT_EQ(childOf<QLineEdit>(config, "Ext_Text_0")->text(), "txt");

    // And the same through the Hardware button.
    childOf<QLineEdit>(config, "Sp_Text_4")->setText("c:\\bin\\view");
    // This time the configuration is hidden while the hardware window is up, and a second field is
    // filled in beforehand.
    childOf<QPushButton>(config, "Hardware")->click();
    EXPECT_FALSE(config->isVisible());
    ASSERT_TRUE(session->isHardwareWindowVisible());
    childOf<QPushButton>(visibleWindow("h_config"), hardwareWindow::kOk)->click();
    ASSERT_TRUE(config->isVisible());
    EXPECT_EQ(childOf<QLineEdit>(config, "Ext_Text_0")->text(), "txt");
    EXPECT_EQ(childOf<QLineEdit>(config, "Sp_Text_4")->text(), "c:\\bin\\view");

    childOf<QLineEdit>(config, "Sp_Text_0")->setText("c:\\work");
    // The file written here must hold what was typed before either visit to the hardware window.
    childOf<QPushButton>(config, "File_Manager")->click();
    const std::string ini = tree.read("win/zarn.ini");
    EXPECT_NE(ini.find("Line  1=txt!! 0\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Viewer Program=c:\\bin\\view\r\n"), std::string::npos) << ini;
    ASSERT_NE(session->mainWindow(), nullptr);
    EXPECT_TRUE(session->mainWindow()->isVisible());
    // The start-up directory typed above is the one the first main window opens on.
    EXPECT_EQ(controlsOf(*session->mainWindow()).tree->path(), "C:\\work");
    EXPECT_EQ(answers.messages().size(), 1u) << "only the first-run message";
}

TEST_F(MainWindowTest, ReconfigurationTakesEffectAtOnce)
{
    // By name this file comes after readme.txt, by size before it. The first row thus tells which
    // order is in force.
    tree.createFile("c/work/zzz.dat", std::string(100, 'z'));
    writeSettings("c:\\work");
    fakeDisk(*host).types[3] = 3; // the hardware window finds a fixed disk D
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\work")); // where Zarn was started
    ui::MainWindow& before = start();
    // D is not shown yet, although the disk is there: the settings do not have it until the
    // hardware window has been confirmed.
    EXPECT_EQ(driveLetters(before), QStringList({"A", "C"}));
    EXPECT_TRUE(controlsOf(before).fileNames[0]->text().contains("readme", Qt::CaseInsensitive));
    EXPECT_FALSE(controlsOf(before).viewerPanel->isEnabled());
    EXPECT_FALSE(controlsOf(before).editorPanel->isEnabled());
    // Kept as a value, since the label goes with the old window. It is compared with a file whose
    // extension got no colour.
    const QColor plain = ui::textColor(controlsOf(before).fileNames[0]);

    controlsOf(before).configureButton->click();
    EXPECT_EVENTUALLY(session->mainWindow() == nullptr);
    QWidget* config = visibleWindow("INI_Config");
    ASSERT_NE(config, nullptr);
    childOf<QLineEdit>(config, "Ext_Text_0")->setText("txt");
    // The label opens the colour chart, and the button pressed there sets the colour for the
    // extension typed in the same line.
    QTest::mouseClick(childOf<QLabel>(config, "Color_Label_0"), Qt::LeftButton);
    QWidget* chart = visibleWindow("Color_chart");
    ASSERT_NE(chart, nullptr);
    childOf<QPushButton>(chart, "Command1_6")->click(); // Light Blue
    childOf<QLineEdit>(config, "Sp_Text_4")->setText("c:\\bin\\view");
    childOf<QLineEdit>(config, "Sp_Text_1")->setText("c:\\bin\\edit");
    // The directory does not exist yet. It is created further down, just before the start that
    // uses it.
    childOf<QLineEdit>(config, "Sp_Text_0")->setText("c:\\work\\later");
    QTest::mouseClick(childOf<QWidget>(config, "Opt_all"), Qt::LeftButton);
    QTest::mouseClick(childOf<QWidget>(config, "Sort_size"), Qt::LeftButton);
    childOf<QPushButton>(config, "Hardware")->click();
    QWidget* hardware = visibleWindow("h_config");
    ASSERT_NE(hardware, nullptr);
    // Drive E is added by hand, whereas D is found by the window itself, so the new window must
    // show both.
    QTest::mouseClick(childOf<QWidget>(hardware, "E_RAM"), Qt::LeftButton);
    childOf<QPushButton>(hardware, hardwareWindow::kOk)->click();
    childOf<QPushButton>(config, "File_Manager")->click();

    ASSERT_NE(session->mainWindow(), nullptr);
    ui::MainWindow& after = *session->mainWindow();
    ASSERT_TRUE(after.isVisible());
    // The three windows used on the way must be gone from view once the main window is back.
    EXPECT_FALSE(config->isVisible());
    EXPECT_FALSE(chart->isVisible());
    EXPECT_FALSE(hardware->isVisible());
    EXPECT_EQ(driveLetters(after), QStringList({"A", "C", "D", "E"}));
    EXPECT_EQ(after.width(), ui::twips(ui::kWideWidth));
    EXPECT_TRUE(controlsOf(after).fileDates[0]->isVisible());
    // Largest first: the size sort is in force.
    EXPECT_TRUE(controlsOf(after).fileNames[0]->text().contains("zzz", Qt::CaseInsensitive));
    ASSERT_TRUE(controlsOf(after).fileNames[1]->text().contains("readme", Qt::CaseInsensitive));
    // readme.txt has the extension that was given a colour, and zzz.dat in the row above keeps the
    // plain one.
    EXPECT_EQ(ui::textColor(controlsOf(after).fileNames[1]), ui::palette16(9));
    EXPECT_EQ(ui::textColor(controlsOf(after).fileNames[0]), plain);
    EXPECT_TRUE(controlsOf(after).viewerPanel->isEnabled());
    EXPECT_TRUE(controlsOf(after).editorPanel->isEnabled());
    // A panel that has just been configured gets the colour of its caption with its program, while
    // the archiver without one stays gray.
    EXPECT_EQ(ui::textColor(controlsOf(after).viewerCaption), ui::palette16(3));
    EXPECT_FALSE(controlsOf(after).archiverPanel->isEnabled());
    EXPECT_EQ(ui::textColor(controlsOf(after).archiverCaption), ui::palette16(7));
    // The new start-up directory waits for the next start.
    EXPECT_EQ(controlsOf(after).tree->path(), "C:\\work");

    // Created now, so that the next start finds it and does not ask for a reconfiguration.
    tree.createDir("c/work/later");
    // The session goes first, as it uses both the state and the host replaced after it. Fresh ones
    // over the same disk and settings amount to starting the program again.
    session.reset();
    state = shell::AppState{};
    host::DriveRoots roots;
    // Index 2 is drive C; the others are left without a root.
    roots[2] = tree.at("c");
    host = makeTestHost(tree.at("win"), roots);
    EXPECT_EQ(controlsOf(start()).tree->path(), "C:\\work\\later");
}

// The scan lets input through every 20 files; a way out taken then closes the window only once
// the scan is over, never under it.
TEST_F(MainWindowTest, LeavingDuringAScanClosesTheWindowAfterTheScan)
{
    writeSettings("c:\\work");
    // Started there, so that every window of the run opens on the hundred files.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\work"));
    // A hundred files and readme.txt make 101, so the scan lets input through several times before
    // its end.
    for (int i = 0; i < 100; ++i)
        tree.createFile("c/work/f" + std::to_string(i) + ".txt", "x");
    // Both ways are put in the queue and not carried out at once. They are therefore taken in the
    // middle of the scan that the test starts afterwards.
    const std::function<void(ui::MainWindow&)> ways[] = {
        [](ui::MainWindow& w) {
            QCoreApplication::postEvent(controlsOf(w).tree, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier));
        },
        [](ui::MainWindow& w) {
            QMetaObject::invokeMethod(controlsOf(w).configureButton, &QPushButton::click, Qt::QueuedConnection);
        },
    };
    for (const auto& leave : ways) {
        ui::MainWindow& window = start();
        // Becomes null when the window is destroyed, which a plain reference could not tell.
        const QPointer<ui::MainWindow> alive(&window);
        leave(window);
        // Returns when the scan is over. The way out has been taken by then, so the window is
        // hidden but must still exist.
        window.filePanel().refresh();
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(window.isVisible());
        // All 101 files are there, so the scan ran to its end and was not broken off.
        EXPECT_EQ(window.filePanel().fileCount(), 101);
        // A deferred deletion waits for the event loop, which does not run here, so it is sent by
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        session.reset();
    }
}

TEST_F(MainWindowTest, ConfigurationSavedDuringAScanMakesANewMainWindow)
{
    writeSettings("c:\\work");
    for (int i = 0; i < 100; ++i)
        tree.createFile("c/work/f" + std::to_string(i) + ".txt", "x");
    ui::MainWindow& window = start();
    // The new window could be given the address of the old one, so comparing pointers would prove
    // nothing.
    const QPointer<ui::MainWindow> old(&window);
    // Queued ahead of the timers, so that the configuration can be opened before its button is
    // looked for.
    QMetaObject::invokeMethod(controlsOf(window).configureButton, &QPushButton::click, Qt::QueuedConnection);
    QTimer::singleShot(0, [this] {
        // The second timer is started by the first and so fires in a later pass of the event loop,
        // which leaves time for the configuration window to appear.
        QTimer::singleShot(0, [] {
            // If the window is not up, nothing is pressed and no new main window is made, which
            // the assertion on the session's window then reports.
            if (QWidget* config = visibleWindow("INI_Config"))
                config->findChild<QPushButton*>("File_Manager")->click();
        });
    });
    window.filePanel().refresh();
    // Deletes the old window. The one made while its scan was running has to remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(session->mainWindow(), nullptr);
    EXPECT_TRUE(session->mainWindow()->isVisible());
}

TEST_F(MainWindowTest, ExitEndsWithoutAQuestionWhateverIsOpen)
{
    writeSettings("c:\\work");
    // The button and the letter X have to behave alike, each from a session of its own.
    const std::function<void(ui::MainWindow&)> ways[] = {
        [](ui::MainWindow& w) { controlsOf(w).exitButton->click(); },
        [](ui::MainWindow& w) { QTest::keyClick(controlsOf(w).tree, Qt::Key_X); },
    };
    for (const auto& leave : ways) {
        ui::MainWindow& window = start();
        // These calls open each of the other windows, so that leaving has something to close.
        session->deletingWindow().show();
        session->hardwareWindow().show();
        session->configurationWindow().show();
        session->configurationWindow().colorChart().show();
        // Would record a question. The exit has to go through without one, even with the
        // configuration open.
        ModalAnswerer answers;
        QSignalSpy ended(session.get(), &ui::Session::ended);
        leave(window);
        // Ended is announced once, although several windows are closed on the way.
        EXPECT_EQ(ended.count(), 1);
        EXPECT_TRUE(answers.messages().empty());
        // Goes through all windows of the application and not just the four opened here, so that a
        // forgotten one is named in the failure.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EVENTUALLY(session->mainWindow() == nullptr);
        // No temporary settings file may stay behind after the exit.
        EXPECT_FALSE(tree.exists("win/zarn.ini.tmp"));
        session.reset();
    }
}
