#include "ui/access/panel_access.h"

#include "ui/classic/panel3d.h"

#include <QLabel>

namespace ui {

PanelAccess::PanelAccess(Panel3D* panel) : QAccessibleWidget(panel)
{}

Panel3D* PanelAccess::panel() const
{
    return static_cast<Panel3D*>(widget());
}

bool PanelAccess::isButton() const
{
    return panel()->isPressable();
}

QAccessible::Role PanelAccess::role() const
{
    if (isButton())
        return QAccessible::Button;
    // A panel with no name of its own is a frame drawn around or behind other controls.
    return text(QAccessible::Name).isEmpty() ? QAccessible::Whitespace : QAccessible::Grouping;
}

QString PanelAccess::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !panel()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    if (!panel()->caption().isEmpty())
        return panel()->caption();
    // A tool panel's caption is a label of its own lying on it.
    if (isButton())
        if (const auto* caption = panel()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            return caption->text();
    return {};
}

// A button's caption is its name, not a control within it.
int PanelAccess::childCount() const
{
    return isButton() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface* PanelAccess::child(int index) const
{
    return isButton() ? nullptr : QAccessibleWidget::child(index);
}

int PanelAccess::indexOfChild(const QAccessibleInterface* child) const
{
    return isButton() ? -1 : QAccessibleWidget::indexOfChild(child);
}

QStringList PanelAccess::actionNames() const
{
    return isButton() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
}

void PanelAccess::doAction(const QString& action)
{
    if (isButton() && action == pressAction() && panel()->isEnabled())
        emit panel()->clicked();
    else
        QAccessibleWidget::doAction(action);
}

} // namespace ui
