#pragma once
// The Windows directory, the single-instance lock and the locale's number formatting.

#include "host/result.h"

#include <memory>
#include <string>
#include <utility>

namespace host {

// ZARN_HOME, else $XDG_CONFIG_HOME/zarn, else ~/.config/zarn; created when missing and checked
// for writing. Host form, without a trailing "/".
Result<std::string> windowsDirectory();
// The directory windowsDirectory() uses, as it is named, whether or not it can be used; fails
// only when there is no home directory to put it in.
Result<std::string> windowsDirectoryName();

// Held while this copy runs. A crashed copy's lock goes with its process; programs that Zarn
// starts do not inherit it.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Where this copy takes folders that later starts hand to it: a socket beside the lock, in
    // the same private directory. Empty when the lock has no place.
    const std::string& socketPath() const { return m_socketPath; }

protected:
    explicit InstanceLock(std::string socketPath) : m_socketPath(std::move(socketPath)) {}

private:
    std::string m_socketPath;
};
// Nothing when another copy holds the lock. One lock per Windows directory however it is spelled;
// it lives in $XDG_RUNTIME_DIR, else in the Windows directory, and only in a directory that is the
// user's own and closed to others (a Windows directory that is not gets a private one inside).
// When another copy holds it, runningCopySocket (if given) receives that copy's socket path.
std::unique_ptr<InstanceLock> acquireInstanceLock(const std::string& windowsDir,
                                                  std::string* runningCopySocket = nullptr);

// The thousands separator of the user's locale ("," when the locale gives none).
std::string thousandsSeparator();

} // namespace host
