#include "ui/access/control_names.h"

#include <QLabel>
#include <QWidget>

namespace ui {

namespace {

struct ControlName {
    const char* window; // the window's objectName
    // The control's objectName, anywhere within the window; "NAME_*" stands for every NAME_<i>.
    const char* control;
    // Its name, or with byLabel the objectName of the label whose text names it. A "*" in it is
    // the control's <i>: in a label's objectName as it is, in a name counted from 1.
    const char* name;
    bool byLabel = false;
};

constexpr ControlName kControlNames[] = {
    {"MAIN", "Panel3D2", "Drives"},
    {"MAIN", "Dir1", "Directories"},
    {"MAIN", "VScroll1", "Files"},
    {"MAIN", "Panel3D3", "Drive"},
    {"MAIN", "Panel3D5", "Listed files"},
    {"MAIN", "List2", "Selected"},
    {"MAIN", "Panel3D1", "Commands"},
    {"MAIN", "Sel_info_lbl", "Selected files"},
    {"INI_Config", "Ext_Text_*", "Extension *"},
    {"INI_Config", "Sp_Text_*", "SP_Label_*", true},
    {"Start_up_dir", "Drive1", "Drives"},
    {"Start_up_dir", "Dir1", "Directories"},
    {"CMDialog1", "FileName", "FileNameCaption", true},
    {"CMDialog1", "Files", "Files"},
    {"CMDialog1", "FileTypes", "FileTypesCaption", true},
    {"CMDialog1", "Directories", "DirectoriesCaption", true},
    {"CMDialog1", "Drives", "DrivesCaption", true},
    {"WinSeek", "txtSearchSpec", "lblCriteria", true},
    {"WinSeek", "drvList", "Drives"},
    {"WinSeek", "dirList", "Directories"},
    {"WinSeek", "filList", "Files"},
    {"WinSeek", "lstFoundFiles", "lblfound", true},
    {"Form4", "Text1", "Label1", true},
    {"Form5", "Text1", "Label1", true},
    {"Form5", "Text2", "Label2", true},
    {"Form6", "Drive1", "Drives"},
    {"Form6", "Dir1", "Directories"},
    {"Form6", "File1", "Files"},
    {"Form7", "Text1", "Directory Name"},
    {"Form10", "Progress", "Copied"},
};

// The label also becomes the control's buddy: its "labelled by" relation, which is what names
// a combo box on Linux.
QString labelText(const QWidget* window, QWidget* control, const QString& labelName)
{
    auto* label = window->findChild<QLabel*>(labelName);
    if (label && label->parentWidget() == control->parentWidget())
        label->setBuddy(control);
    QString text = label ? label->text().trimmed() : QString();
    if (text.endsWith(':'))
        text.chop(1);
    return text;
}

// index: the control's <i>, empty for a control named in full.
void nameControl(QWidget* window, QWidget* control, const ControlName& entry, const QString& index)
{
    if (!control->accessibleName().isEmpty())
        return;
    QString name = entry.name;
    if (entry.byLabel)
        name = labelText(window, control, name.replace('*', index));
    else if (!index.isEmpty())
        name.replace('*', QString::number(index.toInt() + 1));
    control->setAccessibleName(name);
}

} // namespace

void nameControls(QWidget* window)
{
    for (const ControlName& entry : kControlNames) {
        if (window->objectName() != QLatin1String(entry.window))
            continue;
        const QString control = entry.control;
        if (!control.endsWith("_*")) {
            if (auto* w = window->findChild<QWidget*>(control))
                nameControl(window, w, entry, {});
            continue;
        }
        const QString prefix = control.chopped(1);
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->objectName().startsWith(prefix))
                nameControl(window, w, entry, w->objectName().mid(prefix.size()));
    }
}

} // namespace ui
