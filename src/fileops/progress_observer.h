#pragma once
// What a file operation tells the window that shows it while it runs. Every call comes from the
// thread of the run, between pieces of work, so the window may repaint and let input through.

#include "host/result.h"

#include <cstdint>
#include <string>

namespace fileops {

class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    // src and dst are DOS paths; dst is empty where there is none (delete).
    virtual void beginFile(const std::string& /*src*/, const std::string& /*dst*/) {}
    virtual void bytes(std::int64_t /*done*/, std::int64_t /*total*/) {}
    // The file is done and, where the operation does so, has left the selection.
    virtual void fileDone() {}
    // True when fileDone shows the selection, which must then be up to date at each file; runs
    // without a window leave the selection to be brought up to date once, at the end, so that a
    // large selection costs no quadratic time.
    virtual bool showsSelection() const { return false; }
    // Asked before each file after the first: true ends the run there, as Cancel does.
    virtual bool stopRequested() const { return false; }
};

// Errors of a run that goes on after them: shown as they happen.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void reportError(const std::string& path, const host::Error& error) = 0;
};

} // namespace fileops
