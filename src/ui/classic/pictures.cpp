/*
 * Draws the program's icons and drive button faces with QPainter instead of loading images.
 * picture() looks in its cache, and on a miss has render() make a transparent pixmap for the ratio
 * and draw() paint it through the function for that picture; folder() works the same way with a
 * cache of its own. The drawing functions use nominal coordinates, 32 by 32 or 32 by 16, and the
 * pixmap's device pixel ratio scales them. Later shapes cover earlier ones, so the order of calls
 * inside a drawing matters.
 */
#include "ui/classic/pictures.h"

#include "ui/classic/bevel.h"
#include "ui/classic/palette16.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <array>
#include <functional>
#include <string_view>

namespace ui::pictures {

namespace {

// Letters for the words on the pictures, 7 rows high.
struct Glyph {
    char letter;
    // The rows of one letter must be equally long, since the first row's length is taken as its
    // width.
    std::array<std::string_view, 7> rows;
};

// Holds just the letters of COPY, ZIP and RAM; a new word needs its missing letters added here and
// the array size raised.
constexpr std::array<Glyph, 9> kGlyphs{{
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'I', {"###", " # ", " # ", " # ", " # ", " # ", "###"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
}};

const Glyph* glyphOf(char letter)
{
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter)
            return &g;
    return nullptr;
}

int wordWidth(std::string_view word)
{
    int w = 0;
    for (char c : word)
        if (const Glyph* g = glyphOf(c))
            w += static_cast<int>(g->rows[0].size()) + 1;
    return w > 0 ? w - 1 : 0;
}

// Has to skip and advance just as wordWidth() does, or centred words would be off.
void drawWord(QPainter& p, int left, int top, std::string_view word, const QColor& color)
{
    int x = left;
    for (char c : word) {
        const Glyph* g = glyphOf(c);
        if (!g)
            continue;
        for (int row = 0; row < 7; ++row)
            for (size_t col = 0; col < g->rows[static_cast<size_t>(row)].size(); ++col)
                if (g->rows[static_cast<size_t>(row)][col] == '#')
                    p.fillRect(QRect(x + static_cast<int>(col), top + row, 1, 1), color);
        x += static_cast<int>(g->rows[0].size()) + 1;
    }
}

// A filled box with a one-pixel outline, edges on whole pixels at every ratio.
void box(QPainter& p, const QRect& r, const QColor& fill, const QColor& outline = kBlack)
{
    // An invalid colour means no fill or, below, no outline.
    if (fill.isValid())
        p.fillRect(r, fill);
    if (!outline.isValid())
        return;
    // right() and bottom() of a QRect are its last pixels, so the outline lies inside r: QRect(1,
    // 3, 30, 26) covers columns 1 to 30 and rows 3 to 28.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), outline);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), outline);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), outline);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), outline);
}

void hline(QPainter& p, int x, int y, int w, const QColor& c)
{
    p.fillRect(QRect(x, y, w, 1), c);
}

void vline(QPainter& p, int x, int y, int h, const QColor& c)
{
    p.fillRect(QRect(x, y, 1, h), c);
}

// A filled shape with a one-pixel black outline, its corners on pixel centres.
void shape(QPainter& p, const QPolygonF& poly, const QColor& fill, const QColor& outline = kBlack)
{
    p.save();
    p.setPen(outline.isValid() ? QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // Moving by half a pixel centres the one-unit pen on the pixel: a left edge at x 3 is drawn
    // from 3.0 to 4.0.
    p.drawPolygon(poly.translated(0.5, 0.5));
    p.restore();
}

void ellipse(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline = kBlack)
{
    p.save();
    p.setPen(outline.isValid() ? QPen(outline, 1.0) : QPen(Qt::NoPen));
    p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawEllipse(r.translated(0.5, 0.5));
    p.restore();
}

// A sheet of paper with a folded top-right corner and lines of text.
void sheet(QPainter& p, const QRect& r, int lines, const QColor& ink = kDarkGray)
{
    // At most 5, and less on sheets under 15 wide, so that the fold takes no more than a third of
    // the width.
    const int fold = qMin(5, r.width() / 3);
    const QPolygonF outline{QPointF(r.left(), r.top()), QPointF(r.right() - fold, r.top()),
                            QPointF(r.right(), r.top() + fold), QPointF(r.right(), r.bottom()),
                            QPointF(r.left(), r.bottom())};
    shape(p, outline, kWhite);
    shape(p,
          QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                    QPointF(r.right(), r.top() + fold)},
          kLightGray);
    for (int i = 0; i < lines; ++i) {
        const int y = r.top() + 3 + 2 * i;
        // The count passed in is an upper limit; lines that would reach the bottom edge are left
        // out.
        if (y >= r.bottom() - 1)
            break;
        // Beside the fold the lines stop short of it. On QRect(3, 11, 17, 19) right() is 19 and
        // the fold 5, so the line at y 14 ends at 12 and is 7 wide, while full lines further down
        // are 12 wide.
        const int right = (y <= r.top() + fold) ? r.right() - fold - 2 : r.right() - 2;
        // Every third line is half as long, like the end of a paragraph: 6 instead of 12 there.
        const int w = (i % 3 == 2) ? (right - r.left() - 2) / 2 : right - r.left() - 2;
        hline(p, r.left() + 3, y, w, ink);
    }
}

// A cartoon glove, its fingers pointing up, the palm below them.
void gloveGripping(QPainter& p, int left, int top)
{
    // Four fingers over the thing held, a thumb at the side, the palm and the cuff below.
    for (int i = 0; i < 4; ++i)
        box(p, QRect(left + 3 + 3 * i, top, 4, 7 - (i == 0 || i == 3 ? 1 : 0)), kWhite);
    shape(p,
          QPolygonF{QPointF(left + 3, top + 5), QPointF(left + 15, top + 5), QPointF(left + 16, top + 7),
                    QPointF(left + 15, top + 12), QPointF(left + 4, top + 12), QPointF(left + 2, top + 9)},
          kWhite);
    // Carries the gaps between the fingers down over the palm's top edge: x is left + 6, 9 and 12,
    // where neighbouring finger boxes share an outline.
    for (int i = 1; i < 4; ++i)
        vline(p, left + 3 + 3 * i, top + 5, 2, kBlack);
    shape(p,
          QPolygonF{QPointF(left + 3, top + 8), QPointF(left, top + 5), QPointF(left, top + 3),
                    QPointF(left + 2, top + 3), QPointF(left + 5, top + 7)},
          kWhite);
    box(p, QRect(left + 4, top + 12, 11, 4), kBlue);
}

// The tip is at (x, y); the arrow reaches 8 to the right and 12 down from it.
void mouseArrow(QPainter& p, int x, int y)
{
    shape(p,
          QPolygonF{QPointF(x, y), QPointF(x, y + 11), QPointF(x + 3, y + 8), QPointF(x + 5, y + 12),
                    QPointF(x + 7, y + 11), QPointF(x + 5, y + 7), QPointF(x + 8, y + 7)},
          kWhite);
}

void drawProgramIcon(QPainter& p)
{
    box(p, QRect(1, 3, 30, 26), kWhite);
    box(p, QRect(1, 3, 30, 6), kBlue);
    box(p, QRect(2, 4, 4, 4), kLightGray, kDarkGray);
    hline(p, 3, 6, 2, kBlack);
    vline(p, 13, 8, 20, kBlack);
    // The tree: folders hanging from a dotted stem.
    for (int y = 13; y < 26; y += 2)
        p.fillRect(QRect(4, y, 1, 1), kBlack);
    const int folderTops[] = {10, 14, 18, 22};
    // The first folder sits at the head of the stem; the other three are set 3 further in and
    // joined to it by a one-pixel branch.
    for (int i = 0; i < 4; ++i) {
        const int x = i == 0 ? 3 : 6;
        if (i > 0)
            hline(p, 5, folderTops[i] + 2, 1, kBlack);
        box(p, QRect(x, folderTops[i], 6, 4), kLightYellow, kYellow);
        hline(p, x, folderTops[i] - 1, 3, kYellow);
    }
    // The file list: lines in the colours of their extensions.
    const QColor colors[] = {kLightRed, kGreen, kLightBlue, kLightMagenta, kCyan, kRed, kYellow, kMagenta};
    const int widths[] = {12, 9, 14, 10, 13, 8, 11, 12};
    // Colours and widths go in pairs. The longest line, 14, covers columns 16 to 29 and just
    // clears the window's right outline at 30.
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRect(16, 11 + 2 * i, widths[i], 1), colors[i]);
}

void drawCopy(QPainter& p)
{
    drawWord(p, (32 - wordWidth("COPY")) / 2, 1, "COPY", kBlue);
    sheet(p, QRect(3, 11, 17, 19), 7);
    sheet(p, QRect(12, 14, 17, 17), 6, kLightBlue);
}

void drawDragDefault(QPainter& p)
{
    sheet(p, QRect(8, 1, 17, 21), 8);
    gloveGripping(p, 6, 15);
}

void drawMultiDrag(QPainter& p)
{
    // Back to front; only the top sheet gets lines, as little of the others shows.
    sheet(p, QRect(10, 1, 16, 18), 0);
    sheet(p, QRect(7, 4, 16, 18), 0);
    sheet(p, QRect(4, 7, 16, 18), 7);
    mouseArrow(p, 19, 17);
}

void drawView(QPainter& p)
{
    sheet(p, QRect(3, 1, 20, 28), 12);
    // Handle first, so the lens's rim covers its end.
    shape(p, QPolygonF{QPointF(18, 20), QPointF(21, 18), QPointF(30, 27), QPointF(28, 29)}, kYellow);
    ellipse(p, QRectF(8, 7, 14, 14), kLightCyan);
    ellipse(p, QRectF(9, 8, 12, 12), QColor(), kCyan);
    hline(p, 12, 11, 3, kWhite);
    vline(p, 11, 12, 2, kWhite);
}

void drawEdit(QPainter& p)
{
    sheet(p, QRect(2, 6, 20, 25), 10);
    // A pencil slanting down to the page, held in a fist: curled fingers below it, the thumb over it.
    shape(p, QPolygonF{QPointF(26, 1), QPointF(30, 5), QPointF(15, 20), QPointF(11, 16)}, kLightYellow);
    shape(p, QPolygonF{QPointF(11, 16), QPointF(15, 20), QPointF(9, 22)}, kWhite);
    p.fillRect(QRect(9, 21, 2, 2), kBlack);
    hline(p, 4, 24, 6, kBlue);
    hline(p, 4, 26, 3, kBlue);
    shape(p,
          QPolygonF{QPointF(16, 14), QPointF(20, 11), QPointF(25, 12), QPointF(28, 16), QPointF(27, 21),
                    QPointF(21, 22), QPointF(17, 19)},
          kWhite);
    for (int i = 0; i < 3; ++i)
        hline(p, 18 + i, 16 + 2 * i, 3, kBlack);
    shape(p, QPolygonF{QPointF(19, 12), QPointF(23, 8), QPointF(25, 9), QPointF(23, 13)}, kWhite);
    box(p, QRect(25, 20, 6, 6), kBlue);
}

void drawZip(QPainter& p)
{
    // The box being pressed.
    box(p, QRect(5, 15, 22, 14), kYellow);
    hline(p, 6, 16, 20, kLightYellow);
    drawWord(p, 5 + (22 - wordWidth("ZIP")) / 2, 19, "ZIP", kLightYellow);
    // The clamp: a C frame around the box, its screw pressing the pad on the lid.
    box(p, QRect(1, 2, 30, 4), kDarkGray);
    box(p, QRect(1, 2, 4, 28), kDarkGray);
    box(p, QRect(1, 28, 30, 3), kDarkGray);
    p.fillRect(QRect(2, 3, 28, 2), kLightGray);
    // This strip runs from row 3 to row 28, over the black outlines where the bars meet, so that
    // the three bars read as one frame.
    p.fillRect(QRect(2, 3, 2, 26), kLightGray);
    p.fillRect(QRect(2, 29, 28, 1), kLightGray);
    box(p, QRect(14, 5, 4, 8), kLightGray);
    for (int y = 7; y < 12; y += 2)
        hline(p, 15, y, 2, kDarkGray);
    box(p, QRect(10, 12, 12, 3), kDarkGray);
    box(p, QRect(9, 0, 14, 2), kRed);
}

// The face of a drive button: a light gray plate, raised or pressed in.
void drivePlate(QPainter& p, bool down)
{
    p.fillRect(QRect(0, 0, 32, 16), kLightGray);
    p.setPen(Qt::NoPen);
    box(p, QRect(0, 0, 32, 16), QColor(), kBlack);
    drawBevel(p, QRect(1, 1, 30, 14), down ? Relief::Sunken : Relief::Raised, down ? 1 : 2);
    // The shift stays on the painter, so everything drawn after the plate moves with the pressed
    // face. The drive drawings therefore call drivePlate() first and use the same coordinates for
    // both states.
    if (down)
        p.translate(1, 1);
}

void drawDrive3(QPainter& p, bool down)
{
    drivePlate(p, down);
    box(p, QRect(5, 4, 21, 3), kBlack, kDarkGray);
    hline(p, 6, 5, 19, kBlack);
    hline(p, 5, 7, 21, kWhite);
    box(p, QRect(20, 9, 6, 3), kLightGray, kDarkGray);
    // The light goes from the dark to the bright shade when the button is down.
    p.fillRect(QRect(6, 10, 3, 2), down ? kLightGreen : kGreen);
}

void drawDrive5(QPainter& p, bool down)
{
    drivePlate(p, down);
    box(p, QRect(3, 6, 26, 4), kBlack, kDarkGray);
    hline(p, 3, 10, 26, kWhite);
    // The lever across the slot: turned down when the door is shut.
    box(p, QRect(14, 3, 4, 10), kDarkGray);
    vline(p, 15, 4, 8, kWhite);
    p.fillRect(QRect(5, 11, 3, 2), down ? kLightGreen : kGreen);
}

void drawDriveHD(QPainter& p, bool down)
{
    drivePlate(p, down);
    // The case from the front: a dark box with a lit top edge, vents, the busy light and feet.
    box(p, QRect(4, 3, 24, 10), kDarkGray);
    hline(p, 5, 4, 22, kLightGray);
    for (int y = 6; y <= 10; y += 2)
        hline(p, 6, y, 12, kBlack);
    p.fillRect(QRect(22, 8, 3, 2), down ? kLightRed : kRed);
    hline(p, 6, 13, 3, kBlack);
    hline(p, 23, 13, 3, kBlack);
}

// A compact disc, 12 pixels across: rim, silver face with a shimmer, hub and hole.
constexpr std::array<std::string_view, 12> kDiscPattern{
    "....dddd....", "..ddwwwwdd..", ".dwwwwcccwd.", ".dwwwwwwccd.", "dwwwwggwwwcd", "dwwwgllgwwwd",
    "dwwwgllgwwwd", "dmwwwggwwwwd", ".dmmwwwwwwd.", ".dwmmmwwwwd.", "..ddwwwwdd..", "....dddd....",
};

void drawDriveCD(QPainter& p, bool down)
{
    drivePlate(p, down);
    // The 12 by 12 disc stands centred on the 32 by 16 face: (32 - 12) / 2 = 10 and (16 - 12) / 2
    // = 2.
    for (size_t y = 0; y < kDiscPattern.size(); ++y) {
        for (size_t x = 0; x < kDiscPattern[y].size(); ++x) {
            QColor c;
            switch (kDiscPattern[y][x]) {
            case 'd':
            case 'g': c = kDarkGray; break;
            case 'w': c = kWhite; break;
            case 'c': c = kLightCyan; break;
            case 'm': c = kLightMagenta; break;
            case 'l': c = kLightGray; break;
            default: continue;
            }
            p.fillRect(QRect(10 + static_cast<int>(x), 2 + static_cast<int>(y), 1, 1), c);
        }
    }
    p.fillRect(QRect(25, 10, 3, 2), down ? kLightGreen : kGreen);
}

void drawDriveRAM(QPainter& p, bool down)
{
    drivePlate(p, down);
    // Seven contacts on each long side, at x 7, 10 and so on to 25; the chip drawn next fills rows
    // 4 to 12 between them.
    for (int x = 7; x < 26; x += 3) {
        p.fillRect(QRect(x, 2, 2, 2), kLightYellow);
        p.fillRect(QRect(x, 13, 2, 1), kLightYellow);
    }
    box(p, QRect(5, 4, 22, 9), kBlack, kBlack);
    drawWord(p, 5 + (22 - wordWidth("RAM")) / 2, 5, "RAM", down ? kLightYellow : kWhite);
}

// A pattern of rows, '#' marking the pixels drawn in `color`.
void drawPattern(QPainter& p, int left, int top, std::initializer_list<std::string_view> rows, const QColor& color)
{
    int y = top;
    for (const std::string_view row : rows) {
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == '#')
                p.fillRect(QRect(left + static_cast<int>(x), y, 1, 1), color);
        ++y;
    }
}

