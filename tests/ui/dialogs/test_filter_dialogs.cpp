/*
 * Tests two dialogs that set the file filter held in a shared AppState: one takes a typed pattern,
 * the other offers an option per extension. The extension dialog needs prepare() before a use, to
 * fill and size its options. Interaction goes through runModal(), which queues the steps and then
 * blocks in exec(); the tests afterwards compare filterText, the return code and the state of the
 * controls. Layout tests inspect the windows without showing them.
 */
#include "ui/dialogs/extension_filter_dialog.h"
#include "ui/dialogs/file_filter_dialog.h"

#include "panel/extension_filter.h"
#include "support/dialog_controls.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::twipsRect;
namespace extensionFilter = testing_support::extensionFilter;
namespace fileFilter = testing_support::fileFilter;

// Runs the dialog modally; steps run one after another once it is shown, the last should close it.
int runModal(QDialog& dialog, std::function<void()> steps)
{
    // Queued ahead of exec(), so it runs in the dialog's own loop. If the steps fail to close the
    // dialog, exec() does not return.
    QTimer::singleShot(0, &dialog, [&dialog, steps] {
        if (dialog.isVisible())
            steps();
    });
    return dialog.exec();
}

ui::OptionButton3D* option(ui::ExtensionFilterDialog& d, int k)
{
    // Options carry the names Ext_0, Ext_1 and so on; an index without an option gives null.
    return d.findChild<ui::OptionButton3D*>(QString("Ext_%1").arg(k));
}

panel::FilterExtOptions threeExtensions()
{
    // Yields four options, since *.* comes ahead of the three extensions. The second argument is
    // the pattern in force, which decides the option that starts checked.
    return panel::extensionOptions({"c  ", "exe", "txt"}, "*.*");
}

TEST(FileFilterDialog, LayoutCaptionAndControls)
{
    shell::AppState state;
    ui::FileFilterDialog form(state);
    EXPECT_EQ(form.windowTitle(), "File Filter");
    EXPECT_EQ(form.geometry(), twipsRect(2115, 3450, 3570, 1635));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // fixed border
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    auto* label = form.findChild<QLabel*>("Label1");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Enter file specs; example:     *.exe");
    EXPECT_EQ(label->geometry(), twipsRect(240, 180, 3105, 255));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);

    auto* text = form.findChild<QLineEdit*>(fileFilter::kPattern);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->geometry(), twipsRect(645, 600, 2175, 285));
    EXPECT_EQ(text->maxLength(), 12);
    EXPECT_EQ(text->palette().color(QPalette::Base), ui::kWhite);

    auto* shadow = form.findChild<ui::Shape*>("Shape1");
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->geometry(), twipsRect(720, 630, 2145, 315));
    EXPECT_EQ(shadow->fill(), ui::kDarkGray);

    auto* ok = form.findChild<QPushButton*>(fileFilter::kOk);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), twipsRect(1380, 1170, 945, 330));
    EXPECT_TRUE(ok->isDefault());
}

