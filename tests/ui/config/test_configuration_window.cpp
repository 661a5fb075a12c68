/*
 * Exercises ui::ConfigurationWindow from the settings file to the controls and back: a test writes
 * zarn.ini into a temporary tree, loadWindow fills the controls from it, mouse and key events
 * change them, and the file is compared after a save. The window shares the fixture's AppState,
 * where sort mode and colours are checked, and a counter records each request for the main window.
 * The colour chart, the start-up directory chooser and the file dialog write their results into
 * the window. A modal dialog blocks the call that opens it, so its answer is arranged with
 * whenModalOpens beforehand.
 */
#include "ui/config/configuration_window.h"

#include "shell/settings_keys.h"
#include "support/dialog_controls.h"
#include "support/eventually.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/config/color_chart.h"
#include "ui/config/start_up_dir_chooser.h"
#include "ui/dialogs/file_open_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

using testing_support::TempTree;
using ui::ConfigurationWindow;
namespace startUpDir = testing_support::startUpDir;

// Since the function returns a value it cannot use ASSERT: a missing child is recorded as a
// failure under its name and null is still returned.
template <class T>
T* child(QObject* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Runs answer on the next modal dialog as soon as it is up; gives up after five seconds so a
// dialog that never comes cannot answer for a later test.
void whenModalOpens(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The count is shared because the slot's lambda outlives this function and cannot change a
    // value it captured by copy.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        // The count rises only while no modal dialog is up. At 10 ms a tick the 501st gives up,
        // just past five seconds.
        if (modal || ++*ticks > 500) {
            // Stopped before answer runs: an answer may open another dialog with an event loop of
            // its own, and a running timer would then call it a second time.
            timer->stop();
            timer->deleteLater();
        }
        if (modal)
            answer(modal);
    });
    timer->start();
}

class IniConfigTest : public ::testing::Test {
protected:
    IniConfigTest()
    {
        tree.createDir("win");
        tree.createDir("c/sub/deeper");
        host::DriveRoots roots;
        roots[2] = tree.at("c");
        host = testing_support::makeTestHost(tree.at("win"), roots);
        window = std::make_unique<ConfigurationWindow>(state, *host);
        // Only counts the requests; no main window exists in these tests.
        QObject::connect(window.get(), &ConfigurationWindow::mainWindowWanted, [this] { ++mainShown; });
    }

    void writeIni(const std::string& text) { tree.createFile("win/zarn.ini", text); }
    std::string ini() const { return tree.read("win/zarn.ini"); }

    // The control names end in an index from 0, while the file numbers its lines from 1:
    // Ext_Text_0 belongs to "Line  1".
    QLineEdit* ext(int i) { return child<QLineEdit>(window.get(), "Ext_Text_" + QString::number(i)); }
    QLabel* colorLabel(int i) { return child<QLabel>(window.get(), "Color_Label_" + QString::number(i)); }
    QLineEdit* sp(int i) { return child<QLineEdit>(window.get(), "Sp_Text_" + QString::number(i)); }
    template <class T>
    T* named(const char* name)
    {
        return child<T>(window.get(), name);
    }

    TempTree tree;
    std::unique_ptr<host::Host> host;
    shell::AppState state;
    // Declared after host and state, which it is built on, so it is destroyed before them.
    std::unique_ptr<ConfigurationWindow> window;
    int mainShown = 0;
};

