#include "ui/session.h"

#include "shell/app_state.h"
#include "ui/filter_ext.h"
#include "ui/form10.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/form6.h"
#include "ui/form7.h"
#include "ui/form8.h"
#include "ui/form9.h"
#include "ui/h_config.h"
#include "ui/ini_config.h"
#include "ui/main_file_panel.h"
#include "ui/main_window.h"
#include "ui/win_seek.h"
#include "ui/zarn_message.h"

#include <QApplication>
#include <QCursor>

#include <cstdio>

namespace ui {

Session::Session(shell::AppState& state, host::Host& host) : m_state(state), m_host(host) {}

Session::~Session()
{
    delete m_main.data();
}

void Session::showMainWindow()
{
    if (m_main && !m_main->isClosing()) {
        m_main->show();
        return;
    }
    m_main = new MAIN(*this);
    m_main->startUp();
}

INI_Config& Session::iniConfig()
{
    if (!m_iniConfig) {
        m_iniConfig = std::make_unique<INI_Config>(m_state, m_host);
        m_iniConfig->showMainWindow = [this] { showMainWindow(); };
        m_iniConfig->showHardware = [this] { showHardwareWindow(); };
    }
    return *m_iniConfig;
}

h_config& Session::hardwareWindow()
{
    if (!m_hardware) {
        m_hardware = std::make_unique<h_config>(m_state, m_host);
        m_hardware->showConfigWindow = [this] { returnToConfigWindow(); };
    }
    return *m_hardware;
}

WinSeek& Session::finder()
{
    if (!m_finder) {
        m_finder = std::make_unique<WinSeek>(m_state, m_host);
        m_finder->useSelected = [this](std::vector<shell::Sel_File_Rec> records) {
            if (m_main)
                m_main->filePanel().takeSelection(std::move(records));
        };
        m_finder->clearMainSelection = [this] {
            if (m_main)
                m_main->filePanel().dropSelection();
        };
    }
    return *m_finder;
}

// Made on first use and kept, so each opens again as it was left.
template <class Window, class... Args>
static Window& kept(std::unique_ptr<Window>& window, Args&&... args)
{
    if (!window)
        window = std::make_unique<Window>(std::forward<Args>(args)...);
    return *window;
}

Form4& Session::form4()
{
    return kept(m_form4, m_state);
}

Filter_Ext& Session::filterExt()
{
    return kept(m_filterExt, m_state);
}

Form5& Session::form5()
{
    return kept(m_form5, m_host.drives, m_state);
}

Form6& Session::form6()
{
    return kept(m_form6, m_host.drives, m_state);
}

Form7& Session::form7()
{
    return kept(m_form7, m_state, m_host);
}

Form8& Session::form8()
{
    return kept(m_form8, m_state);
}

Form9& Session::form9()
{
    return kept(m_form9);
}

Form10& Session::form10()
{
    return kept(m_form10);
}

void Session::showConfigWindow()
{
    iniConfig().loadWindow();
}

void Session::returnToConfigWindow()
{
    INI_Config& config = iniConfig();
    if (!config.isLoaded()) {
        config.loadWindow();
        return;
    }
    config.show();
    config.raise();
    config.activateWindow();
}

void Session::showHardwareWindow()
{
    hardwareWindow().show();
    hardwareWindow().raise();
    hardwareWindow().activateWindow();
}

bool Session::isHardwareWindowVisible() const
{
    return m_hardware && m_hardware->isVisible();
}

void Session::closeConfigurationWindows()
{
    if (m_hardware)
        m_hardware->hide();
    if (m_iniConfig)
        m_iniConfig->unload();
}

void Session::showFinder()
{
    finder().exec();
}

void Session::Unload_All()
{
    m_state.Normal_Close = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main)
            w->hide();
    if (m_main)
        m_main->close();
    emit ended();
    QApplication::quit();
}

void Session::message(QWidget* parent, const std::string& text)
{
    if (m_messagesToTerminal) {
        std::fprintf(stderr, "zarn: %s\n", text.c_str());
        return;
    }
    const bool busy = QApplication::overrideCursor() != nullptr;
    MAIN::setBusy(false);
    showZarnMessage(parent, QString::fromStdString(text));
    if (busy)
        MAIN::setBusy(true);
}

} // namespace ui
