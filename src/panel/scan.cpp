#include "panel/scan.h"

#include "host/dos_path.h"
#include "host/file_attributes.h"
#include "host/file_listing.h"
#include "host/parallel_range.h"
#include "panel/listing_order.h"
#include "shell/app_state.h"
#include "shell/fixed_text.h"
#include "shell/number_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace panel {

namespace {

// What a file is sorted by: one number for the mode, then the name, then the scan position.
// The name's first 16 bytes (in lower case) travel in the key, so most comparisons never touch
// the names; index says which file the key is of.
struct SortKey {
    std::int64_t primary;
    std::uint64_t prefix[2];
    std::uint32_t index;
};

// Big-endian, so that comparing the numbers compares the lower-cased bytes in order.
std::uint64_t bytesAt(std::string_view s, size_t from)
{
    std::uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i)
        v = v << 8 | (from + i < s.size() ? static_cast<unsigned char>(host::foldCase(s[from + i])) : 0u);
    return v;
}

SortKey keyOf(shell::SortMode kind, std::string_view name, std::int64_t size, std::int64_t mtime, std::string_view ext,
              size_t index)
{
    return {
        primaryKey(kind, size, mtime, ext), {bytesAt(name, 0), bytesAt(name, 8)}, static_cast<std::uint32_t>(index)};
}

// nameOf(index) gives a file's name, scanPosOf(index) its scan position.
template <class NameOf, class ScanPosOf>
void sortKeys(std::vector<SortKey>& keys, const NameOf& nameOf, const ScanPosOf& scanPosOf)
{
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.primary != b.primary)
            return a.primary < b.primary;
        if (a.prefix[0] != b.prefix[0])
            return a.prefix[0] < b.prefix[0];
        if (a.prefix[1] != b.prefix[1])
            return a.prefix[1] < b.prefix[1];
        if (const int c = compareFolded(nameOf(a.index), nameOf(b.index)); c != 0)
            return c < 0;
        return scanPosOf(a.index) < scanPosOf(b.index);
    });
}

ScanResult entriesOf(host::FileListing listing, std::string_view dirPath, const shell::AppState& state)
{
    ScanResult result;
    const auto dir = std::make_shared<const std::string>(directoryPrefix(dirPath));
    if (listing.error != 0) {
        // The directory could not be read (or stopped being readable): the list shows no file
        // rather than part of the directory, and the window shows why.
        result.error = host::errorFromErrno(listing.error);
        listing.files.clear();
    }
    result.readFrom = listing.identity;
    if (listing.files.empty()) {
        result.entries = emptyEntries();
        return result;
    }

    // The files are sorted by their keys first and then made into entries in display order.
    const size_t count = listing.files.size();
    const shell::SortMode kind = shell::sortModeOf(state.sortMode);
    std::vector<SortKey> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const host::ListedFile& f = listing.files[i];
        const std::string_view name = listing.nameOf(f);
        const std::array<char, kExtChars> ext = extensionFieldOf(name);
        keys.push_back(keyOf(kind, name, f.size, f.mtime, {ext.data(), ext.size()}, i));
    }
    sortKeys(
        keys, [&listing](std::uint32_t i) { return listing.nameOf(listing.files[i]); },
        [](std::uint32_t i) { return i; });

    std::vector<FileEntry> files;
    files.reserve(listCapacity(count));
    files.resize(count + 1); // the files, then the end element
    // Each entry is made by one thread; the colour table is only read. The directory is given
    // after, on this thread: threads sharing one count of owners would take turns at it.
    host::forRangeInParallel(count, {}, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const host::ListedFile& listed = listing.files[keys[i].index];
            files[i] = listedEntry(listing.nameOf(listed), listed, state, static_cast<std::int32_t>(keys[i].index));
        }
    });
    for (size_t i = 0; i < count; ++i)
        files[i].dir = dir;
    for (const host::ListedFile& listed : listing.files)
        result.total.add(listed.size);
    result.fileCount = static_cast<int>(count);
    result.entries = std::move(files);
    return result;
}

} // namespace

size_t listCapacity(size_t fileCount)
{
    return fileCount + 1 + fileCount / 8;
}

std::string directoryPrefix(std::string_view dirPath)
{
    return dirPath.size() > 3 ? std::string(dirPath) + "\\" : std::string(dirPath);
}

FileEntry listedEntry(std::string_view name, const host::ListedFile& listed, const shell::AppState& state,
                      std::int32_t scanPos)
{
    FileEntry e;
    e.listedName = name;
    e.ext = extensionFieldOf(e.listedName);
    e.size = listed.size;
    e.mtime = listed.mtime;
    e.foreColor = colorOfExt(state, e.extension());
    e.backColor = kNormalBack;
    e.scanPos = scanPos;
    return e;
}

std::vector<FileEntry> emptyEntries()
{
    return std::vector<FileEntry>(kRows);
}

std::int16_t colorOfExt(const shell::AppState& state, std::string_view ext)
{
    if (ext.size() != kExtChars)
        return kNoColorLine;
    const int last = std::min<int>(state.lastColorLine, shell::kColorLines - 1);
    for (int i = 0; i <= last; ++i) {
        const auto& line = state.colorLines[static_cast<size_t>(i)];
        // The line's field as 3 characters, blank-filled, compared in lower case.
        bool same = true;
        for (size_t k = 0; k < kExtChars && same; ++k)
            same = host::foldCase(k < line.ext.size() ? line.ext[k] : ' ') == ext[k];
        // A line without a chosen colour draws its files plainly, never black on black.
        if (same)
            return line.colorNumber != 0 ? line.colorNumber : kNoColorLine;
    }
    return kNoColorLine;
}

ScanResult scanDirectory(const host::Drives& drives, std::string_view dirPath, const shell::AppState& state,
                         const ScanYield& yield)
{
    // An empty pattern names no file (the enumeration would take a bare directory as "*.*").
    host::FileListing listing;
    if (!state.fileSpec.empty())
        listing = host::listFiles(drives, directoryPrefix(dirPath) + state.fileSpec, host::kScanAttributes,
                                  {yield, kYieldEvery});
    return entriesOf(std::move(listing), dirPath, state);
}

ScanResult scanDirectory(host::DirectoryNames read, std::string_view dirPath, const shell::AppState& state,
                         const ScanYield& yield)
{
    host::FileListing listing;
    if (!state.fileSpec.empty())
        listing = host::listFiles(std::move(read), state.fileSpec, host::kScanAttributes, {yield, kYieldEvery});
    return entriesOf(std::move(listing), dirPath, state);
}

} // namespace panel
