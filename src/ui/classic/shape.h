#pragma once
// A plain rectangle, for shadows and frames. It never takes the mouse: clicks go to what lies
// beneath it. A shadow is lowered beneath its control by the caller.

#include <QColor>
#include <QWidget>

namespace ui {

class Shape : public QWidget {
    Q_OBJECT
public:
    // An invalid fill draws the outline only; an invalid border draws no outline.
    Shape(QWidget* parent, const QColor& fill, const QColor& border = QColor());

    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    void setBorder(const QColor& border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};

} // namespace ui
