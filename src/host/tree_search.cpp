/*
 * Runs a tree search and hands its findings to the visitor on the calling thread, in one fixed
 * order even when several threads walk. searchTree opens the start directory and gives it to a
 * TreeWalk, which a Reader then drains. The Reader keeps a stack of cursors: an event standing for
 * another piece pushes a cursor, and that piece is read to its end before the events behind it. A
 * false from enterDirectory, foundFile or waiting ends the search as Stopped.
 */
#include "host/tree_search.h"

#include "host/directory_chain.h"
#include "host/drives.h"
#include "host/tree_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// Reads the walk's findings back in the search's order: a piece walked by another thread is
// read in its place, completely, before what follows it.
class Reader {
public:
    Reader(TreeWalk& walk, const TreeSearchVisitor& visitor) : m_walk(walk), m_visitor(visitor) {}

    TreeSearchEnd read()
    {
        m_cursors.push_back({m_walk.start(), {}, 0, false});
        m_lastChance = Clock::now();
        while (!m_cursors.empty()) {
            Cursor& cursor = m_cursors.back();
            if (cursor.next == cursor.events.size()) {
                if (cursor.finished) {
                    m_cursors.pop_back();
                    continue;
                }
                cursor.next = 0;
                // The last batch can arrive together with finished, so the flag counts only once
                // next has reached the end of events.
                cursor.finished = m_walk.take(*cursor.piece, cursor.events, patience());
                if (!givePatience())
                    return TreeSearchEnd::Stopped;
                continue;
            }
            // next advances before the event is handled, so a cursor uncovered by a pop resumes
            // behind the piece just read.
            SearchEvent& event = cursor.events[cursor.next++];
            if (event.kind == SearchEvent::Kind::Piece) {
                std::shared_ptr<SearchPiece> piece = std::move(event.piece);
                m_cursors.push_back({std::move(piece), {}, 0, false}); // cursor and event go stale here
                continue;
            }
            if (!report(event))
                return TreeSearchEnd::Stopped;
        }
        return TreeSearchEnd::Completed;
    }

private:
    struct Cursor {
        std::shared_ptr<SearchPiece> piece;
        std::vector<SearchEvent> events; // taken from the piece, read up to next
        std::size_t next;
        bool finished; // events holds the last the piece found
    };

    static constexpr std::chrono::milliseconds kPatience{kTreeSearchPatienceMs};

    std::chrono::milliseconds patience() const
    {
        const auto left =
            kPatience - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastChance);
        // Once the interval has run out, left is zero or negative: 40 ms overdue gives -40, and
        // take still gets 1 ms.
        return std::max(left, std::chrono::milliseconds(1));
    }

    bool givePatience()
    {
        if (!m_visitor.waiting || Clock::now() - m_lastChance < kPatience)
            return true;
        // Renewed before the call, so time spent inside waiting counts towards the next interval.
        m_lastChance = Clock::now();
        return m_visitor.waiting();
    }

    bool report(const SearchEvent& event)
    {
        switch (event.kind) {
        // Entering a directory lets the visitor stop the search too, so it restarts the interval.
        case SearchEvent::Kind::Enter: m_lastChance = Clock::now(); return m_visitor.enterDirectory(event.path);
        case SearchEvent::Kind::Files: {
            m_path = event.path;
            // A root such as "C:\" has three characters and already ends in a backslash; "C:\DOS"
            // needs one before the name.
            if (m_path.size() > 3)
                m_path += '\\';
            const std::size_t prefixLength = m_path.size();
            for (const std::string& name : event.names) {
                m_path.resize(prefixLength);
                m_path += name;
                if (!m_visitor.foundFile(m_path, event.folder))
                    return false;
            }
            return givePatience();
        }
        case SearchEvent::Kind::Incomplete:
            // Only the first error is passed on, and the search continues, so it can still end as
            // Completed.
            if (m_visitor.incomplete && !m_reportedIncomplete)
                m_visitor.incomplete(event.error);
            m_reportedIncomplete = true;
            return true;
        case SearchEvent::Kind::Piece: break;
        }
        return true;
    }

    TreeWalk& m_walk;
    const TreeSearchVisitor& m_visitor;
    std::vector<Cursor> m_cursors;
    std::string m_path;
    Clock::time_point m_lastChance;
    bool m_reportedIncomplete = false;
};

} // namespace

Result<TreeSearchEnd> searchTree(const Drives& drives, const DosPath& start, std::string_view pattern,
                                 const TreeSearchVisitor& visitor, unsigned threads)
{
    const Result<std::string> hostStart = drives.toHost(start);
    if (!hostStart)
        return hostStart.error();
    struct stat st;
    const Result<int> fd = openDirectoryAt(AT_FDCWD, hostStart->c_str(), O_RDONLY | O_CLOEXEC, st);
    if (!fd)
        return fd.error();
    // The walk takes over the descriptor and must outlive the Reader, which holds only references;
    // 0 threads lets TreeWalk choose the number.
    TreeWalk walk(UniqueFd(*fd), st, start.text(), pattern, threads != 0 ? threads : TreeWalk::threadsToUse());
    return Reader(walk, visitor).read();
}

} // namespace host
