/*
 * Drives the main window's file list with mouse, wheel and menu input, then checks the row labels,
 * counters, scroll bar, selection list and filter state that result. A test first lays out files
 * and settings in a temporary DOS-like tree, then starts the window on them, and reads its widgets
 * through controlsOf(). Dialogs and popup menus are met by a ModalAnswerer whose handler is set
 * before the action that opens them. The list has 20 label rows, numbered 0 to 19, and a longer
 * listing moves through them with the scroll bar. Selection belongs to the session rather than to
 * the rows, so many tests compare the two after a scroll, a sort or a directory change.
 */
#include "shell/number_format.h"
#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Each numbered file is as long as its number, so expected totals are plain sums: startWith(7)
// gives sizes 0 to 6 and a total of 21. f00.txt is empty, which brings the zero-size case into
// each test that starts with at least one file.
class FilePanelTest : public MainWindowTest {
protected:
    // n files "fNN.txt" of NN bytes in c:\work (readme.txt is there too unless removed).
    ui::MainWindow& startWith(int n, const std::string& show = "Size")
    {
        // Removed so that the listing holds exactly the n numbered files plus whatever the test
        // made itself before calling this.
        std::filesystem::remove(tree.at("c/work/readme.txt"));
        for (int i = 0; i < n; ++i) {
            char name[32];
            // Two digits keep name order the same as number order, so with n files sorted by name,
            // row r shows file r until the list is scrolled.
            std::snprintf(name, sizeof name, "c/work/f%02d.txt", i);
            tree.createFile(name, std::string(i, 'x'));
        }
        // The settings have to be in place before start(), since the window opens on the directory
        // and view they name.
        writeSettings("c:\\work", show);
        return start();
    }
    // File names come back with a leading blank, as in " f00.txt", while the "No Files"
    // placeholder has none. Both helpers fetch the label afresh, so they give the text of the
    // moment.
    QString name(ui::MainWindow& w, int row) { return controlsOf(w).fileNames[row]->text(); }
    QString detail(ui::MainWindow& w, int row) { return controlsOf(w).fileDetails[row]->text(); }
};

} // namespace

TEST_F(FilePanelTest, EmptyDirectoryShowsNoFiles)
{
    ui::MainWindow& w = startWith(0);
    // With nothing to list, row 0 carries the placeholder and a "0" in its detail cell, and row 1
    // is already a blank, disabled row.
    EXPECT_EQ(name(w, 0), "No Files");
    EXPECT_EQ(detail(w, 0), "0");
    EXPECT_EQ(ui::textColor(controlsOf(w).fileNames[0]), ui::palette16(7));
    EXPECT_FALSE(controlsOf(w).fileNames[1]->isEnabled());
    EXPECT_EQ(controlsOf(w).fileCount->text(), " 0");
    EXPECT_EQ(controlsOf(w).listingBytes->text(), "0");
    EXPECT_FALSE(controlsOf(w).fileScrollBar->isVisibleTo(&w));
}

TEST_F(FilePanelTest, SevenFilesLeaveTheOtherRowsBlankAndDisabled)
{
    ui::MainWindow& w = startWith(7);
    EXPECT_EQ(name(w, 0), " f00.txt");
    EXPECT_EQ(detail(w, 0), "0"); // an empty file in the Size view
    EXPECT_EQ(name(w, 6), " f06.txt");
    EXPECT_EQ(detail(w, 6), "6");
    EXPECT_EQ(name(w, 7), "");
    EXPECT_FALSE(controlsOf(w).fileNames[7]->isEnabled());
    EXPECT_EQ(controlsOf(w).fileCount->text(), " 7");
    // 0 + 1 + ... + 6 = 21.
    EXPECT_EQ(controlsOf(w).listingBytes->text(), "21");
}

TEST_F(FilePanelTest, ScrollBarAppearsAboveTwentyFilesAndReachesTheEnd)
{
    ui::MainWindow& w = startWith(25);
    QScrollBar* bar = controlsOf(w).fileScrollBar;
    ASSERT_TRUE(bar->isVisibleTo(&w));
    // The bar's value is the index of the file in row 0. With 25 files and 20 rows the last useful
    // value is 25 - 20 = 5, which puts file 5 + 19 = 24 in the bottom row.
    EXPECT_EQ(bar->maximum(), 5);
    // One less than the 20 rows, so a page step keeps one file in view from the page before.
    EXPECT_EQ(bar->pageStep(), 19);
    bar->setValue(bar->maximum());
    EXPECT_EQ(name(w, 19), " f24.txt");
    EXPECT_EQ(name(w, 0), " f05.txt");
}

