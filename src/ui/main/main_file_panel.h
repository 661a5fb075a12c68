#pragma once
// The main window's file panel: the twenty rows, the scroll bar, the totals, the selection and
// the view, sort and filter commands.

#include "host/dir_identity.h"
#include "host/directory_changes.h"
#include "host/directory_names.h"
#include "host/result.h"
#include "panel/file_entry.h"
#include "panel/focus_row.h"
#include "panel/list_view.h"
#include "panel/selection.h"
#include "shell/number_format.h"
#include "shell/selected_file.h"
#include "ui/main/main_file_panel_controls.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QWheelEvent;

namespace ui {

class MainWindow;

class MainFilePanel : public QObject {
    Q_OBJECT
public:
    MainFilePanel(MainWindow& window, FilePanelControls controls);

    void setRescanNeeded() { m_rescanNeeded = true; }
    // A reading of dosPath made just now for the tree: a scan of that directory before the
    // event loop runs again lists its files from it instead of reading the directory again.
    void offerReading(const std::string& dosPath, host::DirectoryNames read);
    // Redraws the list, scanning the directory first when a rescan is needed. A redraw asked for
    // while a scan lets input through runs once that scan has ended.
    void showFiles();
    // Blanks the rows before a directory change. Until the new list is drawn the rows belong
    // to no file: presses, double-clicks and drags on them do nothing.
    void resetRows();
    // The Refresh button and F5.
    void refresh();
    // The directory changed on disk: the files the notices name are looked at again and the list
    // follows them; when they cannot tell (too many, notices lost, the directory replaced), the
    // list is read again as Refresh reads it. The top row stays where it is still in range.
    void followDisk(const host::DirectoryChanges& changes);
    // Directory reads so far.
    int scanCount() const { return m_scanCount; }
    bool isScanning() const { return m_scanning; }
    void clearSelection();
    void selectAll();

    const std::vector<panel::FileEntry>& entries() const { return m_entries; }
    int fileCount() const { return m_fileCount; }
    int topRow() const { return m_topRow; }
    // The file that drops and tool panels act on: the row last pressed or clicked, and the
    // list's first file before any was. It is known by its full path as well, so that a rescan
    // that moved it or took it away never hands on another file (see panel::currentEntry).
    host::Result<const panel::FileEntry*> currentEntry() const;
    void setCurrentEntry(int index);
    // The entry shown on a row, or nothing for an empty row and the "No Files" row.
    const panel::FileEntry* entryOnRow(int row) const;
    bool showsNoFiles() const { return m_view.noFiles; }
    // The directory the listed files were read from.
    const host::DirIdentity& listedIn() const { return m_listedIn; }
    // The same when the listed files were read from dir; unknown otherwise.
    host::DirIdentity listedIdentityOf(std::string_view dir) const
    {
        return dir == m_listedPath ? m_listedIn : host::DirIdentity{};
    }
    // Shows or hides the selection list with its totals, label and Clear button.
    void showSelectionPanel(bool visible);
    // Fills the selection list from the selection records.
    void updateSelectionList(bool extraBlank);
    // After a run took files off the selection records: their items leave the list and the
    // totals follow, at a cost that does not grow with the length of the selection.
    void selectionShrank();
    // Files chosen elsewhere (the finder's hand-over, a drop) become the selection, shown.
    void takeSelection(shell::SelectedFiles records);
    // Empties the selection without a redraw of the directory (the finder's Exit).
    void dropSelection();
    // After a run took files out of the selection: the list, its totals and the highlights
    // follow the records again.
    void selectionChanged();
    // The selection list shows the selection as it is now: no change was left unshown.
    bool followsSelection() const { return m_shownRevision == m_selection.revision(); }
    // "Selected" on light red, as the label is whenever no operation runs.
    void restoreSelectionLabel();
    // The label names the operation under way, on yellow, at once.
    void showOperationLabel(const char* caption);
    // Moves the panel's controls for the wide or the narrow layout; the dates and times show only
    // in the wide one.
    void arrange(bool wide);
    // The listed file of that exact name becomes the current entry and the focus row, scrolled
    // into view and marked with the focus rectangle; nothing is selected. False when no listed
    // file has the name.
    bool showEntryNamed(const std::string& name);

