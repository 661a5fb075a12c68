#include "host/environment.h"

#include <fcntl.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace host {

namespace {

std::string nonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeDirectory()
{
    std::string home = nonEmptyEnv("HOME");
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    return home;
}

void dropTrailingSlashes(std::string& path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

// mkdir -p; directories made here are private to the user, as settings directories are.
Status makeDirectories(const std::string& path)
{
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string prefix = path.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return lastError();
    }
    return {};
}

Status checkWritableDirectory(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return lastError();
    if (!S_ISDIR(st.st_mode))
        return errorFromErrno(ENOTDIR);
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return lastError();
    return {};
}

class FileLock : public InstanceLock {
public:
    explicit FileLock(int fd) : m_fd(fd) {}
    ~FileLock() override
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd;
};

// Copies with different Windows directories keep different settings, so each directory has a
// lock of its own in the shared runtime directory.
std::string runtimeLockName(const std::string& windowsDir)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : windowsDir) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "zarn-%016llx.lock", static_cast<unsigned long long>(hash));
    return name;
}

enum class LockOutcome { Held, Taken, Unusable };

LockOutcome tryLock(const std::string& path, int& fdOut)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return LockOutcome::Unusable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? LockOutcome::Taken : LockOutcome::Unusable;
    }
    fdOut = fd;
    return LockOutcome::Held;
}

} // namespace

Result<std::string> windowsDirectory()
{
    std::string dir = nonEmptyEnv("ZARN_HOME");
    if (dir.empty()) {
        const std::string config = nonEmptyEnv("XDG_CONFIG_HOME");
        if (!config.empty() && config.front() == '/') {
            dir = config + "/zarn";
        } else {
            const std::string home = homeDirectory();
            if (home.empty())
                return errorFromErrno(ENOENT);
            dir = home + "/.config/zarn";
        }
    }
    dropTrailingSlashes(dir);
    if (Status made = makeDirectories(dir); !made)
        return made.error();
    if (Status usable = checkWritableDirectory(dir); !usable)
        return usable.error();
    return dir;
}

std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& windowsDir)
{
    std::vector<std::string> places;
    if (const std::string runtime = nonEmptyEnv("XDG_RUNTIME_DIR"); !runtime.empty() && checkWritableDirectory(runtime))
        places.push_back(runtime + "/" + runtimeLockName(windowsDir));
    places.push_back(windowsDir + "/zarn.lock");
    for (const std::string& place : places) {
        int fd = -1;
        switch (tryLock(place, fd)) {
        case LockOutcome::Held:
            return std::make_unique<FileLock>(fd);
        case LockOutcome::Taken:
            return nullptr;
        case LockOutcome::Unusable:
            break;
        }
    }
    // No place can hold a lock (the Windows directory was checked writable at start-up, so this
    // is a vanishing race); running unguarded is better than refusing as if a copy were running.
    return std::make_unique<FileLock>(-1);
}

std::string thousandsSeparator()
{
    const char* sep = ::nl_langinfo(THOUSEP);
    if (sep && *sep)
        return sep;
    if (const lconv* lc = std::localeconv(); lc && lc->thousands_sep && *lc->thousands_sep)
        return lc->thousands_sep;
    return ",";
}

} // namespace host
