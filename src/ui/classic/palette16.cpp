/*
 * Holds the sixteen colours as a table by index and writes text and background colours into widget
 * palettes. setColors() and setWindowColors() differ only in the roles they pass to setRoles();
 * both include WindowText and Window, which is why textColor() and backgroundColor() can read the
 * result back from those two.
 */
#include "ui/classic/palette16.h"

#include <QPalette>
#include <QWidget>

#include <array>

namespace ui {

namespace {

// The position is the palette index, so the order must match the numbers beside the colours in the
// header.
const std::array<const QColor*, 16> kPalette{
    &kBlack,    &kBlue,      &kGreen,      &kCyan,      &kRed,      &kMagenta,      &kYellow,      &kLightGray,
    &kDarkGray, &kLightBlue, &kLightGreen, &kLightCyan, &kLightRed, &kLightMagenta, &kLightYellow, &kWhite,
};

void setRoles(QWidget* w, const QColor& text, const QColor& background,
              std::initializer_list<QPalette::ColorRole> textRoles,
              std::initializer_list<QPalette::ColorRole> backgroundRoles)
{
    // Starts from the widget's present palette, so roles not listed keep their colours.
    QPalette pal = w->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : textRoles)
            pal.setColor(group, role, text);
        for (const auto role : backgroundRoles)
            pal.setColor(group, role, background);
    }
    // A disabled control keeps its background; its text is grayed by the style.
    for (const auto role : backgroundRoles)
        pal.setColor(QPalette::Disabled, role, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

bool isPaletteIndex(int index)
{
    return index >= 0 && index < static_cast<int>(kPalette.size());
}

QColor palette16(int index)
{
    if (!isPaletteIndex(index))
        return {};
    return *kPalette[static_cast<size_t>(index)];
}

// The alpha bits are forced on before comparing: 0x00808080 becomes 0xff808080 and matches
// kDarkGray.
bool isPaletteColor(QRgb c)
{
    for (const QColor* p : kPalette)
        if (p->rgb() == (c | 0xff000000u))
            return true;
    return false;
}

void setColors(QWidget* w, const QColor& text, const QColor& background)
{
    setRoles(w, text, background, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
             {QPalette::Window, QPalette::Base, QPalette::Button});
}

void setWindowColors(QWidget* w, const QColor& text, const QColor& background)
{
    setRoles(w, text, background, {QPalette::WindowText}, {QPalette::Window});
}

QColor textColor(const QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

QColor backgroundColor(const QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Window);
}

} // namespace ui
