#pragma once
// The kinds of control the main window is made of, each created at its place in twips. The
// window's parts build their controls from these.

#include <QColor>
#include <QString>
#include <Qt>

#include <span>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace ui {

class Panel3D;
class Shape;

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// The objectName of an array's element: `name_<i>`.
QString indexed(const char* name, int i);

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QColor& text,
              const QColor& background, int l, int t, int w, int h, Qt::Alignment align = Qt::AlignLeft);
// A shadow, dark grey unless told, or a background of another colour.
Shape* shadow(QWidget* parent, const QString& name, int l, int t, int w, int h);
Shape* shadow(QWidget* parent, const QString& name, int l, int t, int w, int h, const QColor& fill);
Panel3D* panel(QWidget* parent, const QString& name, const QColor& background, int l, int t, int w, int h);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h);

struct MenuItem {
    const char* name;
    const char* caption; // "-" is a separator line
    bool checkable;
};

// A popup menu of window with its items, in order.
QMenu* popupMenu(QWidget* window, const QString& name, std::span<const MenuItem> items);
// The item of that objectName among window's menus.
QAction* menuItem(QWidget* window, const char* name);

} // namespace ui
