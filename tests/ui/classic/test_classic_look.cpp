// The classic look in every window: captions fit their boxes in the pinned font, default and
// cancel buttons answer Enter and Escape, and a focused button answers Enter and Space itself.

#include "ui/caption_room.h"
#include "ui/window_tables.h"

#include "support/dialog_controls.h"
#include "support/modal_answerer.h"
#include "ui/application.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace testing_support;
using namespace window_tables;

namespace {

class CaptionsFit : public ::testing::TestWithParam<std::string> {};

} // namespace

// Each message from clippedCaptions becomes a failure of its own, so one run names all the clipped
// captions of a window instead of stopping at the first.
TEST_P(CaptionsFit, NoCaptionIsClippedInThePinnedFont)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    for (const std::string& clipped : clippedCaptions(window))
        ADD_FAILURE() << clipped;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, CaptionsFit, ::testing::ValuesIn(tableIds()), testName);

namespace {

struct DefaultButton {
    const char* window;
    // An object name for findChild, not the caption on the button.
    const char* button;
};

class EnterKey : public ::testing::TestWithParam<DefaultButton> {};
class EscapeKey : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(EnterKey, PressesTheDefaultButton)
{
    Windows windows;
    auto* dialog = qobject_cast<QDialog*>(windows.open(GetParam().window));
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QPushButton*>(GetParam().button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isDefault());
    // A spy counts only what is emitted after it is made, so it has to exist before the key is
    // sent.
    QSignalSpy pressed(button, &QPushButton::clicked);
    // The key goes to the dialog and not to the button, so it is the dialog's own handling of its
    // default button that must turn Return into a click.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

// The window id serves as the test name, so an id may appear only once in this list and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EnterKey,
    ::testing::Values(DefaultButton{"Filter_Ext", extensionFilter::kOk}, DefaultButton{"Form4", fileFilter::kOk},
                      DefaultButton{"Start_up_dir", startUpDir::kOk}, DefaultButton{"Form6", location::kOk},
                      DefaultButton{"Form8", overwrite::kYesToAll}),
    [](const ::testing::TestParamInfo<DefaultButton>& info) { return std::string(info.param.window); });

TEST_P(EscapeKey, CancelsAndCloses)
{
    Windows windows;
    auto* dialog = qobject_cast<QDialog*>(windows.open(GetParam()));
    ASSERT_NE(dialog, nullptr);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    // QDialog answers Escape with reject, which emits rejected and hides the dialog; a count of
    // exactly one also rules out a second rejection on the way out.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscapeKey, ::testing::Values("Filter_Ext", "Start_up_dir", "Form6", "Form8"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

namespace {

// A window, one of its command buttons, and its default button when it has one besides.
struct FocusedButton {
    const char* window;
    const char* button;
    // Null for Form4 as well: its kOk is itself the default button, as the EnterKey list shows, so
    // no other button could be pressed by mistake.
    const char* defaultButton = nullptr;
};

// googletest finds this overload through the argument's namespace and prints the parameter with it
// in failure messages, instead of its raw bytes.
void PrintTo(const FocusedButton& k, std::ostream* os)
{
    *os << k.window << " " << k.button;
}

class KeysOnAFocusedButton : public ::testing::TestWithParam<FocusedButton> {};

} // namespace

TEST_P(KeysOnAFocusedButton, EnterAndSpacePressThatButtonAndNotTheDefault)
{
    const FocusedButton& k = GetParam();
    // Return is the main key and Enter the keypad's, and Qt gives them different codes, so both
    // are tried. The windows are opened afresh for each key because a press may close the one it
    // was sent to.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Windows windows;
        // A wrong press may open a message (an empty directory name); it is answered and counted.
        ModalAnswerer answers;
        QWidget* window = windows.open(k.window);
        auto* button = window->findChild<QPushButton*>(k.button);
        ASSERT_NE(button, nullptr);
        auto* defaultButton = k.defaultButton ? window->findChild<QPushButton*>(k.defaultButton) : nullptr;
        // Both sides are false when no default button is named; a name that finds no button fails
        // here instead of silently dropping the check on it.
        ASSERT_EQ(defaultButton != nullptr, k.defaultButton != nullptr);
        if (defaultButton) {
            EXPECT_TRUE(defaultButton->isDefault());
        }
        // A widget gets the application's focus only in an active window, so setFocus has to wait
        // for the activation or the focusWidget check below would fail.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QSignalSpy pressed(button, &QPushButton::clicked);
        // A spy needs its sender when it is built, so it stays empty for a window without a second
        // button.
        std::optional<QSignalSpy> defaultPressed;
        if (defaultButton)
            defaultPressed.emplace(defaultButton, &QPushButton::clicked);
        QTest::keyClick(button, key);
        EXPECT_EQ(pressed.count(), 1);
        if (defaultPressed) {
            EXPECT_EQ(defaultPressed->count(), 0);
        }
        EXPECT_TRUE(answers.messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeysOnAFocusedButton,
                         ::testing::Values(FocusedButton{"Form7", createDirectory::kCancel, createDirectory::kOk},
                                           FocusedButton{"Start_up_dir", startUpDir::kCancel, startUpDir::kOk},
                                           FocusedButton{"WinSeek", fileFinder::kExit, fileFinder::kSearch},
                                           FocusedButton{"Filter_Ext", extensionFilter::kCancel, extensionFilter::kOk},
                                           FocusedButton{"Form4", fileFilter::kOk},
                                           FocusedButton{"INI_Config", "Hardware"},
                                           FocusedButton{"Color_chart", "Command1_3"},
                                           FocusedButton{"Form5", renaming::kCancel, renaming::kOk},
                                           FocusedButton{"Form6", location::kCancel, location::kOk},
                                           FocusedButton{"Form8", overwrite::kCancel, overwrite::kYesToAll},
                                           FocusedButton{"h_config", hardwareWindow::kOk}),
                         [](const ::testing::TestParamInfo<FocusedButton>& info) {
                             // The button is part of the name, so one window can be listed with
                             // several buttons without two tests sharing a name.
                             return std::string(info.param.window) + "_" + info.param.button;
                         });

TEST(ClassicFont, IsTheBitmapSansSerifAtItsPixelSizeWhenUnscaled)
{
    if (qApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "a scaled screen uses the scalable fallback";
    EXPECT_EQ(ui::applicationFontFamily().toStdString(), "MS Sans Serif");
    EXPECT_EQ(QApplication::font().pixelSize(), ui::kFontPixelSize);
}

// Checks clippedCaptions itself in both directions, since the window tests above would also pass
// if it never reported anything.
TEST(CaptionClipping, ALabelTooNarrowForItsCaptionIsReported)
{
    QWidget window;
    auto* label = new QLabel("Display All File Info", &window);
    label->setObjectName("narrow");
    label->setGeometry(0, 0, 30, 20);
    const std::vector<std::string> clipped = clippedCaptions(&window);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_NE(clipped[0].find("narrow"), std::string::npos);
    // This is the exact limit: clipping reports a caption only when its advance is greater than
    // the room. The label has no frame and no margin, so its automatic indent is 0 and its whole
    // width counts.
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), 20);
    EXPECT_TRUE(clippedCaptions(&window).empty());
}

namespace {

class LabelsAtTheTop : public ::testing::TestWithParam<std::string> {};

// The rows of a widget drawn alone that hold ink of its text colour, in its parent's coordinates.
std::pair<int, int> inkRows(QLabel* label)
{
    const QImage image = label->grab().toImage();
    // Only pixels of exactly this colour count, so blended edge pixels of smoothed text are passed
    // over.
    const QRgb ink = label->palette().color(QPalette::WindowText).rgb();
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == ink) {
                // first is set once and last moves down with every inked row; one matching pixel
                // settles a row, hence the break.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // Without any ink both values stay -1, and the result is one row above the label's top, which
    // callers can test for.
    return {label->y() + first, label->y() + last};
}

} // namespace

TEST_P(LabelsAtTheTop, EveryCaptionedLabelStandsAtTheTopOfItsBox)
{
    Windows windows;
    QWidget* window = windows.open(GetParam());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // findChildren also reaches labels in dialogs that are children of this window; comparing
        // window() leaves those out.
        if (label->window() == window && !label->text().isEmpty()) {
            EXPECT_TRUE(label->alignment() & Qt::AlignTop) << label->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LabelsAtTheTop,
                         ::testing::Values("INI_Config", "WinSeek", "Form4", "Form5", "Form8", "Form10", "Form9"),
                         testName);

TEST(ClassicLabels, RenameCaptionStaysClearOfTheTextBoxBelowIt)
{
    Windows windows;
    QWidget* rename = windows.open("Form5");
    auto* caption = rename->findChild<QLabel*>("Label1");
    auto* box = rename->findChild<QWidget*>("Text1");
    ASSERT_TRUE(caption && box);
    const auto [top, bottom] = inkRows(caption);
    // An undrawn caption gives y() - 1 here. Without this check it could pass the next comparison,
    // as its bottom would lie above the box too.
    ASSERT_GE(top, caption->y()) << "no text drawn";
    EXPECT_LT(bottom, box->y()) << "the text box covers the caption's last rows";
}

// The two labels are compared by their first inked rows and not by their geometry, so a different
// alignment inside equally placed boxes would be noticed.
TEST(ClassicLabels, OverwriteQuestionNamesTheFileOnTheCaptionsLine)
{
    Windows windows;
    QWidget* question = windows.open("Form8");
    auto* caption = question->findChild<QLabel*>("Label1");
    auto* name = question->findChild<QLabel*>(overwrite::kFileName);
    ASSERT_TRUE(caption && name);
    name->setText("README.TXT");
    // Capitals and the colon both reach the cap height, so the lines' tops agree.
    EXPECT_EQ(inkRows(caption).first, inkRows(name).first);
}
