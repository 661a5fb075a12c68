#pragma once
// The main window follows the disk: when the kernel reports a change in the tree's directory,
// the file list and the tree are brought up to date as Refresh would, without a key. Notices
// are gathered and paced (see panel/refresh_pace.h), and nothing is read again while a file
// operation, a scan, a drag or a dialog is under way: the refresh waits for its end.

#include "host/change_watch.h"
#include "panel/refresh_pace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

class QSocketNotifier;

namespace ui {

class MainWindow;

class LiveView : public QObject {
    Q_OBJECT
public:
    explicit LiveView(MainWindow& window);
    ~LiveView() override;

    // Watches dosPath, the tree's directory or the one it is about to read, in place of the one
    // watched so far. A directory that cannot be watched is left to Refresh, without a message.
    void follow(const std::string& dosPath);
    // The host directory watched now, "" for none.
    std::string watchedDirectory() const;
    // Changes have been noticed and their refresh has not run yet.
    bool refreshPending() const { return m_pending.any(); }
    // The pending refresh found work under way and waits for its end.
    bool waitingForWork() const { return m_waitingForWork; }

private:
    void takeNotices();
    void refreshWhenIdle();
    void refreshNow();
    // The watched directory went away: the tree moves to the nearest directory still there.
    void leaveVanishedDirectory();

    MainWindow& m_window;
    std::unique_ptr<host::ChangeWatch> m_watch;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_timer;
    QElapsedTimer m_clock;
    panel::RefreshPace m_pace;
    host::DirectoryChanges m_pending;
    qint64 m_noticedAt = 0; // when the first pending notice came
    bool m_waitingForWork = false;
};

} // namespace ui
