// What assistive technology reads of every window: names, roles, plain descriptions, and the
// main window's file list with one item per file shown.
#include "ui/window_tables.h"

#include "support/main_controls_view.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/main/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace window_tables;

namespace {

// The roles of controls a user reaches; each must carry a name.
bool isControl(QAccessible::Role role)
{
    // Roles not listed, such as StaticText, Grouping and Whitespace, give false, so the check for
    // a name passes over them.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::ScrollBar:
    case QAccessible::ProgressBar: return true;
    default: return false;
    }
}

// Every interface below iface, a combo box's own popup list left out.
void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0)
{
    // A failed ASSERT leaves only this call: the caller's loop goes on with the next child, so one
    // bad branch does not hide faults in the others.
    ASSERT_NE(iface, nullptr);
    ASSERT_LT(depth, 20) << "the tree has a cycle";
    visit(iface);
    // The visit comes before this return, so the combo box itself is still checked and only what
    // lies below it is skipped.
    if (iface->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        ASSERT_NE(child, nullptr);
        // Links must agree both ways: a child reached from iface has to name iface as its parent,
        // or a screen reader that climbs up would land elsewhere than where it came down.
        EXPECT_EQ(child->parent(), iface) << child->text(QAccessible::Name).toStdString();
        walk(child, visit, depth + 1);
    }
}

QString nameOf(QAccessibleInterface* iface)
{
    // For failure messages. An interface without a QObject behind it, as an item of a list may be,
    // falls back to its accessible name.
    return iface->object() ? iface->object()->objectName() : iface->text(QAccessible::Name);
}

// On Linux a combo box's name is its text; a label that names it is its "labelled by" relation.
QString accessibleName(QAccessibleInterface* iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    if (iface->role() != QAccessible::ComboBox || labels.isEmpty())
        return iface->text(QAccessible::Name);
    // Each relation is a pair of interface and relation kind; the first label's own name stands
    // for the combo box. A combo box without a label has already returned its own name above.
    return labels.first().first->text(QAccessible::Name);
}

// The parameter is the id of a window table, which Windows::open turns into an open window.
class Accessibility : public ::testing::TestWithParam<std::string> {};

TEST_P(Accessibility, EveryShownControlHasANameAndPlainDescription)
{
    Windows windows;
    QWidget* w = windows.open(GetParam());
    int seen = 0;
    walk(QAccessible::queryAccessibleInterface(w), [&](QAccessibleInterface* iface) {
        ++seen;
        // Stands before the early return, so hidden interfaces and those that are not controls are
        // checked too. A '<' would mean markup reaching the description, which is read out as
        // plain text.
        EXPECT_FALSE(iface->text(QAccessible::Description).contains('<')) << nameOf(iface).toStdString();
        if (iface->state().invisible || !isControl(iface->role()))
            return;
        EXPECT_FALSE(accessibleName(iface).trimmed().isEmpty())
            << nameOf(iface).toStdString() << " (role " << iface->role() << ")";
    });
    // The window itself counts as one, so a walk that found nothing below it fails here instead of
    // passing with no control checked.
    EXPECT_GT(seen, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Accessibility, ::testing::ValuesIn(tableIds()), testName);

// One expected control: window is the id given to Windows::open, control the widget's object name,
// and name and role what the accessibility interface must report.
struct Named {
    const char* window;
    const char* control;
    const char* name;
    QAccessible::Role role;
};

// Rows with the role Whitespace are widgets that carry no information for a reader. List2 and
// selected_lbl share the name Selected, so the role is what tells the list from its caption.
const Named kNamed[] = {
    {"MAIN wide", "Disk_button_1", "Drive C", QAccessible::Button},
    {"MAIN wide", "Dir1", "Directories", QAccessible::Tree},
    {"MAIN wide", "File_list", "Files", QAccessible::List},
    {"MAIN wide", "zip_lbl", "Zip", QAccessible::Button},
    {"MAIN wide", "Edit_lbl", "Edit", QAccessible::Button},
    {"MAIN wide", "View_lbl", "View", QAccessible::Button},
    {"MAIN wide", "Undelete_btn", "Undelete", QAccessible::Button},
    {"MAIN wide", "List2", "Selected", QAccessible::List},
    {"MAIN wide", "selected_lbl", "Selected", QAccessible::StaticText},
    {"MAIN wide", "Shape2", "", QAccessible::Whitespace},
    {"MAIN wide", "Panel3D4", "", QAccessible::Whitespace},
    {"MAIN narrow", "Panel3D1", "Commands", QAccessible::Grouping},
    {"INI_Config", "Sp_Text_1", "Editor", QAccessible::EditableText},
    {"INI_Config", "Ext_Text_0", "Extension 1", QAccessible::EditableText},
    {"CMDialog1", "FileName", "File Name", QAccessible::EditableText},
    {"CMDialog1", "FileTypes", "List Files of Type:", QAccessible::ComboBox},
    {"CMDialog1", "Directories", "Directories", QAccessible::Tree},
    {"WinSeek", "txtSearchSpec", "Search For", QAccessible::EditableText},
    {"WinSeek", "lstFoundFiles", "Files Found", QAccessible::List},
    {"Form4", "Text1", "Enter file specs; example:     *.exe", QAccessible::EditableText},
    {"Form5", "Text1", "Current Name", QAccessible::EditableText},
    {"Form5", "Text2", "New Name", QAccessible::EditableText},
    {"Form6", "Dir1", "Directories", QAccessible::Tree},
    {"Form7", "Text1", "Directory Name", QAccessible::EditableText},
    {"h_config", "D_CD", "D CD Rom", QAccessible::RadioButton},
    {"h_config", "Frame3D3", "C", QAccessible::Grouping},
};

TEST(AccessibleNames, NameAndRoleOfEachControl)
{
    // Each row opens its own windows, so no row depends on what an earlier one left behind. A
    // failed ASSERT ends the whole test and leaves later rows unchecked; the trace says which row
    // it was.
    for (const Named& row : kNamed) {
        SCOPED_TRACE(std::string(row.window) + " " + row.control);
        Windows windows;
        QWidget* w = windows.open(row.window);
        auto* control = w->findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(accessibleName(iface), QString(row.name));
        EXPECT_EQ(iface->role(), row.role);
    }
}

QAccessibleInterface* fileList(QWidget* main)
{
    return QAccessible::queryAccessibleInterface(main->findChild<QWidget*>("File_list"));
}

TEST(AccessibleFileList, HoldsOneItemPerShownFileWithItsDetailsAndSelection)
{
    Windows windows;
    auto* main = static_cast<ui::MainWindow*>(windows.open("MAIN wide"));
    QAccessibleInterface* list = fileList(main);
    // An ASSERT, because the lines below use child 0 and child 1 without checking them for null.
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* notes = list->child(0);
    EXPECT_EQ(notes->role(), QAccessible::ListItem);
    EXPECT_EQ(notes->text(QAccessible::Name), "notes.doc");
    EXPECT_TRUE(notes->text(QAccessible::Description).startsWith("5, "))
        << notes->text(QAccessible::Description).toStdString();
    EXPECT_EQ(list->indexOfChild(notes), 0);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "readme.txt");
    EXPECT_TRUE(notes->state().selectable);
    EXPECT_FALSE(notes->state().selected);
    // The item covers its whole row, and the row is found at a point of it.
    const QRect row = notes->rect();
    // QRect::right() is the last column inside the rectangle, hence the + 1. With a name cell at x
    // 10 and a time cell from 100 to 149, the row is 149 - 10 + 1 = 140 wide.
    EXPECT_EQ(row.width(), testing_support::controlsOf(*main).fileTimes[0]->geometry().right() -
                               testing_support::controlsOf(*main).fileNames[0]->x() + 1);
    EXPECT_EQ(list->childAt(row.center().x(), row.center().y()), notes);
    // Asked at the same point, the window answers with the list and not the item: a hit test goes
    // down one level at a time.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main)->childAt(row.center().x(), row.center().y()), list);

    testing_support::controlsOf(*main).selectAllAction->trigger();
    // The state is asked for again after the action, so it must follow the selection; notes
    // reported itself unselected above.
    EXPECT_TRUE(list->child(0)->state().selected);
    EXPECT_TRUE(list->child(1)->state().selected);
}

