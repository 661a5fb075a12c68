/*
 * Draws 3-D edges from plain one-pixel lines without antialiasing, and restores the painter
 * afterwards.
 */
#include "ui/classic/bevel.h"

#include "ui/classic/palette16.h"

#include <QPainter>

namespace ui {

void drawBevel(QPainter& p, const QRect& r, Relief relief, int width)
{
    const QColor light = relief == Relief::Raised ? kWhite : kDarkGray;
    const QColor dark = relief == Relief::Raised ? kDarkGray : kWhite;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width; ++i) {
        const QRect ring = r.adjusted(i, i, -i, -i);
        // A ring needs two pixels each way to have separate light and dark sides, so small
        // rectangles get fewer rings than asked for.
        if (ring.width() < 2 || ring.height() < 2)
            break;
        p.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), light);
        p.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), light);
        // The dark sides come second and so own the top right and bottom left corner pixels.
        p.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), dark);
        p.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), dark);
    }
    p.restore();
}

void drawEtchedRect(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(kWhite);
    // A one-pixel pen covers one pixel more than the rectangle's width: for r 10 wide, white spans
    // pixels 1 to 9 and gray 0 to 8, both inside r.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(kDarkGray);
    p.drawRect(r.adjusted(0, 0, -2, -2));
    p.restore();
}

} // namespace ui
