#pragma once
// A captioned 3-D frame: an etched rectangle with its caption at the top left. The caller
// places child controls inside in frame coordinates.

#include <QString>
#include <QWidget>

namespace ui {

class Frame3D : public QWidget {
    Q_OBJECT
public:
    Frame3D(const QString& caption, QWidget* parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};

} // namespace ui
