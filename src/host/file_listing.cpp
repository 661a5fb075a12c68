#include "host/file_listing.h"

#include "host/directory_reader.h"
#include "host/dos_path.h"
#include "host/find_match.h"
#include "host/parallel_range.h"
#include "host/unique_fd.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace host {

namespace {

// Reads the candidates' host names into listing.names, each ended by a NUL, with one file
// record per candidate (nameLength 0 until it is found to be listed).
int readCandidates(int dirFd, const std::string& pattern, FileListing& listing, const ListingYield& yield)
{
    std::vector<char> batch;
    const Status read = readDirectory(
        dirFd, batch,
        [&](std::string_view name, unsigned char type) {
            if (!isSearchCandidate(name, type, pattern))
                return 0;
            if (listing.names.size() + name.size() + 1 > std::numeric_limits<std::uint32_t>::max() ||
                name.size() > std::numeric_limits<std::uint16_t>::max())
                return EOVERFLOW;
            ListedFile file;
            file.nameAt = static_cast<std::uint32_t>(listing.names.size());
            listing.names.append(name);
            listing.names.push_back('\0');
            listing.files.push_back(file);
            return 0;
        },
        yield.call);
    return read ? 0 : read.error().code;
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

} // namespace

FileListing listFiles(const Drives& drives, std::string_view spec, int attrMask, const ListingYield& yield,
                      unsigned threads)
{
    FileListing listing;
    const Result<SearchDirectory> search = openSearchDirectory(drives, spec);
    if (!search) {
        listing.error = search.error().code;
        return listing;
    }
    const UniqueFd dir(search->fd);
    listing.error = readCandidates(dir.get(), search->pattern, listing, yield);
    if (listing.error != 0) {
        listing.files.clear();
        listing.names.clear();
        return listing;
    }
    const ParallelPlan plan{threads, kParallelListingFrom, yield.yieldEvery};
    forRangeInParallel(
        listing.files.size(), plan,
        [&](std::size_t from, std::size_t to) { lookAt(dir.get(), attrMask, listing, from, to); }, yield.call);
    std::erase_if(listing.files, [](const ListedFile& f) { return f.nameLength == 0; });
    // The host's names become DOS names in place (as dosNameFromHost makes them, byte for byte).
    for (const ListedFile& f : listing.files) {
        char* name = listing.names.data() + f.nameAt;
        std::replace(name, name + f.nameLength, '\\', kBackslashStandIn);
    }
    return listing;
}

} // namespace host
