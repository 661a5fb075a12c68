// Every window, grabbed as it is drawn, holds only the 16 palette colours and the colours its
// layout gives outside them. Left out are the boxes of the controls that show a picture (picture
// buttons and labels holding a pixmap); text is not left out, since at scale 1 it is drawn
// without smoothing.

#include "ui/classic/palette16.h"
#include "ui/classic/picture_button.h"
#include "ui/classic/pictures.h"
#include "window_tables.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using namespace window_tables;

namespace {

// The boxes of the visible picture controls, in window coordinates.
QRegion pictureBoxes(QWidget* window)
{
    // Collected as a region because the boxes may overlap or lie anywhere. The search for children
    // goes through all levels, and mapTo turns a nested control's corner into window coordinates,
    // the ones a grab of the window uses.
    QRegion boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        // A label counts only while it holds a pixmap; a label with text stays in the check.
        const bool picture = qobject_cast<ui::PictureButton*>(w) || (label && !label->pixmap().isNull());
        if (picture)
            boxes += QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    return boxes;
}

// The result of one scan. The pixel count is the sum of the counts in the map, so zero pixels
// means an empty map.
struct OffPalette {
    int pixels = 0;
    std::map<QRgb, int> colours;

    std::string describe() const
    {
        std::ostringstream out;
        out << pixels << " pixels in " << colours.size() << " colours outside the palette:";
        int shown = 0;
        for (const auto& [rgb, n] : colours) {
            // Lists at most eight colours to keep a failure readable. The map is ordered by colour
            // value, so these are the lowest values and not the most frequent; the number of
            // colours in the heading still tells how many there were.
            if (++shown > 8)
                break;
            out << " (" << qRed(rgb) << "," << qGreen(rgb) << "," << qBlue(rgb) << ")x" << n;
        }
        return out.str();
    }
};

// The colours a window's layout table gives its controls, the palette's or not.
std::set<QRgb> givenColours(const WindowTable& t)
{
    std::set<QRgb> given;
    for (const ControlRow& row : t.controls)
        for (const Colour* c : {&row.text, &row.background, &row.border})
            if (c->exact.isValid())
                given.insert(c->exact.rgb());
    return given;
}

OffPalette offPalette(const QImage& image, const QRegion& excluded = {}, const std::set<QRgb>& given = {})
{
    OffPalette off;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            if (ui::isPaletteColor(c) || given.count(c) || excluded.contains(QPoint(x, y)))
                continue;
            ++off.pixels;
            ++off.colours[c | 0xff000000u];
        }
    return off;
}

// Pending events are handled first, so that a show or a change of focus just made has taken effect
// in the picture.
QImage grabbed(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage();
}

class WindowPalette : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(WindowPalette, DrawsOnlyPaletteColoursOutsideItsPictures)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "smoothed text is allowed only on a scaled screen";
    Windows windows;
    QWidget* window = windows.open(GetParam());
    ASSERT_NE(window, nullptr);
    const QImage image = grabbed(window);
    ASSERT_EQ(image.size(), window->size());
    const std::set<QRgb> given = givenColours(table(GetParam()));
    const OffPalette off = offPalette(image, pictureBoxes(window), given);
    EXPECT_EQ(off.pixels, 0) << off.describe();

    // With the focus on each focusable control in turn: the focus marks are palette colours too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->focusPolicy() == Qt::NoFocus || !control->isEnabled())
            continue;
        control->setFocus(Qt::TabFocusReason);
        const OffPalette focused = offPalette(grabbed(window), pictureBoxes(window), given);
        EXPECT_EQ(focused.pixels, 0) << control->objectName().toStdString() << " focused: " << focused.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowPalette, ::testing::ValuesIn(tableIds()), testName);

TEST(ClassicStyle, MessageBoxesShowClassicIconsAndPlainButtons)
{
    for (const auto icon :
         {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Question}) {
        QMessageBox box(icon, "ZARN6", "Delete the directory and everything in it?",
                        QMessageBox::Ok | QMessageBox::Cancel);
        // Shown without exec, which would block here until a button was pressed.
        box.show();
        const QImage image = grabbed(&box);
        // The icon is a picture of the program's own, in palette colours as well.
        const OffPalette off = offPalette(image);
        EXPECT_EQ(off.pixels, 0) << icon << ": " << off.describe();
        EXPECT_FALSE(box.iconPixmap().isNull()) << icon;
        for (QAbstractButton* button : box.buttons())
            EXPECT_TRUE(button->icon().isNull()) << icon << " " << button->text().toStdString();
    }
}

