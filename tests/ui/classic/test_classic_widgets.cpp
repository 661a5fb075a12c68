/*
 * Checks the classic controls and their helpers one by one, from unit conversion and the sixteen
 * colours to panels, buttons and shapes. The drawing tests give a widget a fixed size, render it
 * with grab() and compare single pixels with palette colours, so their coordinates hold for just
 * those sizes. The mouse tests send synthetic events and then count signals or read the widget's
 * state. Each test builds its own widgets and leaves nothing for the next.
 */
#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fifteen twips make a pixel, so 7 twips (0.47) round to 0 and 8 (0.53) to 1, just as 22 give 1
// and 23 give 2. Negative values mirror this: -7 gives 0 and -8 gives -1. As 15 is odd, no whole
// number of twips falls exactly halfway.
TEST(Twips, RoundToNearestPixelOnBothSidesOfZero)
{
    struct Case {
        int twips, pixels;
    };
    const Case cases[] = {{0, 0},   {7, 0},     {8, 1},      {15, 1},     {22, 1},     {23, 2},   {-15, -1}, {-7, 0},
                          {-8, -1}, {1440, 96}, {9705, 647}, {7980, 532}, {4530, 302}, {225, 15}, {60, 4},   {-30, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::twips(c.twips), c.pixels) << c.twips;
}

TEST(Twips, RectAndPlacementUseEachRoundedValue)
{
    // Position and size are each converted on their own: 150, 930, 2160 and 4530 divided by 15 are
    // 10, 62, 144 and 302.
    EXPECT_EQ(ui::twipsRect(150, 930, 2160, 4530), QRect(10, 62, 144, 302));
    EXPECT_EQ(ui::twipsRect(0, -15, 9555, 540), QRect(0, -1, 637, 36));
    QWidget parent;
    QWidget child(&parent);
    // placeTwips must agree with twipsRect and set the result as geometry within the parent: 2490
    // / 15 = 166, 915 / 15 = 61.
    ui::placeTwips(&child, 2490, 915, 1605, 225);
    EXPECT_EQ(child.geometry(), QRect(166, 61, 107, 15));
}

TEST(Palette16, StandardColoursAndNothingOutside)
{
    // The order matters as much as the colours: index 1 is dark blue and 4 dark red, and the
    // lighter grey, 7, comes before the darker, 8.
    const QRgb expected[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                               qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                               qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                               qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(ui::isPaletteIndex(i));
        EXPECT_EQ(ui::palette16(i).rgb(), expected[i]) << i;
    }
    // An index just below, just above or far beyond the range must give an invalid colour, not be
    // clamped or wrapped to an entry.
    for (int outside : {-1, 16, 255}) {
        EXPECT_FALSE(ui::isPaletteIndex(outside));
        EXPECT_FALSE(ui::palette16(outside).isValid());
    }
    // Each colour word names exactly its palette entry.
    const QColor named[16] = {ui::kBlack,    ui::kBlue,         ui::kGreen,       ui::kCyan,
                              ui::kRed,      ui::kMagenta,      ui::kYellow,      ui::kLightGray,
                              ui::kDarkGray, ui::kLightBlue,    ui::kLightGreen,  ui::kLightCyan,
                              ui::kLightRed, ui::kLightMagenta, ui::kLightYellow, ui::kWhite};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(named[i], ui::palette16(i)) << i;
        EXPECT_TRUE(ui::isPaletteColor(expected[i])) << i;
    }
    // Membership is exact. Three of these miss an entry by a single step in one channel, such as
    // blue 127 against 128, and must still be refused.
    for (const QRgb stray : {qRgb(1, 0, 0), qRgb(64, 64, 64), qRgb(255, 255, 254), qRgb(0, 0, 127)})
        EXPECT_FALSE(ui::isPaletteColor(stray)) << std::hex << stray;
}

