#pragma once
// The application style: Fusion, with command buttons drawn as the classic flat-faced buttons
// (black outline, two-step raised edge, a heavier outline on the default button).

#include <QProxyStyle>

namespace ui {

class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace ui
