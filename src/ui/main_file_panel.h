#pragma once
// The main window's file panel: the twenty rows, the scroll bar, the totals, the selection and
// the view, sort and filter commands.

namespace ui {

class MAIN;

class MainFilePanel {
public:
    explicit MainFilePanel(MAIN& window);

    void setRescanNeeded() { m_rescanNeeded = true; }
    // Redraws the list, scanning the directory first when a rescan is needed.
    void Show_Files();
    void Reset_Rows();
    // The Refresh button and F5.
    void refresh();

private:
    MAIN& m_window;
    bool m_rescanNeeded = true;
};

} // namespace ui
