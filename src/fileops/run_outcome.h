#pragma once
// How a copy or move run ended.

#include "host/result.h"

#include <string>

namespace fileops {

struct RunOutcome {
    enum class Kind {
        Completed, // every file was done or skipped
        Cancelled, // Cancel at the overwrite question, or a stop asked for
        Failed, // an error ended the run (one without an error reporter)
    };
    Kind kind = Kind::Completed;
    std::string file; // Cancelled, Failed: the DOS path of the file the run stopped at
    host::Error error; // Failed: the host's description
    int failedFiles = 0; // files whose error went to the error reporter

    bool completed() const { return kind == Kind::Completed; }
    bool cancelled() const { return kind == Kind::Cancelled; }
    bool failed() const { return kind == Kind::Failed; }
};

} // namespace fileops
