#include "host/tree_walk.h"

#include "host/directory_reader.h"
#include "host/dos_path.h"
#include "host/parallel_range.h"
#include "host/pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace host {

namespace {

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// What a piece has found goes to the reader in batches, and at once when the reader waits.
constexpr std::size_t kBatchEvents = 64;
constexpr auto kBatchAge = std::chrono::milliseconds(2);

// Descriptors a walking thread may hold: its chain, one more while it enters a directory, and
// one for a piece it offers.
constexpr std::size_t kDescriptorsPerThread = DirectoryChain::kHeldDescriptors + 2;
// Left to the rest of the program whatever the walk takes.
constexpr std::size_t kDescriptorsSpared = 64;

// One directory of a piece's walk: what was listed in it and how far the walk has come.
struct Frame {
    std::vector<std::string> subdirectories; // searched from the last to the first
    // subdirectories[0, handedOver) went to other threads as these pieces, in the same order;
    // their findings follow those of the others.
    std::size_t handedOver = 0;
    std::vector<std::shared_ptr<SearchPiece>> pieces;
    bool keepsTheRest = false; // its next subdirectory could not be handed over
    std::vector<std::string> files;
    std::size_t pathLength = 0; // of the directory's DOS path
};

} // namespace

// Walks one piece depth first without recursion, so that no depth of tree can exhaust the
// stack, and offers subtrees of it to idle threads as it goes.
class TreeWalk::PieceWalker {
public:
    PieceWalker(TreeWalk& walk, SearchPiece& piece, std::vector<char>& buffer)
        : m_walk(walk), m_piece(piece), m_buffer(buffer), m_sentAt(std::chrono::steady_clock::now())
    {}

    void run()
    {
        DirectoryChain chain(m_piece.fd.release(), m_piece.st, m_piece.above);
        m_path = m_piece.dosPath;
        enter(chain);
        std::vector<Frame>& frames = m_frames;
        while (!frames.empty() && !m_walk.stopped()) {
            if (m_walk.wantsPiece())
                handOver(chain);
            Frame& frame = frames.back();
            if (frame.subdirectories.size() > frame.handedOver) {
                const std::string name = std::move(frame.subdirectories.back());
                frame.subdirectories.pop_back();
                --m_unwalked;
                if (!enterSubdirectory(chain, name))
                    continue;
                m_path.resize(frame.pathLength);
                if (m_path.size() > 3)
                    m_path += '\\';
                m_path += dosNameFromHost(name);
                enter(chain);
                continue;
            }
            for (std::size_t i = frame.pieces.size(); i-- > 0;)
                emit({SearchEvent::Kind::Piece, {}, {}, {}, std::move(frame.pieces[i]), {}});
            if (!frame.files.empty()) {
                m_path.resize(frame.pathLength);
                emit({SearchEvent::Kind::Files,
                      m_path,
                      std::move(frame.files),
                      identityOf(chain.currentStat()),
                      {},
                      {}});
            }
            frames.pop_back();
            if (frames.empty())
                break;
            if (Status left = chain.leave(); !left) {
                // The rest of the piece can no longer be reached safely from here.
                passedOver(left.error());
                break;
            }
        }
        send(true);
    }

private:
    void enter(DirectoryChain& chain)
    {
        emit({SearchEvent::Kind::Enter, m_path, {}, {}, {}, {}});
        // The reader waits: what it waits for should not wait for this directory's reading.
        if (m_piece.awaited.load(std::memory_order_relaxed))
            send(false);
        m_frames.push_back(listCurrent(chain));
        m_unwalked += m_frames.back().subdirectories.size();
        if (m_out.size() >= kBatchEvents || std::chrono::steady_clock::now() - m_sentAt >= kBatchAge)
            send(false);
    }

    Frame listCurrent(DirectoryChain& chain)
    {
        Frame frame;
        frame.pathLength = m_path.size();
        const int fd = chain.current();
        // A read error leaves what was read so far to be searched.
        (void)readDirectory(fd, m_buffer, [&](std::string_view name, unsigned char type) {
            classify(fd, name.data(), type, frame.subdirectories, frame.files);
            return 0;
        });
        // Searched from the back: the last subdirectory in name order first.
        std::sort(frame.subdirectories.begin(), frame.subdirectories.end(), lessIgnoringCase);
        std::sort(frame.files.begin(), frame.files.end(), lessIgnoringCase);
        for (std::string& file : frame.files)
            file = dosNameFromHost(file);
        return frame;
    }

