#pragma once
// The accessible names of the controls whose captions do not name them: lists, trees, text
// boxes and the panels that group controls. A text box is named by the label beside it.

class QWidget;

namespace ui {

// Names window's controls that have no name yet; a name given elsewhere is kept.
void nameControls(QWidget* window);

} // namespace ui
