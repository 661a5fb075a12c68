#include "host/profile_store.h"

#include "host/stale_temporary.h"
#include "host/write_all.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <random>
#include <unordered_map>

namespace host {

namespace {

// What tells one version of a file from another without reading it. The change time moves with
// every write and cannot be set back, so an edit that restores the modification time is seen.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
               a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

FileIdentity identityOf(const struct stat& st)
{
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct KeptProfile {
    FileIdentity identity;
    std::shared_ptr<const ProfileDocument> document;
};

// Profiles as last read or written, by the path they were asked for.
class KeptProfiles {
public:
    std::shared_ptr<const ProfileDocument> find(const std::string& path, const FileIdentity& identity)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        const auto it = m_kept.find(path);
        return it != m_kept.end() && it->second.identity == identity ? it->second.document : nullptr;
    }

    void keep(const std::string& path, const FileIdentity& identity, std::shared_ptr<const ProfileDocument> document)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_kept[path] = KeptProfile{identity, std::move(document)};
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, KeptProfile> m_kept;
};

KeptProfiles& keptProfiles()
{
    static KeptProfiles kept;
    return kept;
}

Error tooLarge()
{
    return Error{EFBIG, "File too large for a settings file (more than 8 MiB)"};
}

Status usableAsProfile(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return errorFromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Error{EINVAL, "Not a regular file"};
    if (st.st_size > kProfileSizeLimit)
        return tooLarge();
    return {};
}

struct ProfileBytes {
    std::string bytes;
    FileIdentity identity;
};

// Opened without blocking, so that a FIFO in the file's place cannot stop the program, and
// checked on the open descriptor, so that a file swapped in after the first look is caught too.
Result<ProfileBytes> readProfileBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    const auto fail = [fd](Error e) {
        ::close(fd);
        return e;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(lastError());
    if (Status usable = usableAsProfile(st); !usable)
        return fail(usable.error());
    ProfileBytes read{{}, identityOf(st)};
    read.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(lastError());
        }
        if (n == 0)
            break;
        // The file may grow after the look at its size.
        if (read.bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(kProfileSizeLimit))
            return fail(tooLarge());
        read.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return read;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryPrefix(const std::string& path)
{
    return "." + baseNameOf(path) + ".tmp-";
}

// A profile reached through a link is replaced where it really lives, so the link survives.
std::string realTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

// Writes bytes beside path and renames the copy over it, so that the file is always either the
// old or the new version, whatever happens meanwhile. Gives the identity of the new file.
Result<FileIdentity> replaceAtomically(const std::string& path, std::string_view bytes)
{
    struct stat old;
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    // A read-only file stays as it is, whoever asks: replacing it beside would get round that.
    if (hadOld && (old.st_mode & S_IWUSR) == 0)
        return errorFromErrno(EACCES);
    const std::string dir = directoryOf(path);
    const std::string prefix = dir + "/" + temporaryPrefix(path);

    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix;
        for (int i = 0; i < 6; ++i)
            temp += digits[pick() % (sizeof digits - 1)];
        const mode_t mode = hadOld ? (old.st_mode & 07777) : 0666;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd < 0)
        return lastError();
    holdTemporary(fd); // while it is written, no cleaning takes it for one a killed write left

    auto fail = [&](Error e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    };
    if (hadOld) {
        // Ownership may be kept only by a privileged process, so a refusal is no failure; the bits
        // always are.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            return fail(lastError());
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(lastError());
    }
    struct stat written;
    if (!writeAll(fd, bytes).ok() || ::fsync(fd) != 0 || ::fstat(fd, &written) != 0)
        return fail(lastError());
    if (::close(fd) != 0) {
        const Error e = lastError();
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const Error e = lastError();
        ::unlink(temp.c_str());
        return e;
    }
    // Makes the rename itself durable; a failure here leaves a complete file either way.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    // The rename moves the change time; the file now at the path is ours only if its inode is.
    struct stat placed;
    if (::stat(path.c_str(), &placed) == 0 && placed.st_dev == written.st_dev && placed.st_ino == written.st_ino)
        return identityOf(placed);
    return identityOf(written);
}

} // namespace

Result<std::shared_ptr<const ProfileDocument>> loadProfile(const std::string& hostFile)
{
    struct stat st;
    if (::stat(hostFile.c_str(), &st) != 0)
        return lastError();
    // A device is never opened at all.
    if (Status usable = usableAsProfile(st); !usable)
        return usable.error();
    if (std::shared_ptr<const ProfileDocument> kept = keptProfiles().find(hostFile, identityOf(st)))
        return kept;
    Result<ProfileBytes> read = readProfileBytes(hostFile);
    if (!read)
        return read.error();
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::parse(read->bytes));
    keptProfiles().keep(hostFile, read->identity, document);
    return std::shared_ptr<const ProfileDocument>(std::move(document));
}

Status storeProfile(const std::string& hostFile, const ProfileDocument& document)
{
    const std::string target = realTarget(hostFile);
    const std::string bytes = document.serialize();
    Result<FileIdentity> written = replaceAtomically(target, bytes);
    if (!written)
        return written.error();
    // Kept as it reads back from the disk, so that a later read gives exactly the file.
    auto stored = std::make_shared<const ProfileDocument>(ProfileDocument::parse(bytes));
    keptProfiles().keep(target, *written, stored);
    if (target != hostFile)
        keptProfiles().keep(hostFile, *written, std::move(stored));
    return {};
}

Status checkProfileFile(const std::string& hostFile)
{
    Result<std::shared_ptr<const ProfileDocument>> loaded = loadProfile(hostFile);
    if (!loaded && loaded.error().code != ENOENT)
        return loaded.error();
    return {};
}

void removeStaleProfileTemporaries(const std::string& hostFile)
{
    const std::string target = realTarget(hostFile);
    const std::string prefix = temporaryPrefix(target);
    removeStaleTemporaries(directoryOf(target), [&prefix](std::string_view name) {
        return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix;
    });
}

} // namespace host
