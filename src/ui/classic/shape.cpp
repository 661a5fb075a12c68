/*
 * Draws an optional fill and then an optional one-pixel outline on top, skipping whichever colour
 * is invalid.
 */
#include "ui/classic/shape.h"

#include <QPainter>

namespace ui {

Shape::Shape(QWidget* parent, const QColor& fill, const QColor& border)
    : QWidget(parent), m_fill(fill), m_border(border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setBorder(const QColor& border)
{
    m_border = border;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_fill.isValid())
        p.fillRect(rect(), m_fill);
    if (m_border.isValid()) {
        p.setPen(m_border);
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the given width and height, so without the shrink
        // the right and bottom edges are clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace ui
