/*
 * Builds a small fixed-size window with one bordered label for a path. showFile only changes and
 * paints that label; showing and hiding the window is left to the caller.
 */
#include "ui/dialogs/deleting_window.h"

#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QLabel>

namespace ui {

DeletingWindow::DeletingWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint)
{
    setObjectName("Form9");
    setWindowTitle("Deleting File:");
    setWindowColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(1530, 3825, 4215, 630));
    setFixedSize(size());

    auto* shadow = new Shape(this, kDarkGray, kDarkGray);
    shadow->setObjectName("Shape1");
    // Offset 60 twips right and 30 down from the label, which is created later and covers the
    // rest.
    placeTwips(shadow, 195, 165, 3850, 255);

    m_path = classicLabel(this, "Label2", QString(), 135, 135, 3850, 255);
    m_path->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_path->setLineWidth(1);
    setColors(m_path, kBlack, kWhite);
}

void DeletingWindow::showFile(const std::string& path)
{
    m_path->setText(QString::fromStdString(path));
    // setText alone only schedules a paint event, which would wait for the event loop.
    m_path->repaint();
}

} // namespace ui
