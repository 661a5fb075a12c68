#include "host/file_listing.h"

#include "host/dos_path.h"
#include "host/find_match.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <thread>

namespace host {

namespace {

constexpr std::size_t kBatchBytes = 256 * 1024; // a few thousand names per system call
constexpr std::size_t kWorkerChunk = 64;
constexpr unsigned kMostThreads = 8; // the kernel answers no faster with more

// The layout the kernel writes; glibc declares no wrapper for the 64-bit call everywhere.
struct LinuxDirent64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

class DirectoryFd {
public:
    explicit DirectoryFd(int fd) : m_fd(fd) {}
    DirectoryFd(const DirectoryFd&) = delete;
    DirectoryFd& operator=(const DirectoryFd&) = delete;
    ~DirectoryFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads the candidates' host names into listing.names, each ended by a NUL, with one file
// record per candidate (nameLength 0 until it is found to be listed).
int readCandidates(int dirFd, const std::string& pattern, FileListing& listing, const ListingYield& yield)
{
    std::vector<char> batch(kBatchBytes);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, dirFd, batch.data(), batch.size());
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(batch.data() + at);
            at += entry->reclen;
            const std::string_view name = entry->name;
            if (!isSearchCandidate(name, entry->type, pattern))
                continue;
            if (listing.names.size() + name.size() + 1 > std::numeric_limits<std::uint32_t>::max() ||
                name.size() > std::numeric_limits<std::uint16_t>::max())
                return EOVERFLOW;
            ListedFile file;
            file.nameAt = static_cast<std::uint32_t>(listing.names.size());
            listing.names.append(name);
            listing.names.push_back('\0');
            listing.files.push_back(file);
        }
        // A batch that came near to full has more names after it: input goes through meanwhile.
        if (yield.call && static_cast<std::size_t>(got) > batch.size() / 2)
            yield.call();
    }
}

void lookAt(int dirFd, int attrMask, FileListing& listing, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        ListedFile& file = listing.files[i];
        const char* name = listing.names.data() + file.nameAt;
        if (const std::optional<ListedFacts> facts = listedFactsOf(dirFd, name, attrMask)) {
            file.attributes = facts->attributes;
            file.size = facts->size;
            file.mtime = facts->mtime;
            file.nameLength = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
        }
    }
}

// Every candidate looked at; the calling thread takes small chunks and yields between them,
// the helpers larger ones. Each record is written by one thread only.
void lookAtAll(int dirFd, int attrMask, FileListing& listing, const ListingYield& yield, unsigned threads)
{
    const std::size_t count = listing.files.size();
    const std::size_t ownChunk = std::max<std::size_t>(yield.yieldEvery, 1);
    if (threads <= 1 || count < kParallelListingFrom) {
        for (std::size_t from = 0; from < count; from += ownChunk) {
            lookAt(dirFd, attrMask, listing, from, std::min(count, from + ownChunk));
            if (yield.call)
                yield.call();
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    auto take = [&next, count](std::size_t chunk, std::size_t& from, std::size_t& to) {
        from = next.fetch_add(chunk, std::memory_order_relaxed);
        to = std::min(count, from + chunk);
        return from < count;
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back([&] {
            std::size_t from = 0, to = 0;
            while (take(kWorkerChunk, from, to))
                lookAt(dirFd, attrMask, listing, from, to);
        });
    std::size_t from = 0, to = 0;
    while (take(ownChunk, from, to)) {
        lookAt(dirFd, attrMask, listing, from, to);
        if (yield.call)
            yield.call();
    }
}

} // namespace

FileListing listFiles(const Drives& drives, std::string_view spec, int attrMask, const ListingYield& yield,
                      unsigned threads)
{
    FileListing listing;
    SearchDirectory search = openSearchDirectory(drives, spec, listing.error);
    if (search.fd < 0)
        return listing;
    const DirectoryFd dir(search.fd);
    listing.error = readCandidates(dir.get(), search.pattern, listing, yield);
    if (listing.error != 0) {
        listing.files.clear();
        listing.names.clear();
        return listing;
    }
    if (threads == 0)
        threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostThreads);
    lookAtAll(dir.get(), attrMask, listing, yield, threads);
    std::erase_if(listing.files, [](const ListedFile& f) { return f.nameLength == 0; });
    // The host's names become DOS names in place (as dosNameFromHost makes them, byte for byte).
    for (const ListedFile& f : listing.files) {
        char* name = listing.names.data() + f.nameAt;
        std::replace(name, name + f.nameLength, '\\', kBackslashStandIn);
    }
    return listing;
}

} // namespace host
