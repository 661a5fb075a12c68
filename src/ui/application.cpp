#include "ui/application.h"

#include <QApplication>
#include <QStyleFactory>

namespace ui {

void configureApplication(QApplication& app)
{
    app.setStyle(QStyleFactory::create("Fusion"));
    app.setApplicationName("zarn");
    app.setApplicationDisplayName(QString());
}

} // namespace ui
