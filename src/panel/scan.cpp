#include "panel/scan.h"

#include "host/dos_path.h"
#include "host/find_file.h"
#include "shell/app_state.h"
#include "shell/fixed_text.h"

#include <algorithm>
#include <cstddef>

namespace panel {

namespace {

// What a file is sorted by: one number for the mode, then the name, then the scan position.
struct Sort_Key {
    std::int64_t primary;
    const std::string* name;
    std::uint32_t index;
};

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
    const int last = std::min<int>(state.Ext_Color_Last, shell::kColorLines - 1);
    for (int i = 0; i <= last; ++i) {
        const auto& line = state.Ext_Colors[static_cast<size_t>(i)];
        if (host::lowerCase(shell::fixedField(line.Ext, kExtChars)) == ext)
            return line.Color_No;
    }
    return kNoColorLine;
}

void sortEntries(std::vector<File_Entry>& files, Sort_Kind kind)
{
    std::vector<Sort_Key> keys;
    keys.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        keys.push_back({primaryKey(files[i], kind), &files[i].Name, static_cast<std::uint32_t>(i)});
    std::sort(keys.begin(), keys.end(), [&files](const Sort_Key& a, const Sort_Key& b) {
        if (a.primary != b.primary)
            return a.primary < b.primary;
        if (const int c = a.name->compare(*b.name); c != 0)
            return c < 0;
        return files[a.index].Scan_Pos < files[b.index].Scan_Pos;
    });
    std::vector<File_Entry> sorted;
    sorted.reserve(files.size() + 1); // room for the end element the scan appends
    for (const Sort_Key& k : keys)
        sorted.push_back(std::move(files[k.index]));
    files = std::move(sorted);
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
    sortEntries(files, sortKindOf(state.Sort_Mode));
    result.File_Count = static_cast<int>(files.size());
    files.emplace_back();
    result.Entries = std::move(files);
    return result;
}

} // namespace panel
