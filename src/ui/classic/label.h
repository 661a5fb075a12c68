#pragma once
// The classic label of the dialogs: its text stands at the top of its box, left-aligned unless
// asked otherwise, so a box taller than one line never pushes the text down into the control
// below it. The text is shown as plain text.

#include <QString>

class QLabel;
class QWidget;

namespace ui {

QLabel* classicLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                     int height, Qt::Alignment horizontal = Qt::AlignLeft);

} // namespace ui
