/*
 * Watches one directory at a time through a single non-blocking inotify descriptor and boils its
 * queued events down to a few flags. The caller waits on handle() and then calls takeChanges(),
 * which empties the queue and passes each event to take(). The descriptor outlives a change of
 * directory, so m_wd tells the present directory's events from leftovers.
 */
#include "host/change_watch.h"
#include "host/unique_fd.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace host {

namespace {

constexpr std::uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
constexpr std::uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;

class InotifyWatch final : public ChangeWatch {
public:
    // Construction does not report a failure: watch() then answers ENOSYS and takeChanges() finds
    // nothing.
    InotifyWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    Status watch(const std::string& hostDir) override
    {
        // The old watch goes first, so when the new one fails nothing is watched and watched() is
        // empty.
        clear();
        if (!m_fd.valid())
            return errorFromErrno(ENOSYS);
        const int wd = inotify_add_watch(m_fd.get(), hostDir.c_str(), kEntryEvents | kSelfEvents | IN_ONLYDIR);
        if (wd < 0)
            return lastError();
        m_wd = wd;
        m_dir = hostDir;
        return {};
    }

    void clear() override
    {
        if (m_wd >= 0)
            inotify_rm_watch(m_fd.get(), m_wd);
        m_wd = -1;
        m_dir.clear();
    }

    const std::string& watched() const override { return m_dir; }
    int handle() const override { return m_fd.get(); }

    DirectoryChanges takeChanges() override
    {
        DirectoryChanges changes;
        if (!m_fd.valid())
            return changes;
        alignas(inotify_event) std::array<char, 64 * 1024> buffer;
        for (;;) {
            const ssize_t n = ::read(m_fd.get(), buffer.data(), buffer.size());
            // An empty queue ends the loop with EAGAIN rather than blocking, as the descriptor is
            // non-blocking.
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                inotify_event event;
                std::memcpy(&event, buffer.data() + at, sizeof event);
                // len counts the name with its padding: a 16-byte header with len 16 moves on by
                // 32.
                at += static_cast<ssize_t>(sizeof event + event.len);
                take(event, changes);
            }
        }
        return changes;
    }

private:
    void take(const inotify_event& event, DirectoryChanges& changes)
    {
        // Must come before the comparison with m_wd: an overflow notice belongs to no watch and
        // carries wd -1.
        if (event.mask & IN_Q_OVERFLOW) {
            changes.overflowed = true;
            return;
        }
        // Notices of a directory watched earlier may still wait behind the new one's.
        if (event.wd != m_wd || m_wd < 0)
            return;
        // IN_IGNORED says the kernel dropped the watch. The one that clear() causes does not get
        // here, since m_wd has changed by then.
        if (event.mask & (kSelfEvents | IN_IGNORED)) {
            changes.gone = true;
            return;
        }
        // A notice without a name is about the directory itself (its own times or mode).
        if (event.len == 0)
            return;
        if (event.mask & IN_ISDIR) {
            // A subdirectory's own times change whenever its contents do; the tree shows names only.
            if (event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))
                changes.directories = true;
            return;
        }
        changes.files = true;
    }

    UniqueFd m_fd;
    int m_wd = -1;
    std::string m_dir;
};

} // namespace

std::unique_ptr<ChangeWatch> makeInotifyWatch()
{
    return std::make_unique<InotifyWatch>();
}

} // namespace host
