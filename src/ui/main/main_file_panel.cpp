#include "ui/main/main_file_panel.h"

#include "host/environment.h"
#include "host/file_attributes.h"
#include "host/file_listing.h"
#include "host/host.h"
#include "host/listed_dir.h"
#include "panel/current_entry.h"
#include "panel/extension_filter.h"
#include "panel/file_filter.h"
#include "panel/named_changes.h"
#include "panel/row_texts.h"
#include "panel/scan.h"
#include "panel/selection.h"
#include "shell/app_state.h"
#include "ui/busy_work.h"
#include "ui/classic/focus_frame.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/dialogs/extension_filter_dialog.h"
#include "ui/dialogs/file_filter_dialog.h"
#include "ui/main/fitted_text.h"
#include "ui/main/layout_line.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_ops.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

#include <utility>

namespace ui {

namespace {

// The length is passed along, so the text does not end early at a zero byte inside s.
QString text(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The keys that move the focus row.
constexpr struct {
    int key;
    panel::FocusStep step;
} kFocusKeys[] = {
    {Qt::Key_Up, panel::FocusStep::Up},         {Qt::Key_Down, panel::FocusStep::Down},
    {Qt::Key_PageUp, panel::FocusStep::PageUp}, {Qt::Key_PageDown, panel::FocusStep::PageDown},
    {Qt::Key_Home, panel::FocusStep::Home},     {Qt::Key_End, panel::FocusStep::End},
};

// Each selection list item keeps its file's size, for the totals as files leave.
constexpr int kSizeRole = Qt::UserRole;
// A tooltip that looks like markup is drawn as markup: the name goes as escaped text instead.
QString plainToolTip(const QString& name)
{
    // An empty name stays empty: Qt shows no tooltip for an empty text, while the conversion would
    // wrap it in markup.
    return name.isEmpty() ? name : Qt::convertFromPlainText(name, Qt::WhiteSpaceNoWrap);
}

} // namespace

MainFilePanel::MainFilePanel(MainWindow& window, FilePanelControls controls)
    : m_window(window), m_controls(controls), m_selection(window.session().selection()),
      m_separator(host::thousandsSeparator())
{
    // A window made again after a reconfiguration starts without the old window's selection.
    m_selection.clear(m_window.state(), {});
    m_shownRevision = m_selection.revision();
    const FilePanelControls& c = m_controls;
    m_offerEnds.setSingleShot(true);
    connect(&m_offerEnds, &QTimer::timeout, this, [this] { m_offeredReading.reset(); });
    connect(c.clearButton, &QPushButton::clicked, this, m_window.whenIdle([this] { clearSelection(); }));
    connect(c.fileScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_scanning)
            m_rescanNeeded = false;
        m_topRow = value;
        showFiles();
    });
    for (int r = 0; r < kRows; ++r)
        for (QLabel* cell : {c.fileNames[r], c.fileDetails[r], c.fileDates[r], c.fileTimes[r]})
            cell->installEventFilter(this);
    c.fileRowsBackground->installEventFilter(this);
    c.selectionList->viewport()->installEventFilter(this);

    connect(c.selectAllAction, &QAction::triggered, this, m_window.whenIdle([this] { selectAll(); }));
    connect(c.selectNoneAction, &QAction::triggered, this, m_window.whenIdle([this] { clearSelection(); }));
    connect(c.showAllInfoAction, &QAction::triggered, this, m_window.whenIdle([this] { setShowMode("All"); }));
    connect(c.showSizeAction, &QAction::triggered, this, m_window.whenIdle([this] { setShowMode("Size"); }));
    connect(c.showDateAction, &QAction::triggered, this, m_window.whenIdle([this] { setShowMode("Date"); }));
    connect(c.showTimeAction, &QAction::triggered, this, m_window.whenIdle([this] { setShowMode("Time"); }));
    connect(c.sortByNameAction, &QAction::triggered, this, m_window.whenIdle([this] { setSortMode("name"); }));
    connect(c.sortBySizeAction, &QAction::triggered, this, m_window.whenIdle([this] { setSortMode("size"); }));
    connect(c.sortByDateAction, &QAction::triggered, this, m_window.whenIdle([this] { setSortMode("date"); }));
    connect(c.sortByExtensionAction, &QAction::triggered, this,
            m_window.whenIdle([this] { setSortMode("extension"); }));
    connect(c.fileFilterAction, &QAction::triggered, this, m_window.whenIdle([this] { fileFilter(); }));
    connect(c.extensionFilterAction, &QAction::triggered, this, m_window.whenIdle([this] { extensionFilter(); }));
}

