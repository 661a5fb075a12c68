#include "host/change_watch.h"
#include "host/unique_fd.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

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
        clear();
        if (!m_fd.valid())
            return errorFromErrno(ENOSYS);
        const int wd = inotify_add_watch(m_fd.get(), hostDir.c_str(), kEntryEvents | kSelfEvents | IN_ONLYDIR);
        if (wd < 0)
            return lastError();
        m_wd = wd;
        m_dir = hostDir;
        watchParent();
        return {};
    }

    void clear() override
    {
        for (int* wd : {&m_wd, &m_parentWd}) {
            if (*wd >= 0)
                inotify_rm_watch(m_fd.get(), *wd);
            *wd = -1;
        }
        m_dir.clear();
        m_name.clear();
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
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                inotify_event event;
                std::memcpy(&event, buffer.data() + at, sizeof event);
                const char* name = buffer.data() + at + sizeof event;
                at += static_cast<ssize_t>(sizeof event + event.len);
                take(event, std::string_view(name, ::strnlen(name, event.len)), changes);
            }
        }
        return changes;
    }

private:
    // A directory that is still open somewhere (a shell's working directory, a program's handle)
    // hears nothing of its own removal until the last one lets go of it; its parent hears at once.
    // A parent that cannot be watched leaves the removal to the directory's own notice.
    void watchParent()
    {
        const size_t slash = m_dir.find_last_of('/');
        if (slash == std::string::npos || slash + 1 == m_dir.size())
            return;
        const std::string parent = slash == 0 ? std::string("/") : m_dir.substr(0, slash);
        m_parentWd = inotify_add_watch(m_fd.get(), parent.c_str(), IN_DELETE | IN_ONLYDIR);
        m_name = m_dir.substr(slash + 1);
    }

    void take(const inotify_event& event, std::string_view name, DirectoryChanges& changes)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            changes.overflowed = true;
            return;
        }
        if (event.wd == m_parentWd && m_parentWd >= 0) {
            if ((event.mask & IN_DELETE) && name == m_name)
                changes.gone = true;
            return;
        }
        // Notices of a directory watched earlier may still wait behind the new one's.
        if (event.wd != m_wd || m_wd < 0)
            return;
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
        noteFile(changes, name);
    }

    UniqueFd m_fd;
    int m_wd = -1;
    int m_parentWd = -1; // the watched directory's parent, for its removal
    std::string m_dir;
    std::string m_name; // the watched directory's name in its parent
};

} // namespace

std::unique_ptr<ChangeWatch> makeInotifyWatch()
{
    return std::make_unique<InotifyWatch>();
}

} // namespace host
