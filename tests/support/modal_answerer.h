#pragma once
// Answers the modal windows that a test's action opens: every message box is recorded and closed
// with its default (or only) button; other dialogs are handed to a callback.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace testing_support {

class ModalAnswerer : public QObject {
public:
    // Called for a modal window that is not a message box; it must close the window.
    std::function<void(QWidget*)> onDialog;
    // Called for an open popup menu; closes it when unset.
    std::function<void(QWidget*)> onPopup;
    // Which button of a message box to press; the default button when unset.
    std::function<QAbstractButton*(QMessageBox*)> chooseButton;

    ModalAnswerer()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    const std::vector<QString>& messages() const { return m_messages; }
    std::vector<QString> titles;

    // Closes every window that is not a message box unanswered; closed keeps their names.
    void closeDialogs()
    {
        onDialog = [this](QWidget* dialog) {
            closed.push_back(dialog->objectName());
            dialog->close();
        };
    }
    std::vector<QString> closed;

private:
    void answer()
    {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !m_answering) {
            m_answering = true;
            if (onPopup)
                onPopup(popup);
            else
                popup->close();
            m_answering = false;
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        // The copy progress window needs no answer: it closes itself.
        if (modal && modal->objectName() == "Form10")
            return;
        // An answer that lets events through (a search, a copy) must not be answered again.
        if (!modal || modal == m_lastAnswered || m_answering)
            return;
        m_answering = true;
        answerWindow(modal);
        m_answering = false;
    }

    void answerWindow(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_lastAnswered = box;
            m_messages.push_back(box->text());
            titles.push_back(box->windowTitle());
            QAbstractButton* button = chooseButton ? chooseButton(box) : box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
            else
                box->close();
            m_lastAnswered = nullptr;
        } else if (onDialog) {
            onDialog(modal);
        }
    }

    QTimer m_timer;
    std::vector<QString> m_messages;
    QWidget* m_lastAnswered = nullptr;
    bool m_answering = false;
};

} // namespace testing_support
