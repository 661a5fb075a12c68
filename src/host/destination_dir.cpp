#include "host/destination_dir.h"

#include "host/copy_temporary.h"
#include "host/directory_reader.h"
#include "host/drives.h"
#include "host/listed_dir.h"
#include "host/stale_temporary.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace host {

namespace {

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The refusals of Drives::toHost for one component.
Status checkName(std::string_view name)
{
    if (name.find(kBackslashStandIn) != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return Error{EINVAL, "The name \"" + displayName(name) + "\" holds a backslash, which a DOS path cannot carry"};
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return Error{EINVAL, "\"" + displayName(name) + "\" is not a valid name"};
    return {};
}

} // namespace

Result<DestinationDir> DestinationDir::open(const Drives& drives, const DosPath& dir)
{
    const Result<std::string> host = drives.toHost(dir);
    if (!host)
        return host.error();
    return opened(UniqueFd(::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), dir);
}

Result<DestinationDir> DestinationDir::open(const ListedDir& dir)
{
    return opened(dir.duplicateDescriptor(), dir.dosPath());
}

Result<DestinationDir> DestinationDir::opened(UniqueFd dir, const DosPath& dos)
{
    if (!dir.valid())
        return lastError();
    struct stat st;
    if (::fstat(dir.get(), &st) != 0)
        return lastError();
    DestinationDir d;
    d.m_dos = dos;
    d.m_dir = std::move(dir);
    d.m_identity = identityOf(st);
    if (Status ok = d.read(); !ok)
        return ok.error();
    return d;
}

UniqueFd DestinationDir::duplicateDescriptor() const
{
    return UniqueFd(::fcntl(m_dir.get(), F_DUPFD_CLOEXEC, 0));
}

struct timespec DestinationDir::modification() const
{
    struct stat st;
    if (::fstat(m_dir.get(), &st) != 0)
        return {};
    return st.st_mtim;
}

Status DestinationDir::read()
{
    const struct timespec before = modification();
    // A descriptor of its own, read from the start.
    const UniqueFd reading(::openat(m_dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!reading.valid())
        return lastError();
    m_names.clear();
    m_lastAbsent.clear();
    bool removedAny = false;
    std::vector<char> batch;
    const Status read = readDirectory(reading.get(), batch, [&](std::string_view name, unsigned char) {
        // What a killed copy left behind goes once a later run writes here.
        if (isCopyTemporaryName(name) && removeIfStale(m_dir.get(), name.data())) {
            removedAny = true;
            return 0;
        }
        // The first name in byte order wins, as path resolution picks it.
        auto [it, inserted] = m_names.try_emplace(lowerCase(dosNameFromHost(name)), name);
        if (!inserted && name < it->second)
            it->second = name;
        return 0;
    });
    if (!read)
        return read;
    m_readAt = removedAny ? modification() : before;
    return {};
}

void DestinationDir::refreshIfChanged()
{
    if (!sameTime(modification(), m_readAt))
        (void)read(); // a directory gone since keeps the last names; writing into it then fails
}

bool DestinationDir::holds(std::string_view dosName, NameLookup lookup)
{
    // The exact name is looked up on disk, unless the write does it itself; other cases come
    // from the names read, which a change of the directory's time brings up to date.
    m_lastAbsent.clear();
    struct stat st;
    const bool valid = checkName(dosName).ok();
    if (valid && lookup == NameLookup::OnDisk &&
        ::fstatat(m_dir.get(), std::string(dosName).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    refreshIfChanged();
    if (m_names.count(lowerCase(dosName)) != 0)
        return true;
    if (valid)
        m_lastAbsent = dosName;
    return false;
}

Result<std::string> DestinationDir::hostNameFor(std::string_view dosName)
{
    if (Status ok = checkName(dosName); !ok)
        return ok.error();
    const std::string exact(dosName);
    if (!m_lastAbsent.empty() && m_lastAbsent == dosName) {
        m_lastAbsent.clear();
        return exact;
    }
    m_lastAbsent.clear();
    struct stat st;
    if (::fstatat(m_dir.get(), exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return exact;
    refreshIfChanged();
    const auto it = m_names.find(lowerCase(dosName));
    return it != m_names.end() ? it->second : exact;
}

void DestinationDir::added(const std::string& hostName)
{
    m_names.try_emplace(lowerCase(dosNameFromHost(hostName)), hostName);
    m_readAt = modification();
    m_lastAbsent.clear();
}

} // namespace host
