#include "ui/directory_follower.h"

#include <QSocketNotifier>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// How often a refresh that waits for work under way looks again.
constexpr int kWorkPollMs = 50;

} // namespace

DirectoryFollower::DirectoryFollower(host::Host& host, Busy busy, Refresh refresh)
    : m_host(host), m_busy(std::move(busy)), m_refresh(std::move(refresh))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { refreshWhenIdle(); });
    if (!m_host.changeWatchSource)
        return;
    m_watch = m_host.changeWatchSource();
    if (m_watch->handle() < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_watch->handle(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { takeNotices(); });
}

DirectoryFollower::~DirectoryFollower() = default;

void DirectoryFollower::follow(const std::string& dosPath)
{
    if (!m_notifier)
        return;
    const host::Result<std::string> hostDir = m_host.drives.toHostAsListed(dosPath);
    if (hostDir.ok() && *hostDir == m_watch->watched())
        return;
    // Notices gathered for the directory left are the new one's reading's business.
    stop();
    // A directory the kernel cannot watch (a network file system, the watch limit reached) is
    // brought up to date by Refresh alone, as it always was: no message.
    if (hostDir.ok() && !m_watch->watch(*hostDir))
        m_watch->clear();
}

void DirectoryFollower::stop()
{
    m_pending = {};
    m_timer.stop();
    m_waitingForWork = false;
    if (m_watch)
        m_watch->clear();
}

std::string DirectoryFollower::watchedDirectory() const
{
    return m_watch ? m_watch->watched() : std::string();
}

void DirectoryFollower::takeNotices()
{
    host::DirectoryChanges changes = m_watch->takeChanges();
    if (!changes.any())
        return;
    if (!m_pending.any())
        m_noticedAt = m_clock.elapsed();
    host::gather(m_pending, std::move(changes));
    if (!m_timer.isActive())
        m_timer.start(static_cast<int>(std::max<qint64>(0, refreshDue() - m_clock.elapsed())));
}

qint64 DirectoryFollower::refreshDue() const
{
    // A subdirectory changed has the tree read the directory again.
    const panel::RefreshKind kind =
        m_pending.filesNamed() && !m_pending.directories ? panel::RefreshKind::NamedFiles : panel::RefreshKind::Rescan;
    return panel::refreshDue(m_pace, m_noticedAt, kind);
}

void DirectoryFollower::refreshWhenIdle()
{
    if (!m_pending.any())
        return;
    if (m_busy()) {
        m_waitingForWork = true;
        m_timer.start(kWorkPollMs);
        return;
    }
    m_waitingForWork = false;
    // A refresh that ran while these notices came in may have moved the time on.
    const qint64 wait = refreshDue() - m_clock.elapsed();
    if (wait > 0) {
        m_timer.start(static_cast<int>(wait));
        return;
    }
    refreshNow();
}

void DirectoryFollower::refreshNow()
{
    const host::DirectoryChanges changes = std::exchange(m_pending, {});
    m_pace.lastStart = m_clock.elapsed();
    // A directory gone is watched again by the reading that follows, should its name be back.
    if (changes.gone)
        m_watch->clear();
    m_refresh(changes);
    m_pace.lastCost = m_clock.elapsed() - m_pace.lastStart;
}

} // namespace ui
