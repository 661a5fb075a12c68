#pragma once
// What assistive technology is told of a 3-D panel: a panel that acts when clicked (the tool
// panels "Zip", "Edit", "View") is a push button named by its caption; any other panel is a
// group holding its controls, or filler when it has no name.

#include <QAccessibleWidget>

namespace ui {

class Panel3D;

class PanelAccess : public QAccessibleWidget {
public:
    explicit PanelAccess(Panel3D* panel);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    Panel3D* panel() const;
    bool isButton() const;
};

} // namespace ui
