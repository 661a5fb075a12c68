#pragma once
// The environment's variables, the Windows directory, the single-instance lock and the locale's
// number formatting.

#include "host/result.h"

#include <memory>
#include <string>
#include <utility>

namespace host {

// The value of an environment variable; empty when it is unset.
std::string environmentValue(const char* name);
// mkdir -p; the directories made are private to the user, as settings and trash directories are.
Status makeDirectories(const std::string& path);
// This computer's network name, as file:// URIs of its own files may carry it.
std::string hostName();

// ZARN_HOME, else $XDG_CONFIG_HOME/zarn, else ~/.config/zarn; created when missing and checked
// for writing. Host form, without a trailing "/".
Result<std::string> windowsDirectory();
// The directory windowsDirectory() uses, as it is named, whether or not it can be used; fails
// only when there is no home directory to put it in.
Result<std::string> windowsDirectoryName();

// Where a copy takes the folders that later starts hand to it: a socket's path that the kernel
// can bind and connect to however long the directory's path is (a socket address holds 107
// bytes). The full path when it fits, else a path through this process's descriptor of the
// directory, which this object holds.
class SocketAddress {
public:
    virtual ~SocketAddress() = default;
    const std::string& path() const { return m_path; }

protected:
    explicit SocketAddress(std::string path) : m_path(std::move(path)) {}

private:
    std::string m_path;
};

// Held while this copy runs. A crashed copy's lock goes with its process; programs that Zarn
// starts do not inherit it.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // The socket beside the lock, in the same private directory. Empty when the lock has no
    // place.
    const std::string& socketPath() const { return m_socket ? m_socket->path() : kNoPath; }

protected:
    explicit InstanceLock(std::unique_ptr<SocketAddress> socket) : m_socket(std::move(socket)) {}

private:
    static inline const std::string kNoPath;
    std::unique_ptr<SocketAddress> m_socket;
};
// Nothing when another copy holds the lock. One lock per Windows directory however it is spelled;
// it lives in $XDG_RUNTIME_DIR, else in the Windows directory, and only in a directory that is the
// user's own and closed to others (a Windows directory that is not gets a private one inside).
// When another copy holds it, runningCopySocket (if given) receives that copy's socket.
std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& windowsDir,
                                                  std::unique_ptr<SocketAddress>* runningCopySocket = nullptr);

// The thousands separator of the user's locale ("," when the locale gives none).
std::string thousandsSeparator();

} // namespace host
