/*
 * Connects the program's widgets to Qt's accessibility. Qt hands a class name and an object to the
 * factory, which picks an interface for the custom widgets or declines, while an application-wide
 * event filter has controls named when their window is shown. One call puts both in place, and it
 * needs the application object to exist.
 */
#include "ui/access/accessibility.h"

#include "ui/access/control_names.h"
#include "ui/access/dir_tree_access.h"
#include "ui/access/file_list_access.h"
#include "ui/access/panel_access.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/panel3d.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

namespace ui {

namespace {

QAccessibleInterface* zarnInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::Panel3D"))
        return new PanelAccess(static_cast<Panel3D*>(object));
    if (className == QLatin1String("ui::DirList"))
        return new DirTreeAccess(static_cast<DirList*>(object));
    if (className == QLatin1String("ui::Frame3D")) {
        auto* frame = static_cast<Frame3D*>(object);
        return new QAccessibleWidget(frame, QAccessible::Grouping, frame->caption());
    }
    if (className == QLatin1String("ui::MainWindow") || className == QLatin1String("QLabel") ||
        className == QLatin1String("ui::FocusFrame"))
        return fileListAccess(object);
    if (className == QLatin1String("ui::Shape")) {
        // A shape that is not a direct child of the main window gets null here and becomes filler.
        if (QAccessibleInterface* list = fileListAccess(object))
            return list;
        // Shadows and backgrounds are decoration: filler, which screen readers pass over.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Whitespace);
    }
    // Null lets Qt go on to the base class's name and, in the end, to its own interface for the
    // widget.
    return nullptr;
}

// Names the controls of each window as it is shown, however and wherever it was made.
class ControlNamer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto* w = static_cast<QWidget*>(watched); w->isWindow())
                nameControls(w);
        return false;
    }
};

} // namespace

void installAccessibility(QApplication& app)
{
    QAccessible::installFactory(zarnInterface);
    // The application owns the filter as its parent, so nothing else has to delete it.
    app.installEventFilter(new ControlNamer(&app));
}

} // namespace ui