TEST_F(FilePanelTest, WheelOverTheRowsScrollsThreeRowsANotch)
{
    ui::MainWindow& w = startWith(30);
    QScrollBar* bar = controlsOf(w).fileScrollBar;
    const auto turn = [&](QWidget* over, int angle) {
        // Only the angle delta is filled in, in Qt's units of 120 a notch; the pixel delta stays
        // null. sendEvent delivers at once and does not take ownership, so the event can live on
        // the stack and the bar can be checked right after.
        QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turn(controlsOf(w).fileNames[4], -120);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(name(w, 0), " f03.txt");
    turn(controlsOf(w).fileDetails[19], -60); // half a notch waits for the other half
    EXPECT_EQ(bar->value(), 3);
    // The second -60 completes the notch begun by the first: -120 in all, so the value goes from 3
    // to 6.
    turn(controlsOf(w).fileDetails[19], -60);
    EXPECT_EQ(bar->value(), 6);
    // Five notches ask for 15 rows, 6 + 15 = 21, but 30 files in 20 rows stop at 10.
    turn(controlsOf(w).fileRowsBackground, -5 * 120); // no further than the last page
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(name(w, 19), " f29.txt");
    // One notch up must move at once, from 10 to 7. If the rows asked for beyond the end had been
    // remembered, this notch would be used up on them.
    turn(controlsOf(w).fileNames[0], 120);
    EXPECT_EQ(bar->value(), 7);
    EXPECT_EQ(name(w, 0), " f07.txt");
}

TEST_F(FilePanelTest, ColourNumbersOutsideThePaletteKeepTheNormalColour)
{
    // One number above the palette and one below it, each tied to an extension present in the
    // directory. They are written before the window starts so that the first drawing already meets
    // them.
    writeSetting("Extension Info", "Line  1", "txt!Odd! 99");
    writeSetting("Extension Info", "Line  2", "doc!Neg! -3");
    tree.createFile("c/work/b.doc", "b");
    ui::MainWindow& w = startWith(2);
    // b.doc, f00.txt and f01.txt fill three rows. The second round repeats the checks after the
    // clicks and the rescan, because a colour could be right on first drawing and wrong when it is
    // restored.
    for (int round = 0; round < 2; ++round) {
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(name(w, r).toStdString());
            EXPECT_EQ(ui::textColor(controlsOf(w).fileNames[r]), ui::kLightGray);
            EXPECT_EQ(ui::backgroundColor(controlsOf(w).fileNames[r]), ui::kBlack);
        }
        // Selected and unselected again, and after a rescan that blanked the rows.
        QTest::mouseClick(controlsOf(w).fileNames[0], Qt::LeftButton);
        QTest::mouseClick(controlsOf(w).fileNames[0], Qt::LeftButton);
        controlsOf(w).refreshButton->click();
    }
}

TEST_F(FilePanelTest, ADirectoryThatCanBeListedButNotEnteredShowsTheHostsText)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    // Made before the chmod, since afterwards nothing could be created inside the directory.
    tree.createFile("c/work/closed/inside.txt", "i");
    // 0644 leaves the read bit, which allows the names to be listed, but drops the search bit,
    // which is needed to enter the directory or look at its files.
    ASSERT_EQ(::chmod(tree.at("c/work/closed").c_str(), 0644), 0);
    ui::MainWindow& w = startWith(1);
    ModalAnswerer answers;
    w.drives().openDirectory("C:\\work\\closed");
    EXPECT_EQ(answers.messages(), std::vector<QString>{"Permission denied"});
    EXPECT_EQ(name(w, 0), "No Files");
}

TEST_F(FilePanelTest, TwentyFilesNeedNoScrollBar)
{
    // The boundary case: 20 files fill rows 0 to 19 exactly, and one more would bring the bar.
    ui::MainWindow& w = startWith(20);
    EXPECT_FALSE(controlsOf(w).fileScrollBar->isVisibleTo(&w));
    EXPECT_EQ(name(w, 19), " f19.txt");
}

TEST_F(FilePanelTest, AllViewShowsDateAndTimeAndAnEmptySizeForAnEmptyFile)
{
    ui::MainWindow& w = startWith(3, "All");
    // At startup the All view leaves an empty file's size blank, where the Size view shows "0".
    EXPECT_EQ(detail(w, 0), "");
    // The stamps come from when the file was made, so only their shape is checked: eight
    // characters for the date and two colons in the time.
    EXPECT_EQ(controlsOf(w).fileDates[1]->text().size(), 8);
    EXPECT_EQ(controlsOf(w).fileTimes[1]->text().count(':'), 2);
    EXPECT_TRUE(controlsOf(w).showAllInfoAction->isChecked());
}

