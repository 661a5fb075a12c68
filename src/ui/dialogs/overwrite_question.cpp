/*
 * Asks whether a file may be replaced and turns the button pressed into an OverwriteAnswer.
 * askOverwrite fills in the name, runs the window modally and returns m_answer. The buttons and
 * Escape all go through answer(), which stores the choice and ends the window.
 */
#include "ui/dialogs/overwrite_question.h"

#include "host/dos_path.h"
#include "ui/classic/label.h"
#include "ui/classic/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace ui {

OverwriteQuestion::OverwriteQuestion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Form8");
    setWindowTitle("Form8");
    setGeometry(twipsRect(105, 1950, 5760, 2190));
    setFixedSize(size());

    classicLabel(this, "Label1", "A file named:", 120, 390, 1155, 315);
    m_name = classicLabel(this, "Label2", QString(), 1290, 390, 4290, 225);
    classicLabel(this, "Label3", "is already in the destination directory, do you want to overwrite it?", 75, 900, 5670,
                 270);

    struct Button {
        const char* name;
        const char* caption;
        int left;
        int width;
        fileops::OverwriteAnswer answer;
    };
    const Button buttons[] = {
        {"Command1", "Yes", 255, 975, fileops::OverwriteAnswer::Yes},
        {"Command2", "Yes to all", 1470, 1065, fileops::OverwriteAnswer::YesToAll},
        {"Command3", "No", 2850, 975, fileops::OverwriteAnswer::No},
        {"Command4", "Cancel", 4170, 975, fileops::OverwriteAnswer::Cancel},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        placeTwips(button, b.left, 1455, b.width, 375);
        // Enter, pressed while no other button has the focus, answers "Yes to all".
        button->setDefault(b.answer == fileops::OverwriteAnswer::YesToAll);
        // The answer is captured by value because the buttons array is gone once the constructor
        // returns.
        connect(button, &QPushButton::clicked, this, [this, a = b.answer] { answer(a); });
    }
}

fileops::OverwriteAnswer OverwriteQuestion::askOverwrite(const std::string& name)
{
    m_name->setText(QString::fromStdString(host::displayName(host::upperCase(name))));
    // Preset on each call, so an answer from an earlier question cannot be returned if the window
    // ends without passing through answer().
    m_answer = fileops::OverwriteAnswer::Cancel;
    // The arrow while the question waits, whatever pointer the run has set.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    return m_answer;
}

void OverwriteQuestion::answer(fileops::OverwriteAnswer a)
{
    // Stored before done(), which ends the exec() that askOverwrite is waiting in.
    m_answer = a;
    done(a == fileops::OverwriteAnswer::Cancel ? Rejected : Accepted);
}

void OverwriteQuestion::reject()
{
    answer(fileops::OverwriteAnswer::Cancel);
}

} // namespace ui
