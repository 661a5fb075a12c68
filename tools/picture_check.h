#pragma once
// Compares a window as drawn now with its committed picture, pixel for pixel, leaving out the
// regions whose content changes from run to run.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

namespace shots {

struct PictureDifference {
    bool sizesDiffer = false;
    int pixels = 0; // pixels that differ outside the regions left out
    QPoint first; // the first of them, row by row

    bool none() const { return !sizesDiffer && pixels == 0; }
};

PictureDifference comparePictures(const QImage& drawn, const QImage& committed, const QList<QRect>& leftOut);

} // namespace shots
