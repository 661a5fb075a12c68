#pragma once
// The walk behind a tree search (see tree_search.h), on threads of its own. The tree is cut into
// pieces, subtrees that one thread each walks depth first in the search's order, and what a
// piece finds is kept, in that order, for the one reader, which reads a piece handed to another
// thread back in its place. So the reader meets every directory and file in the order of a walk
// by one thread, whichever thread read which directory.

#include "host/dir_identity.h"
#include "host/directory_chain.h"
#include "host/result.h"
#include "host/system_trees.h"
#include "host/unique_fd.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace host {

struct SearchPiece;

struct SearchEvent {
    enum class Kind : unsigned char { Enter, Files, Piece, Incomplete };
    Kind kind = Kind::Enter;
    std::string path; // Enter, Files: the directory's DOS path
    std::vector<std::string> names; // Files: the matching files' DOS names, in order
    DirIdentity folder; // Files: the directory they were found in, from its open descriptor
    std::shared_ptr<SearchPiece> piece; // Piece: a subtree another thread walked, in its place
    Error error; // Incomplete: why part of the tree was passed over
};

// A subtree to walk, and what its walk has found and the reader not yet taken.
struct SearchPiece {
    SearchPiece(UniqueFd top, const struct stat& topStat, std::string topDos, std::vector<DirIdentity> topAbove)
        : fd(std::move(top)), st(topStat), dosPath(std::move(topDos)), above(std::move(topAbove))
    {}

    UniqueFd fd; // the open top directory, until its walk takes it
    struct stat st;
    std::string dosPath;
    std::vector<DirIdentity> above; // the directories from the search's start down to its parent

    std::mutex mutex;
    std::condition_variable grown;
    std::vector<SearchEvent> events;
    bool finished = false;
    std::atomic<bool> awaited{false}; // the reader waits for it
};

class TreeWalk {
public:
    // Walks from the open start directory on `threads` threads (at least one).
    TreeWalk(UniqueFd start, const struct stat& startStat, std::string startDos, std::string_view pattern,
             unsigned threads);
    // Stops the walk and waits for its threads.
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    const std::shared_ptr<SearchPiece>& start() const { return m_start; }
    // Moves what piece has found since the last take into events, waiting up to wait for
    // something when there is nothing yet. True once that was all the piece will find.
    bool take(SearchPiece& piece, std::vector<SearchEvent>& events, std::chrono::milliseconds wait);

    // Threads for a walk: the machine's choice, fewer when the process is short of descriptors.
    static unsigned threadsToUse();

private:
    class PieceWalker;

    void serve();
    void stop();
    // Whether a thread waits for a piece that none has offered yet.
    bool wantsPiece() const
    {
        return m_idle.load(std::memory_order_relaxed) > m_offered.load(std::memory_order_relaxed);
    }
    void offer(std::shared_ptr<SearchPiece> piece);
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    std::string m_pattern;
    SystemTrees m_systemTrees;
    std::shared_ptr<SearchPiece> m_start;

    std::mutex m_mutex;
    std::condition_variable m_change;
    std::deque<std::shared_ptr<SearchPiece>> m_pending;
    unsigned m_walking = 0;
    std::atomic<unsigned> m_idle{0};
    std::atomic<std::size_t> m_offered{0};
    std::atomic<bool> m_stopped{false};
    std::vector<std::jthread> m_threads; // last: they start once the rest is made
};

} // namespace host
