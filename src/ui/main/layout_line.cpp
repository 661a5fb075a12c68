/*
 * Sets the left edge or the width of each listed control from its wide or narrow value, keeping
 * its top and height.
 */
#include "ui/main/layout_line.h"

#include "ui/classic/twips.h"

#include <QWidget>

namespace ui {

void applyLayoutLines(const std::vector<LayoutLine>& lines, bool wide)
{
    for (const LayoutLine& line : lines) {
        const int value = wide ? line.wide : line.narrow;
        if (line.property == LayoutLine::Left)
            line.control->move(twips(value), line.control->y());
        else
            line.control->resize(twips(value), line.control->height());
    }
}

} // namespace ui
