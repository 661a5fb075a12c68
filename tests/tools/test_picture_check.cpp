/*
 * Tests the picture comparison on small images built in memory. Each test starts from a flat grey
 * picture and alters some pixels, the size or the pixel format. It then reads the returned
 * difference: how many pixels differ, which comes first and whether the sizes disagree.
 */
#include "tools/picture_check.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using shots::comparePictures;

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    return image;
}

struct ChangeCase {
    const char* what;
    QList<QPoint> changed;
    QList<QRect> leftOut;
    int pixels;
    QPoint first;
};

TEST(PictureCheck, CountsThePixelsThatDifferOutsideTheRegionsLeftOut)
{
    // QRect(5, 2, 4, 2) covers columns 5 to 8 and rows 2 to 3, so (8, 3) is left out while (9, 3)
    // counts. The first pixel goes by row: (11, 4) comes before (2, 9), although it is listed
    // second.
    const ChangeCase cases[] = {
        {"nothing changed", {}, {}, 0, {}},
        {"one pixel", {{7, 3}}, {}, 1, {7, 3}},
        {"one pixel in a region left out", {{7, 3}}, {{QRect(5, 2, 4, 2)}}, 0, {}},
        {"on the region's last column and beyond it", {{8, 3}, {9, 3}}, {{QRect(5, 2, 4, 2)}}, 1, {9, 3}},
        {"the first row by row", {{2, 9}, {11, 4}}, {}, 2, {11, 4}},
        {"in two regions, one pixel outside both",
         {{0, 0}, {19, 19}, {10, 10}},
         {{QRect(0, 0, 1, 1), QRect(19, 19, 1, 1)}},
         1,
         {10, 10}},
    };
    for (const ChangeCase& c : cases) {
        const QImage committed = grey(20, 20);
        QImage drawn = committed;
        for (const QPoint& p : c.changed)
            drawn.setPixelColor(p, QColor(0, 0, 128));
        const shots::PictureDifference difference = comparePictures(drawn, committed, c.leftOut);
        EXPECT_FALSE(difference.sizesDiffer) << c.what;
        EXPECT_EQ(difference.pixels, c.pixels) << c.what;
        EXPECT_EQ(difference.none(), c.pixels == 0) << c.what;
        if (c.pixels > 0) {
            EXPECT_EQ(difference.first, c.first) << c.what;
        }
    }
}

TEST(PictureCheck, APictureOfAnotherSizeDiffers)
{
    // The region left out covers all 20 by 21 pixels, so the size alone has to make the pictures
    // differ.
    const shots::PictureDifference difference = comparePictures(grey(20, 21), grey(20, 20), {QRect(0, 0, 20, 21)});
    EXPECT_TRUE(difference.sizesDiffer);
    EXPECT_FALSE(difference.none());
}

TEST(PictureCheck, APictureReadBackInAnotherFormatMatches)
{
    const QImage drawn = grey(8, 8);
    EXPECT_TRUE(comparePictures(drawn, drawn.convertToFormat(QImage::Format_RGB888), {}).none());
    QImage translucent = drawn.convertToFormat(QImage::Format_ARGB32);
    // The colour equals the grey around it, so only the alpha of 100 can make this pixel count.
    translucent.setPixelColor(1, 1, QColor(192, 192, 192, 100));
    EXPECT_EQ(comparePictures(translucent, drawn, {}).pixels, 1);
}

} // namespace
