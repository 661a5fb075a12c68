// The file panel's costs: sort keys, colour look-up, row texts, the list model at 20 and
// 1,000,000 entries, a live view's batch of changes to 1,000,000 entries, and a whole scan of a
// 100,000-file directory.
//
// The scan uses ZARN_BENCH_SCAN_DIR when it names a directory (so the same data can be timed
// against other tools); otherwise it generates one in the temporary directory and removes it.

#include "host/drives.h"
#include "panel/list_view.h"
#include "panel/listing_order.h"
#include "panel/named_changes.h"
#include "panel/row_texts.h"
#include "panel/scan.h"
#include "panel/selection.h"
#include "shell/app_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Feeds the panel functions with seeded random entries, so repeated runs measure the same work.
// seededName and seededMtime draw from a generator the caller owns; seededEntries turns their
// values into an unsorted list, which each benchmark extends or sorts before its timed loop. The
// scan benchmark instead goes through real files, held by one ScanDirectory object shared by its
// four sort modes. Setup stays outside the loops over state, so only the panel calls and the
// loop's small bookkeeping are timed.
constexpr const char* kExtensions[] = {"txt", "c", "EXE", "Dat", "jpeg", "h", "md", "", "cpp", "ini"};

// A random stem of 4 to 23 characters, then the caller's number, then an extension unless the
// empty one is drawn. The order of draws matters: an added or removed call to rng changes every
// later name, size and date from the same seed.
std::string seededName(std::mt19937& rng, int i)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::string name;
    const int len = 4 + static_cast<int>(rng() % 20);
    // sizeof counts the terminating null, so one is taken off to keep it from being drawn into a
    // name.
    for (int k = 0; k < len; ++k)
        name += letters[rng() % (sizeof letters - 1)];
    name += std::to_string(i);
    const char* ext = kExtensions[rng() % std::size(kExtensions)];
    if (*ext)
        name += std::string(".") + ext;
    return name;
}

std::int64_t seededMtime(std::mt19937& rng)
{
    return 631152000 + static_cast<std::int64_t>(rng() % (35u * 365 * 86400)); // 1990..2025
}

// The seed is fixed, so the same n gives the same list, in order of generation and not sorted.
std::vector<panel::FileEntry> seededEntries(int n)
{
    std::mt19937 rng(42);
    std::vector<panel::FileEntry> files;
    // One place more than n, so that a caller can append the blank last entry without moving the
    // whole list.
    files.reserve(static_cast<size_t>(n) + 1);
    // One string for the directory, created once and assigned to each entry.
    const auto dir = std::make_shared<const std::string>("C:\\BENCH\\");
    for (int i = 0; i < n; ++i) {
        panel::FileEntry e;
        const std::string name = seededName(rng, i);
        e.dir = dir;
        e.listedName = name;
        e.ext = panel::extensionFieldOf(name);
        // About one entry in eight has size 0; the others lie below 100,000,000 bytes.
        e.size = static_cast<std::int64_t>(rng() % 100'000'000) * (rng() % 8 == 0 ? 0 : 1);
        e.mtime = seededMtime(rng);
        e.foreColor = 7;
        e.scanPos = i;
        files.push_back(std::move(e));
    }
    return files;
}

void BM_ColorOfExt(benchmark::State& state)
{
    shell::AppState app;
    // Keys are three characters wide: shorter extensions are padded with blanks, and jpeg appears
    // as "jpe".
    const char* lines[] = {"txt", "c  ", "exe", "dat", "jpe", "h  ", "md ", "cpp", "ini", "bat"};
    for (int i = 0; i < 10; ++i) {
        app.colorLines[static_cast<size_t>(i)].ext = lines[i];
        app.colorLines[static_cast<size_t>(i)].colorNumber = static_cast<std::int16_t>(i + 1);
    }
    // The index of the last line in use, not a count: ten lines are filled, 0 to 9.
    app.lastColorLine = 9;
    // The look-ups take turns between the last line (bat), no line (zip), the first line (txt) and
    // a blank extension, so that the time does not rest on one position in the table.
    const std::string exts[] = {"bat", "zip", "txt", "   "};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(panel::colorOfExt(app, exts[i++ % std::size(exts)]));
}
BENCHMARK(BM_ColorOfExt);