TEST_F(IniConfigTest, WindowAndKeyControlsAtTheirPlaces)
{
    EXPECT_EQ(window->windowTitle(), "ZARN INI CONFIG");
    // Only the size is compared, because the position on the screen is left to the window system.
    EXPECT_EQ(window->geometry().size(), ui::twipsRect(0, 0, 7185, 6840).size());
    EXPECT_EQ(ui::backgroundColor(window.get()), ui::kLightGray);

    const std::pair<const char*, const char*> frames[] = {
        {"Frame3D1", "Instructions"},   {"Frame3D2", "Configure Colors"}, {"Frame3D3", "Configure Support Programs"},
        {"Frame3D4", "Show File Info"}, {"Frame3D5", "Sort Files by"},
    };
    for (const auto& [name, caption] : frames)
        EXPECT_EQ(named<ui::Frame3D>(name)->caption(), caption) << name;
    EXPECT_EQ(named<ui::Frame3D>("Frame3D2")->geometry(), ui::twipsRect(240, 1065, 2880, 4380));
    EXPECT_TRUE(named<QLabel>("Label1")->text().startsWith("In the \"Configure Colors\" area, type in a 3 letter"));

    EXPECT_EQ(ext(3)->geometry(), ui::twipsRect(165, 1575, 600, 285));
    EXPECT_EQ(ext(3)->maxLength(), 3);
    EXPECT_EQ(colorLabel(9)->geometry(), ui::twipsRect(765, 3990, 1920, 285));
    EXPECT_EQ(colorLabel(0)->text(), "Light Gray");

    // Index, caption, top edge in twips and text colour, from top to bottom on the screen. That is
    // not index order: Editor has index 1 but stands in the fourth row.
    const std::tuple<int, const char*, int, QColor> programs[] = {
        {0, "Start Up Directory", 1530, ui::kWhite}, {2, "Undelete Program", 2235, ui::kWhite},
        {3, "Archiever Program", 2985, ui::kYellow}, {1, "Editor", 3825, ui::kGreen},
        {4, "Viewer Program", 4620, ui::kCyan},
    };
    for (const auto& [i, caption, top, color] : programs) {
        auto* label = child<QLabel>(window.get(), "SP_Label_" + QString::number(i));
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(ui::textColor(label), color) << caption;
        EXPECT_EQ(ui::backgroundColor(label), ui::kBlack);
        EXPECT_EQ(label->parentWidget()->geometry(), ui::twipsRect(3550, top, 3105, 525)) << caption;
        // Label and text box share one container for each program, so the box's top of 285 twips
        // is measured from that container and not from the window.
        EXPECT_EQ(sp(i)->parentWidget(), label->parentWidget());
        EXPECT_EQ(sp(i)->geometry().top(), ui::twips(285));
        EXPECT_EQ(child<QPushButton>(window.get(), "Browse_" + QString::number(i))->text(), "Browse");
    }

    EXPECT_EQ(named<ui::OptionButton3D>("Opt_Time")->geometry(), ui::twipsRect(3210, 285, 795, 240));
    EXPECT_EQ(named<ui::OptionButton3D>("Sort_extension")->text(), "Extension");
    EXPECT_EQ(named<ui::OptionButton3D>("Sort_extension")->geometry(), ui::twipsRect(3210, 270, 1110, 240));
    EXPECT_EQ(named<QPushButton>("File_Manager")->text(), "File Manager");
    EXPECT_EQ(named<QPushButton>("File_Manager")->geometry(), ui::twipsRect(5160, 6315, 1500, 360));
    EXPECT_EQ(named<QPushButton>("Hardware")->geometry(), ui::twipsRect(5175, 5835, 1500, 390));
    EXPECT_EQ(ui::backgroundColor(named<QWidget>("FM_shadow")), ui::kBlack);
}

TEST_F(IniConfigTest, LoadingFillsTheControls)
{
    // The four lines cover an extension in capitals, one padded with blanks, an empty line, and a
    // filled one after it. The boxes show them trimmed and in lower case: "TXT" as txt and "c  "
    // as c.
    writeIni("[Extension Info]\r\nLine  1=TXT!Light Blue! 9\r\nLine  2=c  !Red! 4\r\nLine  3=   !! 0\r\n"
             "Line  4=bat!Yellow! 14\r\n"
             "[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n"
             "[Windows Editor]\r\nWindows Editor=c:\\ed\r\n[Viewer Program]\r\nViewer Program=c:\\view\r\n"
             "[Preferences]\r\nShow=all\r\nSort=SIZE\r\n");
    window->loadWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->configFile(), tree.at("win/zarn.ini"));
    EXPECT_EQ(ext(0)->text(), "txt");
    EXPECT_EQ(ext(1)->text(), "c");
    EXPECT_EQ(ext(2)->text(), "");
    EXPECT_EQ(ext(3)->text(), "bat"); // an empty line does not end the table
    EXPECT_EQ(colorLabel(0)->text(), "Light Blue");
    // The background comes from the number at the end of the line, 9, and the label's text from
    // the name in the middle.
    EXPECT_EQ(ui::backgroundColor(colorLabel(0)), ui::palette16(9));
    EXPECT_EQ(colorLabel(2)->text(), "No Color Selected");
    EXPECT_EQ(ui::backgroundColor(colorLabel(2)), ui::kLightGray);
    EXPECT_EQ(sp(0)->text(), "C:\\sub");
    EXPECT_EQ(sp(1)->text(), "c:\\ed");
    EXPECT_EQ(sp(4)->text(), "c:\\view");
    // The file has no section for this program, which leaves its box empty.
    EXPECT_EQ(sp(2)->text(), "");
    // Show is matched in its exact case, so "all" is not "All" and falls back to Size. Sort
    // ignores case, so SIZE is found.
    EXPECT_TRUE(named<ui::OptionButton3D>("Opt_Size")->isChecked());
    EXPECT_TRUE(named<ui::OptionButton3D>("Sort_size")->isChecked());
}

TEST_F(IniConfigTest, PreferencesChooseTheirOptionButtons)
{
    // Show value, Sort value and the two buttons they must check. The last row takes both
    // fallbacks: "TIME" is not "Time" and gives Size, and the unknown "bogus" gives Name.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"All", "extension", "Opt_all", "Sort_extension"},
        {"Date", "Date", "Opt_date", "Sort_date"},
        {"Time", "name", "Opt_Time", "Sort_name"},
        {"TIME", "bogus", "Opt_Size", "Sort_name"},
    };
    for (const auto& [show, sort, showButton, sortButton] : cases) {
        writeIni(std::string("[Preferences]\r\nShow=") + show + "\r\nSort=" + sort + "\r\n");
        // The same window is loaded again for each case, so a load must also replace what the one
        // before had checked.
        window->loadWindow();
        EXPECT_TRUE(named<ui::OptionButton3D>(showButton)->isChecked()) << show;
        EXPECT_TRUE(named<ui::OptionButton3D>(sortButton)->isChecked()) << sort;
    }
    // The last case held an unknown sort, so the fallback must have reached the shared state and
    // not just the button.
    EXPECT_EQ(state.sortMode, "Name");
}

