#pragma once
// Work the user waits for: a file operation, a scan, a change of drive or directory, a search, a
// save of the settings. Each holds a BusyWork while it runs, work started inside it included. The
// wait pointer is up while any is held, and what must not start behind such work (the live view,
// a folder handed over, the keyboard's commands) asks the count, never the pointer.

namespace ui {

class BusyWork {
public:
    BusyWork();
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    static bool underWay();
};

} // namespace ui
