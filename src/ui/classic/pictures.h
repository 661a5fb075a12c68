#pragma once
// The program's pictures, drawn in code: the icons (32 x 32, transparent) and the message-box icons, the raised and
// pressed drive pictures (32 x 16). Drawn at the screen's pixel ratio, cached.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace ui::pictures {

enum class Picture {
    ProgramIcon,
    Copy,
    DragDefault,
    MultiDrag,
    View,
    Edit,
    Zip,
    // The message-box icons.
    Information,
    Warning,
    Critical,
    Question,
    Up3,
    Down3,
    Up5,
    Down5,
    UpHD,
    DownHD,
    UpCD,
    DownCD,
    UpRAM,
    DownRAM,
};

inline constexpr Picture kAllPictures[] = {
    Picture::ProgramIcon, Picture::Copy,   Picture::DragDefault, Picture::MultiDrag, Picture::View,
    Picture::Edit,        Picture::Zip,    Picture::Information, Picture::Warning,   Picture::Critical,
    Picture::Question,    Picture::Up3,    Picture::Down3,       Picture::Up5,       Picture::Down5,
    Picture::UpHD,        Picture::DownHD, Picture::UpCD,        Picture::DownCD,    Picture::UpRAM,
    Picture::DownRAM,
};

QSize nominalSize(Picture p);
// At the primary screen's pixel ratio when a GUI application runs, else at ratio 1.
QPixmap picture(Picture p);
QPixmap picture(Picture p, qreal devicePixelRatio);
// Every size a window manager may ask for, drawn crisp.
QIcon programIcon();
// The small folder pictures of the directory list (open for the chain, closed for children).
QPixmap folder(bool open);

} // namespace ui::pictures
