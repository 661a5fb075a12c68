#include "ui/main/live_view.h"

#include "host/host.h"
#include "ui/classic/dir_list.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"

#include <QScrollBar>
#include <QSocketNotifier>

#include <utility>

namespace ui {

namespace {

// How often a refresh that waits for work under way looks again.
constexpr int kWorkPollMs = 50;

} // namespace

LiveView::LiveView(MainWindow& window) : m_window(window)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { refreshWhenIdle(); });
    const host::Host& h = m_window.host();
    if (!h.changeWatchSource)
        return;
    m_watch = h.changeWatchSource();
    if (m_watch->handle() < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_watch->handle(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { takeNotices(); });
}

LiveView::~LiveView() = default;

void LiveView::follow(const std::string& dosPath)
{
    if (!m_notifier)
        return;
    const host::Result<std::string> hostDir = m_window.host().drives.toHostAsListed(dosPath);
    if (hostDir.ok() && *hostDir == m_watch->watched())
        return;
    // Notices gathered for the directory left are the new one's scan's business.
    m_pending = {};
    m_timer.stop();
    m_waitingForWork = false;
    if (!hostDir.ok()) {
        m_watch->clear();
        return;
    }
    // A directory the kernel cannot watch (a network file system, the watch limit reached) is
    // brought up to date by Refresh alone, as it always was: no message.
    if (!m_watch->watch(*hostDir))
        m_watch->clear();
}

std::string LiveView::watchedDirectory() const
{
    return m_watch ? m_watch->watched() : std::string();
}

void LiveView::takeNotices()
{
    const host::DirectoryChanges changes = m_watch->takeChanges();
    if (!changes.any())
        return;
    if (!m_pending.any())
        m_noticedAt = m_clock.elapsed();
    m_pending.files |= changes.files;
    m_pending.directories |= changes.directories;
    m_pending.gone |= changes.gone;
    m_pending.overflowed |= changes.overflowed;
    if (!m_timer.isActive())
        m_timer.start(
            static_cast<int>(std::max<qint64>(0, panel::refreshDue(m_pace, m_noticedAt) - m_clock.elapsed())));
}

void LiveView::refreshWhenIdle()
{
    if (!m_pending.any())
        return;
    if (m_window.workUnderWay() || !m_window.isVisible()) {
        m_waitingForWork = true;
        m_timer.start(kWorkPollMs);
        return;
    }
    m_waitingForWork = false;
    // A refresh that ran while these notices came in may have moved the time on.
    const qint64 wait = panel::refreshDue(m_pace, m_noticedAt) - m_clock.elapsed();
    if (wait > 0) {
        m_timer.start(static_cast<int>(wait));
        return;
    }
    refreshNow();
}

void LiveView::refreshNow()
{
    const host::DirectoryChanges changes = std::exchange(m_pending, {});
    m_pace.lastStart = m_clock.elapsed();
    const MainControls& c = m_window.controls();
    MainDrives& drives = m_window.drives();
    if (changes.gone) {
        m_watch->clear();
        // The tree's reading watches the directory again.
        if (c.tree->refresh().ok()) {
            m_window.filePanel().followDisk();
        } else {
            leaveVanishedDirectory();
        }
    } else {
        if (changes.directories || changes.overflowed) {
            QScrollBar* scroll = c.tree->verticalScrollBar();
            const int top = scroll->value();
            if (c.tree->refresh().ok())
                scroll->setValue(top);
        }
        if (changes.files || changes.overflowed)
            m_window.filePanel().followDisk();
    }
    drives.showDiskInfo(drives.currentLetter());
    m_pace.lastCost = m_clock.elapsed() - m_pace.lastStart;
}

void LiveView::leaveVanishedDirectory()
{
    const std::optional<host::DosPath> dir = host::DosPath::parse(m_window.drives().currentPath());
    if (!dir)
        return;
    for (host::DosPath up = dir->parent();; up = up.parent()) {
        if (m_window.drives().openDirectory(up.text(), false) || up.isRoot())
            return;
    }
}

} // namespace ui
