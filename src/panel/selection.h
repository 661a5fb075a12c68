#pragma once
// The selection: one record per item of the selection list, in the order of selection. Files are
// known by their full path, so a same-named file of another directory is a different file. Each
// record holds the identity of the directory its file was listed or found in, so that an
// operation refuses a directory changed since; the selection takes no record without one.

#include "host/dir_identity.h"
#include "panel/file_entry.h"
#include "shell/number_format.h"
#include "shell/selected_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {
struct AppState;
}

namespace panel {

// The text of a file's item in the selection list: its whole name in capitals.
std::string selectionItemText(std::string_view name);
std::string selectionItemText(const FileEntry& e);

// The record of a listed file; listedIn is the directory the entries were read from.
shell::SelectedFile recordOf(const FileEntry& e, const host::DirIdentity& listedIn);

// The calls that take the listed entries keep their highlights in line with the records; after
// any other change the window brings them in line with markSelected. Every change moves the
// revision on, so that a window showing the selection sees whether it still follows it.
class Selection {
public:
    const shell::SelectedFiles& records() const { return m_records; }
    bool empty() const { return m_records.empty(); }
    std::size_t size() const { return m_records.size(); }
    std::uint64_t revision() const { return m_revision; }

    // The position of the record of fullPath, if the file is selected.
    std::optional<std::size_t> indexOf(std::string_view fullPath) const;

    // A press on a file's name: adds the file (highlighting its entry) or removes it (restoring
    // its extension colour from state). Returns true when the file is selected afterwards. Empty
    // entries are ignored (false). listedIn is the directory the entries were read from.
    bool toggle(const shell::AppState& state, FileEntry& e, const host::DirIdentity& listedIn);
    // Every file of the list (not the empty end element), in list order, replaces the selection.
    void selectAll(std::span<FileEntry> entries, int fileCount, const host::DirIdentity& listedIn);
    // A press on item k of the selection list: removes its record and un-highlights the listed
    // file of that path. Nothing happens past the last item. Returns true when a record went.
    bool removeItem(const shell::AppState& state, std::size_t k, std::span<FileEntry> entries);
    // Empties the selection and gives every entry its normal colours.
    void clear(const shell::AppState& state, std::span<FileEntry> entries);
    // Files chosen elsewhere (found by the finder, dropped from another program) become the
    // selection, a file chosen twice once; the records held before are handed back.
    shell::SelectedFiles replace(shell::SelectedFiles records);
    // The records themselves, lent to a run that works through them: a copy or a delete takes
    // each file off as it is done with it, and no run adds one. The loan lasts as long as the
    // Run; when it ends having taken records off, the change is told.
    class Run {
    public:
        explicit Run(Selection& selection) : m_selection(selection), m_before(selection.size()) {}
        ~Run()
        {
            if (m_selection.size() != m_before)
                m_selection.changed();
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        operator shell::SelectedFiles&() { return m_selection.m_records; }

    private:
        Selection& m_selection;
        std::size_t m_before;
    };
    Run forRun() { return Run(*this); }

    // True when every record is of a full DOS path and held once, its item is its name as
    // selectionItemText makes it, and it carries its directory's identity. Only a directory that
    // could not be looked at has none (the operations then take it as it is): where every
    // directory can be, a record without one comes from a caller that forgot it.
    bool consistent() const;

private:
    void changed() { ++m_revision; }

    shell::SelectedFiles m_records;
    std::uint64_t m_revision = 0;
};

// Brings the highlights in line with the selection: entries whose path is selected are
// highlighted (again, after a rescan), the others get their normal colours.
void markSelected(const Selection& selection, const shell::AppState& state, std::span<FileEntry> entries);

struct SelectionTotals {
    std::string countText; // Sel_No_files: " " + count
    std::string usingText; // Sel_Using: "###,###,###"
    std::uint64_t bytes = 0;
};
// From the number of selected files and their total, kept up to date as files come and go, so
// that no record is walked. extraBlank: after "Select All" and after a removal through the
// selection list the total carries one more leading blank.
SelectionTotals selectionTotals(std::size_t count, const shell::ByteTotal& bytes, std::string_view separator,
                                bool extraBlank);

} // namespace panel
