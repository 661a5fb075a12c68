#pragma once
// The layout switch, line by line: each part of the main window moves its own controls.

#include <vector>

class QWidget;

namespace ui {

// A property of a control in the wide and the narrow layout, in twips. Tops and heights never
// change in the switch; only the one property moves.
struct LayoutLine {
    QWidget* control;
    enum { Left, Width } property;
    int wide;
    int narrow;
};

void applyLayoutLines(const std::vector<LayoutLine>& lines, bool wide);

} // namespace ui
