#pragma once
// A window follows the directory it shows: when the kernel reports a change there, the window is
// brought up to date without a key. Notices are gathered and paced (see panel/refresh_pace.h), and
// nothing is read again while the window is busy: the refresh waits for the end of the work.

#include "host/change_watch.h"
#include "host/host.h"
#include "panel/refresh_pace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace ui {

class DirectoryFollower : public QObject {
    Q_OBJECT
public:
    // busy: work under way that the refresh must wait for; refresh: brings the window up to date
    // with the changes noticed.
    using Busy = std::function<bool()>;
    using Refresh = std::function<void(const host::DirectoryChanges&)>;
    DirectoryFollower(host::Host& host, Busy busy, Refresh refresh);
    ~DirectoryFollower() override;

    // Watches dosPath, the window's directory or the one it is about to read, in place of the one
    // watched so far. A directory that cannot be watched is left to Refresh, without a message.
    void follow(const std::string& dosPath);
    // Watches nothing, and forgets the changes noticed.
    void stop();
    // The host directory watched now, "" for none.
    std::string watchedDirectory() const;
    // Changes have been noticed and their refresh has not run yet.
    bool refreshPending() const { return m_pending.any(); }
    // The pending refresh found work under way and waits for its end.
    bool waitingForWork() const { return m_waitingForWork; }

private:
    void takeNotices();
    void refreshWhenIdle();
    // When the refresh of the changes pending may start.
    qint64 refreshDue() const;
    void refreshNow();

    host::Host& m_host;
    Busy m_busy;
    Refresh m_refresh;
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
