#pragma once
// The standard 16-colour palette that every configurable colour indexes, and the one way
// windows give a control its text and background colours.

#include <QColor>

class QWidget;

namespace ui {

// Invalid outside 0..15.
QColor palette16(int index);
bool isPaletteIndex(int index);

inline const QColor kBlack{0, 0, 0};
inline const QColor kDarkGray{128, 128, 128};
inline const QColor kLightGray{192, 192, 192};
inline const QColor kWhite{255, 255, 255};

// Sets every text role and every background role, so labels, list boxes, text boxes and
// buttons all follow, and fills the background.
void setColors(QWidget* w, const QColor& text, const QColor& background);
QColor textColor(const QWidget* w);
QColor backgroundColor(const QWidget* w);

} // namespace ui
