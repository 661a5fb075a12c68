#pragma once
// Numbers in labels of a fixed width: a number that does not fit is never clipped into what
// reads as another number.

class QLabel;
class QString;

namespace ui {

// Shows text whole where it fits the label, else as many of its leading characters as fit
// followed by "…", so that the cut shows.
void setFittedText(QLabel* label, const QString& text);

} // namespace ui
