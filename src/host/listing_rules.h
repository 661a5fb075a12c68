#pragma once
// The rules of a directory listing: opening the directory a search names, and deciding whether
// an entry is listed and with which attributes.

#include "host/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Drives;

// A search's directory, opened, and its pattern ("*.*" when the spec ends in a separator).
struct SearchDirectory {
    int fd = -1;
    std::string pattern;
};

// spec is a DOS directory with trailing "\" followed by a pattern ("C:\tmp\*.*"). The caller
// closes the directory.
Result<SearchDirectory> openSearchDirectory(const Drives& drives, std::string_view spec);

// Whether a directory entry may be listed at all: never "." or "..", nor an entry whose type is
// known to be a directory, nor one the pattern does not match. type is the entry's d_type.
bool isSearchCandidate(std::string_view hostName, unsigned char type, std::string_view pattern);

struct ListedFacts {
    std::uint8_t attributes = 0;
    std::int64_t size = 0;
    std::int64_t mtime = 0; // seconds since the epoch
};

// The facts of a candidate when it is a regular file (or a link to one) within attrMask.
std::optional<ListedFacts> listedFactsOf(int dirFd, const char* hostName, int attrMask);

} // namespace host