TEST_F(IniConfigTest, SortOptionsActAtOnce)
{
    window->loadWindow();
    // No save follows: a sort option changes the shared state on the click itself.
    QTest::mouseClick(named<ui::OptionButton3D>("Sort_date"), Qt::LeftButton);
    EXPECT_EQ(state.sortMode, "Date");
    QTest::mouseClick(named<ui::OptionButton3D>("Sort_extension"), Qt::LeftButton);
    EXPECT_EQ(state.sortMode, "Extension");
}

TEST_F(IniConfigTest, ExtensionBoxKeepsWhatADosExtensionHolds)
{
    window->loadWindow();
    // What is typed and what the box keeps. A fourth character is cut off, and dots and blanks are
    // dropped; so is the exclamation mark, which separates the fields of a line in the settings
    // file.
    const std::pair<const char*, const char*> cases[] = {
        {"abcd", "abc"}, {"a.b", "ab"}, {"t x", "tx"}, {"!!", ""}, {"$$$", "$$$"}, {"~1-", "~1-"}, {"a!b", "ab"},
    };
    for (const auto& [typed, kept] : cases) {
        ext(4)->clear();
        QTest::keyClicks(ext(4), typed);
        EXPECT_EQ(ext(4)->text(), kept) << typed;
    }
    EXPECT_EQ(window->colorChart().line(), 4);
}

TEST_F(IniConfigTest, TextBoxesAreWhiteWhileFocused)
{
    window->loadWindow();
    window->activateWindow();
    // Focus changes reach the boxes only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ext(2)->setFocus();
    EXPECT_EVENTUALLY_EQ(ui::backgroundColor(ext(2)), ui::kWhite);
    sp(3)->setFocus();
    EXPECT_EVENTUALLY_EQ(ui::backgroundColor(sp(3)), ui::kWhite);
    // The box that lost the focus must have gone back to the window's grey.
    EXPECT_EQ(ui::backgroundColor(ext(2)), ui::kLightGray);
}

TEST_F(IniConfigTest, ColourLabelWithEmptyExtensionOpensNoChart)
{
    window->loadWindow();
    // Box 5 is still empty, so there is no extension to give a colour to.
    QTest::mouseClick(colorLabel(5), Qt::LeftButton);
    EXPECT_FALSE(window->colorChart().isVisible());

    ext(5)->setText("doc");
    window->colorChart().setLine(0);
    QTest::mouseClick(colorLabel(5), Qt::LeftButton);
    EXPECT_TRUE(window->colorChart().isVisible());
    EXPECT_EQ(window->colorChart().line(), 5);
}

TEST_F(IniConfigTest, ChoosingBySwatchColoursTheLine)
{
    window->loadWindow();
    ext(1)->setText("c");
    QTest::mouseClick(colorLabel(1), Qt::LeftButton);
    ui::ColorChart& chart = window->colorChart();
    ASSERT_TRUE(chart.isVisible());
    EXPECT_EQ(chart.windowTitle(), "Color Chart");
    EXPECT_EQ(chart.geometry().size(), ui::twipsRect(0, 0, 2205, 4605).size());
    EXPECT_EQ(ui::backgroundColor(&chart), ui::kBlack);

    // An index in the chart is not a palette number: swatch 3 is Red with number 4, and button 12
    // below is Bright White with number 15.
    QTest::mouseClick(child<QWidget>(&chart, "Picture1_3"), Qt::LeftButton);
    EXPECT_FALSE(chart.isVisible());
    EXPECT_EQ(colorLabel(1)->text(), "Red");
    EXPECT_EQ(ui::backgroundColor(colorLabel(1)), ui::palette16(4));
    // The stored name keeps trailing blanks, while the label shows it without them.
    EXPECT_EQ(state.colorLines[1].colorName, "Red          ");
    EXPECT_EQ(state.colorLines[1].colorNumber, 4);

    QTest::mouseClick(child<QPushButton>(&chart, "Command1_12"), Qt::LeftButton);
    EXPECT_EQ(colorLabel(1)->text(), "Bright White");
    EXPECT_EQ(state.colorLines[1].colorNumber, 15);
}

// Pixels of the caption's colour in an image.
int inkIn(const QImage& image, const QColor& ink)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == ink ? 1 : 0;
    return n;
}

