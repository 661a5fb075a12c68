/*
 * Decides whether a directory belongs to a virtual file system such as proc or sysfs. The
 * constructor records the identities of /proc, /sys and /dev. A query compares against these
 * first, then judges the directory's device by its type in the mount table or, for a device
 * missing there, by its statfs magic. Verdicts are kept per device under the mutex, which also
 * guards the one reading of the table.
 */
#include "host/system_trees.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace host {

namespace {

bool isVirtualFileSystemName(std::string_view type)
{
    static constexpr std::string_view kVirtual[] = {
        "proc",      "sysfs",       "devtmpfs", "devpts",    "cgroup",   "cgroup2",    "debugfs",
        "tracefs",   "securityfs",  "pstore",   "bpf",       "configfs", "fusectl",    "mqueue",
        "hugetlbfs", "binfmt_misc", "efivarfs", "selinuxfs", "nsfs",     "rpc_pipefs",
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
    case NSFS_MAGIC: return true;
    default: return false;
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
        // A varying number of optional fields precedes the separator, so the type is looked for
        // behind it: "23 28 0:21 / /proc rw shared:12 - proc proc rw" gives device 0:21 and type
        // proc.
        const size_t dash = line.find(" - ");
        if (std::sscanf(majorMinor.c_str(), "%u:%u", &major, &minor) != 2 || dash == std::string::npos)
            continue;
        std::istringstream tail(line.substr(dash + 3));
        std::string type;
        tail >> type;
        // For a device mounted several times, emplace keeps the first type.
        types.emplace(makedev(major, minor), type);
    }
    return types;
}

} // namespace

SystemTrees::SystemTrees()
{
    // A container's /dev is a plain tmpfs, so its type alone would not give it away.
    for (const char* path : {"/proc", "/sys", "/dev"}) {
        struct stat st;
        // A path that is missing or a link is left out of the roots.
        if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode))
            m_roots.push_back(identityOf(st));
    }
}

bool SystemTrees::holds(int fd, const struct stat& st)
{
    // Needs no lock, since m_roots does not change after the constructor.
    if (std::find(m_roots.begin(), m_roots.end(), identityOf(st)) != m_roots.end())
        return true;
    const std::lock_guard lock(m_mutex);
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
        // A failed fstatfs counts as not virtual, and that verdict is kept as well.
        isVirtual = ::fstatfs(fd, &fs) == 0 && isVirtualFileSystemMagic(static_cast<unsigned long>(fs.f_type));
    }
    m_virtualDevices.emplace(st.st_dev, isVirtual);
    return isVirtual;
}

} // namespace host
