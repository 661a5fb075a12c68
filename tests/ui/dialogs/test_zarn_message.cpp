// The one message box every window shows: what the user sees in it, the pointer while it waits,
// and the answer it hands back.
#include "ui/dialogs/zarn_message.h"

#include "support/modal_answerer.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ModalAnswerer;

// The values are copied out while the box is still open, so the checks made after the call returns
// never touch the box itself.
struct SeenBox {
    QString title;
    QString text;
    QString objectName;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Stays empty when no override cursor was in force while the box was up, which tells "none
    // set" apart from "an arrow set".
    std::optional<Qt::CursorShape> pointer;
};

// Shows content, records the box as the user meets it, then presses `key` on it, or clicks the
// button `press`; gives what was seen and the answer handed back.
std::pair<SeenBox, QMessageBox::StandardButton> answer(const ui::MessageBoxContent& content, Qt::Key key,
                                                       QMessageBox::StandardButton press = QMessageBox::NoButton)
{
    SeenBox seen;
    bool answered = false;
    // Queued before the blocking call below: the zero timer fires from the event loop that the box
    // runs while it waits. Queued after it, nothing would ever answer the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Leaves answered false, so the check after the call reports that no message box was the
        // active modal window.
        if (!box)
            return;
        answered = true;
        // Everything is read before the press, because the press closes the box.
        seen = {box->windowTitle(),     box->text(), box->objectName(), box->textFormat(), box->icon(),
                box->standardButtons(), std::nullopt};
        if (const QCursor* cursor = QApplication::overrideCursor())
            seen.pointer = cursor->shape();
        // NoButton means "answer with the key"; any other value wins over the key, which is why
        // the click cases can pass Key_unknown.
        if (press != QMessageBox::NoButton)
            box->button(press)->click();
        else
            QTest::keyClick(box, key);
    });
    // Blocks until the timer above has pressed something.
    const QMessageBox::StandardButton chosen = ui::showMessageBox(nullptr, content);
    EXPECT_TRUE(answered);
    return {seen, chosen};
}

TEST(ZarnMessage, ThePlainMessageHasTheProgramTitleAndOneOk)
{
    // Has to exist before the message is shown, since it is what answers the box; the hook also
    // copies out two values the answerer does not keep in the members checked here.
    ModalAnswerer answerer;
    QString objectName;
    QMessageBox::StandardButtons buttons;
    answerer.chooseButton = [&](QMessageBox* box) {
        objectName = box->objectName();
        buttons = box->standardButtons();
        return box->defaultButton();
    };
    ui::showZarnMessage(nullptr, "Disk full");
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0], "Disk full");
    EXPECT_EQ(answerer.titles[0], "ZARN6");
    EXPECT_EQ(objectName, "ZarnMessage");
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(ZarnMessage, ShowsTheContentAsGivenAndAlwaysAsPlainText)
{
    const auto [seen, chosen] = answer({.text = "<b>A:\\README.TXT</b>",
                                        .title = "Zarn",
                                        .icon = QMessageBox::Warning,
                                        .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                                        .objectName = "SomeQuestion"},
                                       Qt::Key_Return);
    EXPECT_EQ(seen.title, "Zarn");
    EXPECT_EQ(seen.text, "<b>A:\\README.TXT</b>");
    // text() gives back the raw string whatever the format, so the text check alone would not
    // notice the tags being drawn as bold. The format check does.
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(seen.objectName, "SomeQuestion");
    // Without a default of its own, Enter takes the accepting button.
    EXPECT_EQ(chosen, QMessageBox::Ok);
}

TEST(ZarnMessage, ReturnsTheAnswerTheUserGave)
{
    struct Case {
        const char* what;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        Qt::Key key;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButton expected;
    };
    const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    // Rows with Key_unknown are answered by a click and rows with press set to NoButton by the
    // key. The last row relies on Qt taking a lone button as the escape button, so Escape on OK
    // alone yields Ok.
    for (const Case c : {
             Case{"click on Cancel", okCancel, QMessageBox::NoButton, Qt::Key_unknown, QMessageBox::Cancel,
                  QMessageBox::Cancel},
             Case{"Enter on a Cancel default", okCancel, QMessageBox::Cancel, Qt::Key_Return, QMessageBox::NoButton,
                  QMessageBox::Cancel},
             Case{"click on OK past a Cancel default", okCancel, QMessageBox::Cancel, Qt::Key_unknown, QMessageBox::Ok,
                  QMessageBox::Ok},
             Case{"Escape with a Cancel button", okCancel, QMessageBox::NoButton, Qt::Key_Escape, QMessageBox::NoButton,
                  QMessageBox::Cancel},
             Case{"Escape on OK alone", QMessageBox::Ok, QMessageBox::NoButton, Qt::Key_Escape, QMessageBox::NoButton,
                  QMessageBox::Ok},
         }) {
        SCOPED_TRACE(c.what);
        const auto [seen, chosen] =
            answer({.text = "Sure?", .buttons = c.buttons, .defaultButton = c.defaultButton}, c.key, c.press);
        EXPECT_EQ(chosen, c.expected);
    }
}

// Override cursors form a stack. Here it holds Wait, then DragCopy; the box must add an arrow on
// top and take off exactly that one, leaving DragCopy, then Wait after one restore, then nothing
// after two.
TEST(ZarnMessage, TheArrowWhileItWaitsThenThePointerOfTheCommandAgain)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::DragCopyCursor);
    const auto [seen, chosen] = answer({.text = "Drive A: is not ready"}, Qt::Key_Return);
    EXPECT_EQ(chosen, QMessageBox::Ok);
    ASSERT_TRUE(seen.pointer.has_value());
    EXPECT_EQ(*seen.pointer, Qt::ArrowCursor);
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    QApplication::restoreOverrideCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With an empty stack the arrow is still set for the wait, and the stack must be empty again
    // afterwards.
    const auto [idle, idleChosen] = answer({.text = "Nothing under way"}, Qt::Key_Escape);
    EXPECT_EQ(idleChosen, QMessageBox::Ok);
    ASSERT_TRUE(idle.pointer.has_value());
    EXPECT_EQ(*idle.pointer, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
