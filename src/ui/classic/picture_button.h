#pragma once
// A button drawn as a picture: the raised picture normally, the pressed one while held down.
// Without pictures it is a plain raised face. It takes no focus unless its owner gives it a
// focus policy; with the focus it carries the dotted focus rectangle.

#include <QAbstractButton>
#include <QPixmap>

namespace ui {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent);

    void setPictures(const QPixmap& up, const QPixmap& down);
    bool hasPictures() const { return !m_up.isNull(); }
    QPixmap upPicture() const { return m_up; }
    QPixmap downPicture() const { return m_down; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_up;
    QPixmap m_down;
};

} // namespace ui