// Every caption of the chart, descenders too ("Cyan", "Magenta", "Yellow"), shows each of the
// pixels it has when drawn alone.
TEST_F(IniConfigTest, ChartCaptionsAreDrawnWhole)
{
    for (QPushButton* button : window->colorChart().findChildren<QPushButton*>()) {
        const QColor ink = ui::textColor(button);
        // The reference drawing has far more room than a caption needs, so none of its pixels can
        // be cut off.
        QImage alone(200, 60, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which could be taken for ink.
        alone.fill(ui::kLightGray);
        QPainter painter(&alone);
        painter.setFont(button->font());
        painter.setPen(ink);
        painter.drawText(alone.rect(), Qt::AlignCenter, button->text());
        painter.end();
        // Inside the button's black outline.
        const QImage face = button->grab().toImage().copy(button->rect().adjusted(1, 1, -1, -1));
        // Equal counts mean that no pixel of the letters is lost. The outline has to be cut off
        // first, or its black would count as ink for a black caption.
        EXPECT_EQ(inkIn(face, ink), inkIn(alone, ink)) << button->text().toStdString();
    }
}

TEST_F(IniConfigTest, ChartFramesTheSwatchOfTheFocusedButton)
{
    ui::ColorChart& chart = window->colorChart();
    chart.show();
    chart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
    // The second round shows that the frame moves: once button 7 has the focus, the frame of
    // swatch 2 must be gone.
    for (int k : {2, 7}) {
        child<QPushButton>(&chart, "Command1_" + QString::number(k))->setFocus();
        EXPECT_EVENTUALLY(child<ui::Shape>(&chart, "Shape1_" + QString::number(k))->isVisible());
        // The chart's swatches have indexes 0 to 12.
        for (int other = 0; other < 13; ++other) {
            if (other != k) {
                EXPECT_FALSE(child<ui::Shape>(&chart, "Shape1_" + QString::number(other))->isVisible()) << other;
            }
        }
    }
}

TEST_F(IniConfigTest, FileManagerWritesTheFileAndBringsBackTheMainWindow)
{
    window->loadWindow();
    ext(0)->setText("C");
    window->colorChart().setLine(0);
    window->colorChart().Choose(3);
    QTest::keyClicks(ext(1), "$$$");
    window->colorChart().Choose(3);
    sp(2)->setText("  c:\\undel ");
    QTest::mouseClick(named<ui::OptionButton3D>("Opt_date"), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>("File_Manager"), Qt::LeftButton);

    const std::string text = ini();
    // An extension is saved in lower case and padded to three characters: C becomes "c  ", while
    // $$$ already fills the field.
    EXPECT_NE(text.find("Line  1=c  !Red! 4\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Line  2=$$$!Red! 4\r\n"), std::string::npos) << text;
    // A line without an extension is still written, with three blanks, no colour name and the
    // number 0.
    EXPECT_NE(text.find("Line  3=   !! 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Line  10=   !! 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Undelete Program=c:\\undel\r\n"), std::string::npos) << text;
    // Show follows the clicked option; Sort was never touched and is written with its default,
    // Name.
    EXPECT_NE(text.find("Show=Date\r\nSort=Name\r\n"), std::string::npos) << text;
    EXPECT_EQ(mainShown, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(state.drivesChanged);
}

// Closed from the window manager, first or after a save through File Manager: the edits are
// dropped, the settings file stays as it was to the byte and the main window is brought back.
TEST_F(IniConfigTest, ClosingFromTheWindowManagerDropsTheEdits)
{
    const std::string saved = "[Preferences]\r\nShow=Time\r\nSort=Name\r\n"
                              "[Viewer Program]\r\nViewer Program=c:\\view\r\n";
    for (const bool savedBefore : {false, true}) {
        writeIni(saved);
        window->loadWindow();
        if (savedBefore) {
            // In the second round the window has already been left once through a save. The file
            // is then put back and loaded again, so both rounds start from the same bytes.
            window->saveAndShowMainWindow();
            writeIni(saved);
            window->loadWindow();
        }
        ext(0)->setText("txt");
        window->colorChart().Choose(3);
        sp(4)->setText("c:\\other");
        QTest::mouseClick(named<ui::OptionButton3D>("Opt_all"), Qt::LeftButton);
        QTest::mouseClick(named<ui::OptionButton3D>("Sort_size"), Qt::LeftButton);
        // A save also asks for the main window, so the count is compared with its value just
        // before closing and not with a fixed number.
        const int shownBefore = mainShown;
        // The native window exists only once the window has been shown, and closing goes through
        // it.
        ASSERT_NE(window->windowHandle(), nullptr);
        window->windowHandle()->close(); // the way the window system delivers it
        EXPECT_EQ(ini(), saved) << savedBefore;
        EXPECT_FALSE(window->isVisible()) << savedBefore;
        EXPECT_FALSE(window->isLoaded()) << savedBefore;
        EXPECT_EQ(mainShown, shownBefore + 1) << savedBefore;
    }
}

// The colour chart and the start-up directory chooser write into this window: whichever way
// the window is left, they close with it.
TEST_F(IniConfigTest, ChartAndChooserCloseWithTheWindow)
{
    // The lambdas run later, in the loop, and always act on the fixture's one window.
    const std::pair<const char*, std::function<void()>> waysOut[] = {
        {"File Manager", [this] { QTest::mouseClick(named<QPushButton>("File_Manager"), Qt::LeftButton); }},
        {"Hardware", [this] { QTest::mouseClick(named<QPushButton>("Hardware"), Qt::LeftButton); }},
        {"window manager", [this] { window->windowHandle()->close(); }},
        {"main window's start", [this] { window->unload(); }},
    };
    for (const auto& [way, leave] : waysOut) {
        window->loadWindow();
        // A colour label opens the chart only when its extension box holds something.
        ext(0)->setText("txt");
        QTest::mouseClick(colorLabel(0), Qt::LeftButton);
        // The chooser is not modal: the call returns at once, and chart and chooser are open side
        // by side before the window is left.
        QTest::mouseClick(named<QPushButton>("Browse_0"), Qt::LeftButton);
        ASSERT_TRUE(window->colorChart().isVisible()) << way;
        ASSERT_TRUE(window->startUpDir().isVisible()) << way;
        leave();
        EXPECT_FALSE(window->isVisible()) << way;
        EXPECT_FALSE(window->colorChart().isVisible()) << way;
        EXPECT_FALSE(window->startUpDir().isVisible()) << way;
    }
}

TEST_F(IniConfigTest, DeletedSettingsFileIsCreatedAgain)
{
    writeIni("[Preferences]\r\nShow=Time\r\n");
    window->loadWindow();
    // Deleted after the load, so the Show=Time found later can only come from what the window
    // holds and not from the old file.
    ASSERT_EQ(::unlink(tree.at("win/zarn.ini").c_str()), 0);
    window->saveAndShowMainWindow();
    EXPECT_NE(ini().find("Show=Time\r\n"), std::string::npos);
}

TEST_F(IniConfigTest, ReadOnlySettingsFileIsReportedOnce)
{
    writeIni("[Preferences]\r\nShow=Time\r\n");
    window->loadWindow();
    // Reading stays allowed and writing does not, so the save itself fails and not the load.
    ASSERT_EQ(::chmod(tree.at("win/zarn.ini").c_str(), 0444), 0);
    QStringList shown;
    // Arranged before the save, because the message box holds up saveAndShowMainWindow until it is
    // accepted.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown << box->windowTitle() + "|" + box->text();
        box->accept();
    });
    window->saveAndShowMainWindow();
    ::chmod(tree.at("win/zarn.ini").c_str(), 0644);
    // Title and text are joined by a bar so that one comparison covers both; the text names the
    // file and gives the system's reason.
    EXPECT_EQ(shown, QStringList{"ZARN6|Cannot save " + QString::fromStdString(tree.at("win/zarn.ini")) +
                                 ": Permission denied"});
    EXPECT_EQ(ini(), "[Preferences]\r\nShow=Time\r\n");
}

