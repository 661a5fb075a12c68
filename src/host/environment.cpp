#include "host/environment.h"

#include "host/unique_fd.h"

#include <fcntl.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr const char* kPrivateDirName = ".zarn-private";

std::string homeDirectory()
{
    std::string home = environmentValue("HOME");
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

class HeldSocketAddress : public SocketAddress {
public:
    HeldSocketAddress(std::string path, UniqueFd dir) : SocketAddress(std::move(path)), m_dir(std::move(dir)) {}

private:
    UniqueFd m_dir; // the path may lead through it
};

// A server that keeps its socket to this user binds it first in a directory of its own beside
// the name ("NAME-XXXXXX/s") and then renames it: that path must fit the address too.
constexpr size_t kTemporarySocketRoom = 16;

// The socket named name in the directory open as dir, whose path is dirPath.
std::unique_ptr<SocketAddress> socketAddress(const std::string& dirPath, UniqueFd dir, const std::string& name)
{
    const std::string full = dirPath + "/" + name;
    if (full.size() + kTemporarySocketRoom < sizeof(sockaddr_un::sun_path))
        return std::make_unique<HeldSocketAddress>(full, UniqueFd());
    // The kernel resolves the descriptor's entry to the directory itself, so a bind or a connect
    // through it reaches the very socket that the long path names.
    std::string shortPath = "/proc/self/fd/" + std::to_string(dir.get()) + "/" + name;
    return std::make_unique<HeldSocketAddress>(std::move(shortPath), std::move(dir));
}

class FileLock : public InstanceLock {
public:
    FileLock(int fd, std::unique_ptr<SocketAddress> socket) : InstanceLock(std::move(socket)), m_fd(fd) {}

private:
    UniqueFd m_fd; // closing it releases the lock
};

// Owned by this user and closed to everyone else: nobody else can make, replace or hold a file
// in it.
bool privateToUser(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The directory opened (relative to at, never through a link when noFollow), if it is private.
UniqueFd openPrivateDirectory(int at, const std::string& path, bool noFollow)
{
    UniqueFd dir(::openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0)));
    struct stat st;
    if (dir.get() < 0 || ::fstat(dir.get(), &st) != 0 || !privateToUser(st))
        return UniqueFd();
    return dir;
}

// Where a lock can live: a private directory and the lock's name in it.
struct LockPlace {
    UniqueFd dir;
    std::string name;
    // The directory's path and the name of the socket beside the lock (sockets are bound by name).
    std::string dirPath;
    std::string socketName;

    std::unique_ptr<SocketAddress> socket() { return socketAddress(dirPath, std::move(dir), socketName); }
};

// In the shared runtime directory, each Windows directory has a lock of its own, named by the
// directory's identity, so that every spelling of one directory (through links, "/./", "//")
// meets the same lock. In the Windows directory itself, the lock is that directory's anyway.
std::vector<LockPlace> lockPlaces(const std::string& windowsDir)
{
    std::vector<LockPlace> places;
    const UniqueFd windows(::open(windowsDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat identity;
    if (windows.get() < 0 || ::fstat(windows.get(), &identity) != 0)
        return places;
    if (const std::string runtime = environmentValue("XDG_RUNTIME_DIR"); !runtime.empty() && runtime.front() == '/') {
        if (UniqueFd dir = openPrivateDirectory(AT_FDCWD, runtime, false); dir.get() >= 0) {
            char stem[64];
            std::snprintf(stem, sizeof stem, "zarn-%llx-%llx", static_cast<unsigned long long>(identity.st_dev),
                          static_cast<unsigned long long>(identity.st_ino));
            places.push_back(
                LockPlace{std::move(dir), stem + std::string(".lock"), runtime, stem + std::string(".socket")});
        }
    }
    // A Windows directory that others may enter keeps the lock in a private directory of its own.
    std::string dirPath = windowsDir;
    UniqueFd dir = openPrivateDirectory(windows.get(), ".", false);
    if (dir.get() < 0) {
        (void)::mkdirat(windows.get(), kPrivateDirName, 0700);
        dir = openPrivateDirectory(windows.get(), kPrivateDirName, true);
        dirPath += std::string("/") + kPrivateDirName;
    }
    if (dir.get() >= 0)
        places.push_back(LockPlace{std::move(dir), "zarn.lock", dirPath, "zarn.socket"});
    return places;
}

enum class LockOutcome { Held, Taken, Unusable };

// Only a regular file of this user's own is ever used: a link, or a file that another user made,
// could stand for a lock that somebody else holds.
LockOutcome tryLock(const LockPlace& place, int& fdOut)
{
    const int fd = ::openat(place.dir.get(), place.name.c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return LockOutcome::Unusable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return LockOutcome::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? LockOutcome::Taken : LockOutcome::Unusable;
    }
    fdOut = fd;
    return LockOutcome::Held;
}

} // namespace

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

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string hostName()
{
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

Result<std::string> windowsDirectoryName()
{
    std::string dir = environmentValue("ZARN_HOME");
    if (dir.empty()) {
        const std::string config = environmentValue("XDG_CONFIG_HOME");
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
    return dir;
}

Result<std::string> windowsDirectory()
{
    Result<std::string> dir = windowsDirectoryName();
    if (!dir)
        return dir;
    if (Status made = makeDirectories(*dir); !made)
        return made.error();
    if (Status usable = checkWritableDirectory(*dir); !usable)
        return usable.error();
    return dir;
}

std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& windowsDir,
                                                  std::unique_ptr<SocketAddress>* runningCopySocket)
{
    for (LockPlace& place : lockPlaces(windowsDir)) {
        int fd = -1;
        switch (tryLock(place, fd)) {
        case LockOutcome::Held: return std::make_unique<FileLock>(fd, place.socket());
        case LockOutcome::Taken:
            if (runningCopySocket)
                *runningCopySocket = place.socket();
            return nullptr;
        case LockOutcome::Unusable: break;
        }
    }
    // No place can hold a lock (the Windows directory was checked writable at start-up, so this
    // is a vanishing race or a directory another user planted); running unguarded is better than
    // refusing as if a copy were running.
    return std::make_unique<FileLock>(-1, nullptr);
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
