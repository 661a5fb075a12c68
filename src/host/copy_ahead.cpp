#include "host/copy_ahead.h"

#include "host/destination_dir.h"
#include "host/file_copy.h"
#include "host/listed_dir.h"

#include <algorithm>

namespace host {

namespace {

// Three workers keep ahead of the run as it names their copies; more only contend for the
// directories' locks.
constexpr unsigned kWorkers = 3;
// Copies made ahead and not yet named, each holding a descriptor.
constexpr std::size_t kWindow = 64;

} // namespace

CopyAhead::CopyAhead()
{
    if (!canNameUnnamedFiles())
        return; // without a way to name a file made without one, every file is copied in its turn
    for (unsigned i = 0; i < kWorkers; ++i)
        m_workers.emplace_back([this] { work(); });
}

CopyAhead::~CopyAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    clear();
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

bool CopyAhead::wantsMore() const
{
    const std::lock_guard lock(m_mutex);
    return !m_workers.empty() && m_requested.size() <= kWindow / 2;
}

bool CopyAhead::hasRoom() const
{
    const std::lock_guard lock(m_mutex);
    return !m_workers.empty() && m_requested.size() < kWindow;
}

void CopyAhead::request(const ListedDir& from, std::string_view name, const DestinationDir& into)
{
    if (m_workers.empty() || !from.hostPathOf(name))
        return;
    const std::lock_guard lock(m_mutex);
    if (!m_sourceDir || !(m_sourceIdentity == from.identity())) {
        UniqueFd own = from.duplicateDescriptor();
        if (!own.valid())
            return;
        m_sourceDir = std::make_shared<const UniqueFd>(std::move(own));
        m_sourceIdentity = from.identity();
    }
    auto job = std::make_shared<Job>();
    job->sourceDir = m_sourceDir;
    job->sourceIdentity = m_sourceIdentity;
    job->name = std::string(name);
    job->destinationDir = into.hostPath();
    m_requested.push_back(job);
    m_waiting.push_back(std::move(job));
    m_changed.notify_one();
}

std::optional<PreparedCopy> CopyAhead::take(const ListedDir& from, std::string_view name)
{
    std::unique_lock lock(m_mutex);
    const auto found = std::find_if(m_requested.begin(), m_requested.end(), [&](const std::shared_ptr<Job>& job) {
        return job->name == name && job->sourceIdentity == from.identity();
    });
    if (found == m_requested.end())
        return std::nullopt;
    const std::shared_ptr<Job> job = *found;
    for (auto it = m_requested.begin(); it != found; ++it)
        (*it)->dropped = true;
    m_requested.erase(m_requested.begin(), found + 1);
    m_changed.wait(lock, [&] { return job->done; });
    return std::move(job->copy);
}

void CopyAhead::clear()
{
    const std::lock_guard lock(m_mutex);
    for (const std::shared_ptr<Job>& job : m_requested)
        job->dropped = true;
    m_requested.clear();
    m_waiting.clear();
}

void CopyAhead::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_stopping)
            return;
        const std::shared_ptr<Job> job = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (job->dropped)
            continue;
        lock.unlock();
        const std::string source = "/proc/self/fd/" + std::to_string(job->sourceDir->get()) + "/" + job->name;
        // A copy that cannot be made ahead is made in its turn, which reports what stands in the way.
        Result<PreparedCopy> made = prepareCopy(source, job->destinationDir, kLargestFile);
        lock.lock();
        if (made && !job->dropped)
            job->copy = std::move(*made);
        job->done = true;
        m_changed.notify_all();
    }
}

} // namespace host