// Hand-written settings files saved through the window without an edit: not a byte changes.
TEST_F(IniConfigTest, SavingWithoutAnEditKeepsEveryByte)
{
    // Longer than 160 characters, so a value cut at a fixed length would show up both in the file
    // and in the box.
    const std::string longPath = "c:\\" + std::string(160, 'd') + "\\viewer";
    // The literal is broken after \xE9 because a hex escape takes in all the hex digits that
    // follow it, and the d of "dit" is one.
    const std::string keys =
        "[Undelete Program]\r\nUndelete Program=\r\n[Viewer Program]\r\nViewer Program=c:\\v\r\n"
        "[Windows Editor]\r\nWindows Editor=c:\\bin\\\xE9"
        "dit.exe\r\n"
        "[Windows Archiever]\r\nWindows Archiever=c:\\zip\r\n[Preferences]\r\nShow=Size\r\nSort=Name\r\n";
    // The remaining entries are null and become the empty line "   !! 0" below. These three differ
    // from what a save would write for an edited line: capitals, no blank before the 9, and an
    // extension that is not ASCII.
    const char* const lines[shell::kColorLines] = {"TXT!Light Blue!9", "\xC3\xA9xe!Yellow! 6", "   !Cyan! 3"};
    std::string colours = "[Extension Info]\r\n";
    for (int i = 0; i < shell::kColorLines; ++i)
        colours += shell::colorLineKey(i + 1) + "=" + (lines[i] ? lines[i] : "   !! 0") + "\r\n";
    std::string lf = colours + keys + "[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n";
    // Erases just the CR. The LF moves to its place, so the search can go on from the same
    // position.
    for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
        lf.erase(at, 1);
    // The long-path file is made from keys by taking out the four characters c:\v and putting
    // longPath in their place.
    const std::pair<const char*, std::string> files[] = {
        {"CRLF, capitals, a Latin-1 path, a line the window cannot show",
         "[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n" + colours + keys},
        {"byte-order mark before the first section",
         "\xEF\xBB\xBF[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n" + colours + keys},
        {"comments, an unknown section, blanks around values",
         "; written by hand\r\n[Mine]\r\nkey = 1\r\n[Start Up Directory]\r\nStart Up Directory = C:\\sub  \r\n" +
             colours + keys},
        {"LF line endings", lf},
        {"a long path", "[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n" + colours +
                            keys.substr(0, keys.find("c:\\v")) + longPath + keys.substr(keys.find("c:\\v") + 4)},
    };
    // One window serves all the files, so nothing remembered from one may reach the next when it
    // is saved.
    for (const auto& [what, text] : files) {
        writeIni(text);
        window->loadWindow();
        window->saveAndShowMainWindow();
        EXPECT_EQ(ini(), text) << what;
    }
    // The long-path file was the last one loaded, so its value is still in the box, whole.
    EXPECT_EQ(sp(4)->text().toStdString(), longPath);
}

