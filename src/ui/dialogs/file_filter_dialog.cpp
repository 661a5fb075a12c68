#include "ui/dialogs/file_filter_dialog.h"

#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {
constexpr int kPatternChars = 12;
}

FileFilterDialog::FileFilterDialog(shell::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_state(state)
{
    setObjectName("Form4");
    setWindowTitle("File Filter");
    setWindowColors(this, kBlack, kLightGray);
    const QRect client = twipsRect(2115, 3450, 3570, 1635);
    setGeometry(client);
    setFixedSize(client.size());

    Label1 = classicLabel(this, "Label1", "Enter file specs; example:     *.exe", 240, 180, 3105, 255,
                          Qt::AlignHCenter);

    Shape1 = new Shape(this, kDarkGray);
    Shape1->setObjectName("Shape1");
    placeTwips(Shape1, 720, 630, 2145, 315);

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(kPatternChars);
    setColors(Text1, kBlack, kWhite);
    placeTwips(Text1, 645, 600, 2175, 285);
    Shape1->stackUnder(Text1);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    placeTwips(Command1, 1380, 1170, 945, 330);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);

    connect(Command1, &QPushButton::clicked, this, &FileFilterDialog::confirm);
}

void FileFilterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Text1->setText(QString::fromUtf8(m_state.fileSpec));
    Text1->selectAll();
    Text1->setFocus();
}

void FileFilterDialog::confirm()
{
    m_state.filterText = Text1->text().toStdString();
    accept();
}

} // namespace ui