// A file as large as the file system allows (up to 2^63-1 bytes) has more digits than its cell
// holds: the cell shows the number whole or its leading digits marked as cut, never the digits
// that happen to fit, which read as another number. The directory total likewise.
TEST_F(FilePanelTest, AHugeSizeIsShownWholeOrVisiblyCut)
{
    std::filesystem::remove(tree.at("c/work/readme.txt"));
    const std::string huge = tree.createFile("c/work/huge.img");
    std::int64_t size = 0;
    // Tried from the largest down, since file systems differ in the longest file they accept; the
    // first length that truncate takes is used. The file is sparse, so its length needs no
    // matching disk space.
    for (std::int64_t tried : {INT64_MAX, (std::int64_t{1} << 44) - 4096, std::int64_t{1} << 40}) {
        if (::truncate(huge.c_str(), tried) == 0) {
            size = tried;
            break;
        }
    }
    ASSERT_GT(size, 0) << "no large sparse file can be made here";
    // Started there, so that the second window of the run opens on the same directory.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\work"));
    for (const char* show : {"Size", "All"}) {
        writeSettings("c:\\work", show);
        ui::MainWindow& w = start();
        const QString whole = QString::fromStdString(shell::formatThousands(static_cast<std::uint64_t>(size), ","));
        // huge.img is the sole file in the directory, so its own size and the directory total must
        // both be this one number.
        for (QLabel* cell : {controlsOf(w).fileDetails[0], controlsOf(w).listingBytes}) {
            const QString shown = cell->text();
            const bool cut = shown.endsWith(QChar(0x2026));
            // Chopping the ellipsis off a cut text must leave a prefix of the full number. For
            // 17,592,186,040,320 a cell showing "17,592,1" and the ellipsis passes, while
            // "186,040,320" or an unmarked "17,592" fails.
            EXPECT_TRUE(shown == whole || (cut && whole.startsWith(shown.chopped(1))))
                << show << ": " << shown.toStdString();
            // The text must also fit when measured in the cell's own font; otherwise the label
            // would clip it on screen although text() looks right.
            EXPECT_LE(QFontMetrics(cell->font()).horizontalAdvance(shown), cell->contentsRect().width())
                << show << ": " << shown.toStdString();
        }
        // Ends this run so that the next turn can start a window in the other view; w and the cell
        // pointers are not used past this point.
        session.reset();
    }
}

TEST_F(FilePanelTest, PressingNamesTogglesTheSelectionAndTheTotals)
{
    ui::MainWindow& w = startWith(3);
    const testing_support::MainControlsView c = controlsOf(w);
    // A press alone selects; no release is needed.
    QTest::mousePress(c.fileNames[1], Qt::LeftButton);
    QTest::mousePress(c.fileNames[2], Qt::LeftButton);
    EXPECT_TRUE(c.selectionList->isVisible());
    EXPECT_FALSE(c.archiverPanel->isVisible());
    ASSERT_EQ(c.selectionList->count(), 2);
    // The selection list shows the name in upper case and without the leading blank of the row.
    EXPECT_EQ(c.selectionList->item(0)->text(), "F01.TXT");
    EXPECT_EQ(c.selectedCount->text(), " 2");
    // 1 + 2 bytes. Totals built up by presses have no leading blank, whereas Select All and
    // removal through the list give " 3" and " 2" in the next test.
    EXPECT_EQ(c.selectedBytes->text(), "3");
    // Colour 14 behind the text marks a selected row and colour 0 an unselected one; the detail
    // cell changes with the name.
    EXPECT_EQ(ui::backgroundColor(c.fileNames[1]), ui::palette16(14));
    EXPECT_EQ(ui::textColor(c.fileDetails[1]), ui::palette16(0));

    QTest::mousePress(c.fileNames[1], Qt::LeftButton);
    EXPECT_EQ(c.selectionList->count(), 1);
    EXPECT_EQ(ui::backgroundColor(c.fileNames[1]), ui::palette16(0));
    // Taking away the last selected file closes the selection list and brings the archiver panel
    // back in its place.
    QTest::mousePress(c.fileNames[2], Qt::LeftButton);
    EXPECT_FALSE(c.selectionList->isVisible());
    EXPECT_TRUE(c.archiverPanel->isVisible());
    EXPECT_TRUE(selected().empty());
}

