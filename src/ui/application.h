#pragma once
// Application-wide look: the pinned classic font, the style, the light gray palette and the
// program icon.

class QApplication;
class QString;

namespace ui {

// Where the classic bitmap-style sans-serif is installed by the fonts-wine package.
inline constexpr const char* kClassicFontPath = "/usr/share/wine/fonts/ms_sans_serif.ttf";
inline constexpr int kFontPixelSize = 11;
// The desktop entry's name without ".desktop"; the build gives it to the installed files too.
inline constexpr const char* kDesktopId = ZARN_DESKTOP_ID;

void configureApplication(QApplication& app);
// The family in use after configureApplication: the classic one, or the scalable fallback.
QString applicationFontFamily();

} // namespace ui