void MainFilePanel::showFiles()
{
    if (m_scanning) {
        m_redrawPending = true;
        return;
    }
    const BusyWork busy;
    shell::AppState& s = m_window.state();
    if (s.drivesChanged) {
        m_window.drives().buildDriveButtons();
        s.drivesChanged = false;
    }
    // A redraw asked for during a scan (a directory change, Refresh, a sort) scans again.
    do {
        m_redrawPending = false;
        if (m_rescanNeeded)
            scan();
    } while (m_redrawPending);
    m_topRow = m_controls.fileScrollBar->value();
    paintRows();
    m_rescanNeeded = false;
    s.firstShown = true;
    s.panelShown = true;
}

// Hands over a directory already read, so that the next scan of the same path need not read it
// again. It is used at most once, by the next scan, and only if dosPath equals the tree's path at
// that time.
void MainFilePanel::offerReading(const std::string& dosPath, host::DirectoryNames read)
{
    m_offeredReading = std::move(read);
    m_offeredFor = dosPath;
    // The offer lasts until the event loop runs again: a change the watch sees after the
    // reading comes to a refresh, and a scan asked for later reads the directory as it is then.
    m_offerEnds.start(0);
}

void MainFilePanel::scan()
{
    m_scanning = true;
    ++m_scanCount;
    const int keptTopRow = std::exchange(m_keptTopRow, 0);
    const std::string path = m_window.drives().currentPath();
    const auto letInput = [] { QCoreApplication::processEvents(); };
    std::optional<host::DirectoryNames> offered = std::exchange(m_offeredReading, std::nullopt);
    panel::ScanResult result;
    if (offered && m_offeredFor == path)
        result = panel::scanDirectory(std::move(*offered), path, m_window.state(), letInput);
    else
        result = panel::scanDirectory(m_window.host().drives, path, m_window.state(), letInput);
    m_scanning = false;
    m_window.scanEnded();
    m_rescanNeeded = false;
    if (result.error)
        m_window.message(result.error->text);
    m_entries = std::move(result.entries);
    m_fileCount = result.fileCount;
    m_total = result.total;
    // The identity of the directory the files were read from, whatever its path names by now: one
    // swapped since no longer has it, and the operations on its files refuse them. Until the
    // files are there, the rows and their folder stay those of the last reading.
    m_listedPath = path;
    m_listedIn = result.readFrom;
    panel::markSelected(m_selection, m_window.state(), m_entries);
    setFocusEntry(panel::focusAfterScan(m_entries, m_fileCount, m_focusEntry, m_focusPath, path == m_focusDirectory));
    m_focusDirectory = path;
    fitScrollBar(keptTopRow);
    updateCheckMarks();
}

void MainFilePanel::fitScrollBar(int topRow)
{
    QScrollBar* bar = m_controls.fileScrollBar;
    const QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(0, m_fileCount - kRows));
    bar->setValue(topRow);
    bar->setVisible(m_fileCount > kRows);
}

bool MainFilePanel::followNamedFiles(const std::unordered_set<std::string>& names)
{
    const std::string path = m_window.drives().currentPath();
    if (m_scanning || m_rescanNeeded || m_rowsBlank || !m_listedIn.known() || path != m_listedPath)
        return false;
    // The files are looked at in the directory read, opened again for the look: one that its path
    // no longer names (moved away, another put in its place) or that can no longer be entered is
    // read again whole, and the rescan says what went wrong. Nothing is held open in between,
    // which would keep its file system from being unmounted.
    const std::optional<host::DosPath> dosDir = host::DosPath::parse(path);
    if (!dosDir)
        return false;
    const host::Result<host::ListedDir> dir = host::ListedDir::open(m_window.host().drives, *dosDir, m_listedIn);
    if (!dir)
        return false;
    const shell::AppState& s = m_window.state();
    const std::vector<std::string> hostNames(names.begin(), names.end());
    // An empty pattern names no file, as in a scan.
    host::FileListing now;
    if (!s.fileSpec.empty())
        now = host::listNamedFiles(dir->descriptor(), hostNames, s.fileSpec, host::kScanAttributes);
    if (now.error != 0)
        return false;
    const panel::ListEdit edit =
        panel::applyNamedChanges(m_entries, m_fileCount, m_total, hostNames, now, path, s, m_selection);
    if (!edit.any())
        return true;
    if (const int current = panel::entryAfterEdit(edit, m_entries, m_currentEntry, m_currentPath); current >= 0)
        m_currentEntry = current;
    setFocusEntry(panel::focusAfterEdit(edit, m_entries, m_fileCount, m_focusEntry, m_focusPath));
    fitScrollBar(m_topRow);
    m_topRow = m_controls.fileScrollBar->value();
    paintRows();
    return true;
}