TEST(ClassicStyle, PopupMenusAreFlatWithATickForTheCheckedItem)
{
    QMenu menu;
    QAction* checked = menu.addAction("Sort by Name");
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction* unchecked = menu.addAction("Sort by Size");
    unchecked->setCheckable(true);
    // Unlike exec, popup returns at once, so the open menu can be grabbed.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    const QImage image = grabbed(&menu);
    const OffPalette off = offPalette(image);
    EXPECT_EQ(off.pixels, 0) << off.describe();
    // A flat white sheet with a one-pixel black edge.
    EXPECT_EQ(image.pixel(0, 0), ui::kBlack.rgb());
    // One pixel in from the corner, just past the edge; the next check does the same at the
    // opposite corner.
    EXPECT_EQ(image.pixel(1, 1), ui::kWhite.rgb());
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), ui::kWhite.rgb());

    // The tick: black pixels left of the caption on the checked line only, no box around it.
    const QRect checkedLine = menu.actionGeometry(checked);
    const QRect uncheckedLine = menu.actionGeometry(unchecked);
    // Counts the pixels that are not white in the 14 columns from left + 2 to left + 15, over the
    // full height of the line. The first two columns are skipped to stay off the menu's edge.
    auto inkLeftOfCaption = [&](const QRect& line) {
        int ink = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left() + 2; x < line.left() + 16; ++x)
                ink += image.pixel(x, y) != ui::kWhite.rgb();
        return ink;
    };
    // Between 7 and 39 pixels: enough for a tick, too few for a tick in a box. The outline of a 12
    // by 12 box would by itself add 44.
    EXPECT_GT(inkLeftOfCaption(checkedLine), 6);
    EXPECT_LT(inkLeftOfCaption(checkedLine), 40);
    EXPECT_EQ(inkLeftOfCaption(uncheckedLine), 0);
    menu.close();
}

TEST(ClassicStyle, FocusedButtonShowsADottedRectangleAroundItsCaption)
{
    QWidget window;
    window.resize(200, 60);
    auto* button = new QPushButton("Cancel", &window);
    button->setGeometry(10, 10, 80, 25);
    auto* other = new QLineEdit(&window);
    other->setGeometry(100, 10, 80, 25);
    window.show();
    // The line edit takes the focus first, because showing the window may have given it to the
    // button and the plain picture must be without it.
    other->setFocus();
    const QImage plain = grabbed(button);
    button->setFocus(Qt::MouseFocusReason); // focus from the mouse is drawn too
    const QImage focused = grabbed(button);

    // Grows to the smallest rectangle around the pixels that differ between the two grabs. Both
    // show the same button at the same size, so the coordinates match.
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != focused.pixel(x, y)) {
                // The focus may add black and nothing else; a shifted caption or a changed bevel
                // would show up here in other colours.
                EXPECT_EQ(focused.pixel(x, y), ui::kBlack.rgb()) << x << "," << y;
                changed |= QRect(x, y, 1, 1);
            }
    ASSERT_FALSE(changed.isEmpty()) << "no focus drawn";
    // Around the caption, inside the bevel, not around the whole face.
    const int captionWidth = button->fontMetrics().horizontalAdvance("Cancel");
    EXPECT_GE(changed.width(), captionWidth);
    EXPECT_LT(changed.width(), captionWidth + 10);
    // Leaves three pixels free on both sides: in a button 80 wide, columns 0 to 2 and 77 to 79
    // must not change.
    EXPECT_GE(changed.left(), 3);
    EXPECT_LE(changed.right(), button->width() - 4);
    // Dotted: along the top edge every other pixel is drawn.
    int dots = 0;
    for (int x = changed.left(); x <= changed.right(); ++x)
        dots += focused.pixel(x, changed.top()) != plain.pixel(x, changed.top());
    // Half the width rounded up, give or take one: a rectangle 51 wide should have about 26 dots,
    // a solid line would have 51.
    EXPECT_NEAR(dots, (changed.width() + 1) / 2, 1);
}

TEST(ClassicStyle, TextBoxesAndListsAreWhiteFieldsWithTheNavyHighlight)
{
    QWidget window;
    window.resize(220, 140);
    ui::setWindowColors(&window, ui::kBlack, ui::kLightGray);
    auto* text = new QLineEdit("readme.txt", &window);
    text->setGeometry(10, 10, 120, 22);
    auto* list = new QListWidget(&window);
    list->setGeometry(10, 40, 120, 80);
    list->addItems({"dos", "games", "work"});
    list->setCurrentRow(1);
    window.show();
    // The list gets the focus so that its current row is drawn as in use.
    list->setFocus();
    const QImage image = grabbed(&window);
    EXPECT_EQ(offPalette(image).pixels, 0) << offPalette(image).describe();
    // Fields are white inside a square sunken edge: the corners are the edge's own colours.
    EXPECT_EQ(image.pixel(text->x() + text->width() - 6, text->y() + 5), ui::kWhite.rgb());
    EXPECT_EQ(image.pixel(text->x(), text->y()), ui::kDarkGray.rgb());
    // The sunken edge is dark at the top left and light at the bottom right.
    EXPECT_EQ(image.pixel(text->x() + text->width() - 1, text->y() + text->height() - 1), ui::kWhite.rgb());
    // The item's rectangle is relative to the list's viewport, so it is moved into window
    // coordinates before the window's image is read.
    const QRect item = list->visualItemRect(list->item(1)).translated(list->viewport()->mapTo(&window, QPoint()));
    // Sampled 30 pixels right of the centre to miss the short caption at the left.
    EXPECT_EQ(image.pixel(item.center().x() + 30, item.center().y()), ui::kBlue.rgb()) << "highlight";
    const QRect other = list->visualItemRect(list->item(2)).translated(list->viewport()->mapTo(&window, QPoint()));
    EXPECT_EQ(image.pixel(other.center().x() + 30, other.center().y()), ui::kWhite.rgb());
}

