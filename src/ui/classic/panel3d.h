#pragma once
// A raised 3-D panel with a bevelled edge that holds other controls and may carry a centred
// caption. Clickable, because some panels are buttons: given a focus policy, such a panel is a
// Tab stop that Space or Return presses as a click does, and it carries the focus rectangle.

#include <QFrame>
#include <QString>

namespace ui {

class Panel3D : public QFrame {
    Q_OBJECT
public:
    explicit Panel3D(QWidget* parent, const QString& caption = {});

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // A panel something listens to the clicks of: a button, to the user and to screen readers.
    bool isPressable() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_pressed = false;
};

} // namespace ui