void MainFilePanel::paintRows()
{
    const shell::AppState& s = m_window.state();
    m_view = panel::buildListView(m_entries, m_fileCount, m_total.shown(), m_topRow, shell::showModeOf(s.showMode),
                                  m_separator);
    m_topRow = m_view.topRow;
    m_rowsBlank = false;
    for (int r = 0; r < kRows; ++r)
        paintRow(r);
    const FilePanelControls& c = m_controls;
    c.fileCount->setText(text(m_view.countText));
    setFittedText(c.listingBytes, text(m_view.usingText));
    updateCheckMarks();
    placeFocusFrame();
}

void MainFilePanel::paintRow(int r)
{
    const FilePanelControls& c = m_controls;
    const panel::RowView& row = m_view.rows[r];
    QLabel* cells[] = {c.fileNames[r], c.fileDetails[r], c.fileDates[r], c.fileTimes[r]};
    const std::string* texts[] = {&row.nameText, &row.detailText, &row.dateText, &row.timeText};
    const bool enabled[] = {row.nameEnabled, row.detailEnabled, row.dateEnabled, row.timeEnabled};
    // A colour number outside the palette comes from a hand-edited settings file: the cell takes
    // its normal colour instead, so that no file is drawn black on black.
    const QColor textColor = isPaletteIndex(row.textColor) ? palette16(row.textColor) : kLightGray;
    const QColor backColor = isPaletteIndex(row.backColor) ? palette16(row.backColor) : kBlack;
    for (int i = 0; i < 4; ++i) {
        // Only the detail cell holds a number of any length; the others have fixed widths.
        if (cells[i] == c.fileDetails[r])
            setFittedText(cells[i], text(*texts[i]));
        else
            cells[i]->setText(text(*texts[i]));
        cells[i]->setEnabled(enabled[i]);
        setColors(cells[i], textColor, backColor);
        cells[i]->setToolTip(plainToolTip(text(row.tooltip)));
    }
}

void MainFilePanel::resetRows()
{
    const FilePanelControls& c = m_controls;
    m_rowsBlank = true;
    for (int r = 0; r < kRows; ++r)
        for (QLabel* cell : {c.fileNames[r], c.fileDetails[r], c.fileDates[r], c.fileTimes[r]}) {
            cell->setText(QString());
            setColors(cell, kBlack, kBlack);
        }
    placeFocusFrame();
}

// Reads the directory again and, since m_keptTopRow is normally 0, shows it from the top;
// followDisk is the variant that keeps the place.
void MainFilePanel::refresh()
{
    m_rescanNeeded = true;
    showFiles();
}

void MainFilePanel::followDisk(const host::DirectoryChanges& changes)
{
    if (changes.filesNamed() && followNamedFiles(changes.fileNames))
        return;
    m_keptTopRow = m_topRow;
    refresh();
}

void MainFilePanel::updateCheckMarks()
{
    const FilePanelControls& c = m_controls;
    const shell::AppState& s = m_window.state();
    const shell::SortMode sort = shell::sortModeOf(s.sortMode);
    c.sortByNameAction->setChecked(sort == shell::SortMode::Name);
    c.sortBySizeAction->setChecked(sort == shell::SortMode::Size);
    c.sortByDateAction->setChecked(sort == shell::SortMode::Date);
    c.sortByExtensionAction->setChecked(sort == shell::SortMode::Extension);
    const shell::ShowMode view = shell::showModeOf(s.showMode);
    c.showAllInfoAction->setChecked(view == shell::ShowMode::All);
    c.showSizeAction->setChecked(view == shell::ShowMode::Size);
    c.showDateAction->setChecked(view == shell::ShowMode::Date);
    c.showTimeAction->setChecked(view == shell::ShowMode::Time);
}

