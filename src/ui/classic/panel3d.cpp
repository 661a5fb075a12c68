/*
 * Paints a raised panel by hand on top of QFrame and turns a left press and release, or a key,
 * into one clicked signal. The mouse path runs through m_pressed, which the press sets and the
 * release reads and clears before the signal goes out; keys bypass it.
 */
#include "ui/classic/panel3d.h"

#include "ui/classic/bevel.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

Panel3D::Panel3D(QWidget* parent, const QString& caption) : QFrame(parent), m_caption(caption)
{
    setFrameStyle(QFrame::NoFrame);
    setWindowColors(this, kBlack, kLightGray);
}

void Panel3D::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Panel3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawBevel(p, rect(), Relief::Raised);
    if (hasFocus())
        drawFocusRectangle(p, *this, rect().adjusted(3, 3, -3, -3), palette().color(QPalette::Window));
    if (m_caption.isEmpty())
        return;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    p.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

void Panel3D::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QFrame::keyPressEvent(event);
        return;
    }
    // Repeats are swallowed here, so a key held down gives one click.
    if (!event->isAutoRepeat())
        emit clicked();
}

bool Panel3D::isPressable() const
{
    // The answer follows the connections of the moment and changes as receivers connect or
    // disconnect.
    return isSignalConnected(QMetaMethod::fromSignal(&Panel3D::clicked));
}

void Panel3D::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QFrame::mousePressEvent(event);
}

void Panel3D::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is read before it is cleared. A release outside the panel gives no click but still
    // ends the press.
    const bool wasPressed = m_pressed && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui
