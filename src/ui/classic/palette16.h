#pragma once
// The standard 16-colour palette that every configurable colour indexes, its colours by name,
// and the one way windows give a control its text and background colours.

#include <QColor>

class QWidget;

namespace ui {

// Invalid outside 0..15.
QColor palette16(int index);
bool isPaletteIndex(int index);
// True when c is one of the sixteen colours (alpha ignored).
bool isPaletteColor(QRgb c);

// Every colour word means one palette entry: plain names the dark half (1..6), "light" names
// the bright half (9..14).
inline const QColor kBlack{0, 0, 0}; // 0
inline const QColor kBlue{0, 0, 128}; // 1
inline const QColor kGreen{0, 128, 0}; // 2
inline const QColor kCyan{0, 128, 128}; // 3
inline const QColor kRed{128, 0, 0}; // 4
inline const QColor kMagenta{128, 0, 128}; // 5
inline const QColor kYellow{128, 128, 0}; // 6
inline const QColor kLightGray{192, 192, 192}; // 7
inline const QColor kDarkGray{128, 128, 128}; // 8
inline const QColor kLightBlue{0, 0, 255}; // 9
inline const QColor kLightGreen{0, 255, 0}; // 10
inline const QColor kLightCyan{0, 255, 255}; // 11
inline const QColor kLightRed{255, 0, 0}; // 12
inline const QColor kLightMagenta{255, 0, 255}; // 13
inline const QColor kLightYellow{255, 255, 0}; // 14
inline const QColor kWhite{255, 255, 255}; // 15

// Sets every text role and every background role, so labels, list boxes, text boxes and
// buttons all follow, and fills the background.
void setColors(QWidget* w, const QColor& text, const QColor& background);
// Sets only the window's own text and background: the text boxes and lists inside keep their
// white fields.
void setWindowColors(QWidget* w, const QColor& text, const QColor& background);
QColor textColor(const QWidget* w);
QColor backgroundColor(const QWidget* w);

} // namespace ui
