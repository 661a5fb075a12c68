#include "host/file_listing.h"

#include "host/directory_names.h"
#include "host/dos_path.h"
#include "host/listing_rules.h"
#include "host/parallel_range.h"
#include "host/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace host {

namespace {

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

// A directory that can be listed but not entered lets none of its files be looked at: the listing
// fails as a whole rather than show no files.
bool canLookInside(int dirFd, FileListing& listing)
{
    if (::faccessat(dirFd, ".", F_OK, 0) == 0)
        return true;
    listing.error = errno;
    return false;
}

// Keeps the candidates that are listed, with their facts, their names made DOS names in place (as
// dosNameFromHost makes them, byte for byte).
void lookAtCandidates(int dirFd, int attrMask, FileListing& listing, const ParallelPlan& plan,
                      const std::function<void()>& yield)
{
    forRangeInParallel(
        listing.files.size(), plan,
        [&](std::size_t from, std::size_t to) { lookAt(dirFd, attrMask, listing, from, to); }, yield);
    std::erase_if(listing.files, [](const ListedFile& f) { return f.nameLength == 0; });
    for (const ListedFile& f : listing.files) {
        char* name = listing.names.data() + f.nameAt;
        std::replace(name, name + f.nameLength, '\\', kBackslashStandIn);
    }
}

} // namespace

FileListing listFiles(const Drives& drives, std::string_view spec, int attrMask, const ListingYield& yield,
                      unsigned threads)
{
    const Result<SearchDirectory> search = openSearchDirectory(drives, spec);
    Result<DirectoryNames> read =
        search ? readDirectoryNames(UniqueFd(search->fd), yield.call) : Result<DirectoryNames>(search.error());
    if (!read) {
        FileListing failed;
        failed.error = read.error().code;
        return failed;
    }
    return listFiles(std::move(*read), search->pattern, attrMask, yield, threads);
}

FileListing listFiles(DirectoryNames read, std::string_view pattern, int attrMask, const ListingYield& yield,
                      unsigned threads)
{
    FileListing listing;
    if (!canLookInside(read.dir.get(), listing))
        return listing;
    // Each candidate's record points at its name in the reading's buffer, which the listing
    // takes over; nameLength stays 0 until the file is found to be listed.
    for (const DirectoryNames::Entry& e : read.entries)
        if (isSearchCandidate({read.nameOf(e), e.nameLength}, e.type, pattern))
            listing.files.push_back({e.nameAt, 0, 0, 0, 0});
    listing.names = std::move(read.names);
    read.entries = {};
    lookAtCandidates(read.dir.get(), attrMask, listing, {threads, kParallelListingFrom, yield.yieldEvery}, yield.call);
    listing.identity = read.identity;
    return listing;
}

FileListing listNamedFiles(int dirFd, const std::vector<std::string>& hostNames, std::string_view pattern, int attrMask)
{
    FileListing listing;
    if (!canLookInside(dirFd, listing))
        return listing;
    for (const std::string& name : hostNames) {
        if (!isSearchCandidate(name, DT_UNKNOWN, pattern))
            continue;
        listing.files.push_back({static_cast<std::uint32_t>(listing.names.size()), 0, 0, 0, 0});
        listing.names.append(name);
        listing.names.push_back('\0');
    }
    lookAtCandidates(dirFd, attrMask, listing, {.threads = 1}, {});
    return listing;
}

} // namespace host
