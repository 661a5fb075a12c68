#include "ui/dialogs/zarn_message.h"

#include <QMessageBox>

namespace ui {

void showZarnMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
    box.setObjectName("ZarnMessage");
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ui