TEST(FileFilterDialog, ShowsThePatternSelectedAndOkKeepsTheTypedOne)
{
    shell::AppState state;
    // The dialog opens on fileSpec and writes its answer to filterText. Both start equal here; the
    // second run below sets them apart.
    state.fileSpec = "*.*";
    state.filterText = "*.*";
    ui::FileFilterDialog form(state);
    auto* pattern = form.findChild<QLineEdit*>(fileFilter::kPattern);
    ASSERT_TRUE(pattern);
    QString shown, selected;
    bool stayedOpenOnEscape = false;
    const int rc = runModal(form, [&] {
        shown = pattern->text();
        selected = pattern->selectedText();
        // Escape must leave this window open; otherwise the typing that follows would have no
        // window to act on.
        QTest::keyClick(pattern, Qt::Key_Escape);
        stayedOpenOnEscape = form.isVisible();
        // Replaces the selected *.* and is cut at the box's limit of 12 characters, leaving
        // *.exe-and-mo.
        QTest::keyClicks(pattern, "*.exe-and-more-than-twelve");
        QTest::keyClick(pattern, Qt::Key_Return);
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    EXPECT_EQ(shown, "*.*");
    EXPECT_EQ(selected, "*.*");
    EXPECT_TRUE(stayedOpenOnEscape);
    EXPECT_EQ(state.filterText, "*.exe-and-mo");
    EXPECT_FALSE(form.isVisible());

    // Reused: the next opening shows the pattern in force then.
    state.fileSpec = "a*.txt";
    runModal(form, [&] {
        shown = pattern->text();
        QTest::mouseClick(form.findChild<QPushButton*>(fileFilter::kOk), Qt::LeftButton);
    });
    // At this opening filterText still held *.exe-and-mo, so the text shown can only have come
    // from fileSpec.
    EXPECT_EQ(shown, "a*.txt");
    EXPECT_EQ(state.filterText, "a*.txt");
}

TEST(FilterExt, LayoutBeforeAndAfterSizingForThreeExtensions)
{
    shell::AppState state;
    ui::ExtensionFilterDialog dialog(state);
    EXPECT_EQ(dialog.windowTitle(), "Click on the Extension you want ");
    EXPECT_EQ(dialog.geometry(), twipsRect(915, 465, 4770, 6510));
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* frame = dialog.findChild<ui::Frame3D*>("Frame3D1");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->geometry(), twipsRect(1500, 180, 1230, 6225));
    // Black caption and edge on the window's gray, so every option's caption stays legible.
    EXPECT_EQ(ui::backgroundColor(frame), ui::kLightGray);
    EXPECT_EQ(ui::textColor(frame), ui::kBlack);
    // Options fill columns of 20 from the top, so k / 20 is the column and k % 20 the row: 19 sits
    // at (300, 5800), 20 starts the next column at (1300, 100) and 99 ends the fifth at (4300,
    // 5800).
    for (int k : {0, 19, 20, 99}) {
        ASSERT_TRUE(option(dialog, k)) << k;
        EXPECT_EQ(option(dialog, k)->parentWidget(), frame);
        EXPECT_EQ(option(dialog, k)->geometry(), twipsRect(300 + 1000 * (k / 20), 100 + 300 * (k % 20), 765, 300));
        // isHidden() reports the option's own flag; isVisible() would be false anyway while the
        // dialog is not shown.
        EXPECT_TRUE(option(dialog, k)->isHidden());
    }
    auto* cancel = dialog.findChild<QPushButton*>(extensionFilter::kCancel);
    auto* ok = dialog.findChild<QPushButton*>(extensionFilter::kOk);
    ASSERT_TRUE(cancel && ok);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(cancel->geometry(), twipsRect(3690, 5310, 795, 330));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), twipsRect(3690, 5790, 795, 330));
    EXPECT_TRUE(ok->isDefault());

    // One column of options still fits the frame, so the window's width changes and the frame
    // stays as it was.
    dialog.prepare(threeExtensions());
    EXPECT_EQ(dialog.size(), twipsRect(0, 0, 4920, 6510).size());
    EXPECT_EQ(frame->geometry(), twipsRect(1500, 180, 1230, 6225));
    const QStringList captions{"*.*", "*.c  ", "*.exe", "*.txt"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(option(dialog, k)->isHidden()) << k;
        EXPECT_EQ(option(dialog, k)->text(), captions[k]);
    }
    EXPECT_TRUE(option(dialog, 0)->isChecked());
    EXPECT_TRUE(option(dialog, 4)->isHidden());

    std::vector<std::string> many;
    // Makes the extensions 100 to 219. Option 0 is *.*, so option k shows entry k - 1, and option
    // 99 shows *.198.
    for (int i = 0; i < 120; ++i)
        many.push_back(std::to_string(100 + i));
    dialog.prepare(panel::extensionOptions(many, "*.*"));
    // The title is the caption alone, however many extensions there are.
    EXPECT_EQ(dialog.windowTitle(), "Click on the Extension you want ");
    EXPECT_EQ(dialog.size(), twipsRect(0, 0, 6870, 6510).size());
    // Five columns need a wider frame, which also moves to the left, while OK shifts from 3690 to
    // 5790 to stay clear of it.
    EXPECT_EQ(frame->geometry(), twipsRect(50, 180, 5415, 6225));
    EXPECT_EQ(ok->geometry(), twipsRect(5790, 5790, 795, 330));
    EXPECT_FALSE(option(dialog, 99)->isHidden());
    EXPECT_EQ(option(dialog, 99)->text(), "*.198");
}

TEST(FilterExt, AClickedOptionBecomesTheFilterAndOkCloses)
{
    shell::AppState state;
    state.filterText = "*.*";
    ui::ExtensionFilterDialog dialog(state);
    dialog.prepare(threeExtensions());
    const int rc = runModal(dialog, [&] {
        QTest::mouseClick(option(dialog, 2), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(extensionFilter::kOk), Qt::LeftButton);
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    EXPECT_EQ(state.filterText, "*.exe");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(option(dialog, 2)->isChecked());

    // The one-letter extension keeps its blanks in the pattern.
    dialog.prepare(threeExtensions());
    runModal(dialog, [&] {
        QTest::mouseClick(option(dialog, 1), Qt::LeftButton);
        // Return sent to the dialog presses its default button, OK.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(state.filterText, "*.c  ");
    EXPECT_TRUE(option(dialog, 1)->isChecked());
    // The choice from the first run must not linger beside the new one.
    EXPECT_FALSE(option(dialog, 2)->isChecked());
}

TEST(FilterExt, CancelBlanksEveryOptionAndShowsAllFiles)
{
    shell::AppState state;
    ui::ExtensionFilterDialog dialog(state);
    dialog.prepare(threeExtensions());
    const int rc = runModal(dialog, [&] {
        // Picks *.txt first, so the check of filterText shows that Cancel discards a choice
        // already clicked and sets *.*.
        QTest::mouseClick(option(dialog, 3), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(extensionFilter::kCancel), Qt::LeftButton);
    });
    EXPECT_EQ(rc, QDialog::Rejected);
    EXPECT_EQ(state.filterText, "*.*");
    EXPECT_FALSE(dialog.isVisible());
    // Cancel leaves the options hidden and without captions, so the dialog has to be prepared
    // again before its next use.
    for (int k = 0; k < panel::kExtOptions; ++k) {
        EXPECT_TRUE(option(dialog, k)->isHidden()) << k;
        EXPECT_TRUE(option(dialog, k)->text().isEmpty()) << k;
    }

    // Escape cancels as well; the next use shows its options again.
    dialog.prepare(threeExtensions());
    EXPECT_FALSE(option(dialog, 3)->isHidden());
    // The earlier Cancel left *.* here; another value is needed to show that Escape resets it.
    state.filterText = "*.txt";
    runModal(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(state.filterText, "*.*");
}

} // namespace
