/*
 * Asks for the name of a new directory and creates it when OK is pressed. The call order matters:
 * ask() stores the tree path, the listed directory and the undo target before exec(), which shows
 * the window through setVisible(), where the text box is filled from the stored path, and
 * okClicked() then uses all three.
 */
#include "ui/dialogs/create_directory_dialog.h"

#include "drives/directory_commands.h"
#include "host/host.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"

#include <QLineEdit>
#include <QPushButton>

namespace ui {

CreateDirectoryDialog::CreateDirectoryDialog(host::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_host(host)
{
    setObjectName("Form7");
    setWindowTitle("Create Directory");
    setModal(true);
    setWindowColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(240, 4905, 6585, 1350));
    setFixedSize(size());

    // Made before the text box so that it lies beneath it, 60 twips further right and down.
    auto* shadow = new Shape(this, kLightGray, kDarkGray);
    shadow->setObjectName("Shape1");
    placeTwips(shadow, 345, 195, 5955, 345);

    m_name = new QLineEdit(this);
    m_name->setObjectName("Text1");
    setColors(m_name, kBlack, kWhite);
    placeTwips(m_name, 285, 135, 5955, 345);

    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    placeTwips(cancel, 3615, 765, 1155, 375);
    connect(cancel, &QPushButton::clicked, this, &CreateDirectoryDialog::reject);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command2");
    ok->setDefault(true);
    placeTwips(ok, 5085, 765, 1155, 375);
    connect(ok, &QPushButton::clicked, this, &CreateDirectoryDialog::okClicked);
}

void CreateDirectoryDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible)
        return;
    // Filled each time the window opens, so what the user types survives a switch of windows;
    // after the dialog's own focus handling, which would select the whole text.
    m_name->setFocus(Qt::OtherFocusReason);
    m_name->setText(QString::fromStdString(drives::createDirectoryPrefill(m_treePath)));
    m_name->deselect();
    // With nothing selected and the cursor at the end, typing adds to the offered path instead of
    // replacing it.
    m_name->setCursorPosition(m_name->text().size());
}

void CreateDirectoryDialog::okClicked()
{
    // Collected in a local record, so a failed creation leaves the caller's undo record untouched.
    fileops::UndoRecord made;
    const host::Status created =
        drives::createDirectory(m_host.drives, m_name->text().toStdString(), m_treePath, m_listed, &made);
    if (!created)
        showZarnMessage(this, QString::fromStdString(created.error().text));
    else if (m_undo)
        *m_undo = std::move(made);
    // Accepts after a failure too, which is why ask() returns true in that case.
    accept();
}

bool CreateDirectoryDialog::ask(const host::DosPath& treePath, const host::DirIdentity& listed,
                                fileops::UndoRecord* undo)
{
    // Set on every call, null included, so a pointer from an earlier call is not used again. The
    // record must outlive exec().
    m_undo = undo;
    m_treePath = treePath;
    m_listed = listed;
    return exec() == Accepted;
}

} // namespace ui
