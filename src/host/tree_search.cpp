#include "host/tree_search.h"

#include "host/directory_chain.h"
#include "host/directory_reader.h"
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

// One directory of the walk: what was listed in it and how far the walk has come.
struct Frame {
    std::vector<std::string> subdirectories; // searched from the last to the first
    std::vector<std::string> files;
    std::size_t pathLength = 0; // of the directory's DOS path
};

class Walker {
public:
    Walker(std::string_view pattern, const TreeSearchVisitor& visitor) : m_pattern(pattern), m_visitor(visitor)
    {
        // Virtual trees mounted where the usual tools expect them (a container's /dev is a
        // plain tmpfs, so its type alone would not give it away).
        for (const char* path : {"/proc", "/sys", "/dev"}) {
            struct stat st;
            if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode))
                m_systemTrees.push_back(idOf(st));
        }
    }

    // Depth first without recursion, so that no depth of tree can exhaust the stack.
    TreeSearchEnd walk(DirectoryChain& chain, std::string_view startDos)
    {
        m_path = startDos;
        std::vector<Frame> frames;
        if (!m_visitor.enterDirectory(m_path))
            return TreeSearchEnd::Stopped;
        frames.push_back(listCurrent(chain));
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (!frame.subdirectories.empty()) {
                const std::string name = std::move(frame.subdirectories.back());
                frame.subdirectories.pop_back();
                if (!enterSubdirectory(chain, name))
                    continue;
                m_path.resize(frame.pathLength);
                if (m_path.size() > 3)
                    m_path += '\\';
                m_path += dosNameFromHost(name);
                if (!m_visitor.enterDirectory(m_path))
                    return TreeSearchEnd::Stopped;
                frames.push_back(listCurrent(chain));
                continue;
            }
            if (!reportFiles(frame, identityOf(chain.currentStat())))
                return TreeSearchEnd::Stopped;
            frames.pop_back();
            if (frames.empty())
                break;
            if (Status left = chain.leave(); !left) {
                // The rest of the tree can no longer be reached safely from here.
                passedOver(left.error());
                return TreeSearchEnd::Completed;
            }
        }
        return TreeSearchEnd::Completed;
    }

private:
    Frame listCurrent(DirectoryChain& chain)
    {
        Frame frame;
        frame.pathLength = m_path.size();
        const int fd = chain.current();
        // A read error leaves what was read so far to be searched.
        (void)readDirectory(fd, m_buffer, [&](std::string_view name, unsigned char type) {
            classify(fd, name.data(), type, frame.subdirectories, frame.files);
            return 0;
        });
        // Searched from the back: the last subdirectory in name order first.
        std::sort(frame.subdirectories.begin(), frame.subdirectories.end(), lessIgnoringCase);
        std::sort(frame.files.begin(), frame.files.end(), lessIgnoringCase);
        return frame;
    }

    bool reportFiles(const Frame& frame, const DirIdentity& folder)
    {
        m_path.resize(frame.pathLength);
        if (m_path.size() > 3)
            m_path += '\\';
        const size_t prefixLength = m_path.size();
        for (const std::string& name : frame.files) {
            m_path.resize(prefixLength);
            m_path += dosNameFromHost(name);
            if (!m_visitor.foundFile(m_path, folder))
                return false;
        }
        return true;
    }

    // A directory that cannot be opened or read is passed over: a search over a whole drive
    // meets many of them, and a message for each would make the search unusable. One that could
    // not be opened for want of descriptors is another matter: the search is then incomplete.
    bool enterSubdirectory(DirectoryChain& chain, const std::string& name)
    {
        const struct stat parentStat = chain.currentStat();
        if (Status entered = chain.enter(name.c_str()); !entered) {
            if (isShortOfDescriptors(entered.error().code))
                passedOver(entered.error());
            return false;
        }
        const struct stat& st = chain.currentStat();
        if (chain.loopsBack() || (st.st_dev != parentStat.st_dev && isSystemTree(chain.current(), st))) {
            if (Status left = chain.leave(); !left)
                passedOver(left.error());
            return false;
        }
        return true;
    }

    void passedOver(const Error& error)
    {
        if (m_visitor.incomplete && !m_reportedIncomplete)
            m_visitor.incomplete(error);
        m_reportedIncomplete = true;
    }

    void classify(int fd, const char* name, unsigned char type, std::vector<std::string>& subdirectories,
                  std::vector<std::string>& files)
    {
        struct stat st;
        if (type == DT_UNKNOWN) {
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            type = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISREG(st.st_mode) ? DT_REG
                   : S_ISLNK(st.st_mode) ? DT_LNK
                                         : DT_UNKNOWN;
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
    std::string m_path;
    bool m_reportedIncomplete = false;
    std::vector<DirectoryId> m_systemTrees;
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
    struct stat st;
    const Result<int> fd = openDirectoryAt(AT_FDCWD, hostStart->c_str(), O_RDONLY | O_CLOEXEC, st);
    if (!fd)
        return fd.error();
    DirectoryChain chain(*fd, st);
    Walker walker(pattern, visitor);
    return walker.walk(chain, start.text());
}

} // namespace host
