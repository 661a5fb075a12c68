/*
 * Compares a live window with a table: first title, client size, position and background, then
 * every control row, then the order in which shadows and controls are stacked. Controls are found
 * by object name, places are converted from twips to pixels, and colours are read from where each
 * kind of widget really keeps them. A row states only what it cares about; fields left free or
 * unset are skipped. Each row is checked in a function of its own, so a failed ASSERT ends that
 * row and the remaining ones are still compared.
 */
#include "table_check.h"

#include "ui/classic/frame3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

using namespace window_tables;

namespace {

// "^name" is the parent of the control called name.
QWidget* findControl(QWidget* window, const QString& name)
{
    // The caret reaches containers that have no name of their own: "^Label5" gives the widget that
    // Label5 lies in. If the named child is missing the result is null, as for a plain name.
    if (name.startsWith('^')) {
        QWidget* child = window->findChild<QWidget*>(name.mid(1));
        return child ? child->parentWidget() : nullptr;
    }
    return window->findChild<QWidget*>(name);
}

// Formats a colour for failure messages, as in "(0,128,128)".
std::string describe(const QColor& c)
{
    return c.isValid() ? QString("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString() : "none";
}

bool matches(const Colour& expected, const QColor& actual)
{
    // An exact colour takes precedence, and the hue is then not looked at.
    if (expected.exact.isValid())
        return actual.isValid() && actual.rgb() == expected.exact.rgb();
    const int r = actual.red(), g = actual.green(), b = actual.blue();
    // A hue fixes the relation between the channels and not their brightness: (0,128,128) and
    // (0,255,255) both count as cyan, while (0,128,127) does not.
    switch (expected.hue) {
    case Hue::Green: return r == 0 && g > 0 && b == 0;
    case Hue::Cyan: return r == 0 && g > 0 && g == b;
    case Hue::Yellow: return r > 0 && r == g && b == 0;
    case Hue::Red: return r > 0 && g == 0 && b == 0;
    case Hue::None: return true;
    }
    return false;
}

// What the control shows as its caption, for the kinds that carry one.
std::optional<QString> captionOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* f = qobject_cast<const ui::Frame3D*>(w))
        return f->caption();
    if (const auto* p = qobject_cast<const ui::Panel3D*>(w))
        return p->caption();
    // Differs from an empty caption: this kind of widget has none, and a row that expects one
    // fails.
    return std::nullopt;
}

QColor fillOf(const QWidget* w)
{
    // A shape keeps its fill itself, so the background colour of the widget would not tell what is
    // drawn.
    if (const auto* s = qobject_cast<const ui::Shape*>(w))
        return s->fill();
    // Text boxes, lists and drive lists show their field, not the window behind it.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const QComboBox*>(w))
        return w->palette().color(QPalette::Active, QPalette::Base);
    return ui::backgroundColor(w);
}

// The text of a field is drawn in its Text role, everything else in WindowText.
QColor textOf(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const QComboBox*>(w))
        return w->palette().color(QPalette::Active, QPalette::Text);
    return ui::textColor(w);
}

// Checks each side on its own, so a row can fix some and leave others free. A free side goes into
// the conversion as 0, and the result for it is never compared.
void expectBox(const QWidget* w, const ControlRow& row)
{
    const QRect expected = ui::twipsRect(row.left == kFree ? 0 : row.left, row.top == kFree ? 0 : row.top,
                                         row.width == kFree ? 0 : row.width, row.height == kFree ? 0 : row.height);
    const QRect actual = w->geometry();
    if (row.left != kFree) {
        EXPECT_EQ(actual.x(), expected.x()) << "left";
    }
    if (row.top != kFree) {
        EXPECT_EQ(actual.y(), expected.y()) << "top";
    }
    if (row.width != kFree) {
        EXPECT_EQ(actual.width(), expected.width()) << "width";
    }
    if (row.height != kFree) {
        EXPECT_EQ(actual.height(), expected.height()) << "height";
    }
}

void expectControl(QWidget* window, const ControlRow& row)
{
    // Adds the control's name to every failure reported from here on, since the messages below
    // name only the property.
    SCOPED_TRACE(row.name.toStdString());
    QWidget* w = findControl(window, row.name);
    ASSERT_NE(w, nullptr) << "missing";
    // An empty parent means that the control lies directly in the window.
    const QWidget* expectedParent = row.parent.isEmpty() ? window : findControl(window, row.parent);
    ASSERT_NE(expectedParent, nullptr) << row.parent.toStdString();
    EXPECT_EQ(w->parentWidget(), expectedParent) << "lies in " << w->parentWidget()->objectName().toStdString();
    expectBox(w, row);
    // Skipped only if the row gives no caption; an empty one is still compared.
    if (row.caption) {
        const std::optional<QString> caption = captionOf(w);
        ASSERT_TRUE(caption.has_value()) << "carries no caption";
        EXPECT_EQ(caption->toStdString(), row.caption);
    }
    if (row.text.checked()) {
        EXPECT_TRUE(matches(row.text, textOf(w))) << "text " << describe(textOf(w));
    }
    if (row.background.checked()) {
        EXPECT_TRUE(matches(row.background, fillOf(w))) << "background " << describe(fillOf(w));
    }
    if (row.border.checked()) {
        const auto* shape = qobject_cast<const ui::Shape*>(w);
        ASSERT_NE(shape, nullptr) << "only shapes have a border colour";
        EXPECT_TRUE(matches(row.border, shape->border())) << "border " << describe(shape->border());
    }
    if (row.align) {
        const auto* label = qobject_cast<const QLabel*>(w);
        ASSERT_NE(label, nullptr) << "only labels are aligned";
        // Only the horizontal part is compared: right aligned and vertically centred counts simply
        // as right aligned.
        EXPECT_EQ(static_cast<int>(label->alignment() & Qt::AlignHorizontal_Mask), row.align) << "alignment";
    }
}

// A shadow lies beneath its control: earlier among their common parent's children.
void expectBeneath(QWidget* window, const char* shadowName, const char* controlName)
{
    SCOPED_TRACE(std::string(shadowName) + " beneath " + controlName);
    QWidget* shadow = findControl(window, shadowName);
    QWidget* control = findControl(window, controlName);
    ASSERT_TRUE(shadow && control);
    // Positions in the child list can be compared only between siblings.
    ASSERT_EQ(shadow->parentWidget(), control->parentWidget());
    // Qt paints siblings in the order of this list, so a later child covers an earlier one.
    const QObjectList& stack = control->parentWidget()->children();
    EXPECT_LT(stack.indexOf(shadow), stack.indexOf(control));
}

} // namespace

void expectMatchesTable(QWidget* window, const WindowTable& t)
{
    EXPECT_EQ(window->windowTitle().toStdString(), t.title);
    // size() leaves out the window frame, so it matches the client size of the table.
    EXPECT_EQ(window->size(), ui::twipsRect(0, 0, t.clientWidth, t.clientHeight).size()) << "client size";
    // The left side decides for both: if it is free, the top is not checked either.
    if (t.left != kFree) {
        EXPECT_EQ(window->geometry().topLeft(), ui::twipsRect(t.left, t.top, 0, 0).topLeft())
            << "position on the screen";
    }
    EXPECT_EQ(ui::backgroundColor(window).rgb(), t.background.rgb()) << describe(ui::backgroundColor(window));
    for (const ControlRow& row : t.controls)
        expectControl(window, row);
    for (const auto& [shadow, control] : t.shadows)
        expectBeneath(window, shadow, control);
}
