#include "ui/classic/palette16.h"

#include <QPalette>
#include <QWidget>

#include <array>

namespace ui {

namespace {

struct Rgb {
    int r, g, b;
};

constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};

} // namespace

bool isPaletteIndex(int index)
{
    return index >= 0 && index < static_cast<int>(kPalette.size());
}

QColor palette16(int index)
{
    if (!isPaletteIndex(index))
        return {};
    const Rgb c = kPalette[static_cast<size_t>(index)];
    return QColor(c.r, c.g, c.b);
}

void setColors(QWidget* w, const QColor& text, const QColor& background)
{
    QPalette pal = w->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, text);
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(group, role, background);
    }
    // A disabled control keeps its background; its text is grayed by the style.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(QPalette::Disabled, role, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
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
