/*
 * Paints a radio button by hand: a 12 by 12 well coloured pixel by pixel from a pattern, then the
 * caption, then a dotted rectangle when focused. The pattern fixes only the parts of the well;
 * their colours follow the checked, enabled and pressed state at each repaint. State, clicks and
 * grouping stay with QRadioButton.
 */
#include "ui/classic/option_button3d.h"

#include "ui/classic/palette16.h"

#include <QPainter>

#include <array>

namespace ui {

namespace {

constexpr int kWell = 12;
constexpr int kCaptionGap = 4;

// o: outer ring, i: inner ring, f: well, c: the dot when chosen (well otherwise).
constexpr std::array<const char*, kWell> kWellPattern{
    "....oooo....", "..ooiiiioo..", ".oiiffffiio.", ".oiffffffio.", "oifffccfffio", "oiffccccffio",
    "oiffccccffio", "oifffccfffio", ".oiffffffio.", ".oiiffffiio.", "..ooiiiioo..", "....oooo....",
};

void drawWell(QPainter& p, QPoint origin, bool checked, bool enabled, bool down)
{
    const QColor well = (enabled && !down) ? kWhite : kLightGray;
    for (int y = 0; y < kWell; ++y) {
        for (int x = 0; x < kWell; ++x) {
            // Splits the rings along the diagonal for light from the upper left: at x 0, y 4 the
            // sum 4 is below 11, so the outer ring is dark gray; at x 11, y 7 the sum is 18 and it
            // is white.
            const bool upperLeft = x + y < kWell - 1;
            QColor c;
            switch (kWellPattern[static_cast<size_t>(y)][x]) {
            case 'o': c = upperLeft ? kDarkGray : kWhite; break;
            case 'i': c = upperLeft ? kBlack : kLightGray; break;
            case 'f': c = well; break;
            case 'c': c = checked ? (enabled ? kBlack : kDarkGray) : well; break;
            default: continue;
            }
            p.fillRect(QRect(origin.x() + x, origin.y() + y, 1, 1), c);
        }
    }
}

} // namespace

OptionButton3D::OptionButton3D(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{}

QSize OptionButton3D::sizeHint() const
{
    const QFontMetrics fm(font());
    const int textWidth = text().isEmpty() ? 0 : kCaptionGap + fm.horizontalAdvance(text());
    // For a caption 40 pixels wide: 12 + 1 + 4 + 40 = 57, one pixel more than well, gap and text
    // take.
    return QSize(kWell + 1 + textWidth, qMax(kWell + 1, fm.height()));
}

QSize OptionButton3D::minimumSizeHint() const
{
    return sizeHint();
}

void OptionButton3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int wellTop = qMax(0, (height() - kWell) / 2);
    drawWell(p, QPoint(0, wellTop), isChecked(), isEnabled(), isDown());
    if (text().isEmpty())
        return;
    const QRect textRect = captionRect();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QRect focus = p.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
        p.setPen(QPen(kBlack, 1, Qt::DotLine));
        // drawRect() paints its right and bottom edges one pixel beyond the rectangle's size,
        // hence the -1s; the intersection keeps the focus rectangle of a long caption inside the
        // widget.
        p.drawRect(focus.adjusted(-1, 0, 0, -1).intersected(rect().adjusted(0, 0, -1, -1)));
    }
}

QRect OptionButton3D::captionRect() const
{
    return QRect(kWell + kCaptionGap, 0, width() - kWell - kCaptionGap, height());
}

bool OptionButton3D::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

} // namespace ui