TEST_F(FilePanelTest, SelectAllThenRemoveTheMiddleThroughTheSelectionList)
{
    ui::MainWindow& w = startWith(3);
    const testing_support::MainControlsView c = controlsOf(w);
    c.selectAllAction->trigger();
    ASSERT_EQ(selected().size(), 3u);
    EXPECT_EQ(c.selectedBytes->text(), " 3");
    const QRect middle = c.selectionList->visualItemRect(c.selectionList->item(1));
    // visualItemRect is in viewport coordinates, so the press goes to the viewport and not to the
    // list widget itself.
    QTest::mousePress(c.selectionList->viewport(), Qt::LeftButton, {}, middle.center());
    ASSERT_EQ(selected().size(), 2u);
    // f00.txt and f02.txt remain, so index 1 is now the 2-byte file, and the total is 0 + 2.
    EXPECT_EQ(selected()[1].size, 2);
    EXPECT_EQ(c.selectedBytes->text(), " 2");
    // Removal through the list must also clear the highlight of the matching row and leave the
    // neighbour's alone.
    EXPECT_EQ(ui::backgroundColor(c.fileNames[1]), ui::palette16(0));
    EXPECT_EQ(ui::backgroundColor(c.fileNames[2]), ui::palette16(14));
    c.clearButton->click();
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(c.selectionCaption->isVisible());
}

TEST_F(FilePanelTest, SelectionSurvivesADirectoryChangeAndStaysHighlightedAfterARescan)
{
    ui::MainWindow& w = startWith(2);
    const testing_support::MainControlsView c = controlsOf(w);
    QTest::mousePress(c.fileNames[0], Qt::LeftButton);
    // Sorting by size swaps the two files, so the selected f00.txt moves from row 0 to row 1. The
    // highlight has to follow the file, not the row that was pressed.
    c.sortBySizeAction->trigger();
    EXPECT_TRUE(c.sortBySizeAction->isChecked());
    EXPECT_FALSE(c.sortByNameAction->isChecked());
    EXPECT_EQ(name(w, 0), " f01.txt"); // the largest first
    EXPECT_EQ(ui::backgroundColor(c.fileNames[1]), ui::palette16(14));

    tree.createFile("c/other/f00.txt", "same name, other file");
    ASSERT_TRUE(c.tree->setPath("c:\\other"));
    EXPECT_EQ(name(w, 0), " f00.txt");
    // The selected f00.txt lies in c:\work, so a file of the same name here must stay plain: a
    // match on the bare name is not enough.
    EXPECT_EQ(ui::backgroundColor(c.fileNames[0]), ui::palette16(0));
    EXPECT_EQ(selected().size(), 1u);
}

TEST_F(FilePanelTest, FileFilterEmptiesTheSelectionAndTheFilterStaysAcrossDirectories)
{
    tree.createFile("c/work/setup.exe", "x");
    tree.createFile("c/other/tool.exe", "y");
    tree.createFile("c/other/notes.txt", "z");
    ui::MainWindow& w = startWith(2);
    const testing_support::MainControlsView c = controlsOf(w);
    QTest::mousePress(c.fileNames[0], Qt::LeftButton);
    ModalAnswerer answers;
    // The handler fills in and closes the dialog while the triggered action is still running, so
    // the checks after trigger() see the finished result.
    answers.onDialog = [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(fileFilter::kPattern)->setText("*.exe");
        dialog->findChild<QPushButton*>(fileFilter::kOk)->click();
    };
    c.fileFilterAction->trigger();
    // Applying a File Filter drops the selection, unlike the Extension Filter, which keeps it.
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(name(w, 0), " setup.exe");
    EXPECT_EQ(name(w, 1), "");
    ASSERT_TRUE(c.tree->setPath("c:\\other"));
    EXPECT_EQ(name(w, 0), " tool.exe");
    EXPECT_EQ(c.fileCount->text(), " 1");
}

