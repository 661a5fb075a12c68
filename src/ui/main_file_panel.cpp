/*
 * Refresh clicks and direct calls meet in Show_Files, which clears the rescan flag and records in
 * the shared state that the list was shown.
 */
#include "ui/main_file_panel.h"

#include "shell/app_state.h"
#include "ui/main_window.h"

#include <QPushButton>

namespace ui {

MainFilePanel::MainFilePanel(MAIN& window) : m_window(window)
{
    // The window as context ends the connection when it is destroyed.
    QObject::connect(m_window.controls().Refresh_btn, &QPushButton::clicked, &m_window, [this] { refresh(); });
}

void MainFilePanel::Show_Files()
{
    shell::AppState& s = m_window.state();
    m_rescanNeeded = false;
    s.First_Shown = true;
    s.Panel_Shown = true;
}

void MainFilePanel::Reset_Rows() {}

void MainFilePanel::refresh()
{
    m_rescanNeeded = true;
    Show_Files();
}

} // namespace ui
