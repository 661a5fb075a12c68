/*
 * Creates a named label as a child of the given widget and places it with placeTwips(); the parent
 * widget then owns it, so callers need not delete it.
 */
#include "ui/classic/label.h"

#include "ui/classic/twips.h"

#include <QLabel>

namespace ui {

QLabel* classicLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                     int height, Qt::Alignment horizontal)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(horizontal | Qt::AlignTop);
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace ui
