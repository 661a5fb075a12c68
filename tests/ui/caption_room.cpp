/*
 * Measures each non-empty caption in a window against the space its control leaves for text and
 * turns every misfit into a readable message. clippedCaptions walks the window's children one
 * control type at a time, works out a Room for each and hands text, font metrics and room to
 * clipping, whose empty result means the caption fits. Nothing is drawn, so the answer rests on
 * the geometry and font the widgets have at the time of the call.
 */
#include "caption_room.h"

#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/panel3d.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

struct Room {
    int width, height;
};

// The text room a label leaves inside its frame, margin and indent.
Room labelRoom(const QLabel* l)
{
    // contentsRect already leaves out the frame, so only the margin is still taken off, on all
    // four sides.
    const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent is Qt's automatic one: half the width of an x with a frame, nothing
    // without.
    if (indent < 0)
        indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const bool centred = (l->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    return {r.width() - (centred ? 0 : indent), r.height()};
}

Room buttonRoom(const QPushButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    return {r.width(), r.height()};
}

enum class Depth {
    ToBaseLine, // letters stand on the base line; only descenders may reach the box's bottom edge
    Whole, // descenders too: a button draws its caption whole
};

// Whatever of a caption does not fit, as a message; empty when it fits.
std::string clipping(const QString& text, const QFontMetrics& fm, Room room, bool wraps = false,
                     Depth depth = Depth::ToBaseLine)
{
    QString why;
    if (wraps) {
        // The height of 10000 leaves the wrapped text room to run down, so the result is the
        // height it needs at this width.
        const QRect need = fm.boundingRect(QRect(0, 0, room.width, 10000), Qt::TextWordWrap, text);
        if (need.height() > room.height)
            why = QString("needs %1 px of height, has %2").arg(need.height()).arg(room.height);
        return why.toStdString();
    }
    if (fm.horizontalAdvance(text) > room.width)
        why += QString("needs %1 px of width, has %2; ").arg(fm.horizontalAdvance(text)).arg(room.width);
    // With an ascent of 11 and a descent of 3, a box 12 px high passes as ToBaseLine but fails as
    // Whole, which needs 14.
    const int height = depth == Depth::Whole ? fm.height() : fm.ascent();
    if (height > room.height)
        why += QString("needs %1 px of height, has %2").arg(height).arg(room.height);
    return why.toStdString();
}

} // namespace

std::vector<std::string> clippedCaptions(QWidget* window)
{
    std::vector<std::string> clipped;
    const auto note = [&](const QWidget* w, const QString& text, const std::string& why) {
        if (!why.empty())
            clipped.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\": " + why);
    };
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            note(l, l->text(), clipping(l->text(), l->fontMetrics(), labelRoom(l), l->wordWrap()));
    // An ampersand marks the shortcut letter and takes no width on screen, so it is removed before
    // measuring.
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (!b->text().isEmpty())
            note(b, b->text(),
                 clipping(QString(b->text()).remove('&'), b->fontMetrics(), buttonRoom(b), false, Depth::Whole));
    for (const ui::OptionButton3D* o : window->findChildren<ui::OptionButton3D*>())
        if (!o->text().isEmpty())
            note(o, o->text(),
                 clipping(o->text(), o->fontMetrics(), {o->captionRect().width(), o->captionRect().height()}));
    for (const ui::Frame3D* f : window->findChildren<ui::Frame3D*>())
        if (!f->caption().isEmpty())
            note(f, f->caption(), clipping(f->caption(), f->fontMetrics(), {f->width() - 4, f->height()}));
    for (const ui::Panel3D* p : window->findChildren<ui::Panel3D*>())
        if (!p->caption().isEmpty())
            note(p, p->caption(), clipping(p->caption(), p->fontMetrics(), {p->width() - 4, p->height() - 2}));
    return clipped;
}