TEST_F(FilePanelTest, ExtensionFilterKeepsTheSelectionAndCancelShowsEveryFile)
{
    tree.createFile("c/work/run.exe", "x");
    ui::MainWindow& w = startWith(2);
    const testing_support::MainControlsView c = controlsOf(w);
    QTest::mousePress(c.fileNames[0], Qt::LeftButton);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) {
        // Button 0 is "*.*" and the extensions follow in alphabetical order. With exe and txt
        // present, number 1 is "*.exe".
        QWidget* exe = dialog->findChild<QWidget*>("Ext_1");
        ASSERT_NE(exe, nullptr);
        QTest::mouseClick(exe, Qt::LeftButton);
        dialog->findChild<QPushButton*>(extensionFilter::kOk)->click();
    };
    c.extensionFilterAction->trigger();
    EXPECT_EQ(state.fileSpec, "*.exe");
    EXPECT_EQ(name(w, 0), " run.exe");
    EXPECT_EQ(selected().size(), 1u);

    // Cancel does not keep the pattern in force but goes back to "*.*", so f00.txt, f01.txt and
    // run.exe are all listed again.
    answers.onDialog = [](QWidget* dialog) { dialog->findChild<QPushButton*>(extensionFilter::kCancel)->click(); };
    c.extensionFilterAction->trigger();
    EXPECT_EQ(state.fileSpec, "*.*");
    EXPECT_EQ(c.fileCount->text(), " 3");
}

TEST_F(FilePanelTest, OneColumnViewsNarrowTheWindowAndFillTheDetailColumn)
{
    ui::MainWindow& w = startWith(2, "All");
    const testing_support::MainControlsView c = controlsOf(w);
    // Leaving the All view for a single detail narrows the window, and the one detail column then
    // holds the date.
    c.showDateAction->trigger();
    EXPECT_TRUE(w.isNarrow());
    EXPECT_EQ(detail(w, 0).size(), 8);
    EXPECT_TRUE(c.showDateAction->isChecked());
    EXPECT_FALSE(c.showAllInfoAction->isChecked());
    c.showSizeAction->trigger();
    EXPECT_EQ(detail(w, 0), ""); // the direct fill leaves an empty file's size empty
    c.showAllInfoAction->trigger();
    EXPECT_FALSE(w.isNarrow());
    EXPECT_TRUE(c.fileDates[0]->isVisible());
}

namespace {

// Counts the times a widget is hidden: a layout switch hides the main window and shows it again.
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        // Returning false passes the event on, so counting does not disturb the switch being
        // counted.
        return false;
    }
};

} // namespace

TEST_F(FilePanelTest, EveryViewAndSortItemCarriesTheOnlyCheckMarkOfItsGroup)
{
    ui::MainWindow& w = startWith(3, "All");
    const testing_support::MainControlsView c = controlsOf(w);
    const std::vector<QAction*> views = {c.showAllInfoAction, c.showSizeAction, c.showDateAction, c.showTimeAction};
    const std::vector<QAction*> sorts = {c.sortByNameAction, c.sortBySizeAction, c.sortByDateAction,
                                         c.sortByExtensionAction};
    // Returns the checked actions in group order. Comparing the result with a list of just one
    // item proves both that the item is on and that the rest of its group is off.
    const auto checked = [](const std::vector<QAction*>& group) {
        std::vector<QAction*> on;
        for (QAction* a : group)
            if (a->isChecked())
                on.push_back(a);
        return on;
    };
    // Each item twice in a row: choosing the item already checked keeps its mark.
    for (const auto* group : {&views, &sorts})
        for (QAction* item : *group)
            for (int time = 0; time < 2; ++time) {
                SCOPED_TRACE(item->text().toStdString() + (time ? " again" : ""));
                // The view and sort groups must not affect each other, so the marks of the other
                // group are noted before the trigger and compared after it.
                const std::vector<QAction*> otherBefore = checked(group == &views ? sorts : views);
                item->trigger();
                EXPECT_EQ(checked(*group), std::vector<QAction*>{item});
                EXPECT_EQ(checked(group == &views ? sorts : views), otherBefore);
            }
}

TEST_F(FilePanelTest, DisplayAllFileInfoTwiceKeepsTheWideLayoutWithoutASecondSwitch)
{
    ui::MainWindow& w = startWith(2, "Size");
    const testing_support::MainControlsView c = controlsOf(w);
    HideCounter counter;
    w.installEventFilter(&counter);
    c.showAllInfoAction->trigger();
    // Going from the one-column Size view to the All view is a real layout switch, which hides the
    // window once.
    EXPECT_EQ(counter.hides, 1);
    const int wideWidth = w.width();
    c.showAllInfoAction->trigger();
    // The layout is already wide, so the count must still be 1; a second hide would show as a
    // flicker.
    EXPECT_EQ(counter.hides, 1);
    EXPECT_FALSE(w.isNarrow());
    EXPECT_EQ(w.width(), wideWidth);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(c.fileDates[1]->isVisible());
    EXPECT_EQ(c.fileDates[1]->text().size(), 8);
    EXPECT_TRUE(c.showAllInfoAction->isChecked());
    w.removeEventFilter(&counter);
}

