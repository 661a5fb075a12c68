#include "panel/scan.h"

#include "host/dos_path.h"
#include "host/find_file.h"
#include "shell/app_state.h"
#include "shell/fixed_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace panel {

namespace {

// What a file is sorted by: one number for the mode, then the name, then the scan position.
// The name's first 16 bytes travel in the key, so most comparisons never touch the names.
struct Sort_Key {
    std::int64_t primary;
    std::uint64_t prefix[2];
    const std::string* name;
    std::uint32_t index;
};

// Big-endian, so that comparing the numbers compares the bytes in order.
std::uint64_t bytesAt(const std::string& s, size_t from)
{
    std::uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i)
        v = v << 8 | (from + i < s.size() ? static_cast<unsigned char>(s[from + i]) : 0u);
    return v;
}

std::int64_t localDayOf(std::int64_t mtime)
{
    const host::DateRecord d = host::dateRecordOf(mtime);
    return std::int64_t{d.year} * 10000 + d.month * 100 + d.day;
}

std::int64_t primaryKey(const File_Entry& e, Sort_Kind kind)
{
    switch (kind) {
    case Sort_Kind::Size:
        // Largest first; an empty file after every other.
        return e.Size == 0 ? 1 : -e.Size;
    case Sort_Kind::Date:
        return localDayOf(e.Mtime);
    case Sort_Kind::Extension: {
        std::int64_t key = 0;
        for (const char c : e.Ext)
            key = key * 256 + static_cast<unsigned char>(c);
        return key;
    }
    case Sort_Kind::Name:
        break;
    }
    return 0;
}

// Sorts files[0, count) in place: the keys are sorted, then the entries follow their keys
// cycle by cycle, so no second list of entries is ever held.
void sortRange(std::vector<File_Entry>& files, size_t count, Sort_Kind kind)
{
    std::vector<Sort_Key> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = files[i].Name;
        keys.push_back({primaryKey(files[i], kind), {bytesAt(name, 0), bytesAt(name, 8)}, &name,
                        static_cast<std::uint32_t>(i)});
    }
    std::sort(keys.begin(), keys.end(), [&files](const Sort_Key& a, const Sort_Key& b) {
        if (a.primary != b.primary)
            return a.primary < b.primary;
        if (a.prefix[0] != b.prefix[0])
            return a.prefix[0] < b.prefix[0];
        if (a.prefix[1] != b.prefix[1])
            return a.prefix[1] < b.prefix[1];
        if (const int c = a.name->compare(*b.name); c != 0)
            return c < 0;
        return files[a.index].Scan_Pos < files[b.index].Scan_Pos;
    });
    constexpr std::uint32_t kPlaced = UINT32_MAX;
    for (size_t start = 0; start < count; ++start) {
        if (keys[start].index == kPlaced || keys[start].index == start)
            continue;
        File_Entry held = std::move(files[start]);
        size_t to = start;
        for (;;) {
            const size_t from = keys[to].index;
            keys[to].index = kPlaced;
            if (from == start) {
                files[to] = std::move(held);
                break;
            }
            files[to] = std::move(files[from]);
            to = from;
        }
    }
}

} // namespace

Sort_Kind sortKindOf(std::string_view sortMode)
{
    const std::string mode = host::lowerCase(shell::trimBlanks(sortMode));
    if (mode == "size")
        return Sort_Kind::Size;
    if (mode == "date")
        return Sort_Kind::Date;
    if (mode == "extension")
        return Sort_Kind::Extension;
    return Sort_Kind::Name;
}

std::vector<File_Entry> emptyEntries()
{
    return std::vector<File_Entry>(kRows);
}

std::int16_t Color_Of_Ext(const shell::AppState& state, std::string_view ext)
{
    if (ext.size() != kExtChars)
        return kNoColorLine;
    const int last = std::min<int>(state.Ext_Color_Last, shell::kColorLines - 1);
    for (int i = 0; i <= last; ++i) {
        const auto& line = state.Ext_Colors[static_cast<size_t>(i)];
        // The line's field as 3 characters, blank-filled, compared in lower case.
        bool same = true;
        for (size_t k = 0; k < kExtChars && same; ++k)
            same = host::foldCase(k < line.Ext.size() ? line.Ext[k] : ' ') == ext[k];
        if (same)
            return line.Color_No;
    }
    return kNoColorLine;
}

void sortEntries(std::vector<File_Entry>& files, Sort_Kind kind)
{
    sortRange(files, files.size(), kind);
}

Scan_Result Scan_Directory(const host::Drives& drives, std::string_view dirPath,
                           const shell::AppState& state, const Scan_Yield& yield)
{
    Scan_Result result;
    const std::string dir = dirPath.size() > 3 ? std::string(dirPath) + "\\" : std::string(dirPath);

    std::vector<File_Entry> files;
    host::FindRecord record;
    // An empty pattern names no file (the enumeration would take a bare directory as "*.*").
    int rc = state.File_Spec.empty()
                 ? 1
                 : host::FindFirstFile(drives, dir + state.File_Spec, host::kScanAttributes,
                                       record, nullptr);
    while (rc == 0) {
        File_Entry e;
        e.Name = host::lowerCase(record.name);
        e.Full_Path = dir + record.name;
        e.Ext = extensionOf(e.Name);
        e.Size = record.size;
        e.Mtime = record.mtime;
        e.Fore_Color = Color_Of_Ext(state, e.Ext);
        e.Back_Color = kNormalBack;
        e.Scan_Pos = static_cast<std::int32_t>(files.size());
        result.Total_Bytes += static_cast<std::uint64_t>(std::max<std::int64_t>(e.Size, 0));
        files.push_back(std::move(e));
        rc = host::FindNextFile(record, nullptr);
        if (yield && files.size() % kYieldEvery == 0)
            yield();
    }

    if (record.error != 0) {
        // The directory could not be read (or stopped being readable): the list shows no file
        // rather than part of the directory, and the window shows why.
        result.Error = host::errorFromErrno(record.error);
        files.clear();
    }
    if (files.empty()) {
        result.Entries = emptyEntries();
        result.Total_Bytes = 0;
        return result;
    }
    const size_t count = files.size();
    files.emplace_back(); // the end element; the files are then ordered in place before it
    sortRange(files, count, sortKindOf(state.Sort_Mode));
    result.File_Count = static_cast<int>(count);
    result.Entries = std::move(files);
    return result;
}

} // namespace panel
