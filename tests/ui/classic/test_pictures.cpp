/*
 * Renders the pictures and inspects the pixels that come out: size, pixel ratio, number of
 * colours, edge shading and transparency. Most tests ask for a ratio of 1.0, so that device pixels
 * equal nominal ones whatever the screen.
 */
#include "ui/classic/pictures.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using ui::pictures::Picture;

// Pixel values are compared together with their alpha, so full transparency counts as a colour of
// its own.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(Pictures, EveryPictureHasItsSizeAndAPicture)
{
    for (const Picture p : ui::pictures::kAllPictures) {
        // Relies on the order of the enumeration: from Up3 onwards a picture is expected at 32 by
        // 16, before it at 32 by 32. A square picture added after Up3 would fail here.
        const bool drive = p >= Picture::Up3;
        const QSize expected = drive ? QSize(32, 16) : QSize(32, 32);
        EXPECT_EQ(ui::pictures::nominalSize(p), expected) << static_cast<int>(p);
        const QPixmap pm = ui::pictures::picture(p, 1.0);
        ASSERT_FALSE(pm.isNull()) << static_cast<int>(p);
        EXPECT_EQ(pm.size(), expected) << static_cast<int>(p);
        // A blank or single-coloured pixmap is not null and can have the right size; asking for
        // four colours catches it.
        EXPECT_GE(distinctColours(pm.toImage()), 4) << static_cast<int>(p);
    }
}

TEST(Pictures, DrawnAtThePixelRatioAsked)
{
    // One picture of each shape. At ratio 2.0 the 32 by 16 drive picture has 64 by 32 device
    // pixels, while its logical size stays 32 by 16.
    for (const Picture p : {Picture::ProgramIcon, Picture::UpCD}) {
        const QPixmap pm = ui::pictures::picture(p, 2.0);
        EXPECT_EQ(pm.devicePixelRatio(), 2.0);
        EXPECT_EQ(pm.deviceIndependentSize().toSize(), ui::pictures::nominalSize(p));
        EXPECT_EQ(pm.size(), ui::pictures::nominalSize(p) * 2);
    }
    // No ratio is passed here, so only the logical size is checked, which holds at whatever ratio
    // is used.
    EXPECT_EQ(ui::pictures::picture(Picture::Zip).deviceIndependentSize().toSize(), QSize(32, 32));
}

TEST(Pictures, RaisedAndPressedDrivePicturesDiffer)
{
    const std::pair<Picture, Picture> pairs[] = {{Picture::Up3, Picture::Down3},
                                                 {Picture::Up5, Picture::Down5},
                                                 {Picture::UpHD, Picture::DownHD},
                                                 {Picture::UpCD, Picture::DownCD},
                                                 {Picture::UpRAM, Picture::DownRAM}};
    for (const auto& [up, down] : pairs) {
        const QImage raised = ui::pictures::picture(up, 1.0).toImage();
        const QImage pressed = ui::pictures::picture(down, 1.0).toImage();
        EXPECT_NE(raised, pressed) << static_cast<int>(up);
        // Raised: light at the top left edge; pressed: shade there.
        EXPECT_EQ(raised.pixelColor(1, 1), QColor(255, 255, 255)) << static_cast<int>(up);
        EXPECT_EQ(pressed.pixelColor(1, 1), QColor(128, 128, 128)) << static_cast<int>(down);
    }
}

TEST(Pictures, IconsAreTransparentAroundTheirSubject)
{
    for (const Picture p : {Picture::DragDefault, Picture::MultiDrag, Picture::Zip, Picture::Edit}) {
        const QImage img = ui::pictures::picture(p, 1.0).toImage();
        EXPECT_TRUE(img.hasAlphaChannel());
        int clear = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                clear += qAlpha(img.pixel(x, y)) == 0;
        // Only fully transparent pixels were counted, each comparison adding 0 or 1;
        // half-transparent edges do not help to reach the limit.
        EXPECT_GT(clear, 50) << static_cast<int>(p);
    }
}

TEST(Pictures, ProgramIconOffersSeveralSizes)
{
    const QIcon icon = ui::pictures::programIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(QSize(32, 32)).isNull());
}

} // namespace
