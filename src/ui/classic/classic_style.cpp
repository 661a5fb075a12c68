/*
 * Draws the classic look on top of Qt's "Windows" style: each override handles the elements it
 * knows and passes the rest to QProxyStyle. Compound controls are split into parts, which go back
 * through proxy() to this same class, with their boxes taken from subElementRect, so drawing and
 * geometry must change together. The pressed shift and the menu border width from pixelMetric
 * likewise have to match what is painted. Polishing a widget adds behaviour as well as looks,
 * since the style object is itself the event filter of the push buttons.
 */
#include "ui/classic/classic_style.h"

#include "ui/classic/bevel.h"
#include "ui/classic/palette16.h"
#include "ui/classic/pictures.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// One-pixel lines of every other pixel, as the classic focus rectangle is drawn.
void drawDottedRect(QPainter& p, const QRect& r, const QColor& color)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    // save and restore keep the brush origin and background mode from leaking into whatever the
    // caller paints next.
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    // Anchoring the pattern at the rectangle's corner makes the dots start at the same place
    // wherever the control lies, and makes the four edges agree on the corner pixels they share.
    p.setBrushOrigin(r.topLeft());
    const QBrush dots(color, Qt::Dense4Pattern);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    // QRect's bottom() and right() are the last row and column inside the rectangle, so these
    // lines stay within r.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), dots);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), dots);
    p.restore();
}

void drawPushButtonBevel(const QStyleOptionButton& button, QPainter& p)
{
    // A checked button (State_On) looks the same as one held down.
    const bool pressed = button.state & (QStyle::State_Sunken | QStyle::State_On);
    const int outline = (button.features & QStyleOptionButton::DefaultButton) ? 2 : 1;
    QRect r = button.rect;
    p.save();
    p.fillRect(r, button.palette.color(QPalette::Button));
    p.setPen(kBlack);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the extra
    // -1: for a 75x23 button the first ring is drawRect(0, 0, 74, 22), which covers exactly 75x23.
    // A default button gets a second ring one pixel further in.
    for (int i = 0; i < outline; ++i)
        p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
    // What is left inside the outline: 73x21 of a 75x23 button, or 71x19 when it is the default
    // one.
    r.adjust(outline, outline, -outline, -outline);
    // A pressed face has no raised edge, only a dark gray line along the top and the left.
    if (pressed) {
        p.setPen(kDarkGray);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
    } else {
        drawBevel(p, r, Relief::Raised, 2);
    }
    p.restore();
}

// The groove is a one-pixel sunken edge around a white field; the contents fill that field
// from the left, up to the edge.
void drawProgressBar(const QStyleOptionProgressBar& bar, QPainter& p, QStyle::ControlElement element)
{
    if (element == QStyle::CE_ProgressBarGroove) {
        p.fillRect(bar.rect.adjusted(1, 1, -1, -1), bar.palette.color(QPalette::Base));
        drawBevel(p, bar.rect, Relief::Sunken);
        return;
    }
    const QRect inner = bar.rect;
    // The sums are done in 64 bits, since the range of two ints, or a width times the progress,
    // can overflow an int.
    const qint64 span = qint64(bar.maximum) - bar.minimum;
    // An empty range, such as the 0 to 0 of a bar with no known length, draws no fill.
    if (span <= 0 || bar.progress <= bar.minimum)
        return;
    // Progress beyond the maximum counts as a full bar. The width is rounded down: 150 pixels at
    // 33 of 100 give 49, and the whole width is reached only at the maximum.
    const qint64 done = qMin<qint64>(qint64(bar.progress) - bar.minimum, span);
    const int width = static_cast<int>(inner.width() * done / span);
    p.fillRect(QRect(inner.left(), inner.top(), width, inner.height()), bar.palette.color(QPalette::Highlight));
}

// An empty result means the pixmap is not a message-box icon, and the caller goes on to its other
// cases.
std::optional<pictures::Picture> messageIcon(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_MessageBoxInformation: return pictures::Picture::Information;
    case QStyle::SP_MessageBoxWarning: return pictures::Picture::Warning;
    case QStyle::SP_MessageBoxCritical: return pictures::Picture::Critical;
    case QStyle::SP_MessageBoxQuestion: return pictures::Picture::Question;
    default: return std::nullopt;
    }
}

