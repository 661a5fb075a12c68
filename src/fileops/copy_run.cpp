#include "fileops/copy_run.h"

#include "fileops/destination.h"
#include "fileops/listed_sources.h"
#include "fileops/overwrite_choice.h"
#include "host/copy_ahead.h"
#include "host/destination_dir.h"
#include "host/file_copy.h"

#include <algorithm>
#include <optional>

namespace fileops {

namespace {

// The selection during a run: files before `kept` were skipped and stay; files from `next` on
// are still to come; the gap between holds copied files that have not been taken out yet.
class ShrinkingSelection {
public:
    explicit ShrinkingSelection(shell::SelectedFiles& files) : m_files(files) {}
    ~ShrinkingSelection() { takeOutCopied(); }
    const shell::SelectedFile& next() const { return m_files[m_next]; }
    // The file that many places after the next one, if the selection goes that far.
    const shell::SelectedFile* after(size_t places) const
    {
        return m_next + places < m_files.size() ? &m_files[m_next + places] : nullptr;
    }
    void keepNext()
    {
        if (m_kept != m_next)
            m_files[m_kept] = std::move(m_files[m_next]);
        ++m_kept;
        ++m_next;
    }
    void dropNext() { ++m_next; }
    void takeOutCopied()
    {
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(m_kept),
                      m_files.begin() + static_cast<std::ptrdiff_t>(m_next));
        m_next = m_kept;
    }

private:
    shell::SelectedFiles& m_files;
    size_t m_kept = 0;
    size_t m_next = 0;
};

// Asks for copies ahead of the files after the one in hand (the run's file inHand) that were
// listed in the same directory, are small and have a name the destination does not hold. Stops
// at a file of another directory: its turn comes before any file after it. lookedAt is the last
// of the run's files looked at so far.
void askAhead(host::CopyAhead& ahead, const ShrinkingSelection& selection, size_t inHand, const host::ListedDir& dir,
              const host::DestinationDir& into, size_t& lookedAt)
{
    if (!ahead.wantsMore())
        return;
    for (size_t next = std::max(lookedAt, inHand) + 1; ahead.hasRoom(); ++next) {
        const shell::SelectedFile* file = selection.after(next - inHand);
        if (!file)
            return;
        const std::optional<host::DosPath> path = host::DosPath::parse(file->path);
        if (!path || !(path->parent() == dir.dosPath()) || (file->dir.known() && !(file->dir == dir.identity())))
            return;
        if (file->size <= host::CopyAhead::kLargestFile && !into.listed(path->name()))
            ahead.request(dir, path->name(), into);
        lookedAt = next;
    }
}

} // namespace

RunOutcome copySelection(const host::Drives& drives, shell::SelectedFiles& selected, std::string_view destinationDir,
                         OverwriteAsker& asker, ProgressObserver& observer, UndoRecord* undo)
{
    UndoRecorder recorder(undo, drives);
    OverwriteChoice choice;
    std::optional<host::DestinationDir> into;
    ListedSources sources(drives);
    ShrinkingSelection selection(selected);
    host::CopyAhead ahead;
    size_t lookedAhead = 0;
    const TransfersInto transfers(destinationDir);
    const size_t count = selected.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string path = selection.next().path;
        const host::DirIdentity listedIn = selection.next().dir;
        if (i > 0 && observer.stopRequested())
            return {RunOutcome::Kind::Cancelled, path, {}};
        const host::Result<Transfer> transfer = transfers.of(path);
        if (!transfer)
            return {RunOutcome::Kind::Failed, path, transfer.error()};
        if (!into) {
            host::Result<host::DestinationDir> opened =
                host::DestinationDir::open(drives, transfer->destination.parent());
            if (!opened)
                return {RunOutcome::Kind::Failed, path, opened.error()};
            into.emplace(std::move(opened).value());
        }
        OverwriteChoice::Written written{choice.decide(*into, transfer->name, asker), {}};
        if (written.writes()) {
            const host::Result<const host::ListedDir*> from = sources.directoryOf(transfer->source, listedIn);
            if (!from)
                return {RunOutcome::Kind::Failed, path, from.error()};
            askAhead(ahead, selection, i, **from, *into, lookedAhead);
            observer.beginFile(path, transfer->destinationText);
            written = choice.write(written.decision, *into, transfer->name, asker, [&](host::Replace replace) {
                return host::copyInto(
                    **from, transfer->source.name(), *into, ahead, replace,
                    [&observer](std::int64_t done, std::int64_t total) { observer.bytes(done, total); });
            });
        }
        if (written.decision == Decision::Cancel)
            return {RunOutcome::Kind::Cancelled, path, {}};
        if (written.decision == Decision::Skip) {
            selection.keepNext();
            continue;
        }
        if (!written.status)
            return {RunOutcome::Kind::Failed, path, written.status.error()};
        recorder.written(UndoStep::Kind::Copy, *into, transfer->name, {path, 0, {}, listedIn});
        selection.dropNext();
        if (observer.showsSelection())
            selection.takeOutCopied();
        observer.fileDone();
    }
    return {};
}

} // namespace fileops
