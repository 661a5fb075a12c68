#pragma once
// The main window follows the disk: when the kernel reports a change in the tree's directory,
// the file list and the tree are brought up to date as Refresh would, without a key; files the
// notices name are looked at alone, without reading the directory again. Nothing is read again
// while a file operation, a scan, a drag or a dialog is under way: the refresh waits for its end.

#include "ui/directory_follower.h"

#include <string>

namespace ui {

class MainWindow;

class LiveView {
public:
    explicit LiveView(MainWindow& window);

    // Watches dosPath, the tree's directory or the one it is about to read, in place of the one
    // watched so far. A directory that cannot be watched is left to Refresh, without a message.
    void follow(const std::string& dosPath) { m_follower.follow(dosPath); }
    // The host directory watched now, "" for none.
    std::string watchedDirectory() const { return m_follower.watchedDirectory(); }
    // Changes have been noticed and their refresh has not run yet.
    bool refreshPending() const { return m_follower.refreshPending(); }
    // The pending refresh found work under way and waits for its end.
    bool waitingForWork() const { return m_follower.waitingForWork(); }

private:
    void refresh(const host::DirectoryChanges& changes);

    MainWindow& m_window;
    DirectoryFollower m_follower;
};

} // namespace ui
