/*
 * Paints a button from two pixmaps, or from a drawn bevel while the up picture is null. The
 * pressed look covers a checked button as well as one held down.
 */
#include "ui/classic/picture_button.h"

#include "ui/classic/bevel.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"

#include <QPainter>

namespace ui {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPictures(const QPixmap& up, const QPixmap& down)
{
    m_up = up;
    m_down = down;
    update();
}

QSize PictureButton::sizeHint() const
{
    if (hasPictures())
        return m_up.deviceIndependentSize().toSize();
    return QSize(32, 16);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool pressed = isDown() || isChecked();
    if (hasPictures()) {
        // Without a down picture the up picture serves both states.
        const QPixmap& picture = (pressed && !m_down.isNull()) ? m_down : m_up;
        // Smoothing is on only when the picture has to be scaled, so one drawn at its own size
        // keeps sharp pixels.
        p.setRenderHint(QPainter::SmoothPixmapTransform, picture.deviceIndependentSize().toSize() != size());
        p.drawPixmap(rect(), picture);
    } else {
        p.fillRect(rect(), kLightGray);
        p.setPen(kBlack);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        drawBevel(p, rect().adjusted(1, 1, -1, -1), pressed ? Relief::Sunken : Relief::Raised, pressed ? 1 : 2);
    }
    if (hasFocus())
        drawFocusRectangle(p, *this, rect().adjusted(2, 2, -2, -2), kLightGray);
}

} // namespace ui
