// Renders the program icon, as the program draws it, to a PNG file of the given square size.
// Usage: zarn_render_icon SIZE OUTPUT.png

#include "ui/classic/pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: zarn_render_icon SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "zarn_render_icon: size '%s' is not between 16 and 1024\n", argv[1]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const ui::pictures::Picture icon = ui::pictures::Picture::ProgramIcon;
    const qreal ratio = static_cast<qreal>(size) / ui::pictures::nominalSize(icon).width();
    const QImage image = ui::pictures::picture(icon, ratio).toImage();
    if (image.width() != size || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "zarn_render_icon: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