// Null means that the row shows no file: out of range, blank rows, an empty listing or an empty
// entry. The pointer goes into m_entries and holds only until the next scan.
const panel::FileEntry* MainFilePanel::entryOnRow(int row) const
{
    if (row < 0 || row >= kRows || m_view.noFiles || m_rowsBlank)
        return nullptr;
    const int index = m_view.rows[row].entryIndex;
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || m_entries[index].isEmpty())
        return nullptr;
    return &m_entries[index];
}

void MainFilePanel::setCurrentEntry(int index)
{
    m_currentEntry = index;
    m_currentPath = fullPathOf(index);
    // A press on a row moves the focus row there too, for the keyboard to go on from.
    setFocusEntry(index);
    placeFocusFrame();
}

std::string MainFilePanel::fullPathOf(int index) const
{
    const bool listed = index >= 0 && index < static_cast<int>(m_entries.size());
    return listed ? m_entries[static_cast<size_t>(index)].fullPath() : std::string();
}

void MainFilePanel::setFocusEntry(int index)
{
    m_focusEntry = index;
    m_focusPath = fullPathOf(index);
}

void MainFilePanel::moveFocus(panel::FocusPlace to)
{
    setFocusEntry(to.entry);
    if (to.topRow != m_topRow)
        m_controls.fileScrollBar->setValue(to.topRow); // its change handler redraws
    else
        placeFocusFrame();
}

int MainFilePanel::showFocusRow()
{
    if (!listShown() || m_view.noFiles)
        return -1;
    moveFocus(panel::focusShown(focusPlace(), m_fileCount));
    return m_focusEntry - m_topRow;
}

void MainFilePanel::placeFocusFrame()
{
    const FilePanelControls& c = m_controls;
    const int row = m_rowsBlank ? -1 : m_view.noFiles ? 0 : m_focusEntry - m_topRow;
    if (row < 0 || row >= kRows) {
        c.fileList->setFocusBox({}, {});
        return;
    }
    // Around the cells the row shows: the date and time columns only in the wide layout.
    QLabel* last = c.fileTimes[row]->isHidden() ? c.fileDetails[row] : c.fileTimes[row];
    const QRect box = c.fileNames[row]->geometry().united(last->geometry()).translated(-c.fileList->pos());
    c.fileList->setFocusBox(box, backgroundColor(c.fileNames[row]));
}

bool MainFilePanel::listKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_A && (key.modifiers() & Qt::ControlModifier)) {
        m_controls.selectAllAction->trigger();
        return true;
    }
    for (const auto& focusKey : kFocusKeys)
        if (key.key() == focusKey.key) {
            if (listShown())
                moveFocus(panel::stepFocus(focusPlace(), focusKey.step, m_view.noFiles ? 0 : m_fileCount));
            return true;
        }
    const bool press = key.key() == Qt::Key_Space;
    const bool open = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!press && !open)
        return false;
    // A key held down presses and opens once, as one click does.
    if (key.isAutoRepeat())
        return true;
    if (const int row = showFocusRow(); row >= 0) {
        if (press)
            pressName(row);
        else
            m_window.fileOps().openRow(row);
    }
    return true;
}

void MainFilePanel::listMenuAtFocus()
{
    const FilePanelControls& c = m_controls;
    const int row = std::max(showFocusRow(), 0);
    m_window.showPopup(*c.rowsMenu, c.fileNames[row]->mapToGlobal(c.fileNames[row]->rect().bottomLeft()));
}

// Passes on both the remembered index and path, with whether there is a listing at all, so that
// the lookup can compare them with the present entries.
host::Result<const panel::FileEntry*> MainFilePanel::currentEntry() const
{
    return panel::currentEntry(m_entries, m_fileCount > 0 && !m_view.noFiles, m_currentEntry, m_currentPath);
}