TEST(ClassicStyle, MessageBoxPicturesAreDrawnInPaletteColours)
{
    for (const auto picture : {ui::pictures::Picture::Information, ui::pictures::Picture::Warning,
                               ui::pictures::Picture::Critical, ui::pictures::Picture::Question}) {
        const QImage image = ui::pictures::picture(picture, 1.0).toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // A fully transparent pixel is never seen, so its colour does not matter.
                if (qAlpha(c) == 0)
                    continue;
                ++opaque;
                // No partly transparent pixels: blended with the background they would give
                // colours outside the palette.
                EXPECT_EQ(qAlpha(c), 255) << x << "," << y;
                EXPECT_TRUE(ui::isPaletteColor(c)) << x << "," << y;
            }
        // Keeps an empty picture from passing, since the loop would then check nothing.
        EXPECT_GT(opaque, 200) << static_cast<int>(picture);
    }
}

TEST(ClassicStyle, ScrollBarsHaveArrowsAtBothEndsASquareThumbAndADitheredTrough)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(10);
    bar.resize(16, 200);
    bar.show();
    // The value is still at its minimum, so the thumb sits directly under the up arrow and the
    // middle of the bar is trough.
    const QImage image = grabbed(&bar);
    EXPECT_EQ(offPalette(image).pixels, 0) << offPalette(image).describe();
    // Black arrow heads in the top and in the bottom square.
    auto black = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == ui::kBlack.rgb();
        return n;
    };
    // Rows 3 to 12 of the top 16-pixel square, leaving out its border; the next check mirrors them
    // at the bottom.
    EXPECT_GT(black(3, 13), 3) << "up arrow";
    EXPECT_GT(black(image.height() - 13, image.height() - 3), 3) << "down arrow";
    // The trough below the thumb alternates white and light gray from pixel to pixel.
    const int y = image.height() / 2;
    // The right neighbour must differ and the lower neighbour must equal the right one, which
    // makes a checkerboard and rules out stripes.
    const QRgb a = image.pixel(6, y), b = image.pixel(7, y), c = image.pixel(6, y + 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, c);
    EXPECT_TRUE((a == ui::kWhite.rgb() && b == ui::kLightGray.rgb()) ||
                (a == ui::kLightGray.rgb() && b == ui::kWhite.rgb()));
    // The thumb right below the up arrow is a raised square: white top edge, light gray face.
    EXPECT_EQ(image.pixel(8, 17), ui::kWhite.rgb());
    EXPECT_EQ(image.pixel(8, 22), ui::kLightGray.rgb());
}

TEST(ClassicStyle, ProgressBarIsASunkenFrameFilledWithNavy)
{
    QProgressBar bar;
    bar.setRange(0, 1000);
    bar.setValue(500);
    // A percentage in the middle would cover the pixels sampled there.
    bar.setTextVisible(false);
    bar.resize(200, 14);
    bar.show();
    const QImage image = grabbed(&bar);
    EXPECT_EQ(offPalette(image).pixels, 0) << offPalette(image).describe();
    EXPECT_EQ(image.pixel(0, 0), ui::kDarkGray.rgb()) << "sunken: dark at the top left";
    EXPECT_EQ(image.pixel(199, 13), ui::kWhite.rgb()) << "light at the bottom right";
    EXPECT_EQ(image.pixel(1, 1), ui::kBlue.rgb()) << "square: filled to the corner";
    // Inside the one-pixel frame are 198 columns, and half of them filled ends near column 99.
    // Columns 98 and 102 lie on either side with some room for rounding.
    EXPECT_EQ(image.pixel(98, 7), ui::kBlue.rgb());
    EXPECT_EQ(image.pixel(102, 7), ui::kWhite.rgb());
    EXPECT_EQ(image.pixel(198, 12), ui::kWhite.rgb());
}
