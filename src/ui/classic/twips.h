#pragma once
// Layout units: positions and sizes are given in twips, 15 to a pixel at scale 1.

#include <QRect>

class QWidget;

namespace ui {

// Rounds to the nearest pixel, halves away from zero, the same way on both sides of zero.
constexpr int twips(int t)
{
    return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15);
}

QRect twipsRect(int left, int top, int width, int height);
void placeTwips(QWidget* w, int left, int top, int width, int height);

} // namespace ui