TEST_F(IniConfigTest, ByteOrderMarkHidesNoSection)
{
    // The three bytes of the mark stand right before the bracket, so a reader that takes them as
    // part of the line would miss the section.
    writeIni("\xEF\xBB\xBF[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n");
    window->loadWindow();
    EXPECT_EQ(sp(0)->text(), "C:\\sub");
    sp(0)->setText("C:\\");
    window->saveAndShowMainWindow();
    const std::string text = ini();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the mark, the section and the new value.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[Start Up Directory]\r\nStart Up Directory=C:\\\r\n", 0), 0u) << text;
    // The first header's bracket is at offset 3, after the mark, so a search from 5 passes it by.
    // A hit would mean that the section had been added a second time.
    EXPECT_EQ(text.find("[Start Up Directory]", 5), std::string::npos) << text;
}

TEST_F(IniConfigTest, AFolderPickedInTheChooserIsSavedWithItsExactBytes)
{
    // A lone E9 byte is not valid UTF-8, so the name survives only if it is carried through
    // chooser, box and file without being decoded that way.
    tree.createDir("c/caf\xE9");
    writeIni("[Start Up Directory]\r\nStart Up Directory=C:\\\r\n");
    window->loadWindow();
    window->browseForBox(0);
    ui::StartUpDirChooser& chooser = window->startUpDir();
    ASSERT_TRUE(child<ui::DirList>(&chooser, startUpDir::kDirList)->setPath("C:\\caf\xE9"));
    QTest::mouseClick(child<QPushButton>(&chooser, startUpDir::kOk), Qt::LeftButton);
    window->saveAndShowMainWindow();
    EXPECT_NE(ini().find("Start Up Directory=C:\\caf\xE9\r\n"), std::string::npos) << ini();
}

TEST_F(IniConfigTest, AValueTheFileCannotHoldSavesNothingAndNamesItsBox)
{
    const std::string before = "[Extension Info]\r\nLine  1=txt!Red! 4\r\n[Viewer Program]\r\nViewer Program=c:\\v\r\n";
    writeIni(before);
    window->loadWindow();
    // A valid edit besides the bad one: it must not be saved either, or the file would be half
    // changed.
    ext(0)->setText("log");
    // The NUL is joined in as a QChar, because a C string literal would end at it.
    sp(4)->setText(QString("c:\\v") + QChar(0) + "x");
    QStringList shown;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown << box->text();
        box->accept();
    });
    window->saveAndShowMainWindow();
    EXPECT_EQ(shown, QStringList{"Viewer Program cannot be saved: it holds a line break or a NUL character."});
    EXPECT_EQ(ini(), before);
    // The window stays open and the main window is not called, so the value can still be
    // corrected.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(mainShown, 0);
}

TEST_F(IniConfigTest, ARefusedCharacterIsShownAsRefused)
{
    window->loadWindow();
    ext(0)->setFocus();
    // Built by hand so that the event carries é as its text: two bytes in UTF-8, one character in
    // the box.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(ext(0), &typed);
    EXPECT_EQ(ext(0)->text(), "");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith("An extension holds up to 3 plain ASCII"))
        << QToolTip::text().toStdString();
}

ui::FileOpenDialog* fileOpen(QWidget* modal)
{
    auto* dialog = qobject_cast<ui::FileOpenDialog*>(modal);
    EXPECT_NE(dialog, nullptr);
    return dialog;
}

