#pragma once
// The program's message boxes. Every notice and question goes through showMessageBox: its text
// is always plain text (a file name is never read as markup), and the pointer is the normal
// arrow while the box waits, whatever the command in hand has set.

#include <QMessageBox>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace ui {

inline constexpr const char* kMessageTitle = "ZARN6";

struct MessageBoxContent {
    QString text;
    QString title = kMessageTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // NoButton leaves the choice to the box: its first accepting button.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Empty for a box that tests need not tell apart from others.
    QString objectName = {};
    // Captions for buttons that say what they do ("Run" on Yes).
    std::vector<std::pair<QMessageBox::StandardButton, QString>> captions = {};
};

// The button the user chose; Escape chooses the box's cancelling button, or OK when it has none.
QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageBoxContent& content);

// The plain message: the application title and one OK button.
void showZarnMessage(QWidget* parent, const QString& text);

} // namespace ui
