/*
 * Drives the hardware window through its widgets, with a fake disk service supplying the detected
 * drives and a temporary directory standing in for the Windows directory. Showing or activating
 * the window turns the fake's answers into state.driveTypes and checked option buttons, a click
 * then replaces one letter's kind, and OK writes the kinds to zarn.ini. Fake values therefore have
 * to be set before the show or activation that should see them, and clicks have to follow it, or
 * detection overwrites them.
 */
#include "ui/config/hardware_window.h"

#include "shell/app_state.h"
#include "support/fake_host.h"
#include "support/temp_tree.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/twips.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HConfigTest : public ::testing::Test {
protected:
    HConfigTest() : host(testing_support::makeTestHost(tree.path(), {})), window(state, *host)
    {
        // Set after the window is constructed, so the window has to pick the directory up from the
        // shared state later, as it does when OK writes the INI file.
        state.windowsDir = tree.path();
    }

    testing_support::FakeDiskServices& disk() { return testing_support::fakeDisk(*host); }
    ui::OptionButton3D* option(const char* name) { return window.findChild<ui::OptionButton3D*>(name); }
    void click(const char* name)
    {
        ui::OptionButton3D* button = option(name);
        // A failed ASSERT leaves only this helper, so the calling test carries on after a missing
        // button.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Declaration order matters: the host is built from the tree's path and the window from state
    // and host. Destruction runs in reverse, so the window goes first.
    testing_support::TempTree tree;
    shell::AppState state;
    std::unique_ptr<host::Host> host;
    ui::HardwareWindow window;
};

TEST_F(HConfigTest, WindowAndGrid)
{
    EXPECT_EQ(window.objectName(), "h_config");
    EXPECT_EQ(window.windowTitle(), "Hardward configuration");
    EXPECT_EQ(window.size(), QSize(479, 333));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);

    auto* heading = window.findChild<ui::Panel3D*>("Panel3D8");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->caption(), "DRIVE LETTER");
    EXPECT_EQ(heading->geometry(), ui::twipsRect(1980, 210, 4800, 315));

    // The column steps alternate irregularly between 495 and 510 twips, so the positions are
    // listed instead of computed.
    const int lefts[] = {1980, 2475, 2985, 3480, 3975, 4485, 4980, 5475, 5970, 6480};
    for (int i = 0; i < 10; ++i) {
        auto* frame = window.findChild<ui::Frame3D*>(QString("Frame3D%1").arg(i + 1));
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(frame->caption(), QString(QChar('A' + i)));
        EXPECT_EQ(frame->geometry(), ui::twipsRect(lefts[i], 645, 330, 3375));
    }

    const char* rows[] = {"Floppy 3 1/2", "Floppy 5 1/4", "Hard Disk", "Ram Disk", "CD Rom", "Not Found"};
    const int tops[] = {1065, 1590, 2115, 2640, 3165, 3690};
    for (int i = 0; i < 6; ++i) {
        auto* caption = window.findChild<ui::Panel3D*>(QString("Panel3D%1").arg(i + 1));
        ASSERT_NE(caption, nullptr) << i;
        EXPECT_EQ(caption->caption(), rows[i]);
        EXPECT_EQ(caption->geometry().top(), ui::twips(tops[i]));
        // The strips are numbered from the bottom up: the top row at 1065 has Panel3D7_5 and the
        // last at 3690 has Panel3D7_0.
        auto* strip = window.findChild<ui::Panel3D*>(QString("Panel3D7_%1").arg(5 - i));
        ASSERT_NE(strip, nullptr) << i;
        EXPECT_EQ(strip->geometry().top(), ui::twips(tops[i]));
        EXPECT_EQ(ui::backgroundColor(strip), ui::kDarkGray);
        EXPECT_TRUE(strip->caption().isEmpty());
    }

    struct Placed {
        const char* name;
        const char* frame;
        int top;
    };
    // Tops are relative to the letter's frame, which starts at 645. A_3 at 420 thus lands on 645 +
    // 420 = 1065, the "Floppy 3 1/2" row, and J_NONE on 645 + 3045 = 3690, "Not Found".
    const Placed placed[] = {{"A_3", "Frame3D1", 420},      {"A_5", "Frame3D1", 945},   {"B_NONE", "Frame3D2", 3045},
                             {"C_DRIVE", "Frame3D3", 1470}, {"D_HD", "Frame3D4", 1470}, {"D_RAM", "Frame3D4", 1995},
                             {"D_CD", "Frame3D4", 2520},    {"I_HD", "Frame3D9", 1470}, {"J_NONE", "Frame3D10", 3045}};
    for (const Placed& p : placed) {
        ui::OptionButton3D* button = option(p.name);
        ASSERT_NE(button, nullptr) << p.name;
        EXPECT_EQ(button->parentWidget()->objectName(), p.frame) << p.name;
        EXPECT_EQ(button->geometry(), ui::twipsRect(60, p.top, 200, 200)) << p.name;
    }
    // A has 2 buttons, B has 3, C has 1 and the seven letters D to J have 4 each: 2 + 3 + 1 + 28 =
    // 34.
    EXPECT_EQ(window.findChildren<ui::OptionButton3D*>().size(), 34);

    auto* ok = window.findChild<QPushButton*>("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), ui::twipsRect(3555, 4215, 1275, 435));
}

