#pragma once
// The classic 3-D edge: white light from the top left, dark gray shade at the bottom right.

#include <QRect>

class QPainter;

namespace ui {

enum class Relief { Raised, Sunken };

// Draws `width` one-pixel rings just inside r.
void drawBevel(QPainter& p, const QRect& r, Relief relief, int width = 1);
// Two thin lines (dark gray, then white) that look cut into the surface.
void drawEtchedRect(QPainter& p, const QRect& r);

} // namespace ui
