/*
 * Lets the user edit one file pattern. Every showing loads the box from fileSpec in the shared
 * application state, and OK stores the box's text in filterText, another field of that state;
 * fileSpec is not written here.
 */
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
// The limit also holds for text set by code: showEvent shows no more than the first 12 characters
// of a longer fileSpec.
constexpr int kPatternChars = 12;
}

FileFilterDialog::FileFilterDialog(shell::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state)
{
    setObjectName("Form4");
    setWindowTitle("File Filter");
    setWindowColors(this, kBlack, kLightGray);
    const QRect client = twipsRect(2115, 3450, 3570, 1635);
    setGeometry(client);
    setFixedSize(client.size());

    classicLabel(this, "Label1", "Enter file specs; example:     *.exe", 240, 180, 3105, 255, Qt::AlignHCenter);

    auto* shadow = new Shape(this, kDarkGray);
    shadow->setObjectName("Shape1");
    placeTwips(shadow, 720, 630, 2145, 315);

    m_pattern = new QLineEdit(this);
    m_pattern->setObjectName("Text1");
    m_pattern->setMaxLength(kPatternChars);
    setColors(m_pattern, kBlack, kWhite);
    placeTwips(m_pattern, 645, 600, 2175, 285);
    // The shadow reaches 45 twips past the box on the right (720 + 2145 against 645 + 2175) and 60
    // below it; the rest must lie under the box.
    shadow->stackUnder(m_pattern);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    placeTwips(ok, 1380, 1170, 945, 330);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &FileFilterDialog::confirm);
}

void FileFilterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_pattern->setText(QString::fromUtf8(m_state.fileSpec));
    m_pattern->selectAll();
    m_pattern->setFocus();
}

void FileFilterDialog::confirm()
{
    // Stored before accept() ends the dialog, so whoever waits for it finds the new pattern.
    m_state.filterText = m_pattern->text().toStdString();
    accept();
}

} // namespace ui
