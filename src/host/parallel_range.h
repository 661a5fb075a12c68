#pragma once
// Work over a range of indexes shared by a few threads, the calling thread among them; the
// calling thread alone may let a window's pending input through between its pieces.

#include <cstddef>
#include <functional>

namespace host {

struct ParallelPlan {
    unsigned threads = 0; // at most this many threads in all; 0: the machine's choice
    std::size_t parallelFrom = 2048; // smaller ranges are done on the calling thread alone
    std::size_t callerPiece = 20; // indexes the calling thread takes between two yields
    std::size_t helperPiece = 64;
};

// The threads worth giving to file system calls on this machine: its processors, at most 8 (the
// kernel answers file system calls no faster with more).
unsigned fileSystemThreads();

// Runs work(from, to) over pieces of [0, count) until every index is done; each index is in
// exactly one piece. yield, when given, is called on the calling thread after each of its
// pieces; the other threads never call it. work must be safe to run on several threads at once
// for different pieces.
void forRangeInParallel(std::size_t count, const ParallelPlan& plan,
                        const std::function<void(std::size_t from, std::size_t to)>& work,
                        const std::function<void()>& yield = {});

} // namespace host