// The dialog buttons' pictures of later desktops: classic buttons carry only their captions.
bool isButtonPicture(QStyle::StandardPixmap pixmap)
{
    // Relies on Qt declaring the dialog button pictures in one run from Ok to No; values outside
    // that run are left to the base style.
    return pixmap >= QStyle::SP_DialogOkButton && pixmap <= QStyle::SP_DialogNoButton;
}

} // namespace

// QProxyStyle takes ownership of the base style created here.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create("Windows"))
{}

void ClassicStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A dialog's default button stays the one the window names, wherever the focus goes; Enter
    // on another command button is taken by eventFilter.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // With autoDefault on, a button in a dialog would become the default one as soon as it got
        // the focus.
        button->setAutoDefault(false);
        // Polishing the same button again does no harm: Qt moves a filter already installed
        // instead of adding it twice.
        button->installEventFilter(this);
    }
    // Popup menus are flat white sheets with a black edge.
    if (qobject_cast<QMenu*>(widget)) {
        // PE_PanelMenu fills with the Window role, so it is this palette that turns the sheet
        // white.
        QPalette pal = widget->palette();
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            pal.setColor(role, kWhite);
        widget->setPalette(pal);
    }
}

void ClassicStyle::unpolish(QWidget* widget)
{
    // Undoes the filter from polish, so that the button no longer calls on this style once it has
    // another.
    if (qobject_cast<QPushButton*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool ClassicStyle::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return QProxyStyle::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Enter presses the focused command button; the default button takes Enter only from a
        // control that is not one.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, which is masked out; with Ctrl, Shift or
        // Alt held the key is passed on.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Repeats from a held key, and Enter on a disabled button, do nothing but are still
            // swallowed; passed on, they could reach the dialog and press its default button.
            if (!key->isAutoRepeat() && button->isEnabled())
                button->click();
            return true;
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect: {
        // Drawn whenever a control has the focus, whichever way it came; white on dark fields.
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        // The option may carry no valid background colour, as for the push buttons drawn below;
        // the palette's Window colour then decides between black and white dots.
        const QColor under = focus && focus->backgroundColor.isValid() ? focus->backgroundColor
                                                                       : option->palette.color(QPalette::Window);
        drawDottedRect(*painter, option->rect, under.lightness() < 128 ? kWhite : kBlack);
        return;
    }
    case PE_FrameMenu:
        painter->save();
        painter->setPen(kBlack);
        painter->setBrush(Qt::NoBrush);
        // The line is one pixel wide, as PM_MenuPanelWidth tells the menu, so the entries start
        // just inside it.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_PanelMenu: painter->fillRect(option->rect, option->palette.color(QPalette::Window)); return;
    case PE_FrameDefaultButton: return; // the bevel draws the heavier outline
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case CE_PushButton:
        // Drawn here so that the focus rectangle takes this style's box around the caption.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // The order matters: the bevel fills the whole face, so the caption and the focus
            // rectangle must come after it. Going through proxy() lets a style wrapped around this
            // one replace a single part.
            proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
            QStyleOptionButton label(*button);
            label.rect = subElementRect(SE_PushButtonContents, button, widget);
            proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                // Copies only the part common to all options, such as state and palette; the box
                // is replaced on the next line.
                focus.QStyleOption::operator=(*button);
                focus.rect = subElementRect(SE_PushButtonFocusRect, button, widget);
                proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        break;
    case CE_PushButtonBevel:
        // Flat buttons are left to the base style.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && !(button->features & QStyleOptionButton::Flat)) {
            drawPushButtonBevel(*button, *painter);
            return;
        }
        break;
    case CE_ProgressBar:
        // The parts are placed here, so that the fill takes this style's box.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            QStyleOptionProgressBar part(*bar);
            // Each box is worked out from the untouched bar, never from part, whose rect changes
            // from step to step.
            part.rect = subElementRect(SE_ProgressBarGroove, bar, widget);
            proxy()->drawControl(CE_ProgressBarGroove, &part, painter, widget);
            part.rect = subElementRect(SE_ProgressBarContents, bar, widget);
            proxy()->drawControl(CE_ProgressBarContents, &part, painter, widget);
            if (bar->textVisible) {
                part.rect = subElementRect(SE_ProgressBarLabel, bar, widget);
                proxy()->drawControl(CE_ProgressBarLabel, &part, painter, widget);
            }
            return;
        }
        break;
    case CE_ProgressBarGroove:
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            drawProgressBar(*bar, *painter, element);
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // One pixel in from the groove on each side, which is exactly the white field drawProgressBar
    // paints inside its sunken edge. A full bar thus ends at the edge without covering it.
    if (element == SE_ProgressBarContents)
        return QProxyStyle::subElementRect(SE_ProgressBarGroove, option, widget).adjusted(1, 1, -1, -1);
    if (element == SE_PushButtonContents) {
        // A caption taller than the room inside the bevel is drawn over the bevel, never cut: a
        // button as low as its font keeps its descenders.
        QRect contents = QProxyStyle::subElementRect(element, option, widget);
        // Only the outer pixel of outline is kept free; the bevel may be drawn over.
        const QRect face = option->rect.adjusted(1, 1, -1, -1);
        const int height = std::min(option->fontMetrics.height(), face.height());
        if (contents.height() < height) {
            // Centres the box on the face. For a button 18 high at y 0 with a font 13 high, the
            // face is 16 high from row 1, so a lower box is replaced by one from 1 + (16 - 13) / 2
            // = 2, covering rows 2 to 14.
            contents.setTop(face.top() + (face.height() - height) / 2);
            contents.setHeight(height);
        }
        return contents;
    }
    if (element == SE_PushButtonFocusRect)
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // Around the caption, not around the whole face.
            const QRect contents = QProxyStyle::subElementRect(SE_PushButtonContents, option, widget);
            // TextShowMnemonic leaves the "&" of a shortcut out of the measured width, as it is
            // left out when the caption is drawn.
            const QRect caption = button->fontMetrics.boundingRect(
                contents, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, button->text);
            // Two pixels of air at the sides and one above and below, but never over the edge: a
            // 30x13 caption gives 34x15, while a 75x23 button allows at most 69x17.
            QRect focus = caption.adjusted(-2, -1, 2, 1).intersected(button->rect.adjusted(3, 3, -3, -3));
            // Follows the caption, which the button shift metrics move by the same one pixel when
            // pressed.
            if (button->state & (State_Sunken | State_On))
                focus.translate(1, 1);
            return focus;
        }
    return QProxyStyle::subElementRect(element, option, widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 1; // the caption moves with the pressed face
    case PM_MenuPanelWidth: return 1;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
    // Shortcut letters are underlined all the time, not only while Alt is held.
    case SH_UnderlineShortcut:
    case SH_MessageBox_CenterButtons: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon ClassicStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    if (const auto icon = messageIcon(pixmap))
        return QIcon(pictures::picture(*icon));
    // An empty icon, not the base style's, so code that asks for the picture directly gets none
    // either.
    if (isButtonPicture(pixmap))
        return {};
    return QProxyStyle::standardIcon(pixmap, option, widget);
}

// Makes the same choices as standardIcon, for callers that ask for a pixmap; the two must be kept
// in step.
QPixmap ClassicStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    if (const auto icon = messageIcon(pixmap))
        return pictures::picture(*icon);
    if (isButtonPicture(pixmap))
        return {};
    return QProxyStyle::standardPixmap(pixmap, option, widget);
}

QPixmap ClassicStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption*) const
{
    if (mode != QIcon::Disabled)
        return pixmap; // a selected entry keeps its picture as drawn; the highlight is behind it
    // Grayed in palette colours: the dark parts dark gray, the light parts as they are.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Fully transparent pixels are skipped. The others that are darker than light gray
            // take dark gray's colour but keep their own alpha, so soft edges stay soft.
            if (qAlpha(c) != 0 && qGray(c) < kLightGray.lightness())
                image.setPixel(x, y, (kDarkGray.rgb() & 0xffffffu) | (static_cast<QRgb>(qAlpha(c)) << 24));
        }
    QPixmap grayed = QPixmap::fromImage(image);
    // Keeps the grayed picture at the same logical size as the original on a scaled screen.
    grayed.setDevicePixelRatio(pixmap.devicePixelRatio());
    return grayed;
}

} // namespace ui