TEST_F(HConfigTest, ShowingProposesTheDetectedKinds)
{
    disk().floppyA = 1; // 5 1/4-inch
    disk().floppyB = 0;
    // Index 0 is A. C's entry is 0 here, yet C is still expected as kind 3; G's 2 is stored
    // unchanged although G_NONE is the button checked.
    disk().types = {0, 0, 0, /*D*/ 4, /*E*/ 5, 0, 2, 0, /*I*/ 3, 0};
    window.show();
    EXPECT_EQ(state.driveTypes, (std::array<std::int16_t, 10>{2, 0, 3, 4, 5, 0, 2, 0, 3, 0}));
    for (const char* checked : {"A_5", "B_NONE", "C_DRIVE", "D_CD", "E_RAM", "F_NONE", "G_NONE", "I_HD", "J_NONE"})
        EXPECT_TRUE(option(checked)->isChecked()) << checked;
    for (const char* unchecked : {"A_3", "B_3", "D_HD", "E_CD", "I_NONE"})
        EXPECT_FALSE(option(unchecked)->isChecked()) << unchecked;
}

TEST_F(HConfigTest, EveryActivationDetectsAgain)
{
    window.show();
    click("D_HD");
    EXPECT_EQ(state.driveTypes[3], 3);
    disk().types[3] = 4;
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers synchronously, so the event can live on the stack and the new kind can be
    // checked at once. The detected 4 replaces the 3 chosen by the click.
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(state.driveTypes[3], 4);
    EXPECT_TRUE(option("D_CD")->isChecked());
}

TEST_F(HConfigTest, ClicksSetTheKindOfTheirLetter)
{
    window.show();
    // Pairs of button name and {letter index, kind}. B_NONE and D_NONE come after other choices
    // for the same letter, so their 0 is a real change.
    const std::pair<const char*, std::pair<int, std::int16_t>> clicks[] = {
        {"A_3", {0, 1}},   {"A_5", {0, 2}},  {"B_3", {1, 1}},    {"B_5", {1, 2}},  {"B_NONE", {1, 0}}, {"D_HD", {3, 3}},
        {"D_RAM", {3, 5}}, {"D_CD", {3, 4}}, {"D_NONE", {3, 0}}, {"I_HD", {8, 3}}, {"J_CD", {9, 4}}};
    for (const auto& [name, expected] : clicks) {
        const auto before = state.driveTypes;
        click(name);
        // Comparing the whole array with a copy changed in one slot also catches a click that
        // disturbs another letter.
        auto after = before;
        after[expected.first] = expected.second;
        EXPECT_EQ(state.driveTypes, after) << name << " changes its own letter only";
        EXPECT_TRUE(option(name)->isChecked());
    }
}

TEST_F(HConfigTest, OkWritesTheKeysAndHandsBack)
{
    int handedBack = 0;
    QObject::connect(&window, &ui::HardwareWindow::configurationWindowWanted, [&] {
        // The window must already be hidden when the signal arrives.
        EXPECT_FALSE(window.isVisible());
        ++handedBack;
    });
    // Starts as true so that the later false can only come from the code under test.
    state.panelShown = true;
    disk().floppyA = 3;
    disk().types[3] = 4;
    disk().types[5] = 5;
    window.show();
    // Has to follow show(), whose detection would otherwise replace the choice; it yields "B
    // Drive= 2" below.
    click("B_5");
    QTest::mouseClick(window.findChild<QPushButton*>("OK"), Qt::LeftButton);

    EXPECT_EQ(tree.read("zarn.ini"), "[Hardware]\r\nA Drive= 1\r\nB Drive= 2\r\nC Drive= 3\r\nD Drive= 4\r\n"
                                     "E Drive= 0\r\nF Drive= 5\r\nG Drive= 0\r\nH Drive= 0\r\nI Drive= 0\r\n"
                                     "J Drive= 0\r\n");
    EXPECT_EQ(state.iniFile, tree.path() + "/zarn.ini");
    EXPECT_TRUE(state.drivesChanged);
    EXPECT_FALSE(state.panelShown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(handedBack, 1);
}

TEST_F(HConfigTest, LeftThroughOkOnly)
{
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    // close() sends a close event that the window must refuse, so it stays visible just as after
    // Escape.
    window.close();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
