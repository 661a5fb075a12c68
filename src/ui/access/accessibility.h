#pragma once
// Screen readers and other assistive technology see every control with a name and a role:
// the custom widgets get interfaces of their own and every window's controls are named as it
// is first shown.

class QApplication;

namespace ui {

void installAccessibility(QApplication& app);

} // namespace ui
