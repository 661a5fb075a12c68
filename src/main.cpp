#include "ui/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::configureApplication(app);
    return 0;
}