TEST(AccessibleFileList, TheRowCellsAreNotControlsOfTheirOwn)
{
    Windows windows;
    QWidget* main = windows.open("MAIN wide");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main);
    int lists = 0;
    walk(window, [&](QAccessibleInterface* iface) {
        // Interfaces without an object get an empty name, which matches none of the prefixes
        // below.
        const QString name = iface->object() ? iface->object()->objectName() : QString();
        EXPECT_FALSE(name.startsWith("File_attribs_") || name.startsWith("Date_lbl_") || name.startsWith("Time_lbl_"))
            << name.toStdString();
        // Name cells may appear in the tree, unlike the attribute, date and time cells, but only
        // directly under the file list.
        if (name.startsWith("File_name_")) {
            EXPECT_EQ(iface->parent(), fileList(main));
        }
        // The comparison adds 1 or 0, so the total shows that the list is reached exactly once.
        lists += name == "File_list";
    });
    EXPECT_EQ(lists, 1);
}

TEST(AccessibleFileList, ToolPanelsPressLikeButtons)
{
    Windows windows;
    QWidget* main = windows.open("MAIN wide");
    auto* zip = main->findChild<QWidget*>("zip_lbl");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(zip);
    ASSERT_NE(iface->actionInterface(), nullptr);
    // Press must be the one action offered; the whole list is compared, so an extra action fails
    // as well.
    EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(iface->childCount(), 0);
}

TEST(AccessibleMessageBox, CarriesItsText)
{
    QString role, text;
    // Queued before the message box opens, because showZarnMessage does not return until the box
    // is closed. The timer fires in the box's own event loop, reads it and accepts it, which lets
    // the call below return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        // Kept as strings while the box is still open, since the interface cannot be relied on
        // once the box is gone.
        role = QString::number(iface->role());
        text = iface->text(QAccessible::Value) + "|" + iface->text(QAccessible::Name);
        box->accept();
    });
    ui::showZarnMessage(nullptr, "Path <b>not</b> found");
    EXPECT_EQ(role, QString::number(QAccessible::AlertMessage));
    // The tags must come through as typed, so a path or message holding '<' is read out literally.
    // The part after the bar is the box's accessible name.
    EXPECT_EQ(text, "Path <b>not</b> found|ZARN6");
}

} // namespace