void drawInformation(QPainter& p)
{
    ellipse(p, QRectF(2, 2, 27, 27), kWhite);
    p.fillRect(QRect(14, 7, 4, 4), kBlue);
    p.fillRect(QRect(12, 13, 6, 2), kBlue);
    p.fillRect(QRect(14, 13, 4, 11), kBlue);
    p.fillRect(QRect(12, 23, 8, 2), kBlue);
}

void drawQuestion(QPainter& p)
{
    ellipse(p, QRectF(2, 2, 27, 27), kWhite);
    // Ten columns from 11 put the mark's middle at 16, the centre of the circle.
    drawPattern(p, 11, 8,
                {"..######..", ".###..###.", ".##....##.", "......###.", ".....###..", "....###...", "....##....",
                 "....##....", "..........", "....##....", "....##...."},
                kBlue);
}

void drawWarning(QPainter& p)
{
    const QPolygonF triangle{QPointF(15, 2), QPointF(16, 2), QPointF(30, 28), QPointF(1, 28)};
    // The shadow goes first, one right and two down, without an outline; its lowest corners stay
    // within the 32 by 32 area.
    shape(p, triangle.translated(1, 2), kDarkGray, QColor());
    shape(p, triangle, kLightYellow);
    p.fillRect(QRect(14, 9, 4, 11), kBlack);
    p.fillRect(QRect(14, 22, 4, 4), kBlack);
}

