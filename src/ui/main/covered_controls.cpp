#include "ui/main/covered_controls.h"

#include <QWidget>

namespace ui {

void coverControls(std::initializer_list<QWidget*> controls, bool covered, QWidget& focusTo)
{
    for (QWidget* w : controls) {
        // The window's focus child, also while another window is active.
        if (covered && w->window()->focusWidget() == w)
            focusTo.setFocus(Qt::TabFocusReason);
        w->setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
    }
}

} // namespace ui