    // A key pressed while the file list has the keyboard focus; false for a key it leaves to the
    // window. The focus row moves and scrolls into view, Space presses it, Return opens it.
    bool listKey(const QKeyEvent& key);
    // Index into entries of the focus row's file.
    int focusEntry() const { return m_focusEntry; }
    // The file list's menu, from the keyboard: at the focus row, scrolled into view.
    void listMenuAtFocus();
    // The selection list's menu, opened by its right button or from the keyboard.
    void selectionMenu(const QPoint& globalPos);
    // Which row (0..19) a label of the rows is, or -1, and whether it is the row's name.
    int rowOf(const QObject* label, bool* isName = nullptr) const;
    // The labels of a row: name, size and attributes, date, time.
    std::array<QLabel*, 4> rowCells(int row) const;
    // The rows' Tab stop, which draws the focus row.
    QWidget* fileList() const;
    QListWidget& selectionList() const { return *m_controls.selectionList; }
    // The selection panel's caption, which drags the whole selection.
    QLabel* selectionCaption() const { return m_controls.selectionCaption; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scan();
    // Applies the changes of the files named to the list; false when only a rescan can.
    bool followNamedFiles(const std::unordered_set<std::string>& names);
    // The scroll bar's range for the list, at topRow where it is still in range.
    void fitScrollBar(int topRow);
    void paintRows();
    void paintRow(int row);
    void updateCheckMarks();
    void showSelectionTotals(bool extraBlank);
    void pressName(int row);
    // The wheel over the rows scrolls them as it does over the scroll bar.
    void wheelOverRows(const QWheelEvent& wheel);
    void pressSelectionList(const QPoint& pos);
    // The full path of Entries(index), or nothing past the list.
    std::string fullPathOf(int index) const;
    bool listShown() const { return !m_rowsBlank && !m_scanning; }
    panel::FocusPlace focusPlace() const { return {m_focusEntry, m_topRow}; }
    void setFocusEntry(int index);
    // Moves the focus row there, scrolling the rows when its top row is another.
    void moveFocus(panel::FocusPlace to);
    // Scrolls the focus row into view; its row, or -1 while the rows show no file.
    int showFocusRow();
    // Gives the file list's focus rectangle the box and colours of the focus row.
    void placeFocusFrame();
    void setShowMode(const std::string& mode);
    void setSortMode(const std::string& mode);
    void fileFilter();
    void extensionFilter();

    MainWindow& m_window;
    const FilePanelControls m_controls;
    panel::Selection& m_selection;
    std::uint64_t m_shownRevision = 0; // of the selection, as the selection list shows it
    std::string m_separator;
    std::vector<panel::FileEntry> m_entries;
    int m_fileCount = 0;
    shell::ByteTotal m_total; // of the listed files' sizes
    shell::ByteTotal m_selectionBytes; // of the items in the selection list
    bool m_totalsStale = false; // the totals shown lag behind the list
    int m_topRow = 0;
    int m_currentEntry = 0;
    std::string m_currentPath;
    int m_focusEntry = 0;
    std::string m_focusPath;
    std::string m_focusDirectory; // the directory the focus row's file was listed in
    bool m_rescanNeeded = true;
    bool m_scanning = false;
    bool m_redrawPending = false;
    int m_keptTopRow = 0; // the top row the next scan starts at
    int m_scanCount = 0;
    int m_wheelAngle = 0; // eighths of a degree turned and not yet scrolled
    bool m_rowsBlank = false;
    host::DirIdentity m_listedIn;
    std::string m_listedPath; // the directory m_listedIn is of
    std::optional<host::DirectoryNames> m_offeredReading;
    std::string m_offeredFor; // the directory of the reading offered
    QTimer m_offerEnds; // drops the reading offered when the event loop runs
    panel::ListView m_view;
};

} // namespace ui