int MainFilePanel::rowOf(const QObject* label, bool* isName) const
{
    const FilePanelControls& c = m_controls;
    for (int r = 0; r < kRows; ++r) {
        const bool name = label == c.fileNames[r];
        if (name || label == c.fileDetails[r] || label == c.fileDates[r] || label == c.fileTimes[r]) {
            if (isName)
                *isName = name;
            return r;
        }
    }
    return -1;
}

std::array<QLabel*, 4> MainFilePanel::rowCells(int row) const
{
    const FilePanelControls& c = m_controls;
    return {c.fileNames[row], c.fileDetails[row], c.fileDates[row], c.fileTimes[row]};
}

QWidget* MainFilePanel::fileList() const
{
    return m_controls.fileList;
}

void MainFilePanel::wheelOverRows(const QWheelEvent& wheel)
{
    // Whole notches only, so that a fine-grained wheel scrolls as far as a notched one.
    m_wheelAngle += wheel.angleDelta().y();
    const int notches = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* bar = m_controls.fileScrollBar;
    if (notches != 0 && bar->isVisible())
        bar->setValue(bar->value() - notches * QApplication::wheelScrollLines() * bar->singleStep());
}

bool MainFilePanel::eventFilter(QObject* watched, QEvent* event)
{
    const FilePanelControls& c = m_controls;
    if (event->type() == QEvent::Wheel) {
        bool isName = false;
        if (watched != c.fileRowsBackground && rowOf(watched, &isName) < 0)
            return false;
        wheelOverRows(*static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == c.selectionList->viewport()) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        if (mouse->button() == Qt::LeftButton)
            pressSelectionList(mouse->position().toPoint());
        else if (mouse->button() == Qt::RightButton)
            selectionMenu(QCursor::pos());
        return true;
    }
    bool isName = false;
    const int row = rowOf(watched, &isName);
    if (row < 0)
        return false;
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        // The detail cells open the menu only on a row with a file; the name cell always does.
        if (isName || entryOnRow(row))
            m_window.showPopup(*m_controls.rowsMenu);
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress && isName) {
        pressName(row);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == c.fileDetails[row] && entryOnRow(row))
        setCurrentEntry(m_view.rows[row].entryIndex);
    return false;
}

void MainFilePanel::pressName(int row)
{
    if (!entryOnRow(row))
        return;
    const int index = m_view.rows[row].entryIndex;
    setCurrentEntry(index);
    m_selection.toggle(m_window.state(), m_entries[index], m_listedIn);
    if (m_selection.empty()) {
        clearSelection();
        return;
    }
    showSelectionPanel(true);
    updateSelectionList(false);
    paintRows();
}

void MainFilePanel::selectAll()
{
    // Blank rows show no list yet: there is nothing the user could mean to select.
    if (m_rowsBlank)
        return;
    showSelectionPanel(true);
    if (m_view.noFiles) {
        // The panel opens empty, and its totals say so rather than show an earlier selection's.
        m_selection.clear(m_window.state(), m_entries);
        updateSelectionList(false);
        return;
    }
    m_selection.selectAll(m_entries, m_fileCount, m_listedIn);
    updateSelectionList(true);
    paintRows();
}

void MainFilePanel::clearSelection()
{
    const FilePanelControls& c = m_controls;
    c.selectionList->clear();
    showSelectionPanel(false);
    restoreSelectionLabel();
    m_selection.clear(m_window.state(), m_entries);
    m_shownRevision = m_selection.revision();
    m_window.drives().showDiskInfo(m_window.drives().currentLetter());
    showFiles();
}

void MainFilePanel::restoreSelectionLabel()
{
    showSelectedCaption(m_controls.selectionCaption);
}

void MainFilePanel::showOperationLabel(const char* caption)
{
    QLabel* label = m_controls.selectionCaption;
    label->setText(caption);
    setColors(label, kBlack, palette16(14));
    label->repaint();
}

