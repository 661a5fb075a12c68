/*
 * Creates labels, shapes, panels, buttons and popup menus, each with an object name and a Qt
 * parent, and places all but the menus by twips. popupMenu names its actions from the items it is
 * handed, and menuItem later finds an action by that name, so the menu has to be built first.
 */
#include "ui/main/control_builders.h"

#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <string_view>

namespace ui {

QString indexed(const char* name, int i)
{
    // The name "Row" with i = 3 gives "Row_3".
    return QString("%1_%2").arg(name).arg(i);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QColor& text,
              const QColor& background, int l, int t, int w, int h, Qt::Alignment align)
{
    auto* lbl = named(new QLabel(caption, parent), name);
    // A caption is never read as rich text: "<b>" shows as those three characters.
    lbl->setTextFormat(Qt::PlainText);
    setColors(lbl, text, background);
    lbl->setAlignment(align | Qt::AlignVCenter);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

Shape* shadow(QWidget* parent, const QString& name, int l, int t, int w, int h)
{
    return shadow(parent, name, l, t, w, h, kDarkGray);
}

Shape* shadow(QWidget* parent, const QString& name, int l, int t, int w, int h, const QColor& fill)
{
    auto* s = named(new Shape(parent, fill), name);
    placeTwips(s, l, t, w, h);
    return s;
}

Panel3D* panel(QWidget* parent, const QString& name, const QColor& background, int l, int t, int w, int h)
{
    auto* p = named(new Panel3D(parent), name);
    setColors(p, kBlack, background);
    placeTwips(p, l, t, w, h);
    return p;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Tab reaches the button, while a click on it leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    placeTwips(b, l, t, w, h);
    return b;
}

QMenu* popupMenu(QWidget* window, const QString& name, std::span<const MenuItem> items)
{
    QMenu* menu = named(new QMenu(window), name);
    for (const MenuItem& item : items) {
        // The text is compared, not the pointer. A separator is an action as well, so it gets its
        // object name below like the others.
        QAction* action = std::string_view(item.caption) == "-" ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(item.name);
        action->setCheckable(item.checkable);
    }
    return menu;
}

QAction* menuItem(QWidget* window, const char* name)
{
    // Searches at every depth, so it finds actions owned by window's menus; null when none has the
    // name.
    return window->findChild<QAction*>(name);
}

} // namespace ui