TEST(Palette16, SetColorsReachesLabelsListsAndButtonsAndReadsBack)
{
    QLabel label;
    QListWidget list;
    const QColor green = ui::palette16(10);
    // The text colour comes before the background; swapping the two would compile just as well.
    ui::setColors(&label, green, ui::kBlack);
    ui::setColors(&list, ui::kWhite, ui::kBlack);
    EXPECT_EQ(ui::textColor(&label), green);
    EXPECT_EQ(ui::backgroundColor(&label), ui::kBlack);
    // A plain label leaves its background unpainted unless this flag is set, so the colour alone
    // would not show.
    EXPECT_TRUE(label.autoFillBackground());
    // Widgets draw from different palette roles: lists use Text and Base, buttons ButtonText and
    // Button. Both pairs are checked on one widget, so setColors has to fill them all.
    EXPECT_EQ(list.palette().color(QPalette::Text), ui::kWhite);
    EXPECT_EQ(list.palette().color(QPalette::Base), ui::kBlack);
    EXPECT_EQ(list.palette().color(QPalette::Button), ui::kBlack);
    EXPECT_EQ(list.palette().color(QPalette::ButtonText), ui::kWhite);

    // What is drawn follows: the label's background pixels are black.
    label.resize(40, 20);
    // The label has no text, so its last pixel, at 39, 19 in a box of 40 by 20, can show nothing
    // but background.
    EXPECT_EQ(label.grab().toImage().pixelColor(39, 19), ui::kBlack);
}

TEST(Panel3D, RaisedEdgeCaptionAndClick)
{
    QWidget window;
    ui::Panel3D panel(&window, "DRIVE LETTER");
    panel.setGeometry(0, 0, 160, 21);
    window.show();
    EXPECT_EQ(panel.caption(), "DRIVE LETTER");
    const QImage face = panel.grab().toImage();
    // The panel is 160 by 21, so 0, 0 and 159, 20 are its opposite corners; the third pixel lies
    // inside the edges and shows the plain face.
    EXPECT_EQ(face.pixelColor(0, 0), ui::kWhite); // light from the top left
    EXPECT_EQ(face.pixelColor(159, 20), ui::kDarkGray); // shade at the bottom right
    EXPECT_EQ(face.pixelColor(2, 10), ui::kLightGray);
    // Where the letters fall depends on the font, so the inner area is searched for one black
    // pixel and the loops stop at the first. The margins keep the scan off the edges.
    bool captionDrawn = false;
    for (int x = 20; x < 140 && !captionDrawn; ++x)
        for (int y = 3; y < 18 && !captionDrawn; ++y)
            captionDrawn = face.pixelColor(x, y) == ui::kBlack;
    EXPECT_TRUE(captionDrawn);

    QSignalSpy clicked(&panel, &ui::Panel3D::clicked);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicked.count(), 1);
    // Neither of these gestures may count: a right click, and a left press released at x 200,
    // beyond the panel's width of 160. The total therefore stays at the one click made before.
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(40, 10));
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(200, 10)); // released outside
    EXPECT_EQ(clicked.count(), 1);
}

TEST(Frame3D, CaptionAtTopLeftOverAnEtchedLine)
{
    QWidget window;
    ui::Frame3D frame("A", &window);
    frame.setGeometry(0, 0, 22, 225);
    EXPECT_EQ(frame.caption(), "A");
    frame.setCaption("B");
    EXPECT_EQ(frame.caption(), "B");
    const QImage img = frame.grab().toImage();
    // Row 200 is far below the caption, so the left edge is unbroken there: a dark column beside a
    // white one forms the etched line, with the plain face further in.
    EXPECT_EQ(img.pixelColor(0, 200), ui::kDarkGray);
    EXPECT_EQ(img.pixelColor(1, 200), ui::kWhite);
    EXPECT_EQ(img.pixelColor(10, 100), ui::kLightGray);
}

