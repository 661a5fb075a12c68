/*
 * Rounds each twip value on its own, so edges can drift: left 7 and width 7 both give 0, while 14
 * gives 1.
 */
#include "ui/classic/twips.h"

#include <QWidget>

namespace ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

} // namespace ui
