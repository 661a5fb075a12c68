#pragma once
// While the selection panel is shown it covers the right-hand column beneath it: Tab passes the
// covered controls by, and a focus that stood on one of them goes to the panel.

#include <initializer_list>

class QWidget;

namespace ui {

void coverControls(std::initializer_list<QWidget*> controls, bool covered, QWidget& focusTo);

} // namespace ui
