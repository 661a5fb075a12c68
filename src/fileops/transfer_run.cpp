#include "fileops/transfer_run.h"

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

// What a copy and a move do differently.
struct TransferPolicy {
    // A copy's files leave the selection as they are written; a move's selection stays whole.
    bool filesLeaveSelection;
    // A move's rename refuses by itself a name taken since it was read (see host::Replace::Never),
    // so its look-up need not go to the disk.
    host::NameLookup lookup;
    UndoStep::Kind step;
};

TransferPolicy policyOf(TransferKind kind)
{
    if (kind == TransferKind::Copy)
        return {true, host::NameLookup::OnDisk, UndoStep::Kind::Copy};
    return {false, host::NameLookup::AmongNamesRead, UndoStep::Kind::Move};
}

// The selection during a run: files before `kept` were not written and stay; files from `next`
// on are still to come; the gap between holds written files that have not been taken out yet.
class ShrinkingSelection {
public:
    explicit ShrinkingSelection(shell::SelectedFiles& files) : m_files(files) {}
    ~ShrinkingSelection() { takeOutWritten(); }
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
    void takeOutWritten()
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

// One run: what it holds from file to file.
class TransferRun {
public:
    TransferRun(const host::Drives& drives, TransferKind kind, std::string_view destinationDir,
                const TransferHooks& hooks, ProgressObserver& observer)
        : m_drives(drives), m_kind(kind), m_policy(policyOf(kind)), m_hooks(hooks), m_observer(observer),
          m_bytes([&observer](std::int64_t done, std::int64_t total) { observer.bytes(done, total); }),
          m_recorder(hooks.undo, drives), m_sources(drives), m_transfers(destinationDir)
    {
        if (kind == TransferKind::Copy)
            m_ahead.emplace();
    }

    const TransferPolicy& policy() const { return m_policy; }

    // The run's file inHand, the next of selection: written as the overwrite mode decides, and
    // recorded for the undo once it is. A failure before the write counts as the write's.
    OverwriteChoice::Written transfer(const ShrinkingSelection& selection, size_t inHand)
    {
        const shell::SelectedFile& file = selection.next();
        const host::Result<Transfer> transfer = m_transfers.of(file.path);
        if (!transfer)
            return {Decision::Write, transfer.error()};
        if (!m_into) {
            host::Result<host::DestinationDir> opened =
                host::DestinationDir::open(m_drives, transfer->destination.parent());
            if (!opened)
                return {Decision::Write, opened.error()};
            m_into.emplace(std::move(opened).value());
        }
        OverwriteChoice::Written written{m_choice.decide(*m_into, transfer->name, m_hooks.overwrite, m_policy.lookup),
                                         {}};
        if (!written.writes())
            return written;
        const host::Result<const host::ListedDir*> from = m_sources.directoryOf(transfer->source, file.dir);
        if (!from)
            return {Decision::Write, from.error()};
        if (m_ahead)
            askAhead(*m_ahead, selection, inHand, **from, *m_into, m_lookedAhead);
        m_observer.beginFile(file.path, transfer->destinationText);
        written =
            m_choice.write(written.decision, *m_into, transfer->name, m_hooks.overwrite, [&](host::Replace replace) {
                return m_kind == TransferKind::Copy
                           ? host::copyInto(**from, transfer->name, *m_into, *m_ahead, replace, m_bytes)
                           : host::moveInto(**from, transfer->name, *m_into, replace, m_bytes);
            });
        if (written.status && written.writes())
            m_recorder.written(m_policy.step, *m_into, transfer->name, file);
        return written;
    }

private:
    const host::Drives& m_drives;
    const TransferKind m_kind;
    const TransferPolicy m_policy;
    const TransferHooks& m_hooks;
    ProgressObserver& m_observer;
    const host::BytesCopied m_bytes;
    UndoRecorder m_recorder;
    OverwriteChoice m_choice;
    std::optional<host::DestinationDir> m_into;
    ListedSources m_sources;
    const TransfersInto m_transfers;
    std::optional<host::CopyAhead> m_ahead; // a copy's alone
    size_t m_lookedAhead = 0;
};

} // namespace

RunOutcome transferSelection(const host::Drives& drives, TransferKind kind, shell::SelectedFiles& selected,
                             std::string_view destinationDir, const TransferHooks& hooks)
{
    ProgressObserver unshown;
    ProgressObserver& observer = hooks.progress ? *hooks.progress : unshown;
    TransferRun run(drives, kind, destinationDir, hooks, observer);
    // A move works through the files as they were selected when it began, and leaves the
    // selection itself alone.
    shell::SelectedFiles unchanged;
    if (!run.policy().filesLeaveSelection)
        unchanged = selected;
    shell::SelectedFiles& files = run.policy().filesLeaveSelection ? selected : unchanged;
    RunOutcome outcome;
    ShrinkingSelection selection(files);
    const size_t count = files.size();
    for (size_t i = 0; i < count; ++i) {
        // Taken out of the selection only at the end of its turn.
        const std::string& path = selection.next().path;
        if (i > 0 && observer.stopRequested())
            return {RunOutcome::Kind::Cancelled, path, {}, outcome.failedFiles};
        const OverwriteChoice::Written written = run.transfer(selection, i);
        if (written.decision == Decision::Cancel)
            return {RunOutcome::Kind::Cancelled, path, {}, outcome.failedFiles};
        if (!written.status) {
            if (!hooks.errors)
                return {RunOutcome::Kind::Failed, path, written.status.error(), outcome.failedFiles};
            hooks.errors->reportError(path, written.status.error());
            ++outcome.failedFiles;
        }
        const bool done = written.status && written.writes();
        if (done && run.policy().filesLeaveSelection) {
            selection.dropNext();
            if (observer.showsSelection())
                selection.takeOutWritten();
        } else {
            selection.keepNext();
        }
        if (done)
            observer.fileDone();
    }
    return outcome;
}

} // namespace fileops