void drawCritical(QPainter& p)
{
    ellipse(p, QRectF(2, 2, 27, 27), kLightRed);
    p.save();
    p.setPen(QPen(kWhite, 3.0, Qt::SolidLine, Qt::FlatCap));
    // Both strokes are centred on 16, the middle of the circle, which runs from 2.5 to 29.5.
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    p.restore();
}

bool isDrivePicture(Picture pic)
{
    // Relies on the order of the enum: every value from Up3 on counts as a drive picture. A
    // picture of another size added after Up3 would be given 32 by 16.
    return pic >= Picture::Up3;
}

void draw(QPainter& p, Picture pic)
{
    // With no default case, a Picture without a line here comes out fully transparent.
    switch (pic) {
    case Picture::ProgramIcon: drawProgramIcon(p); break;
    case Picture::Copy: drawCopy(p); break;
    case Picture::DragDefault: drawDragDefault(p); break;
    case Picture::MultiDrag: drawMultiDrag(p); break;
    case Picture::View: drawView(p); break;
    case Picture::Edit: drawEdit(p); break;
    case Picture::Zip: drawZip(p); break;
    case Picture::Information: drawInformation(p); break;
    case Picture::Warning: drawWarning(p); break;
    case Picture::Critical: drawCritical(p); break;
    case Picture::Question: drawQuestion(p); break;
    case Picture::Up3: drawDrive3(p, false); break;
    case Picture::Down3: drawDrive3(p, true); break;
    case Picture::Up5: drawDrive5(p, false); break;
    case Picture::Down5: drawDrive5(p, true); break;
    case Picture::UpHD: drawDriveHD(p, false); break;
    case Picture::DownHD: drawDriveHD(p, true); break;
    case Picture::UpCD: drawDriveCD(p, false); break;
    case Picture::DownCD: drawDriveCD(p, true); break;
    case Picture::UpRAM: drawDriveRAM(p, false); break;
    case Picture::DownRAM: drawDriveRAM(p, true); break;
    }
}

