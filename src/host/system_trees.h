#pragma once
// The system's virtual file systems (proc, sys, dev and their kind), which a search over a whole
// drive passes over. Asked from several threads at once.

#include "host/dir_identity.h"

#include <sys/stat.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class SystemTrees {
public:
    SystemTrees();

    // Whether the directory open as fd, described by st, is one of them or the top of one. Only
    // asked where the walk crosses onto another device.
    bool holds(int fd, const struct stat& st);

private:
    std::vector<DirIdentity> m_roots; // where the usual tools expect them
    std::mutex m_mutex;
    std::unordered_map<dev_t, bool> m_virtualDevices;
    std::unordered_map<dev_t, std::string> m_mountTypes;
    bool m_mountTypesRead = false;
};

} // namespace host
