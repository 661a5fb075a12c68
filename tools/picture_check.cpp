/*
 * Compares two pictures of a window pixel by pixel, counting the differences outside given regions
 * and noting where the first lies; a size mismatch ends the comparison before any pixel is read.
 */
#include "picture_check.h"

#include <algorithm>

namespace shots {

// The regions are in the pictures' own pixel coordinates.
PictureDifference comparePictures(const QImage& drawn, const QImage& committed, const QList<QRect>& leftOut)
{
    PictureDifference difference;
    if (drawn.size() != committed.size()) {
        difference.sizesDiffer = true;
        return difference;
    }
    // One format for both: a picture read back from a file need not come in the grab's.
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x])
                continue;
            const QPoint point(x, y);
            if (std::any_of(leftOut.begin(), leftOut.end(), [&](const QRect& r) { return r.contains(point); }))
                continue;
            // The old count is tested, so only the first difference, topmost and then leftmost,
            // sets the point.
            if (difference.pixels++ == 0)
                difference.first = point;
        }
    }
    return difference;
}

} // namespace shots
