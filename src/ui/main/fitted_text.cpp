#include "ui/main/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace ui {

void setFittedText(QLabel* label, const QString& text)
{
    const QFontMetrics metrics(label->font());
    // A label with a frame and no indent of its own indents its text by half an "x".
    const int indent = label->indent() >= 0      ? label->indent()
                       : label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                                 : 0;
    const int room = std::max(0, label->contentsRect().width() - 2 * label->margin() - indent);
    label->setText(metrics.horizontalAdvance(text) <= room ? text : metrics.elidedText(text, Qt::ElideRight, room));
}

} // namespace ui