// Left press, double-click and a drag start on the row, a right press on its detail cell: none
// selects, opens, drags or shows the menu.
void expectRowIgnoresPresses(ui::MainWindow& w, int row, const panel::Selection& selection, RecordingStarter& starter)
{
    const testing_support::MainControlsView c = controlsOf(w);
    ModalAnswerer answers;
    int popups = 0;
    // A menu that opens after all is counted and closed at once, so that it shows up as a failed
    // check and does not hold up the test.
    answers.onPopup = [&popups](QWidget* popup) {
        ++popups;
        popup->close();
    };
    QTest::mousePress(c.fileNames[row], Qt::LeftButton);
    QTest::mouseDClick(c.fileNames[row], Qt::LeftButton);
    QTest::mousePress(c.fileDetails[row], Qt::LeftButton);
    // Checked between press and release, because a drag would be over once the button is up.
    EXPECT_FALSE(w.fileOps().dragging());
    QTest::mouseRelease(c.fileDetails[row], Qt::LeftButton);
    QTest::mousePress(c.fileDetails[row], Qt::RightButton);
    EXPECT_EQ(popups, 0);
    // The selection is passed by reference, so this reads its state after the presses and not a
    // copy from before them.
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(c.selectionList->isVisible());
    EXPECT_TRUE(c.archiverPanel->isVisible());
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(c.fileNames[0]->isEnabled());
    EXPECT_TRUE(c.fileDetails[0]->isEnabled());
}

TEST_F(FilePanelTest, PressesOnNoFilesChangeNothing)
{
    ui::MainWindow& w = startWith(0);
    // The placeholder row is enabled, unlike the blank rows, so mouse events do reach its labels
    // and the code behind them has to notice that there is no file.
    expectRowIgnoresPresses(w, 0, session->selection(), recorder(*host));
    EXPECT_EQ(name(w, 0), "No Files");
    EXPECT_EQ(detail(w, 0), "0");
}

TEST_F(FilePanelTest, PressesOnAnEmptyRowChangeNothingWhileAFileRowOpensTheMenu)
{
    ui::MainWindow& w = startWith(2);
    // Two files take rows 0 and 1, so row 5 lies past the end of the listing.
    expectRowIgnoresPresses(w, 5, session->selection(), recorder(*host));
    EXPECT_EQ(name(w, 0), " f00.txt");
    ModalAnswerer answers;
    int popups = 0;
    answers.onPopup = [&popups](QWidget* popup) {
        ++popups;
        popup->close();
    };
    // The counterpart on a real file row shows that a menu would have been counted, so the zero
    // popups above mean something.
    QTest::mousePress(controlsOf(w).fileDetails[0], Qt::RightButton);
    EXPECT_EQ(popups, 1);
}

TEST_F(FilePanelTest, RemovingTheOnlySelectedFileThroughTheSelectionListClosesThePanel)
{
    ui::MainWindow& w = startWith(3);
    const testing_support::MainControlsView c = controlsOf(w);
    QTest::mousePress(c.fileNames[1], Qt::LeftButton);
    ASSERT_TRUE(c.selectionList->isVisible());
    const QRect only = c.selectionList->visualItemRect(c.selectionList->item(0));
    QTest::mousePress(c.selectionList->viewport(), Qt::LeftButton, {}, only.center());
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(c.selectionList->count(), 0);
    // The list, its caption, the totals and the clear button belong together and have to disappear
    // together.
    for (QWidget* part :
         std::initializer_list<QWidget*>{c.selectionList, c.selectionCaption, c.selectionInfoPanel, c.clearButton})
        EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_TRUE(c.archiverPanel->isVisible());
    EXPECT_EQ(ui::backgroundColor(c.fileNames[1]), ui::palette16(0));
}

