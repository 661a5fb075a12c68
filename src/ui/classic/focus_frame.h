#pragma once
// The keyboard focus of controls that cannot take it themselves, such as the file list's rows of
// labels: a stand-in laid over them that lets every mouse event through to them and, only while
// it has the focus, draws the dotted focus rectangle around one box.

#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

namespace ui {

// The style's dotted focus rectangle on box of widget, in the colour that shows on under.
void drawFocusRectangle(QPainter& painter, const QWidget& widget, const QRect& box, const QColor& under);

class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget* parent);

    // box in this widget's coordinates, on a background of colour under; an empty box draws nothing.
    void setFocusBox(const QRect& box, const QColor& under);
    QRect focusBox() const { return m_box; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_box;
    QColor m_under;
};

} // namespace ui
