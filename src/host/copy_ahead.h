#pragma once
// Copies of a run's next small files made ahead on other threads, each complete and without a
// name, so that the run itself has only to name them in turn. A copy made ahead is a head start
// and nothing more: the run looks at the source and the destination again as it names it, and
// copies the file itself in its turn when anything differs. One that is never named (the run
// skipped the file, stopped, or failed) vanishes with its descriptor.
//
// The work ahead never holds up the run: it takes only the descriptors the run can spare, and a
// run that stops does not wait for it. A worker still busy then (an open held by a stalled mount
// or an on-access scanner) carries on by itself, and what it makes is thrown away.

#include "host/dir_identity.h"
#include "host/unique_fd.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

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
    // Called on a worker just before it opens a source, with the source's name: where a stalled
    // mount would hold the open, a test holds it.
    using BeforeOpen = std::function<void(std::string_view name)>;

    explicit CopyAhead(BeforeOpen beforeOpen = {});
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    // Whether requests are wanted: the run asks in batches once half of those asked for are
    // taken, so that the workers wake once for many files.
    bool wantsMore() const;
    // Whether another request fits: copies made ahead and not yet named are kept open, so that
    // their number is bounded by the descriptors the run can spare.
    bool hasRoom() const;
    // Asks for a copy of name in the listed directory from, to be written into into. A request
    // from another directory than the last drops those before it: the run has gone past them.
    void request(const ListedDir& from, std::string_view name, const DestinationDir& into);
    // The copy made of name in from, once it is done; nothing when none was asked for, it could
    // not be made or no worker has begun it yet. Requests before it that were not taken (files
    // the run skipped) are dropped.
    std::optional<PreparedCopy> take(const ListedDir& from, std::string_view name);
    // Drops every request and every copy not yet named, and waits until no worker writes any
    // more: then the space and descriptors they held are free.
    void clear();

private:
    struct Job;
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_shared;
};

} // namespace host
