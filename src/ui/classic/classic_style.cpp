#include "ui/classic/classic_style.h"

#include "ui/classic/bevel.h"
#include "ui/classic/palette16.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace ui {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion"))
{
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonBevel || !button || (button->features & QStyleOptionButton::Flat)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool pressed = button->state & (State_Sunken | State_On);
    const bool heavy = button->features & QStyleOptionButton::DefaultButton;
    QRect r = button->rect;
    painter->save();
    painter->fillRect(r, button->palette.color(QPalette::Button));
    const int outline = heavy ? 2 : 1;
    for (int i = 0; i < outline; ++i) {
        painter->setPen(kBlack);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(i, i, -1 - i, -1 - i));
    }
    r.adjust(outline, outline, -outline, -outline);
    if (pressed) {
        painter->setPen(kDarkGray);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
    } else {
        drawBevel(*painter, r, Relief::Raised, 2);
    }
    painter->restore();
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 1; // the caption moves with the pressed face
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace ui