TEST_F(FilePanelTest, SelectAllOnNoFilesOpensAnEmptySelectionPanel)
{
    ui::MainWindow& w = startWith(2);
    const testing_support::MainControlsView c = controlsOf(w);
    // Leaves a count of " 2" behind, so that totals not refreshed by the second Select All would
    // be noticed.
    c.selectAllAction->trigger();
    EXPECT_EQ(c.selectedCount->text(), " 2");
    tree.createDir("c/empty");
    ASSERT_TRUE(c.tree->setPath("c:\\empty"));
    ASSERT_EQ(name(w, 0), "No Files");
    // Select All opens the selection panel even when there is nothing to select, although removing
    // the last selected file closes it. The placeholder must not end up as an item.
    c.selectAllAction->trigger();
    EXPECT_TRUE(c.selectionList->isVisible());
    EXPECT_TRUE(c.selectionCaption->isVisible());
    EXPECT_FALSE(c.archiverPanel->isVisible());
    EXPECT_EQ(c.selectionList->count(), 0);
    EXPECT_TRUE(selected().empty());
    // The totals are those of the empty selection, not of the one before.
    EXPECT_EQ(c.selectedCount->text(), " 0");
    EXPECT_EQ(c.selectedBytes->text(), "");
    EXPECT_EQ(name(w, 0), "No Files");
}

TEST_F(FilePanelTest, SelectAllOnTwentyFiveFilesSelectsEveryFileAndHighlightsWhatIsScrolledTo)
{
    ui::MainWindow& w = startWith(25);
    const testing_support::MainControlsView c = controlsOf(w);
    c.selectAllAction->trigger();
    // Select All works on the whole listing, including the five files that no row shows yet.
    EXPECT_EQ(selected().size(), 25u);
    EXPECT_EQ(c.selectionList->count(), 25);
    EXPECT_EQ(c.selectedCount->text(), " 25");
    EXPECT_EQ(c.selectedBytes->text(), " 300"); // 0 + 1 + ... + 24 bytes
    EXPECT_EQ(ui::backgroundColor(c.fileNames[19]), ui::palette16(14));
    // Row 19 now shows f24.txt in place of f19.txt, so its highlight must come from the selection
    // as the row is redrawn.
    c.fileScrollBar->setValue(c.fileScrollBar->maximum());
    EXPECT_EQ(name(w, 19), " f24.txt");
    EXPECT_EQ(ui::backgroundColor(c.fileNames[19]), ui::palette16(14));
    EXPECT_EQ(ui::textColor(c.fileDetails[19]), ui::palette16(0));
}

TEST_F(FilePanelTest, ExtensionFilterOffersTheExtensionsPresentInOrderAfterAPatternWasInForce)
{
    tree.createFile("c/work/a.txt", "x");
    tree.createFile("c/work/b.exe", "x");
    tree.createFile("c/work/c.c", "x");
    tree.createFile("c/work/makefile", "x");
    ui::MainWindow& w = startWith(0);
    // Puts a pattern in force without a dialog; the list follows only once refresh() is called,
    // and then b.exe is the one match.
    state.fileSpec = "*.exe";
    state.filterText = "*.exe";
    w.filePanel().refresh();
    ASSERT_EQ(controlsOf(w).fileCount->text(), " 1");
    ModalAnswerer answers;
    QStringList offered;
    int width = 0;
    answers.onDialog = [&](QWidget* dialog) {
        // Copied out here because the dialog is closed before the checks run.
        width = dialog->width();
        // The buttons are looked up by number, so the texts are gathered in button order; missing
        // numbers and hidden buttons are passed over.
        for (int k = 0; k < 100; ++k) {
            auto* option = dialog->findChild<QAbstractButton*>(QString("Ext_%1").arg(k));
            if (option && option->isVisibleTo(dialog))
                offered << option->text();
        }
        dialog->findChild<QPushButton*>(extensionFilter::kOk)->click();
    };
    controlsOf(w).extensionFilterAction->trigger();
    // The choices come from the whole directory, though the list showed just b.exe. A short
    // extension is padded to three characters, and makefile, having none, adds no entry.
    EXPECT_EQ(offered, (QStringList{"*.*", "*.c  ", "*.exe", "*.txt"}));
    EXPECT_EQ(width, ui::twips(4920));
    // OK without a click applies the pattern the dialogs applied last.
    EXPECT_EQ(state.fileSpec, "*.exe");
    EXPECT_EQ(name(w, 0), " b.exe");
}

TEST_F(FilePanelTest, AnEmptyFileFilterShowsNoFiles)
{
    ui::MainWindow& w = startWith(3);
    ModalAnswerer answers;
    answers.onDialog = [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(fileFilter::kPattern)->clear();
        dialog->findChild<QPushButton*>(fileFilter::kOk)->click();
    };
    controlsOf(w).fileFilterAction->trigger();
    // An empty pattern matches nothing; it is not taken as "*.*".
    EXPECT_EQ(name(w, 0), "No Files");
    EXPECT_EQ(controlsOf(w).fileCount->text(), " 0");
    EXPECT_EQ(controlsOf(w).listingBytes->text(), "0");
}