TEST(OptionButton3D, ExclusiveWithinItsParentAndClickableOverItsWholeBox)
{
    QWidget column;
    // Both buttons have the same parent, which is what makes them exclude each other; neither is
    // put in a group by hand.
    ui::OptionButton3D hd("", &column);
    ui::OptionButton3D ram("", &column);
    hd.setGeometry(4, 0, 13, 13);
    ram.setGeometry(4, 35, 13, 13);
    column.show();
    // The click lands on the last pixel of the 13 by 13 box, outside a round button's outline, so
    // the whole rectangle has to react. The next click tries the left edge.
    QTest::mouseClick(&hd, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_TRUE(hd.isChecked());
    QTest::mouseClick(&ram, Qt::LeftButton, {}, QPoint(1, 6));
    EXPECT_TRUE(ram.isChecked());
    EXPECT_FALSE(hd.isChecked());

    const QImage chosen = ram.grab().toImage();
    const QImage unchosen = hd.grab().toImage();
    // Pixel 6, 6 is the exact centre of a 13 pixel box, where the dot is drawn or missing.
    EXPECT_EQ(chosen.pixelColor(6, 6), ui::kBlack); // the dot
    EXPECT_EQ(unchosen.pixelColor(6, 6), ui::kWhite); // the empty well
}

TEST(PictureButton, ShowsThePressedPictureWhileHeldDown)
{
    // Two solid colours let a single pixel tell which picture is shown.
    QPixmap up(32, 16);
    up.fill(Qt::red);
    QPixmap down(32, 16);
    down.fill(Qt::blue);
    QWidget bar;
    ui::PictureButton button(&bar);
    EXPECT_FALSE(button.hasPictures());
    button.setPictures(up, down);
    EXPECT_TRUE(button.hasPictures());
    EXPECT_EQ(button.upPicture().toImage(), up.toImage());
    EXPECT_EQ(button.downPicture().toImage(), down.toImage());
    button.setGeometry(10, 3, 32, 16);
    bar.show();

    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    EXPECT_EQ(button.grab().toImage().pixelColor(16, 8), QColor(Qt::red));
    // Press and release are sent separately, so the button can be grabbed while it is held down;
    // mouseClick would be over before the picture could be checked.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(16, 8));
    EXPECT_EQ(button.grab().toImage().pixelColor(16, 8), QColor(Qt::blue));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(16, 8));
    EXPECT_EQ(button.grab().toImage().pixelColor(16, 8), QColor(Qt::red));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(PictureButton, PlainRaisedFaceWithoutPictures)
{
    ui::PictureButton button(nullptr);
    button.resize(32, 16);
    const QImage up = button.grab().toImage();
    EXPECT_EQ(up.pixelColor(16, 8), ui::kLightGray);
    EXPECT_EQ(up.pixelColor(1, 1), ui::kWhite);
    // setDown changes the look without a mouse event or a click. The check asks only that the face
    // differs from the raised one, not how it is drawn.
    button.setDown(true);
    EXPECT_NE(button.grab().toImage(), up);
}

TEST(Shape, FillsItsBoxAndLetsTheMouseThrough)
{
    QWidget window;
    QWidget target(&window);
    target.setGeometry(0, 0, 50, 50);
    ui::Shape shadow(&window, ui::kDarkGray);
    shadow.setGeometry(4, 4, 50, 50);
    // An invalid colour as the fill means no fill: the border pixel at 0, 10 must be black and the
    // centre must not.
    ui::Shape frame(&window, QColor(), ui::kBlack);
    frame.setGeometry(60, 0, 20, 20);
    // Children stay hidden until their window is shown, and childAt passes over hidden ones, so
    // the last check depends on this call.
    window.show();
    EXPECT_EQ(shadow.fill(), ui::kDarkGray);
    EXPECT_TRUE(shadow.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(shadow.grab().toImage().pixelColor(25, 25), ui::kDarkGray);
    const QImage outline = frame.grab().toImage();
    EXPECT_EQ(outline.pixelColor(0, 10), ui::kBlack);
    EXPECT_NE(outline.pixelColor(10, 10), ui::kBlack);
    // Point 20, 20 lies in both the target and the shadow above it. childAt skips widgets that are
    // transparent for the mouse, so it must find the target.
    EXPECT_EQ(window.childAt(20, 20), &target);
}

} // namespace
