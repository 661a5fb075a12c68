/*
 * Paints an etched rectangle with a caption set into its top line, both taken from the current
 * text, font and palette at each repaint.
 */
#include "ui/classic/frame3d.h"

#include "ui/classic/bevel.h"
#include "ui/classic/palette16.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui {

Frame3D::Frame3D(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    setWindowColors(this, kBlack, kLightGray);
}

void Frame3D::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Frame3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    // The line runs through the middle of the caption, as on a group box.
    const int lineTop = m_caption.isEmpty() ? 0 : fm.height() / 2;
    drawEtchedRect(p, rect().adjusted(0, lineTop, 0, 0));
    if (m_caption.isEmpty())
        return;
    // Centres the caption but keeps it 2 to 6 pixels from the left: with a 60-pixel caption, a
    // frame 66 wide gives 3 and one 100 wide gives 20, cut to 6.
    const int captionLeft = qMin(6, qMax(2, (width() - fm.horizontalAdvance(m_caption)) / 2));
    const QRect captionRect(captionLeft, 0, fm.horizontalAdvance(m_caption) + 2, fm.height());
    // Breaks the etched line, so it has to come between line and text.
    p.fillRect(captionRect, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

} // namespace ui