    void classify(int fd, const char* name, unsigned char type, std::vector<std::string>& subdirectories,
                  std::vector<std::string>& files)
    {
        struct stat st;
        if (type == DT_UNKNOWN) {
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            type = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISREG(st.st_mode) ? DT_REG
                   : S_ISLNK(st.st_mode) ? DT_LNK
                                         : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            subdirectories.emplace_back(name);
            return;
        }
        if ((type != DT_REG && type != DT_LNK) || !matchesPattern(m_walk.m_pattern, name))
            return;
        // A link counts as a file when it leads to a regular file; one to a directory is
        // never followed.
        if (type == DT_LNK && (::fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)))
            return;
        files.emplace_back(name);
    }

    // A directory that cannot be opened or read is passed over: a search over a whole drive
    // meets many of them, and a message for each would make the search unusable. One that could
    // not be opened for want of descriptors is another matter: the search is then incomplete.
    bool enterSubdirectory(DirectoryChain& chain, const std::string& name)
    {
        const struct stat parentStat = chain.currentStat();
        if (Status entered = chain.enter(name.c_str()); !entered) {
            if (isShortOfDescriptors(entered.error().code))
                passedOver(entered.error());
            return false;
        }
        const struct stat& st = chain.currentStat();
        if (chain.loopsBack() || (st.st_dev != parentStat.st_dev && m_walk.m_systemTrees.holds(chain.current(), st))) {
            if (Status left = chain.leave(); !left)
                passedOver(left.error());
            return false;
        }
        return true;
    }

    // Offers the subdirectory this walk would come to last of all (the nearest the piece's top,
    // so likely the largest) while it keeps another to walk itself. Only a directory whose
    // parent is still open can be offered; one that cannot be opened, or that the walk would
    // pass over, is left to the walk.
    void handOver(const DirectoryChain& chain)
    {
        if (m_unwalked < 2)
            return;
        const std::size_t held = DirectoryChain::kHeldDescriptors;
        for (std::size_t depth = m_frames.size() > held ? m_frames.size() - held : 0; depth < m_frames.size();
             ++depth) {
            Frame& frame = m_frames[depth];
            const int parentFd = chain.descriptorAt(depth);
            if (frame.keepsTheRest || frame.subdirectories.size() == frame.handedOver || parentFd < 0)
                continue;
            const std::string& name = frame.subdirectories[frame.handedOver];
            struct stat st;
            const Result<int> opened = openDirectoryAt(parentFd, name.c_str(), kDirOpenFlags, st);
            if (!opened) {
                frame.keepsTheRest = true;
                return;
            }
            UniqueFd fd(*opened);
            std::vector<DirIdentity> above = chain.idsDownTo(depth);
            if (std::find(above.begin(), above.end(), identityOf(st)) != above.end() ||
                (st.st_dev != chain.statAt(depth).st_dev && m_walk.m_systemTrees.holds(fd.get(), st))) {
                frame.keepsTheRest = true;
                return;
            }
            std::string path = joinDos(std::string_view(m_path).substr(0, frame.pathLength), dosNameFromHost(name));
            auto piece = std::make_shared<SearchPiece>(std::move(fd), st, std::move(path), std::move(above));
            frame.pieces.push_back(piece);
            ++frame.handedOver;
            --m_unwalked;
            m_walk.offer(std::move(piece));
            return;
        }
    }

    void passedOver(const Error& error)
    {
        if (!m_reportedIncomplete)
            emit({SearchEvent::Kind::Incomplete, {}, {}, {}, {}, error});
        m_reportedIncomplete = true;
    }

    void emit(SearchEvent event) { m_out.push_back(std::move(event)); }

    void send(bool last)
    {
        {
            const std::lock_guard lock(m_piece.mutex);
            if (m_piece.events.empty())
                m_piece.events.swap(m_out);
            else
                std::move(m_out.begin(), m_out.end(), std::back_inserter(m_piece.events));
            m_piece.finished = last;
        }
        m_out.clear();
        m_sentAt = std::chrono::steady_clock::now();
        m_piece.grown.notify_one();
    }

    TreeWalk& m_walk;
    SearchPiece& m_piece;
    std::vector<char>& m_buffer;
    std::vector<Frame> m_frames;
    std::size_t m_unwalked = 0; // subdirectories listed, neither walked nor handed over yet
    std::string m_path;
    std::vector<SearchEvent> m_out;
    std::chrono::steady_clock::time_point m_sentAt;
    bool m_reportedIncomplete = false;
};

TreeWalk::TreeWalk(UniqueFd start, const struct stat& startStat, std::string startDos, std::string_view pattern,
                   unsigned threads)
    : m_pattern(pattern), m_start(std::make_shared<SearchPiece>(std::move(start), startStat, std::move(startDos),
                                                                std::vector<DirIdentity>{}))
{
    m_pending.push_back(m_start);
    const unsigned count = std::max(threads, 1u);
    m_threads.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_threads.emplace_back([this] { serve(); });
}

TreeWalk::~TreeWalk()
{
    stop();
    m_threads.clear(); // joins
}

unsigned TreeWalk::threadsToUse()
{
    // Half of what is free, less what the rest of the program keeps.
    const std::size_t free = descriptorsFree() / 2;
    const std::size_t affordable = free > kDescriptorsSpared ? (free - kDescriptorsSpared) / kDescriptorsPerThread : 0;
    return static_cast<unsigned>(std::clamp<std::size_t>(affordable, 1, fileSystemThreads()));
}

void TreeWalk::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_change.notify_all();
}

void TreeWalk::offer(std::shared_ptr<SearchPiece> piece)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(piece));
        ++m_offered;
    }
    m_change.notify_one();
}

void TreeWalk::serve()
{
    std::vector<char> buffer;
    for (;;) {
        std::shared_ptr<SearchPiece> piece;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_change.wait(lock, [this] { return m_stopped || !m_pending.empty() || m_walking == 0; });
            --m_idle;
            if (m_stopped || m_pending.empty()) {
                m_change.notify_all(); // the walk is over: every thread may go
                return;
            }
            piece = std::move(m_pending.front());
            m_pending.pop_front();
            if (piece != m_start)
                --m_offered;
            ++m_walking;
        }
        PieceWalker(*this, *piece, buffer).run();
        bool over = false;
        {
            const std::lock_guard lock(m_mutex);
            over = --m_walking == 0 && m_pending.empty();
        }
        if (over)
            m_change.notify_all();
    }
}

bool TreeWalk::take(SearchPiece& piece, std::vector<SearchEvent>& events, std::chrono::milliseconds wait)
{
    std::unique_lock lock(piece.mutex);
    if (piece.events.empty() && !piece.finished) {
        piece.awaited = true;
        piece.grown.wait_for(lock, wait, [&piece] { return !piece.events.empty() || piece.finished; });
        piece.awaited = false;
    }
    events.clear();
    events.swap(piece.events);
    return piece.finished;
}

} // namespace host
