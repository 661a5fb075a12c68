/*
 * Draws the style's focus rectangle for a given widget, and gives it a mouse-transparent carrier
 * that redraws just the old and new box when the box moves.
 */
#include "ui/classic/focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

void drawFocusRectangle(QPainter& painter, const QWidget& widget, const QRect& box, const QColor& under)
{
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = box;
    option.backgroundColor = under;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void FocusFrame::setFocusBox(const QRect& box, const QColor& under)
{
    if (box == m_box && under == m_under)
        return;
    // The old box is marked for repaint before m_box is overwritten; otherwise its rectangle would
    // stay on the screen.
    update(m_box);
    m_box = box;
    m_under = under;
    update(m_box);
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    if (!hasFocus() || m_box.isEmpty())
        return;
    QPainter p(this);
    drawFocusRectangle(p, *this, m_box, m_under);
}

} // namespace ui
