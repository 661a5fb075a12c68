/*
 * Renames one file or directory in a modal run. The two public methods record the target and call
 * run; showing the window fills the boxes from that target, and OK has rename pass the names to
 * fileops. m_oldName keeps the true bytes behind the boxes, because the text drawn for a name may
 * not turn back into them. The caller learns the outcome from the dialog's result, and its undo
 * record is replaced only after a rename that succeeded.
 */
#include "ui/dialogs/rename_dialog.h"

#include "fileops/rename.h"
#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

namespace ui {

namespace {

QString qText(const std::string& bytes)
{
    return QString::fromStdString(host::displayName(bytes));
}

// The bytes a box stands for: while it still shows the text drawn from shown, those very bytes
// (a name that is not valid UTF-8 draws with replacement marks), else what was typed.
std::string boxBytes(const QLineEdit* box, const std::string& shown)
{
    // The test compares text, not editing history: a name changed and then typed back as it was
    // gives the original bytes again.
    return box->text() == qText(shown) ? shown : box->text().toStdString();
}

QLineEdit* textBox(QWidget* parent, const char* name, const char* shadowName, int top)
{
    // The shadow is created first so that it lies under the box, 60 twips to the right (195
    // against 135) and 60 down: for top 780 it starts at 840.
    auto* shadow = new Shape(parent, kDarkGray);
    shadow->setObjectName(shadowName);
    placeTwips(shadow, 195, top + 60, 4095, 375);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    placeTwips(box, 135, top, 4095, 375);
    return box;
}

} // namespace

RenameDialog::RenameDialog(host::Drives& drives, const panel::Selection& selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_drives(drives),
      m_selection(selection)
{
    setObjectName("Form5");
    setWindowTitle("Rename File");
    setGeometry(twipsRect(1425, 1995, 4395, 2745));
    setFixedSize(size());

    m_dirCaption = classicLabel(this, "Label3", "Current Directory", 135, 150, 1635, 225);
    m_dirPath = classicLabel(this, "Label4", QString(), 1890, 150, 3525, 225);
    classicLabel(this, "Label1", "Current Name", 135, 570, 3015, 315);
    m_old = textBox(this, "Text1", "Shape1_0", 780);
    setColors(m_old, kBlack, kWhite);
    classicLabel(this, "Label2", "New Name", 135, 1365, 3015, 315);
    m_new = textBox(this, "Text2", "Shape1_1", 1605);

    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    placeTwips(cancel, 135, 2175, 975, 375);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    placeTwips(ok, 3255, 2175, 975, 375);
    ok->setDefault(true);

    connect(cancel, &QPushButton::clicked, this, &RenameDialog::reject);
    connect(ok, &QPushButton::clicked, this, &RenameDialog::rename);
}

void RenameDialog::showEvent(QShowEvent* event)
{
    const bool fileMode = m_target == Target::SelectedFile;
    if (fileMode) {
        // The file's own directory: the selection may hold files of another directory than the
        // current one, and the rename must reach the very file that was selected.
        m_oldName.clear();
        // Holds when nothing is selected or the record's path does not parse: the tree's directory
        // is shown with an empty name.
        m_directory = m_treeDirectory;
        if (!m_selection.empty())
            if (const auto path = host::DosPath::parse(m_selection.records().front().path)) {
                m_oldName = path->name();
                m_directory = path->parent().text();
            }
        m_old->setText(qText(m_oldName));
        m_dirPath->setText(qText(m_directory));
    } else {
        // Here the first box holds the whole path of the directory, so the separate directory line
        // is hidden below.
        m_oldName = m_treeDirectory;
        m_old->setText(qText(m_oldName));
    }
    m_dirCaption->setVisible(fileMode);
    m_dirPath->setVisible(fileMode);
    // The new name starts as a copy of the old one, all selected, so typing replaces it. Left
    // alone, it gives back the bytes of m_oldName through boxBytes.
    m_new->setText(m_old->text());
    m_new->setSelection(0, static_cast<int>(m_old->text().size()));
    m_new->setFocus();
    QDialog::showEvent(event);
}

void RenameDialog::rename()
{
    // Both boxes were filled from m_oldName, so it is the right text to compare either of them
    // with.
    const std::string typed = boxBytes(m_new, m_oldName);
    fileops::UndoRecord made;
    host::Status renamed;
    if (m_target == Target::CurrentDirectory) {
        // m_listed identifies the directory the tree showed. It is passed along only while the
        // first box still names that directory; for another path typed there it would describe the
        // wrong one, so no identity is given.
        const bool untouched = m_old->text() == qText(m_oldName);
        renamed =
            fileops::renameDirectory(m_drives, boxBytes(m_old, m_oldName), typed,
                                     untouched ? std::optional<host::DirIdentity>(m_listed) : std::nullopt, &made);
    } else
        renamed = fileops::renameFirstSelected(m_drives, m_selection.records(), typed, &made);
    // A new name another file already has: the window stays for another name. An unchanged name
    // fails as any other rename does.
    if (!renamed && renamed.error().code == EEXIST && typed != m_oldName) {
        showZarnMessage(this, QString::fromStdString(typed + " already exists. Choose another name."));
        // The window is still open, with the refused name selected so that the next typing
        // replaces it.
        m_new->selectAll();
        m_new->setFocus();
        return;
    }
    if (!renamed) {
        showZarnMessage(this, QString::fromStdString(renamed.error().text));
        // Ends the run as not accepted, so run returns false; the return after it keeps the undo
        // record from being touched.
        reject();
        return;
    }
    // The caller may pass no record. One that is passed gets the new contents here and nowhere
    // else, so a failed or cancelled rename leaves its old contents in place.
    if (m_undo)
        *m_undo = std::move(made);
    accept();
}

bool RenameDialog::renameSelectedFile(const std::string& treeDirectory, fileops::UndoRecord* undo)
{
    return run(Target::SelectedFile, treeDirectory, undo);
}

bool RenameDialog::renameCurrentDirectory(const std::string& treeDirectory, const host::DirIdentity& listed,
                                          fileops::UndoRecord* undo)
{
    // Must be set before run, which does not return until the window has closed.
    m_listed = listed;
    return run(Target::CurrentDirectory, treeDirectory, undo);
}

bool RenameDialog::run(Target target, const std::string& treeDirectory, fileops::UndoRecord* undo)
{
    m_undo = undo;
    m_target = target;
    m_treeDirectory = treeDirectory;
    // exec shows the window, and showEvent reads the target and directory at that moment, so both
    // are set above it.
    return exec() == Accepted;
}

} // namespace ui