QPixmap render(QSize size, qreal dpr, const std::function<void(QPainter&)>& paint)
{
    // A 32 by 32 picture at ratio 1.5 becomes 48 by 48 device pixels. The ratio is set before the
    // painter opens, so the painter works in nominal units.
    QPixmap pm((QSizeF(size) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap holds undefined contents until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // At ratio 1 every edge falls on a whole pixel; smoothing only helps finer grids.
    p.setRenderHint(QPainter::Antialiasing, dpr > 1.0);
    paint(p);
    return pm;
}

qreal screenRatio()
{
    // Falls back to 1.0 when there is no GUI application or no screen.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->devicePixelRatio();
    return 1.0;
}

} // namespace

QSize nominalSize(Picture p)
{
    return isDrivePicture(p) ? QSize(32, 16) : QSize(32, 32);
}

QPixmap picture(Picture pic, qreal devicePixelRatio)
{
    static QHash<QPair<int, qreal>, QPixmap> cache;
    // The ratio is part of the key, so a changed screen ratio gets a fresh drawing instead of a
    // scaled old one. Entries stay for the life of the program.
    const QPair<int, qreal> key(static_cast<int>(pic), devicePixelRatio);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pm = render(nominalSize(pic), devicePixelRatio, [pic](QPainter& p) { draw(p, pic); });
    cache.insert(key, pm);
    return pm;
}

QPixmap picture(Picture pic)
{
    return picture(pic, screenRatio());
}

QIcon programIcon()
{
    QIcon icon;
    // Gives QIcon 32, 48, 64 and 96 pixel versions to choose from.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0})
        icon.addPixmap(picture(Picture::ProgramIcon, ratio));
    return icon;
}

QPixmap folder(bool open)
{
    static QHash<QPair<bool, qreal>, QPixmap> cache;
    const qreal dpr = screenRatio();
    const QPair<bool, qreal> key(open, dpr);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pm = render(QSize(16, 12), dpr, [open](QPainter& p) {
        box(p, QRect(0, 0, 6, 3), kLightYellow, kYellow);
        box(p, QRect(0, 2, 14, 10), kLightYellow, kYellow);
        if (open)
            shape(p, QPolygonF{QPointF(3, 5), QPointF(15, 5), QPointF(13, 11), QPointF(0, 11)}, kLightYellow, kYellow);
        // The highlight lies just inside the top edge: row 3 under the body's edge at 2 when
        // closed, row 6 under the flap's at 5 when open.
        hline(p, 1, open ? 6 : 3, open ? 13 : 12, kWhite);
    });
    cache.insert(key, pm);
    return pm;
}

} // namespace ui::pictures
