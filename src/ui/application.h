#pragma once
// Application-wide look: the pinned classic font, the style and the light gray palette.

class QApplication;

namespace ui {

void configureApplication(QApplication& app);

} // namespace ui
