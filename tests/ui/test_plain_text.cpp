// Nothing the file system or a settings file holds is ever read as markup: every label of every
// window is plain text, and so are the names, tooltips and messages drawn from names.

#include "support/dialog_controls.h"
#include "support/main_window_fixture.h"
#include "support/modal_answerer.h"
#include "ui/main/main_file_panel.h"
#include "window_tables.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using window_tables::tableIds;
using window_tables::testName;

class PlainText : public ::testing::TestWithParam<std::string> {};

TEST_P(PlainText, EveryLabelOfTheWindowIsPlainText)
{
    window_tables::Windows windows;
    QWidget* window = windows.open(GetParam());
    ASSERT_NE(window, nullptr);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // The file dialog's own labels hold only its own fixed words.
        bool inFileDialog = false;
        for (const QWidget* w = label; w && !inFileDialog; w = w->parentWidget())
            inFileDialog = qobject_cast<const QFileDialog*>(w) != nullptr;
        if (!inFileDialog) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, PlainText, ::testing::ValuesIn(tableIds()), testName);

class NamesAsText : public testing_support::MainWindowTest {};

TEST_F(NamesAsText, NamesThatLookLikeMarkupShowAsTheyAreInRowsTooltipsAndMessages)
{
    const char* const names[] = {"<b>bold.txt", "<h1>big.txt", "<i>italic.txt", "<u>u.txt"};
    for (const char* name : names)
        tree.createFile(std::string("c/work/") + name, "x");
    writeSettings("c:\\work");
    ui::MainWindow& w = start();
    const testing_support::MainControlsView c = testing_support::controlsOf(w);
    for (int row = 0; row < 4; ++row) {
        const QString shown = c.fileNames[row]->text().trimmed();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_TRUE(shown.startsWith('<'));
        EXPECT_EQ(c.fileNames[row]->textFormat(), Qt::PlainText);
        // A tooltip is drawn as markup when it looks like markup: what it draws must be the name.
        QTextDocument tip;
        tip.setHtml(c.fileNames[row]->toolTip());
        EXPECT_EQ(tip.toPlainText().trimmed(), shown);
    }

    testing_support::ModalAnswerer answers;
    Qt::TextFormat format = Qt::AutoText;
    answers.chooseButton = [&format](QMessageBox* box) {
        format = box->textFormat();
        return box->defaultButton();
    };
    answers.onDialog = [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(testing_support::fileFilter::kPattern)->setText("<b>x\\*.*");
        dialog->findChild<QPushButton*>(testing_support::fileFilter::kOk)->click();
    };
    c.fileFilterAction->trigger();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_TRUE(answers.messages()[0].contains("<b>x\\*.*"));
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