void MainFilePanel::arrange(bool wide)
{
    const FilePanelControls& c = m_controls;
    applyLayoutLines(
        {
            {c.fileScrollBar, LayoutLine::Left, 7155, 5370},
            {c.fileRowsShadow, LayoutLine::Width, 4920, 3135},
            {c.fileRowsBackground, LayoutLine::Width, 4920, 3135},
            {c.listingInfoShadow, LayoutLine::Width, 4920, 3135},
            {c.listingInfoPanel, LayoutLine::Width, 4920, 3135},
            {c.selectionInfoPanel, LayoutLine::Left, 7605, 5820},
            {c.selectionInfoShadow, LayoutLine::Left, 7665, 5880},
            {c.selectionList, LayoutLine::Left, 7605, 5820},
            {c.clearButton, LayoutLine::Left, 7920, 6135},
            {c.selectionCaption, LayoutLine::Left, 7605, 5820},
            {c.clearButtonFrame, LayoutLine::Left, 7890, 6105},
            {c.selectionBackground, LayoutLine::Left, 7665, 5880},
            {c.fileList, LayoutLine::Width, 4920, 3135},
        },
        wide);
    for (int r = 0; r < kRows; ++r) {
        c.fileDates[r]->setVisible(wide);
        c.fileTimes[r]->setVisible(wide);
    }
}

void MainFilePanel::selectionChanged()
{
    updateSelectionList(false);
    panel::markSelected(m_selection, m_window.state(), m_entries);
    paintRows();
}

