#pragma once
// The program's windows and their lifetimes. The state and the host outlive the main window,
// which is closed and made again on reconfiguration; the dialogs are made on first use and only
// hidden afterwards, so they open again as they were left.

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class QWidget;

namespace host {
struct Host;
}
namespace shell {
struct AppState;
}

namespace ui {

class Filter_Ext;
class Form10;
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;
class Form9;
class INI_Config;
class MAIN;
class WinSeek;
class h_config;

class Session : public QObject {
    Q_OBJECT
public:
    Session(shell::AppState& state, host::Host& host);
    ~Session() override;

    shell::AppState& state() { return m_state; }
    host::Host& host() { return m_host; }

    // Makes the main window visible, creating it (and running its start-up sequence) when there
    // is none.
    void showMainWindow();
    MAIN* mainWindow() const { return m_main; }

    INI_Config& iniConfig();
    h_config& hardwareWindow();
    WinSeek& finder();
    Form4& form4();
    Filter_Ext& filterExt();
    Form5& form5();
    Form6& form6();
    Form7& form7();
    Form8& form8();
    Form9& form9();
    Form10& form10();

    // The configuration window, loaded afresh.
    void showConfigWindow();
    // The configuration window as the user left it for the hardware window (loaded afresh only
    // when it is not loaded).
    void returnToConfigWindow();
    void showHardwareWindow();
    bool isHardwareWindowVisible() const;
    // Closes the hardware and the configuration window when they are loaded.
    void closeConfigurationWindows();
    void showFinder();

    // Closes every window without a question and ends the program.
    void Unload_All();

    // A message box with the application title and one OK button, with the normal pointer while
    // it waits.
    void message(QWidget* parent, const std::string& text);
    // A run without a user (the self-test) gets these messages on the terminal instead, so it
    // never waits for a click.
    void setMessagesToTerminal(bool toTerminal) { m_messagesToTerminal = toTerminal; }

signals:
    void ended();

private:
    shell::AppState& m_state;
    host::Host& m_host;
    QPointer<MAIN> m_main;
    std::unique_ptr<INI_Config> m_iniConfig;
    std::unique_ptr<h_config> m_hardware;
    std::unique_ptr<WinSeek> m_finder;
    std::unique_ptr<Form4> m_form4;
    std::unique_ptr<Filter_Ext> m_filterExt;
    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<Form7> m_form7;
    std::unique_ptr<Form8> m_form8;
    std::unique_ptr<Form9> m_form9;
    std::unique_ptr<Form10> m_form10;
    bool m_messagesToTerminal = false;
};

} // namespace ui