QStringList itemsOf(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

TEST_F(IniConfigTest, CancelledFileDialogKeepsTheBox)
{
    // Neither the directory nor the program exists in the tree, and the dialog has to open all the
    // same.
    writeIni("[Undelete Program]\r\nUndelete Program=c:\\gone\\undel.exe\r\n");
    window->loadWindow();
    QString title;
    QStringList types;
    whenModalOpens([&](QWidget* modal) {
        ui::FileOpenDialog* dialog = fileOpen(modal);
        ASSERT_NE(dialog, nullptr);
        // Title and types are copied here, because the dialog is closed by the time browseForBox
        // returns.
        title = dialog->windowTitle();
        auto* typeList = child<QComboBox>(dialog, "FileTypes");
        for (int i = 0; i < typeList->count(); ++i)
            types << typeList->itemText(i);
        QTest::mouseClick(child<QPushButton>(dialog, "Cancel"), Qt::LeftButton);
    });
    // Returns only after the dialog has closed, so the lambda has filled the captured variables by
    // then.
    window->browseForBox(2);
    EXPECT_EQ(title, "Undelete Program");
    EXPECT_EQ(types, (QStringList{"*.exe", "*.com", "*.bat", "*.pif", "All Files (*.*)"}));
    EXPECT_EQ(sp(2)->text(), "c:\\gone\\undel.exe");
}

// The dialog opens on the box's directory in DOS form and lists the files of the chosen type;
// the file picked from the list comes back as a lower-case DOS path.
TEST_F(IniConfigTest, ChosenProgramIsWrittenAsALowerCaseDosPath)
{
    tree.createFile("c/sub/a.exe");
    tree.createFile("c/sub/b.txt");
    // It has no extension, so only the last file type lists it, and its capitals show whether the
    // path is put into lower case.
    tree.createFile("c/sub/MyEdit", "#!/bin/sh\n");
    window->loadWindow();
    sp(1)->setText("c:\\sub\\a.exe");
    QString directory, name;
    QStringList programs, everything;
    whenModalOpens([&](QWidget* modal) {
        ui::FileOpenDialog* dialog = fileOpen(modal);
        ASSERT_NE(dialog, nullptr);
        directory = child<QLabel>(dialog, "Directory")->text();
        name = child<QLineEdit>(dialog, "FileName")->text();
        auto* files = child<QListWidget>(dialog, "Files");
        // Taken before the type is changed, while the dialog still filters by *.exe.
        programs = itemsOf(files);
        auto* typeList = child<QComboBox>(dialog, "FileTypes");
        typeList->setFocus();
        QTest::keyClick(typeList, Qt::Key_End); // All Files (*.*)
        everything = itemsOf(files);
        const QList<QListWidgetItem*> found = files->findItems("MyEdit", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
        QTest::mouseClick(child<QPushButton>(dialog, "OK"), Qt::LeftButton);
    });
    window->browseForBox(1);
    EXPECT_EQ(directory, "c:\\sub");
    EXPECT_EQ(name, "a.exe");
    EXPECT_EQ(programs, QStringList{"a.exe"});
    // Sorted without regard to case; byte order would put MyEdit first.
    EXPECT_EQ(everything, (QStringList{"a.exe", "b.txt", "MyEdit"}));
    EXPECT_EQ(sp(1)->text(), "c:\\sub\\myedit");
}

// What is typed into the name box: a pattern lists its files, a directory opens, a missing name
// is reported and the dialog stays; a full DOS path is chosen as it is.
TEST_F(IniConfigTest, TypedNamesInTheFileDialog)
{
    tree.createFile("c/sub/a.exe");
    tree.createFile("c/sub/b.txt");
    tree.createFile("c/sub/deeper/c.exe");
    window->loadWindow();
    sp(4)->setText("c:\\sub\\a.exe");
    QStringList listed, messages;
    QString opened;
    whenModalOpens([&](QWidget* modal) {
        ui::FileOpenDialog* dialog = fileOpen(modal);
        ASSERT_NE(dialog, nullptr);
        auto* name = child<QLineEdit>(dialog, "FileName");
        // The old text is selected first, so that the typed text replaces it instead of being
        // added to it.
        const auto type = [&](const QString& text) {
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, text);
            QTest::keyClick(name, Qt::Key_Return);
        };
        type("*.txt");
        listed = itemsOf(child<QListWidget>(dialog, "Files"));
        type("deeper");
        opened = child<QLabel>(dialog, "Directory")->text();
        // The message box opens on top of the file dialog, from inside this answer, so it needs an
        // answer of its own, arranged before the missing name is entered.
        whenModalOpens([&](QWidget* box) {
            messages << qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        type("missing.exe");
        EXPECT_TRUE(dialog->isVisible());
        // The dialog stands in deeper by now, but a full path does not depend on that; it also
        // closes the dialog and lets browseForBox return.
        type("c:\\sub\\b.txt");
    });
    window->browseForBox(4);
    EXPECT_EQ(listed, QStringList{"b.txt"});
    EXPECT_EQ(opened, "c:\\sub\\deeper");
    EXPECT_EQ(messages, QStringList{"No such file or directory"});
    EXPECT_EQ(sp(4)->text(), "c:\\sub\\b.txt");
}

TEST_F(IniConfigTest, StartupChooserOkWritesTheOpenDirectory)
{
    window->loadWindow();
    window->browseForBox(0);
    ui::StartUpDirChooser& chooser = window->startUpDir();
    ASSERT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.windowTitle(), "Choose Startup Directory");
    EXPECT_EQ(chooser.geometry().size(), ui::twipsRect(0, 0, 2925, 4245).size());

    // Pressed without choosing anything, so the box receives the directory the chooser opened on.
    QTest::mouseClick(child<QPushButton>(&chooser, startUpDir::kOk), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(sp(0)->text(), "C:\\");

    // The chooser is one object that is shown again, so the reference taken above stays good.
    window->browseForBox(0);
    ASSERT_TRUE(child<ui::DirList>(&chooser, startUpDir::kDirList)->setPath("C:\\sub\\deeper"));
    QTest::mouseClick(child<QPushButton>(&chooser, startUpDir::kOk), Qt::LeftButton);
    EXPECT_EQ(sp(0)->text(), "C:\\sub\\deeper");
}

// The first run has no start-up directory: the one Zarn started in is offered, so that a save as
// it stands works; a stored one is kept.
TEST_F(IniConfigTest, WithoutAStoredStartUpDirectoryTheStartingDirectoryIsOffered)
{
    // Set before loadWindow, which is when the box is filled.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\sub\\deeper"));
    window->loadWindow();
    EXPECT_EQ(sp(0)->text(), "C:\\sub\\deeper");
    window->saveAndShowMainWindow();
    EXPECT_NE(ini().find("Start Up Directory=C:\\sub\\deeper\r\n"), std::string::npos) << ini();

    // The current directory is still C:\sub\deeper, so C:\sub in the box shows that the stored
    // value comes first.
    writeIni("[Start Up Directory]\r\nStart Up Directory=C:\\sub\r\n");
    window->loadWindow();
    EXPECT_EQ(sp(0)->text(), "C:\\sub");
}

TEST_F(IniConfigTest, StartupChooserFirstOpensWhereTheProcessIsThen)
{
    window->loadWindow();
    // The main window's tree moved on after this window was made.
    host->drives.setCurrentDirectory(*host::DosPath::parse("C:\\sub\\deeper"));
    window->browseForBox(0);
    // Pressed at once, so the result is the directory the chooser opened on and not one picked in
    // the test.
    QTest::mouseClick(child<QPushButton>(&window->startUpDir(), startUpDir::kOk), Qt::LeftButton);
    EXPECT_EQ(sp(0)->text(), "C:\\sub\\deeper");
}

TEST_F(IniConfigTest, StartupChooserCancelAndEscapeLeaveTheBox)
{
    window->loadWindow();
    sp(0)->setText("c:\\keep");
    ui::StartUpDirChooser& chooser = window->startUpDir();
    window->browseForBox(0);
    // The chooser moves to another directory before Cancel, so there is a choice that has to be
    // dropped.
    ASSERT_TRUE(child<ui::DirList>(&chooser, startUpDir::kDirList)->setPath("C:\\sub"));
    QTest::mouseClick(child<QPushButton>(&chooser, startUpDir::kCancel), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    window->browseForBox(0);
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(sp(0)->text(), "c:\\keep");
}

TEST_F(IniConfigTest, StartupChooserOkWritesNothingUnderItsFirstCaption)
{
    window->loadWindow();
    sp(0)->setText("c:\\keep");
    ui::StartUpDirChooser& chooser = window->startUpDir();
    // browseForBox shows the chooser as "Choose Startup Directory". Here it is shown directly
    // under another caption, and OK goes by the caption when it decides whether to write to the
    // box.
    chooser.setWindowTitle("Start Up Directory");
    chooser.show();
    QTest::mouseClick(child<QPushButton>(&chooser, startUpDir::kOk), Qt::LeftButton);
    EXPECT_EQ(sp(0)->text(), "c:\\keep");
}

TEST(StartUpDirChooser, DriveThatCannotBeOpenedSendsTheDriveListBack)
{
    TempTree tree;
    tree.createDir("c/sub");
    tree.createDir("d");
    host::DriveRoots roots;
    roots[2] = tree.at("c");
    roots[3] = tree.at("d");
    auto host = testing_support::makeTestHost(tree.at("c"), roots);
    ui::StartUpDirChooser chooser(*host);
    auto* dirList = child<ui::DirList>(&chooser, startUpDir::kDirList);
    auto* driveList = child<ui::DriveList>(&chooser, startUpDir::kDriveList);
    ASSERT_TRUE(dirList && driveList);
    ASSERT_TRUE(dirList->setPath("C:\\sub"));
    // Removed once the chooser exists, so the drive list still offers d: although its root is
    // gone. rmdir works because the directory is empty.
    ASSERT_EQ(::rmdir(tree.at("d").c_str()), 0);

    const int d = driveList->findText("d:");
    ASSERT_GE(d, 0);
    driveList->setCurrentIndex(d);
    // Setting the index in code does not emit activated, which Qt keeps for the user's choice, so
    // the signal is raised by hand.
    emit driveList->activated(d);
    // The directory list could not follow to D, so the drive list must return to C, or the two
    // would show different drives.
    EXPECT_EQ(driveList->drive(), 'C');
    EXPECT_EQ(dirList->path(), "C:\\sub");
}

} // namespace