void MainFilePanel::showSelectionPanel(bool visible)
{
    const FilePanelControls& c = m_controls;
    // The column comes back before the panel goes, so that a focus on the panel passes to it.
    if (!visible) {
        m_window.coverRightColumn(false, *c.selectionList);
        m_window.fileOps().showArchiver(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{c.selectionList, c.selectionInfoPanel, c.selectionInfoShadow,
                                                      c.selectionCaption, c.clearButton, c.clearButtonFrame,
                                                      c.selectionBackground, c.selectedBytesCaption})
        w->setVisible(visible);
    if (visible) {
        m_window.fileOps().showArchiver(false);
        m_window.coverRightColumn(true, *c.selectionList);
    }
}

void MainFilePanel::updateSelectionList(bool extraBlank)
{
    const FilePanelControls& c = m_controls;
    c.selectionList->clear();
    m_selectionBytes = {};
    m_shownRevision = m_selection.revision();
    for (const shell::SelectedFile& rec : m_selection.records()) {
        auto* item = new QListWidgetItem(text(rec.item), c.selectionList);
        item->setData(kSizeRole, static_cast<qint64>(rec.size));
        m_selectionBytes.add(rec.size);
    }
    showSelectionTotals(extraBlank);
}

void MainFilePanel::showSelectionTotals(bool extraBlank)
{
    m_totalsStale = false;
    const FilePanelControls& c = m_controls;
    const panel::SelectionTotals totals =
        panel::selectionTotals(m_selection.size(), m_selectionBytes, m_separator, extraBlank);
    c.selectedCount->setText(text(totals.countText));
    setFittedText(c.selectedBytes, text(totals.usingText));
}

void MainFilePanel::selectionShrank()
{
    QListWidget* list = m_controls.selectionList;
    const shell::SelectedFiles& records = m_selection.records();
    // A run takes files out in order, behind those it keeps: the first item that differs from
    // its record is the next that went. Of two items of one text either may go; the list reads
    // the same.
    int same = 0;
    while (static_cast<size_t>(list->count()) > records.size()) {
        while (static_cast<size_t>(same) < records.size() && list->item(same)->text() == text(records[same].item))
            ++same;
        const std::unique_ptr<QListWidgetItem> gone(list->takeItem(same));
        m_selectionBytes.remove(gone->data(kSizeRole).toLongLong());
    }
    // The totals are texts to measure: they are brought up to date whenever the window next
    // lets events through (a repaint of the run's progress, a question), once for many files.
    if (!m_totalsStale) {
        m_totalsStale = true;
        QTimer::singleShot(0, this, [this] {
            if (m_totalsStale)
                showSelectionTotals(false);
        });
    }
}

void MainFilePanel::takeSelection(shell::SelectedFiles records)
{
    m_selection.replace(std::move(records));
    showSelectionPanel(true);
    selectionChanged();
}

void MainFilePanel::dropSelection()
{
    m_selection.clear(m_window.state(), m_entries);
    m_controls.selectionList->clear();
    m_shownRevision = m_selection.revision();
    // The archiver panel comes back with the selection panel gone, as after every emptying.
    showSelectionPanel(false);
    paintRows();
}

void MainFilePanel::pressSelectionList(const QPoint& pos)
{
    const FilePanelControls& c = m_controls;
    const QListWidgetItem* item = c.selectionList->itemAt(pos);
    if (!item)
        return;
    if (!m_selection.removeItem(m_window.state(), static_cast<size_t>(c.selectionList->row(item)), m_entries))
        return;
    if (m_selection.empty()) {
        clearSelection();
        return;
    }
    updateSelectionList(true);
    paintRows();
}

void MainFilePanel::selectionMenu(const QPoint& globalPos)
{
    const FilePanelControls& c = m_controls;
    if (c.selectionList->count() == 0) {
        c.selectionList->hide();
        c.selectedBytesCaption->hide();
    }
    m_window.showPopup(m_window.fileOps().selectionMenu(), globalPos);
}

void MainFilePanel::setShowMode(const std::string& mode)
{
    shell::AppState& s = m_window.state();
    s.showMode = mode;
    const bool wide = mode == "All";
    if (wide == m_window.isNarrow()) {
        m_window.hide();
        m_window.applyLayout(mode);
    }
    updateCheckMarks();
    if (wide) {
        showFiles();
        return;
    }
    // The one detail column is filled directly, without a full redraw.
    const FilePanelControls& c = m_controls;
    const shell::ShowMode view = shell::showModeOf(mode);
    for (int r = 0; r < kRows; ++r) {
        c.fileDetails[r]->setText(QString());
        const size_t index = static_cast<size_t>(r + m_topRow);
        if (m_rowsBlank || m_view.noFiles || index >= m_entries.size() || m_entries[index].isEmpty())
            continue;
        const panel::FileEntry& e = m_entries[index];
        const std::string detail = view == shell::ShowMode::Size
                                       ? panel::sizeText(e.size, shell::ShowMode::All, m_separator)
                                       : panel::detailText(e, view, m_separator);
        setFittedText(c.fileDetails[r], text(detail));
    }
    placeFocusFrame();
}

// The entries are not reordered here: the mode is stored in the state, which the scan receives, so
// a new order needs a new scan.
void MainFilePanel::setSortMode(const std::string& mode)
{
    m_window.state().sortMode = mode;
    updateCheckMarks();
    m_rescanNeeded = true;
    showFiles();
}

void MainFilePanel::fileFilter()
{
    shell::AppState& s = m_window.state();
    // The dialog's result is read from filterText in the state, so the text in force is saved
    // first. A refused text is put back, and fileSpec, the pattern in use, has not been touched by
    // then.
    const std::string applied = s.filterText;
    m_window.session().fileFilter().exec();
    if (const std::optional<std::string> refusal = panel::fileFilterRefusal(s.filterText)) {
        s.filterText = applied;
        m_window.message(*refusal);
        return;
    }
    s.fileSpec = s.filterText;
    // Must come before clearSelection, whose showFiles then does the rescan with the new pattern.
    m_rescanNeeded = true;
    clearSelection();
}

void MainFilePanel::extensionFilter()
{
    // It reads the directory itself: while a scan lets input through, the command is dropped
    // rather than nested.
    if (m_scanning)
        return;
    shell::AppState& s = m_window.state();
    ExtensionFilterDialog& dialog = m_window.session().extensionFilter();
    {
        const BusyWork busy;
        if (s.fileSpec != panel::kAllFilesPattern) {
            s.fileSpec = panel::kAllFilesPattern;
            scan();
        }
        const std::vector<std::string> extensions = panel::collectExtensions(m_entries, m_fileCount);
        dialog.prepare(panel::extensionOptions(extensions, s.fileSpec));
    }
    dialog.exec();
    s.fileSpec = s.filterText;
    m_rescanNeeded = true;
    showFiles();
}

bool MainFilePanel::showEntryNamed(const std::string& name)
{
    for (int i = 0; i < m_fileCount; ++i) {
        if (m_entries[static_cast<size_t>(i)].listedName != name)
            continue;
        setCurrentEntry(i); // the focus row too
        showFocusRow();
        // The focus rectangle marks the row, as it does while the keys move through the list.
        m_controls.fileList->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

} // namespace ui
