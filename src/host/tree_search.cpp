#include "host/tree_search.h"

#include "host/drives.h"
#include "host/pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

namespace {

struct DirId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const DirId&) const = default;
};

DirId idOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

bool isVirtualFileSystemName(std::string_view type)
{
    static constexpr std::string_view kVirtual[] = {
        "proc",     "sysfs",      "devtmpfs", "devpts", "cgroup",   "cgroup2",    "debugfs",
        "tracefs",  "securityfs", "pstore",   "bpf",    "configfs", "fusectl",    "mqueue",
        "hugetlbfs", "binfmt_misc", "efivarfs", "selinuxfs", "nsfs", "rpc_pipefs",
    };
    return std::find(std::begin(kVirtual), std::end(kVirtual), type) != std::end(kVirtual);
}

bool isVirtualFileSystemMagic(unsigned long magic)
{
    switch (magic) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case HUGETLBFS_MAGIC:
    case BINFMTFS_MAGIC:
    case EFIVARFS_MAGIC:
    case SELINUX_MAGIC:
    case NSFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// File-system type by device, from the mount table. devtmpfs reports the same statfs magic as
// tmpfs, so only the table tells /dev from an ordinary RAM disk.
std::unordered_map<dev_t, std::string> readMountTypes()
{
    std::unordered_map<dev_t, std::string> types;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parentId, majorMinor;
        fields >> id >> parentId >> majorMinor;
        unsigned major = 0;
        unsigned minor = 0;
        const size_t dash = line.find(" - ");
        if (std::sscanf(majorMinor.c_str(), "%u:%u", &major, &minor) != 2 || dash == std::string::npos)
            continue;
        std::istringstream tail(line.substr(dash + 3));
        std::string type;
        tail >> type;
        types.emplace(makedev(major, minor), type);
    }
    return types;
}

class FdCloser {
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() { ::close(m_fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

class Walker {
public:
    Walker(std::string_view pattern, const TreeSearchVisitor& visitor)
        : m_pattern(pattern), m_visitor(visitor), m_buffer(64 * 1024)
    {
        // Virtual trees mounted where the usual tools expect them (a container's /dev is a
        // plain tmpfs, so its type alone would not give it away).
        for (const char* path : {"/proc", "/sys", "/dev"}) {
            struct stat st;
            if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode))
                m_systemTrees.push_back(idOf(st));
        }
    }

    // False when the visitor stopped the search.
    bool walk(int fd, const struct stat& dirStat, const std::string& dosDir)
    {
        if (!m_visitor.enterDirectory(dosDir))
            return false;

        std::vector<std::string> subdirectories;
        std::vector<std::string> files;
        readEntries(fd, subdirectories, files);
        std::sort(subdirectories.begin(), subdirectories.end(), lessIgnoringCase);
        std::sort(files.begin(), files.end(), lessIgnoringCase);

        m_ancestors.push_back(idOf(dirStat));
        for (auto it = subdirectories.rbegin(); it != subdirectories.rend(); ++it) {
            if (!searchSubdirectory(fd, dirStat, dosDir, *it)) {
                m_ancestors.pop_back();
                return false;
            }
        }
        m_ancestors.pop_back();

        std::string path = dosDir;
        if (path.size() > 3)
            path += '\\';
        const size_t prefixLength = path.size();
        for (const std::string& name : files) {
            path.resize(prefixLength);
            path += dosNameFromHost(name);
            if (!m_visitor.foundFile(path))
                return false;
        }
        return true;
    }

private:
    // A directory that cannot be opened or read is passed over: a search over a whole drive
    // meets many of them, and a message for each would make the search unusable.
    bool searchSubdirectory(int parentFd, const struct stat& parentStat, const std::string& dosDir,
                            const std::string& name)
    {
        // O_NOFOLLOW: a directory swapped for a link since it was listed is not entered.
        const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return true;
        FdCloser closer(fd);
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return true;
        if (st.st_dev != parentStat.st_dev && isSystemTree(fd, st))
            return true;
        // A bind mount can bring a directory back below itself.
        if (std::find(m_ancestors.begin(), m_ancestors.end(), idOf(st)) != m_ancestors.end())
            return true;
        return walk(fd, st, joinDos(dosDir, dosNameFromHost(name)));
    }

    void readEntries(int fd, std::vector<std::string>& subdirectories, std::vector<std::string>& files)
    {
        for (;;) {
            const ssize_t n = ::getdents64(fd, m_buffer.data(), m_buffer.size());
            if (n <= 0)
                return; // end, or a read error: what was read so far is searched
            for (ssize_t offset = 0; offset < n;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(m_buffer.data() + offset);
                offset += entry->d_reclen;
                classify(fd, entry->d_name, entry->d_type, subdirectories, files);
            }
        }
    }

    void classify(int fd, const char* name, unsigned char type, std::vector<std::string>& subdirectories,
                  std::vector<std::string>& files)
    {
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            return;
        struct stat st;
        if (type == DT_UNKNOWN) {
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            subdirectories.emplace_back(name);
            return;
        }
        if ((type != DT_REG && type != DT_LNK) || !matchesPattern(m_pattern, name))
            return;
        // A link counts as a file when it leads to a regular file; one to a directory is
        // never followed.
        if (type == DT_LNK && (::fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)))
            return;
        files.emplace_back(name);
    }

    bool isSystemTree(int fd, const struct stat& st)
    {
        if (std::find(m_systemTrees.begin(), m_systemTrees.end(), idOf(st)) != m_systemTrees.end())
            return true;
        const auto known = m_virtualDevices.find(st.st_dev);
        if (known != m_virtualDevices.end())
            return known->second;
        if (!m_mountTypesRead) {
            m_mountTypes = readMountTypes();
            m_mountTypesRead = true;
        }
        bool isVirtual = false;
        const auto type = m_mountTypes.find(st.st_dev);
        if (type != m_mountTypes.end()) {
            isVirtual = isVirtualFileSystemName(type->second);
        } else {
            struct statfs fs;
            isVirtual = ::fstatfs(fd, &fs) == 0 && isVirtualFileSystemMagic(static_cast<unsigned long>(fs.f_type));
        }
        m_virtualDevices.emplace(st.st_dev, isVirtual);
        return isVirtual;
    }

    std::string_view m_pattern;
    const TreeSearchVisitor& m_visitor;
    std::vector<char> m_buffer;
    std::vector<DirId> m_ancestors;
    std::vector<DirId> m_systemTrees;
    std::unordered_map<dev_t, bool> m_virtualDevices;
    std::unordered_map<dev_t, std::string> m_mountTypes;
    bool m_mountTypesRead = false;
};

} // namespace

Result<TreeSearchEnd> searchTree(const Drives& drives, const DosPath& start, std::string_view pattern,
                                 const TreeSearchVisitor& visitor)
{
    const Result<std::string> hostStart = drives.toHost(start);
    if (!hostStart)
        return hostStart.error();
    const int fd = ::open(hostStart->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    FdCloser closer(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return lastError();
    Walker walker(pattern, visitor);
    return walker.walk(fd, st, start.text()) ? TreeSearchEnd::Completed : TreeSearchEnd::Stopped;
}

} // namespace host