// From the moment a directory change blanks the rows until the new list is drawn, the rows
// belong to no file: a press, a double-click or a drag there, taken while the scan lets input
// through, does nothing.
TEST_F(FilePanelTest, RowsBeingRefilledBelongToNoFile)
{
    // Ties txt to a program. Without it a double-click would have nothing to start, and the check
    // for no started programs would prove nothing.
    std::ofstream(tree.at("win/win.ini"), std::ios::app) << "[Extensions]\r\ntxt=viewer ^.txt\r\n";
    // Names g100.txt to g199.txt keep name order and number order alike, and a hundred files make
    // the scan long enough to matter.
    for (int i = 0; i < 100; ++i)
        tree.createFile("c/big/g" + std::to_string(100 + i) + ".txt", "x");
    std::filesystem::remove(tree.at("c/work/readme.txt"));
    for (const char* name : {"c/work/a.txt", "c/work/b.txt", "c/work/c.txt"})
        tree.createFile(name, "y");
    writeSettings("c:\\work");
    writeSetting("Viewer Program", "Viewer Program", "viewer");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = controlsOf(w);
    ASSERT_EQ(name(w, 0), " a.txt");
    // Queues the event so that it is delivered when the scan processes input, not now. The target
    // receives it, while the widget in over decides the position; the two differ for a drop.
    // postEvent takes ownership, hence the new.
    const auto post = [](QWidget* target, QEvent::Type type, QWidget* over) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(type, target->mapFromGlobal(global), global, Qt::LeftButton,
                                                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                                    Qt::NoModifier));
    };
    post(c.fileNames[0], QEvent::MouseButtonPress, c.fileNames[0]);
    post(c.fileNames[1], QEvent::MouseButtonDblClick, c.fileNames[1]);
    post(c.fileDetails[2], QEvent::MouseButtonPress, c.fileDetails[2]);
    // The release goes to the label that was pressed, as Qt's mouse grab would send it, but its
    // position is over the viewer panel: a file dropped there.
    post(c.fileDetails[2], QEvent::MouseButtonRelease, c.viewerPanel);
    ModalAnswerer answers;
    // The queued events arrive inside this call, when the rows no longer stand for a.txt, b.txt
    // and c.txt and do not yet stand for the new files.
    ASSERT_TRUE(c.tree->setPath("c:\\big"));
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(recorder(*host).started.empty());
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(name(w, 0), " g100.txt");
    EXPECT_FALSE(c.selectionList->isVisible());
}

// A File Filter names files of the directory shown; one with a directory or drive part would
// list another directory's files under this directory's paths.
TEST_F(FilePanelTest, AFileFilterWithADirectoryOrDrivePartIsRefusedAndTheListAndFilterStay)
{
    // These two files give "sub\*.*" and "..\*.txt" something to match, so a pattern wrongly let
    // through would change the list.
    tree.createFile("c/work/sub/inner.txt", "i");
    tree.createFile("c/above.txt", "a");
    ui::MainWindow& w = startWith(2);
    const testing_support::MainControlsView c = controlsOf(w);
    QTest::mousePress(c.fileNames[0], Qt::LeftButton);
    ASSERT_EQ(selected().size(), 1u);
    ModalAnswerer answers;
    // One pattern for each form: parent directory, subdirectory, drive, root, and a forward slash
    // as separator.
    for (const char* pattern : {"..\\*.txt", "sub\\*.*", "c:*.*", "\\dos\\*.*", "../*.txt"}) {
        SCOPED_TRACE(pattern);
        answers.onDialog = [pattern](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(fileFilter::kPattern)->setText(pattern);
            dialog->findChild<QPushButton*>(fileFilter::kOk)->click();
        };
        // Messages pile up over the loop, so each pattern is checked for adding exactly one.
        const size_t before = answers.messages().size();
        c.fileFilterAction->trigger();
        ASSERT_EQ(answers.messages().size(), before + 1);
        EXPECT_TRUE(answers.messages().back().contains(QString("\"") + pattern + "\""))
            << answers.messages().back().toStdString();
        EXPECT_EQ(state.fileSpec, "*.*");
        EXPECT_EQ(state.filterText, "*.*");
        // An accepted File Filter would have emptied the selection, so a refusal has to come
        // before anything is changed.
        EXPECT_EQ(selected().size(), 1u);
        EXPECT_EQ(name(w, 0), " f00.txt");
        EXPECT_EQ(name(w, 1), " f01.txt");
        EXPECT_EQ(c.fileCount->text(), " 2");
    }
}
