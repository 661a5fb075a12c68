#pragma once
// Notice of changes in one directory, from the kernel: entries made, removed, renamed, written
// or given other attributes, and the directory itself going away. The window waits on handle()
// in its event loop and takes the notices when it becomes readable.

#include "host/directory_changes.h"
#include "host/result.h"

#include <memory>
#include <string>

namespace host {

class ChangeWatch {
public:
    virtual ~ChangeWatch() = default;
    // Watches hostDir in place of the directory watched so far. On failure (a file system
    // without notices, the watch limit reached) nothing is watched.
    virtual Status watch(const std::string& hostDir) = 0;
    virtual void clear() = 0;
    // The directory watched now, "" for none.
    virtual const std::string& watched() const = 0;
    // A descriptor that turns readable while notices wait; -1 when none can come.
    virtual int handle() const = 0;
    // Takes every notice that waits, without blocking.
    virtual DirectoryChanges takeChanges() = 0;
};

// The watch of the Linux kernel (inotify); one descriptor for the life of the object.
std::unique_ptr<ChangeWatch> makeInotifyWatch();

} // namespace host
