#pragma once
// Copies of a run's next small files made ahead on other threads, each complete and without a
// name, so that the run itself has only to name them in turn. A copy made ahead is a head start
// and nothing more: the run looks at the source and the destination again as it names it, and
// copies the file itself in its turn when anything differs. One that is never named (the run
// skipped the file, stopped, or failed) vanishes with its descriptor.

#include "host/dir_identity.h"
#include "host/unique_fd.h"

#include <sys/stat.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace host {

class DestinationDir;
class ListedDir;

struct PreparedCopy {
    UniqueFd file; // the copy, with the source's data, mode and time, and no name
    struct stat source; // the source as it was opened
};

class CopyAhead {
public:
    // Larger files are copied in their turn, where the window shows their progress.
    static constexpr std::int64_t kLargestFile = std::int64_t{1} << 20;

    CopyAhead();
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    // Whether requests are wanted: the run asks in batches once half of those asked for are
    // taken, so that the workers wake once for many files.
    bool wantsMore() const;
    // Whether another request fits: copies made ahead and not yet named are kept open, so that
    // their number is bounded.
    bool hasRoom() const;
    // Asks for a copy of name in the listed directory from, to be written into into.
    void request(const ListedDir& from, std::string_view name, const DestinationDir& into);
    // The copy made of name in from, once it is done; nothing when none was asked for or it
    // could not be made. Requests before it that were not taken (files the run skipped) are
    // dropped.
    std::optional<PreparedCopy> take(const ListedDir& from, std::string_view name);
    // Drops every request and every copy not yet named.
    void clear();

private:
    struct Job {
        std::shared_ptr<const UniqueFd> sourceDir;
        DirIdentity sourceIdentity;
        std::string name;
        std::string destinationDir;
        bool done = false;
        bool dropped = false;
        std::optional<PreparedCopy> copy;
    };

    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_requested; // in the run's order, taken or dropped from the front
    std::deque<std::shared_ptr<Job>> m_waiting; // not yet begun by a worker
    std::shared_ptr<const UniqueFd> m_sourceDir; // the workers' own descriptor of the source directory
    DirIdentity m_sourceIdentity;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace host
