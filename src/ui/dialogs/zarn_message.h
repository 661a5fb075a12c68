#pragma once
// The program's plain message box: the application title "ZARN6" and one OK button.

class QString;
class QWidget;

namespace ui {

inline constexpr const char* kMessageTitle = "ZARN6";

void showZarnMessage(QWidget* parent, const QString& text);

} // namespace ui
