#pragma once
// The main window's file operations: opening files, the tool panels, copy, move, delete, rename
// and drag and drop.

namespace ui {

class MAIN;

class MainFileOps {
public:
    explicit MainFileOps(MAIN& window);

private:
    MAIN& m_window;
};

} // namespace ui