void BM_RowTexts(benchmark::State& state)
{
    const auto files = seededEntries(20);
    for (auto _ : state) {
        for (const auto& e : files) {
            benchmark::DoNotOptimize(panel::nameCellText(e));
            benchmark::DoNotOptimize(panel::sizeText(e.size, shell::ShowMode::All, ","));
            benchmark::DoNotOptimize(panel::dateText(e.mtime));
            benchmark::DoNotOptimize(panel::timeText(e.mtime));
        }
    }
    // An item is one row with its four texts, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_RowTexts);

// One scroll step's redraw model: the same cost at 20 entries as at 1,000,000.
void BM_ListView(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto entries = seededEntries(n);
    // The list ends in a blank entry that is not a file; the count passed on stays n, one less
    // than entries.size().
    entries.emplace_back();
    int top = 0;
    // Keeps top below n - kRows, so a full window of rows is left after it. A list no longer than
    // the window gets a range of 1, which holds top at 0.
    const int range = n > panel::kRows ? n - panel::kRows : 1;
    for (auto _ : state) {
        // A long step makes successive windows lie far apart: top runs 7919, 15838, 23757 and so
        // on, and wraps at the end of the range.
        top = (top + 7919) % range;
        benchmark::DoNotOptimize(panel::buildListView(entries, n, 123456789, top, shell::ShowMode::All, ","));
    }
}
BENCHMARK(BM_ListView)->Arg(20)->Arg(1'000'000);

// A batch of notices naming new files applied to a list of 1,000,000 entries, then one naming
// them again once they are gone: the live view's cost per batch, by the number of files named and
// the sort mode (name, date).
void BM_NamedChanges(benchmark::State& state)
{
    const int named = static_cast<int>(state.range(0));
    shell::AppState app;
    app.sortMode = state.range(1) == 0 ? "name" : "date";
    const shell::SortMode mode = shell::sortModeOf(app.sortMode);
    std::vector<panel::FileEntry> entries = seededEntries(1'000'000);
    // The list is sorted by the same mode that app carries, as a list already on show would be;
    // the sort is not timed.
    std::sort(entries.begin(), entries.end(),
              [mode](const panel::FileEntry& a, const panel::FileEntry& b) { return panel::listedBefore(mode, a, b); });
    // The capacity is set from the number of files, before the blank entry is added and before
    // timing starts.
    entries.reserve(panel::listCapacity(entries.size()));
    entries.emplace_back();
    int count = 1'000'000;
    shell::ByteTotal total;
    std::vector<std::string> names;
    host::FileListing made;
    std::mt19937 rng(7);
    for (int i = 0; i < named; ++i) {
        // Numbers start at 2,000,000 while the list's own names end in 0 to 999,999, to keep the
        // new names apart from those already there.
        names.push_back(seededName(rng, 2'000'000 + i));
        // Each record points into one joined string by offset and length, so it must be added
        // before its name is: if the first name has 10 characters, the records start at 0 and 10.
        // Names here stay under 40 characters, well within the 16-bit length.
        made.files.push_back({static_cast<std::uint32_t>(made.names.size()),
                              static_cast<std::uint16_t>(names.back().size()), 0, 100, seededMtime(rng)});
        made.names += names.back();
    }
    // An empty listing: the names looked for are not in it, which is how the second call learns
    // that the files are gone.
    const host::FileListing gone;
    const panel::Selection selection;
    // The two calls belong together: the second takes out what the first put in, so each iteration
    // starts from the same million files.
    for (auto _ : state) {
        panel::applyNamedChanges(entries, count, total, names, made, "C:\\BENCH", app, selection);
        panel::applyNamedChanges(entries, count, total, names, gone, "C:\\BENCH", app, selection);
    }
    // An item is one batch, two per iteration, however many files the batch names.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NamedChanges)
    ->ArgNames({"named", "date"})
    ->Args({1, 0})
    ->Args({1000, 0})
    ->Args({1, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

// A flat directory of seeded names, sizes and modification times.
class ScanDirectory {
public:
    // Built on the first call and kept until the program ends, so the files are generated once for
    // all sort modes, and not at all when the scan benchmark is filtered out.
    static ScanDirectory& instance()
    {
        static ScanDirectory dir;
        return dir;
    }
    const std::string& path() const { return m_path; }

private:
    ScanDirectory()
    {
        if (const char* given = std::getenv("ZARN_BENCH_SCAN_DIR"); given && fs::is_directory(given)) {
            m_path = given;
            // Leaves m_owned false, so the destructor does not delete a directory that was given
            // from outside.
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "zarn-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so the path is read from pattern only
        // afterwards.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        m_owned = true;
        std::mt19937 rng(7);
        for (int i = 0; i < 100'000; ++i) {
            const std::string file = m_path + "/" + seededName(rng, i);
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                std::abort();
            // Sets the length, 0 to 99,999 bytes, without writing any data.
            if (::ftruncate(fd, static_cast<off_t>(rng() % 100'000)) != 0)
                std::abort();
            // The date is set after the length, since changing the length would set the
            // modification time to now.
            const time_t t = static_cast<time_t>(seededMtime(rng));
            const timeval times[2] = {{t, 0}, {t, 0}};
            ::futimes(fd, times);
            ::close(fd);
        }
    }
    ~ScanDirectory()
    {
        if (m_owned) {
            // With an error code, remove_all reports a failed deletion there instead of throwing
            // out of the destructor.
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }

    std::string m_path;
    bool m_owned = false;
};

void BM_ScanDirectory(benchmark::State& state)
{
    host::DriveRoots roots;
    // Slot 2 is drive C, so "C:\\" below leads to this directory. Asking for the instance here
    // keeps the making of the files out of the timed loop.
    roots[2] = ScanDirectory::instance().path();
    const host::Drives drives(roots);
    shell::AppState app;
    app.fileSpec = "*.*";
    // In the order of the benchmark's argument: DenseRange(0, 3) runs name, size, date and
    // extension.
    const char* modes[] = {"name", "size", "date", "extension"};
    app.sortMode = modes[state.range(0)];
    int count = 0;
    for (auto _ : state) {
        const panel::ScanResult r = panel::scanDirectory(drives, "C:\\", app, [] {});
        // What the window then shows: the first 20 rows.
        benchmark::DoNotOptimize(
            panel::buildListView(r.entries, r.fileCount, r.total.shown(), 0, shell::ShowMode::All, ","));
        count = r.fileCount;
    }
    state.counters["files"] = count;
}
BENCHMARK(BM_ScanDirectory)->ArgName("sort")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
