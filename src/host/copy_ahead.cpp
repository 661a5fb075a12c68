#include "host/copy_ahead.h"

#include "host/destination_dir.h"
#include "host/directory_chain.h"
#include "host/file_copy.h"
#include "host/listed_dir.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace host {

namespace {

// Three workers keep ahead of the run as it names their copies; more only contend for the
// directories' locks.
constexpr unsigned kWorkers = 3;
// Copies made ahead and not yet named, each holding a descriptor.
constexpr std::ptrdiff_t kWindow = 64;
// Descriptors left to the file in hand and the run around it: its source and copy, the
// directories it reads, and whatever the window opens meanwhile.
constexpr std::ptrdiff_t kReserved = 8;
// Besides the copies: a worker's source and copy at once, and the workers' descriptors of the
// source and destination directories (each with the last one, still in use by a worker).
constexpr std::ptrdiff_t kHeldBesides = kWorkers + 4;

// How many copies may be made ahead with the descriptors this process can spare now: its limit
// less those open.
std::ptrdiff_t copiesThatFit()
{
    const auto spare =
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(descriptorsFree(), kWindow + kReserved + kHeldBesides));
    return std::clamp<std::ptrdiff_t>(spare - kReserved - kHeldBesides, 0, kWindow);
}

// A directory the workers hold a descriptor of their own of, shared by the jobs that use it.
struct SharedDir {
    std::shared_ptr<const UniqueFd> fd;
    DirIdentity identity;

    bool is(const DirIdentity& other) const { return fd && identity == other; }
    // Holds own, a descriptor of the directory of; false when there is none to hold.
    bool hold(UniqueFd own, const DirIdentity& of)
    {
        fd.reset();
        if (!own.valid())
            return false;
        fd = std::make_shared<const UniqueFd>(std::move(own));
        identity = of;
        return true;
    }
};

} // namespace

struct CopyAhead::Job {
    std::shared_ptr<const UniqueFd> sourceDir;
    DirIdentity sourceIdentity;
    std::string name;
    std::shared_ptr<const UniqueFd> destinationDir;
    bool begun = false;
    bool done = false;
    bool dropped = false;
    std::optional<PreparedCopy> copy;
};

// What the run and its workers share. A worker holds it for as long as it runs, which may be
// longer than the run.
struct CopyAhead::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> requested; // in the run's order, taken or dropped from the front
    std::deque<std::shared_ptr<Job>> waiting; // not yet begun by a worker
    SharedDir source;
    SharedDir destination;
    std::ptrdiff_t window = 0; // 0: nothing is copied ahead
    unsigned writers = 0; // workers writing a copy, which holds space and descriptors
    bool stopping = false;
    BeforeOpen beforeOpen;

    void dropAll()
    {
        for (const std::shared_ptr<Job>& job : requested)
            job->dropped = true;
        requested.clear();
        waiting.clear();
    }
};

CopyAhead::CopyAhead(BeforeOpen beforeOpen) : m_shared(std::make_shared<Shared>())
{
    m_shared->beforeOpen = std::move(beforeOpen);
    // Without a way to name a file made without one, or without descriptors to spare, every
    // file is copied in its turn.
    m_shared->window = canNameUnnamedFiles() ? copiesThatFit() : 0;
    if (m_shared->window == 0)
        return;
    for (unsigned i = 0; i < kWorkers; ++i)
        std::thread(work, m_shared).detach();
}

CopyAhead::~CopyAhead()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
        m_shared->dropAll();
        m_shared->source.fd.reset();
        m_shared->destination.fd.reset();
    }
    m_shared->changed.notify_all();
}

bool CopyAhead::wantsMore() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->window > 0 && static_cast<std::ptrdiff_t>(m_shared->requested.size()) <= m_shared->window / 2;
}

bool CopyAhead::hasRoom() const
{
    const std::lock_guard lock(m_shared->mutex);
    return static_cast<std::ptrdiff_t>(m_shared->requested.size()) < m_shared->window;
}

void CopyAhead::request(const ListedDir& from, std::string_view name, const DestinationDir& into)
{
    if (m_shared->window == 0 || !from.entryName(name))
        return;
    Shared& s = *m_shared;
    const std::lock_guard lock(s.mutex);
    if (!s.source.is(from.identity())) {
        s.dropAll();
        if (!s.source.hold(from.duplicateDescriptor(), from.identity()))
            return;
    }
    if (!s.destination.is(into.identity()) && !s.destination.hold(into.duplicateDescriptor(), into.identity()))
        return;
    auto job = std::make_shared<Job>();
    job->sourceDir = s.source.fd;
    job->sourceIdentity = s.source.identity;
    job->name = std::string(name);
    job->destinationDir = s.destination.fd;
    s.requested.push_back(job);
    s.waiting.push_back(std::move(job));
    s.changed.notify_one();
}

std::optional<PreparedCopy> CopyAhead::take(const ListedDir& from, std::string_view name)
{
    Shared& s = *m_shared;
    std::unique_lock lock(s.mutex);
    const auto found = std::find_if(s.requested.begin(), s.requested.end(), [&](const std::shared_ptr<Job>& job) {
        return job->name == name && job->sourceIdentity == from.identity();
    });
    if (found == s.requested.end())
        return std::nullopt;
    const std::shared_ptr<Job> job = *found;
    for (auto it = s.requested.begin(); it != found; ++it)
        (*it)->dropped = true;
    s.requested.erase(s.requested.begin(), found + 1);
    // Every worker may be held up by a file after this one: then this one is copied in its turn.
    if (!job->begun) {
        job->dropped = true;
        return std::nullopt;
    }
    s.changed.wait(lock, [&] { return job->done; });
    return std::move(job->copy);
}

void CopyAhead::clear()
{
    Shared& s = *m_shared;
    std::unique_lock lock(s.mutex);
    s.dropAll();
    s.changed.wait(lock, [&] { return s.writers == 0; });
}

void CopyAhead::work(const std::shared_ptr<Shared>& shared)
{
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&] { return s.stopping || !s.waiting.empty(); });
        if (s.stopping)
            return;
        const std::shared_ptr<Job> job = std::move(s.waiting.front());
        s.waiting.pop_front();
        if (job->dropped)
            continue;
        job->begun = true;
        lock.unlock();
        if (s.beforeOpen)
            s.beforeOpen(job->name);
        bool writing = false;
        // Nothing is written for a file the run has gone past while its source was opened.
        const auto mayWrite = [&] {
            const std::lock_guard guard(s.mutex);
            writing = !job->dropped && !s.stopping;
            s.writers += writing ? 1 : 0;
            return writing;
        };
        // A copy that cannot be made ahead is made in its turn, which reports what stands in the way.
        Result<PreparedCopy> made =
            prepareCopy(job->sourceDir->get(), job->name, job->destinationDir->get(), kLargestFile, mayWrite);
        std::optional<PreparedCopy> abandoned;
        lock.lock();
        if (made && !job->dropped)
            job->copy = std::move(*made);
        else if (made)
            abandoned = std::move(*made);
        lock.unlock();
        abandoned.reset(); // its space and descriptor are free before the writer counts as done
        lock.lock();
        s.writers -= writing ? 1 : 0;
        job->done = true;
        s.changed.notify_all();
    }
}

} // namespace host
