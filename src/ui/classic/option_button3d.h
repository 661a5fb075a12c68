#pragma once
// A 3-D option button: a sunken round well with a black dot when chosen, the caption to its
// right. Exclusive within its parent, as every radio button is.

#include <QRadioButton>

namespace ui {

class OptionButton3D : public QRadioButton {
    Q_OBJECT
public:
    OptionButton3D(const QString& caption, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the caption is drawn, right of the well.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box answers the mouse, not only the circle and the caption's text.
    bool hitButton(const QPoint& pos) const override;
};

} // namespace ui
