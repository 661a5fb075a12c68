/*
 * Carries out the main window's work on files: copying, moving, deleting, renaming, restoring,
 * opening, and starting the tool programs. Work arrives by the menu actions and buttons connected
 * in the constructor, by mouse events filtered from the row cells and the selection caption, and
 * by drag events of the window itself. A drop is first resolved to a target, then either starts a
 * tool or prepares location and selection and joins the menu's own copy. Selection, undo record
 * and last delete live in the session and are shared by these paths, so the order in which they
 * are cleared and filled matters.
 */
#include "ui/main/main_file_ops.h"

#include "fileops/delete_run.h"
#include "fileops/deleted_files.h"
#include "fileops/transfer_run.h"
#include "host/file_services.h"
#include "host/host.h"
#include "host/listed_dir.h"
#include "host/program_starter.h"
#include "panel/open_rule.h"
#include "panel/selection.h"
#include "shell/app_state.h"
#include "shell/fixed_text.h"
#include "ui/busy_work.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/dialogs/location_dialog.h"
#include "ui/dialogs/overwrite_question.h"
#include "ui/dialogs/permanent_delete_question.h"
#include "ui/dialogs/rename_dialog.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/main/covered_controls.h"
#include "ui/main/file_urls.h"
#include "ui/main/layout_line.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"
#include "ui/work_pace.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <utility>

namespace ui {

namespace {

using pictures::Picture;

// CopyProgress for the copy run, keeping the selection list in step as each file leaves it.
class CopyProgressWindow : public fileops::ProgressObserver {
public:
    CopyProgressWindow(CopyProgress& window, MainFilePanel& panel, const Session& session)
        : m_window(window), m_panel(panel), m_session(session)
    {}
    void beginFile(const std::string& src, const std::string& dst) override { m_window.beginFile(src, dst); }
    void bytes(std::int64_t done, std::int64_t total) override { m_window.bytes(done, total); }
    void fileDone() override { m_panel.selectionShrank(); }
    bool showsSelection() const override { return true; }
    // A stop can come from the progress window or from the session; either one is enough to end
    // the run.
    bool stopRequested() const override { return m_window.stopRequested() || m_session.stopRequested(); }

private:
    // Held by reference: the observer is a local of copyFiles and must not outlive the progress
    // window, the panel or the session.
    CopyProgress& m_window;
    MainFilePanel& m_panel;
    const Session& m_session;
};

// The delete run shows its progress in the selection list alone, repainted at once (though not
// more often than the eye follows): no input is let through while the selection is being worked
// through.
class SelectionListProgress : public fileops::ProgressObserver {
public:
    SelectionListProgress(MainFilePanel& panel, QWidget* list) : m_panel(panel), m_list(list) {}
    void fileDone() override
    {
        // The list shrinks for each file, while painting is paced. repaint() paints within the
        // call; a paint queued with update() would wait for the event loop, which the run is
        // holding up.
        m_panel.selectionShrank();
        if (m_repaint.due())
            m_list->repaint();
    }
    bool showsSelection() const override { return true; }

private:
    MainFilePanel& m_panel;
    QWidget* m_list;
    WorkPace m_repaint{WorkPace::kRepaintMs};
};

// A move goes on after an error: each one is shown as it happens.
class MessageReporter : public fileops::ErrorReporter {
public:
    explicit MessageReporter(MainWindow& window) : m_window(window) {}
    // The first argument is left unused: the message shows the error's own text.
    void reportError(const std::string&, const host::Error& error) override { m_window.message(error.text); }

private:
    MainWindow& m_window;
};

// The point lies on one of Zarn's own windows (the pointer may be off every screen's edge there).
bool overZarnWindow(const QPoint& globalPos)
{
    // The frame counts too, so a pointer on a title bar is still inside. A dialog or other
    // top-level window of the program also counts, and only beyond all of them does dragOver hand
    // the files to the desktop.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->frameGeometry().contains(globalPos))
            return true;
    return false;
}

} // namespace

// Needs the window's file panel and state to exist already: event filters go onto the panel's
// cells, and the click handlers keep a reference to the state.
MainFileOps::MainFileOps(MainWindow& window, FileOpControls controls) : m_window(window), m_controls(controls)
{
    const FileOpControls& c = m_controls;
    connect(c.copyFilesAction, &QAction::triggered, this, m_window.whenIdle([this] { copyFiles(); }));
    connect(c.moveAction, &QAction::triggered, this, m_window.whenIdle([this] { moveFiles(); }));
    connect(c.deleteFilesAction, &QAction::triggered, this, m_window.whenIdle([this] { deleteFiles(); }));
    connect(c.renameFileAction, &QAction::triggered, this, m_window.whenIdle([this] { renameFile(); }));

    const shell::AppState& s = m_window.state();
    // The handlers refer to the state instead of copying the program's name, so a click starts
    // whatever is configured at that moment. The empty second argument means that the tool starts
    // without a file.
    connect(c.viewerPanel, &Panel3D::clicked, this, [this, &s] { startTool(s.viewerProgram, {}); });
    connect(c.editorPanel, &Panel3D::clicked, this, [this, &s] { startTool(s.editorProgram, {}); });
    connect(c.archiverPanel, &Panel3D::clicked, this, [this, &s] { startTool(s.archiverProgram, {}); });
    // A configured undelete program takes precedence; without one the button restores the last
    // delete itself. The choice is made at the click, inside whenIdle, so both ways are held to
    // the same condition.
    connect(c.undeleteButton, &QPushButton::clicked, this, m_window.whenIdle([this, &s] {
        if (s.undeleteProgram.empty())
            undelete();
        else
            startTool(s.undeleteProgram, {});
    }));

    MainFilePanel& panel = m_window.filePanel();
    for (int r = 0; r < kRows; ++r) {
        const std::array<QLabel*, 4> cells = panel.rowCells(r);
        // The first cell is watched for presses and double-clicks but gets no drag icon, and a
        // widget without one does not start a drag in eventFilter.
        cells[0]->installEventFilter(this);
        for (QLabel* cell : {cells[1], cells[2], cells[3]}) {
            cell->installEventFilter(this);
            setDragIcon(cell, Picture::DragDefault);
        }
    }
    panel.selectionCaption()->installEventFilter(this);
    setDragIcon(panel.selectionCaption(), Picture::MultiDrag);
    // Drops from other programs reach the window, which finds the control under the pointer.
    m_window.setAcceptDrops(true);
    // eventFilter tells the window apart from the cells by the watched object and passes its
    // events to desktopDragEvent.
    m_window.installEventFilter(this);
}

// Matches the tool panels and the Undelete button to the current state. An empty program name
// means not configured. Call it again after the programs change: targetAt relies on the enabled
// state set here when it decides whether a panel takes a drop.
void MainFileOps::enableToolPanels()
{
    const shell::AppState& s = m_window.state();
    updateUndelete();
    const FileOpControls& c = m_controls;
    const struct {
        Panel3D* panel;
        QLabel* caption;
        const std::string& program;
        QColor designColor;
    } tools[] = {
        {c.viewerPanel, c.viewerCaption, s.viewerProgram, kCyan},
        {c.archiverPanel, c.archiverCaption, s.archiverProgram, kYellow},
        {c.editorPanel, c.editorCaption, s.editorProgram, kGreen},
    };
    for (const auto& tool : tools) {
        const bool configured = !tool.program.empty();
        tool.panel->setEnabled(configured);
        // A panel without its program is drawn in the shadows' grey.
        setColors(tool.panel, configured ? palette16(0) : kDarkGray, kBlack);
        const QColor captionColor = configured ? tool.designColor : palette16(7);
        setColors(tool.caption, captionColor, kBlack);
        // The caption of a disabled panel is drawn in the colour it is given, not the style's grey.
        QPalette captionPalette = tool.caption->palette();
        // Setting the Disabled group matters because the caption is disabled along with the panel
        // it belongs to, and Qt then paints with that group's colours.
        captionPalette.setColor(QPalette::Disabled, QPalette::WindowText, captionColor);
        captionPalette.setColor(QPalette::Disabled, QPalette::Light, kBlack); // no etched copy
        tool.caption->setPalette(captionPalette);
        tool.caption->setAutoFillBackground(false);
    }
}

void MainFileOps::arrange(bool wide)
{
    const FileOpControls& c = m_controls;
    std::vector<LayoutLine> lines = {{c.archiverPanel, LayoutLine::Left, 7830, 6045},
                                     {c.editorPanel, LayoutLine::Left, 7830, 6045},
                                     {c.viewerPanel, LayoutLine::Left, 7830, 6045}};
    // Each shadow lies 45 units to the right of its panel at both positions: 7875 - 7830 and 6090
    // - 6045. Change a panel's position and its shadow's together.
    for (Shape* shadow : c.toolShadows)
        lines.push_back({shadow, LayoutLine::Left, 7875, 6090});
    applyLayoutLines(lines, wide);
}

void MainFileOps::showArchiver(bool shown)
{
    m_controls.archiverPanel->setVisible(shown);
}

// The archiver panel is not covered here; its visibility is changed through showArchiver.
void MainFileOps::coverToolPanels(bool covered, QWidget& focusTo)
{
    const FileOpControls& c = m_controls;
    coverControls({c.editorPanel, c.viewerPanel, c.undeleteButton}, covered, focusTo);
}

// ProgramIcon doubles as the answer for a widget with no entry in the map. eventFilter reads it as
// "not a drag source", so do not give that picture to a label that should be draggable.
Picture MainFileOps::dragIcon(const QWidget* label) const
{
    const auto icon = m_dragIcons.find(label);
    return icon == m_dragIcons.end() ? Picture::ProgramIcon : icon->second;
}

// Remembers the icon for the label and, if that label is being dragged, changes the pointer at
// once. changeOverrideCursor needs an override cursor already in place; beginDrag sets one for the
// length of the drag.
void MainFileOps::setDragIcon(QWidget* label, Picture icon)
{
    m_dragIcons[label] = icon;
    if (m_dragSource == label)
        QApplication::changeOverrideCursor(QCursor(pictures::picture(icon)));
}

// Returns false in nearly every case so that the widgets still get their own mouse events. True,
// which swallows the event, is kept for a double-click turned into a press and for the desktop
// drag events that are handled.
bool MainFileOps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window)
        return desktopDragEvent(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Null for the events that are not mouse events; only the mouse cases below read it.
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const int row = m_window.filePanel().rowOf(widget);
        if (mouse->button() != Qt::LeftButton || row < 0)
            return false;
        // A double-click opens a row only if the last press seen was on that same row. With a
        // press on row 5 and a double-click reported on row 3, the rows differ, so row 3 is
        // treated as newly pressed.
        if (row == m_pressedRow) {
            openRow(row);
            return false;
        }
        // Qt takes two quick presses for a double-click when it missed the motion between them
        // (a window manager's grab can take it): a first press on this row is a press.
        QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                          mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        // The press comes back through this filter, which records the row and may begin a drag,
        // just as a real one would. The double-click itself is then swallowed.
        QCoreApplication::sendEvent(widget, &press);
        return true;
    }
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Negative when the widget is on no row, as for the selection caption. This is set before
        // the drag begins, so it is recorded even if beginDrag refuses.
        m_pressedRow = m_window.filePanel().rowOf(widget);
        if (widget != nullptr && dragIcon(widget) != Picture::ProgramIcon)
            beginDrag(widget, widget);
        return false;
    case QEvent::MouseMove:
        // While a button is held, Qt sends the moves to the widget that was pressed, so the drag
        // source sees them wherever the pointer goes.
        if (m_dragSource == widget)
            dragOver(mouse->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dragSource == widget && mouse->button() == Qt::LeftButton)
            drop(mouse->globalPosition().toPoint());
        return false;
    default: return false;
    }
}

// Opens the file shown on a row; an empty row does nothing. The index comes from the distance
// between the entry and the start of entries(), so entryOnRow has to point into that same array.
// The rescan is requested here as well, to cover an openEntry that failed and returned early.
void MainFileOps::openRow(int row)
{
    MainFilePanel& panel = m_window.filePanel();
    const panel::FileEntry* entry = panel.entryOnRow(row);
    if (!entry)
        return;
    const BusyWork busy;
    openEntry(static_cast<int>(entry - panel.entries().data()), row);
    panel.setRescanNeeded();
}

// Opens the entry's parent folder together with the identity it had when it was listed. Going
// through this keeps a different folder that has since taken the same path from supplying the
// file.
host::Result<host::ListedDir> MainFileOps::listedDirectoryOf(const panel::FileEntry& e) const
{
    const host::Result<host::DosPath> path = host::toFilePath(e.fullPath());
    if (!path)
        return path.error();
    return host::ListedDir::open(m_window.host().drives, path->parent(), m_window.filePanel().listedIn());
}

void MainFileOps::openEntry(int index, int)
{
    MainFilePanel& panel = m_window.filePanel();
    const panel::FileEntry& e = panel.entries()[static_cast<size_t>(index)];
    host::Host& h = m_window.host();
    // The lambda gathers each way of failing into one status, so there is a single place that
    // shows the message and leaves the selection alone.
    const host::Status started = [&]() -> host::Status {
        const host::Result<host::ListedDir> dir = listedDirectoryOf(e);
        if (!dir)
            return dir.error();
        // Read from the folder now instead of from the list, because the executable flag helps to
        // decide between running the file and opening it.
        const host::Result<host::FileInfo> info = dir->fileInfo(e.listedName);
        if (!info)
            return info.error();
        const host::Result<std::string> file = dir->pathForProgram(e.listedName);
        if (!file)
            return file.error();
        const panel::OpenDecision decision =
            panel::openDecision(e.extension(), info->executable, m_window.state().associations);
        switch (decision.kind) {
        case panel::OpenDecision::Kind::Run: return h.starter->start({*file});
        case panel::OpenDecision::Kind::AskThenRun:
            // Declining gives an empty status, which is no error: no message follows, and the
            // selection is dropped and the files shown again as after a start.
            return userAgreesToRun(e) ? h.starter->start({*file}) : host::Status();
        case panel::OpenDecision::Kind::Associated:
            return host::startProgramWithHostArgument(h.drives, *h.starter, decision.program, *file);
        case panel::OpenDecision::Kind::Desktop: return openThroughDesktop(*file, e);
        }
        return {};
    }();
    if (!started) {
        m_window.message(started.error().text);
        return;
    }
    panel.dropSelection();
    panel.setRescanNeeded();
    panel.showFiles();
}

bool MainFileOps::userAgreesToRun(const panel::FileEntry& e)
{
    const QString name = QString::fromUtf8(e.listedName.data(), static_cast<qsizetype>(e.listedName.size()));
    // Cancel is the default button, so pressing Enter without reading does not run the program. An
    // answer other than Yes counts as a refusal.
    return showMessageBox(&m_window, {.text = name + " is a program. Run it?",
                                      .buttons = QMessageBox::Yes | QMessageBox::Cancel,
                                      .defaultButton = QMessageBox::Cancel,
                                      .objectName = "RunQuestion",
                                      .captions = {{QMessageBox::Yes, "Run"}}}) == QMessageBox::Yes;
}

// Returns as soon as the opener has started. A failure to start comes back as the status; the
// opener's later finding that nothing opens the file arrives through the notifier and is shown
// from there.
host::Status MainFileOps::openThroughDesktop(const std::string& hostFile, const panel::FileEntry& e)
{
    const std::string noOpener = "No program opens " + e.listedName + ".";
    host::Result<host::UniqueFd> report = m_window.host().starter->startReportingExit({host::kDesktopOpener, hostFile});
    // ENOENT here concerns the opener itself. The user is told the same as when the opener finds
    // no program, since the file stays unopened for either reason.
    if (!report)
        return report.error().code == ENOENT ? host::Error{ENOENT, noOpener} : report.error();
    // The opener may run as long as the application it starts; its answer is awaited, not waited for.
    auto* ended = new QSocketNotifier(report->get(), QSocketNotifier::Read, &m_window);
    // The handler owns the descriptor, because the notifier watches just its number and it has to
    // stay open until the report is read. The notifier is built before the move, after which
    // report no longer holds the descriptor. The shared pointer makes the handler copyable, which
    // a lambda holding a UniqueFd would not be.
    connect(ended, &QSocketNotifier::activated, this,
            [this, ended, fd = std::make_shared<host::UniqueFd>(std::move(*report)), noOpener] {
                // deleteLater acts only once control is back in the event loop. Until then a
                // descriptor that is still readable would activate the notifier again, so it is
                // switched off first.
                ended->setEnabled(false);
                ended->deleteLater();
                const std::optional<int> code = host::readExitReport(fd->get());
                // Without a readable report, or with another exit code, nothing is shown.
                if (code && host::desktopFoundNoOpener(*code))
                    m_window.message(noOpener);
            });
    return {};
}

// Starts a tool by its configured name. An empty file means no argument; a file dropped from
// outside is passed as the text of its DosPath, unlike in startToolWithListed, which passes a host
// path.
void MainFileOps::startTool(const std::string& program, const std::string& file)
{
    const host::Host& h = m_window.host();
    if (host::Status started = host::startProgram(h.drives, *h.starter, program, file); !started)
        m_window.message(started.error().text);
}

// For a file of the list: its path is obtained from the folder as it was listed, so a folder
// replaced in the meantime gives an error message and the tool is not started on another file of
// that name.
void MainFileOps::startToolWithListed(const std::string& program, const panel::FileEntry& file)
{
    const host::Host& h = m_window.host();
    const host::Status started = [&]() -> host::Status {
        const host::Result<host::ListedDir> dir = listedDirectoryOf(file);
        if (!dir)
            return dir.error();
        const host::Result<std::string> path = dir->pathForProgram(file.listedName);
        if (!path)
            return path.error();
        return host::startProgramWithHostArgument(h.drives, *h.starter, program, *path);
    }();
    if (!started)
        m_window.message(started.error().text);
}

// Shows the operation in the selection label and asks for the destination; an empty result means
// the user cancelled. The label is not reset here: dropOnDrive and copyDropped call
// restoreSelectionLabel when they need it back.
std::optional<std::string> MainFileOps::chooseLocation(const char* caption)
{
    m_window.filePanel().showOperationLabel(caption);
    const std::optional<std::string> chosen = m_window.session().locationDialog().choose();
    m_window.update();
    return chosen;
}

// Copies the session's selection to a location the user chooses. The menu, drops on a drive and
// drops from other programs all end here, so those callers set the selection and the dialog's
// starting place beforehand.
void MainFileOps::copyFiles()
{
    const Session::Operation running(m_window.session());
    Session& session = m_window.session();
    MainFilePanel& panel = m_window.filePanel();
    const std::optional<std::string> destination = chooseLocation("Copying");
    if (!destination)
        return;
    // Begun after the location is chosen, so the dialog does not run while the busy state is on.
    const BusyWork busy;
    CopyProgress& progress = session.copyProgress();
    CopyProgressWindow observer(progress, panel, session);
    progress.beginRun();
    fileops::UndoRecord& undo = session.lastOperation();
    // Cleared only now that a destination is known: cancelling the dialog leaves the previous
    // operation undoable.
    undo.clear();
    const fileops::RunOutcome outcome = fileops::transferSelection(
        m_window.host().drives, fileops::TransferKind::Copy, session.selection().forRun(), *destination,
        {.overwrite = session.overwriteQuestion(), .progress = &observer, .undo = &undo});
    // Comes before the outcome is examined, so the progress window is finished whether the run was
    // cancelled, failed or completed.
    progress.finish();
    if (outcome.cancelled()) {
        // The files copied so far have left the selection; their rows lose the highlight.
        panel.selectionChanged();
        return;
    }
    // A failure is shown, but the selection is still cleared afterwards; only a cancelled run
    // keeps what remains of it.
    if (outcome.failed())
        m_window.message(outcome.error.text);
    panel.clearSelection();
}

// Works like copyFiles, with two differences: no progress observer is passed, and errors go to a
// reporter during the run. That is why the outcome is tested here for cancellation alone.
void MainFileOps::moveFiles()
{
    const Session::Operation running(m_window.session());
    MainFilePanel& panel = m_window.filePanel();
    const std::optional<std::string> destination = chooseLocation("Moving");
    if (!destination)
        return;
    const BusyWork busy;
    MessageReporter errors(m_window);
    fileops::UndoRecord& undo = m_window.session().lastOperation();
    // As with a copy, the old undo record is given up only after the destination is chosen.
    undo.clear();
    const fileops::RunOutcome outcome = fileops::transferSelection(
        m_window.host().drives, fileops::TransferKind::Move, m_window.session().selection().forRun(), *destination,
        {.overwrite = m_window.session().overwriteQuestion(), .errors = &errors, .undo = &undo});
    if (outcome.cancelled())
        return;
    panel.setRescanNeeded();
    panel.clearSelection();
}

void MainFileOps::deleteFiles()
{
    const Session::Operation running(m_window.session());
    MainFilePanel& panel = m_window.filePanel();
    m_window.filePanel().showOperationLabel("Deleting");
    SelectionListProgress observer(panel, &panel.selectionList());
    MessageReporter errors(m_window);
    PermanentDeleteQuestion question(&m_window);
    fileops::DeletedFiles& lastDelete = m_window.session().lastDelete();
    // Emptied before the run, which receives it through the trash settings. Otherwise Undelete
    // would mix files of an earlier delete with those of this one.
    lastDelete.clear();
    const host::Host& h = m_window.host();
    const fileops::TrashUse trash{h.trash, question, lastDelete};
    // A null pointer in place of the trash settings means deleting without the Trash. lastDelete
    // is then not handed over and stays empty, so there is nothing from this run to restore.
    fileops::deleteSelection(h.drives, m_window.session().selection().forRun(), &observer, &errors,
                             m_window.state().deleteToTrash ? &trash : nullptr);
    // Has to follow the run, since the undo record is derived from what the run put into
    // lastDelete. It replaces the record of an earlier copy, move or rename.
    m_window.session().lastOperation() = fileops::undoOfDelete(lastDelete);
    updateUndelete();
    panel.setRescanNeeded();
    panel.clearSelection();
}

void MainFileOps::updateUndelete()
{
    // Asked at every activation of the window: a delete whose files have all left the Trash is
    // forgotten, so that it is not looked at again.
    fileops::DeletedFiles& last = m_window.session().lastDelete();
    if (!fileops::anyStillInTrash(last))
        last.clear();
    // Enabled by either condition: a configured program can be started with no delete remembered,
    // and a remembered delete can be restored with no program configured.
    m_controls.undeleteButton->setEnabled(!m_window.state().undeleteProgram.empty() || !last.empty());
}

void MainFileOps::undelete()
{
    const Session::Operation running(m_window.session());
    const BusyWork busy;
    MessageReporter errors(m_window);
    // Takes the session's last delete, asks the overwrite question where needed, and shows errors
    // as they occur.
    fileops::restoreDeleted(m_window.host().drives, m_window.session().lastDelete(),
                            m_window.session().overwriteQuestion(), errors);
    // The delete is undone: Ctrl+Z has nothing of it left to do.
    m_window.session().lastOperation().clear();
    showFilesMovedBack();
}

// Reverts the operation recorded last, whichever method recorded it. What could not be put back is
// returned as lines of text. If the operation was a delete, showFilesMovedBack also lets
// updateUndelete forget it once its files have left the Trash.
void MainFileOps::undoLast()
{
    const Session::Operation running(m_window.session());
    const BusyWork busy;
    const host::Host& h = m_window.host();
    const std::vector<std::string> stayed =
        fileops::undoOperation(h.drives, h.trash, m_window.session().lastOperation());
    // Done before the message, so the tree and the list already show the result while the user
    // reads what was left.
    showFilesMovedBack();
    if (stayed.empty())
        return;
    std::string text = "Undo left these as they are:";
    for (const std::string& line : stayed)
        text += "\r\n" + line;
    m_window.message(text);
}

void MainFileOps::showFilesMovedBack()
{
    updateUndelete();
    // A directory put back shows in the tree, a file in the list.
    m_window.drives().rereadTree();
    m_window.filePanel().refresh();
}

void MainFileOps::renameFile()
{
    const Session::Operation running(m_window.session());
    // On false the method ends with the selection and the list unchanged. The dialog is given the
    // undo record so that a rename can be undone like the other operations.
    if (!m_window.session().renameDialog().renameSelectedFile(m_window.drives().currentPath(),
                                                              &m_window.session().lastOperation()))
        return;
    MainFilePanel& panel = m_window.filePanel();
    panel.setRescanNeeded();
    panel.clearSelection();
}

// Starts a drag from the selection caption, which stands for the whole selection, or from a row
// cell, which stands for that row's file. Returns false, changing nothing, for a name cell or an
// empty row.
bool MainFileOps::beginDrag(QWidget* source, QWidget*)
{
    MainFilePanel& panel = m_window.filePanel();
    if (source == panel.selectionCaption()) {
        m_iconHolder = Picture::MultiDrag;
    } else {
        // The names are pressed, not dragged.
        bool isName = false;
        const int row = panel.rowOf(source, &isName);
        const panel::FileEntry* entry = row < 0 || isName ? nullptr : panel.entryOnRow(row);
        if (!entry)
            return false;
        // The dragged row becomes the current entry, and that is how the drop finds its file
        // later: dropSelectionOn, dropOnDrive and offeredFiles all ask for the current entry.
        panel.setCurrentEntry(static_cast<int>(entry - panel.entries().data()));
        m_iconHolder = Picture::DragDefault;
    }
    m_dragSource = source;
    m_over = Target::None;
    m_overButton = -1;
    // This pushes one override cursor, which must be matched by exactly one restoreOverrideCursor.
    // drop and offerOutside do that when they end the drag; changes in between go through
    // setDragIcon.
    QApplication::setOverrideCursor(QCursor(pictures::picture(dragIcon(source))));
    return true;
}

// Finds the drop target under a point by climbing from the innermost child to the window, because
// the pointer is often on a caption or another child of the target. driveButton is written only
// for DriveButton, so callers set it to -1 first.
MainFileOps::Target MainFileOps::targetAt(const QPoint& globalPos, int* driveButton) const
{
    const FileOpControls& c = m_controls;
    const MainDrives& drives = m_window.drives();
    for (QWidget* w = m_window.childAt(m_window.mapFromGlobal(globalPos)); w && w != &m_window; w = w->parentWidget()) {
        if (const int button = drives.driveButtonAt(w); button >= 0) {
            *driveButton = button;
            return Target::DriveButton;
        }
        // A tool panel without its program is disabled: it takes no drops.
        if (w == c.editorPanel)
            return w->isEnabled() ? Target::Editor : Target::None;
        if (w == c.viewerPanel)
            return w->isEnabled() ? Target::Viewer : Target::None;
        if (w == c.archiverPanel)
            return w->isEnabled() ? Target::Archiver : Target::None;
        // The disk information takes drops as the archiver does.
        if (drives.isDiskInfo(w))
            return Target::Archiver;
    }
    return Target::None;
}

// Ends the stay on a target. After a drive button the source gets the icon noted by beginDrag;
// after a tool it gets DragDefault. It needs m_dragSource, so it has to run before that is
// cleared.
void MainFileOps::leaveTarget()
{
    if (m_over == Target::DriveButton)
        setDragIcon(m_dragSource, m_iconHolder);
    else if (m_over != Target::None)
        setDragIcon(m_dragSource, Picture::DragDefault);
    m_over = Target::None;
    m_overButton = -1;
}

void MainFileOps::dragOver(const QPoint& globalPos)
{
    if (!overZarnWindow(globalPos)) {
        offerOutside();
        return;
    }
    int button = -1;
    const Target target = targetAt(globalPos, &button);
    // The button is compared as well as the kind of target. Moving from drive button 2 to 3 gives
    // DriveButton both times, and only the number shows that another button was entered.
    if (target == m_over && button == m_overButton)
        return;
    // The old target is left before the new icon is set; the other way round, leaving would
    // overwrite the icon just chosen.
    leaveTarget();
    switch (target) {
    case Target::DriveButton: setDragIcon(m_dragSource, Picture::Copy); break;
    case Target::Editor: setDragIcon(m_dragSource, Picture::Edit); break;
    case Target::Viewer: setDragIcon(m_dragSource, Picture::View); break;
    case Target::Archiver: setDragIcon(m_dragSource, Picture::Zip); break;
    case Target::Rows:
    case Target::None: break;
    }
    m_over = target;
    m_overButton = button;
}

void MainFileOps::drop(const QPoint& globalPos)
{
    // A release away from the last move still leaves and enters targets first.
    dragOver(globalPos);
    // The dragOver call above may have found the pointer outside every window and passed the files
    // to the desktop. That ends the drag here, and there is nothing more to drop.
    if (!m_dragSource)
        return;
    int button = -1;
    const Target target = targetAt(globalPos, &button);
    QWidget* source = m_dragSource;
    // Cleared before the icon is reset below, so setDragIcon only stores the icon and does not
    // touch the pointer, whose override is already being taken away. It also means no drag is
    // pending while the drop opens dialogs.
    m_dragSource = nullptr;
    QApplication::restoreOverrideCursor();
    if (target == Target::None)
        return;
    setDragIcon(source, Picture::DragDefault);
    dropSelectionOn(target, button);
}

void MainFileOps::dropSelectionOn(Target target, int button)
{
    MainFilePanel& panel = m_window.filePanel();
    const shell::AppState& s = m_window.state();
    const host::Result<const panel::FileEntry*> current = panel.currentEntry();
    // A drop on a drive may go on without a current entry, since it can copy the visible selection
    // instead; dropOnDrive checks the entry itself when it needs one.
    if (target != Target::DriveButton && !current) {
        // The list no longer holds the file last pressed: there is nothing to open.
        m_window.message(current.error().text);
        return;
    }
    switch (target) {
    case Target::DriveButton: dropOnDrive(button, std::nullopt); break;
    case Target::Editor: startToolWithListed(s.editorProgram, **current); break;
    case Target::Viewer: startToolWithListed(s.viewerProgram, **current); break;
    case Target::Archiver: startToolWithListed(s.archiverProgram, **current); break;
    case Target::Rows:
    case Target::None: break;
    }
}

// Copies to a drive whichever files apply: the visible selection if the drag was the program's
// own, otherwise the files given or the current entry. Letters A and B are copied to directly;
// other drives go through the location dialog in copyFiles.
void MainFileOps::dropOnDrive(int button, std::optional<shell::SelectedFiles> dropped)
{
    const Session::Operation running(m_window.session());
    panel::Selection& selection = m_window.session().selection();
    MainFilePanel& panel = m_window.filePanel();
    const char letter = m_window.drives().buttonLetter(button);
    // Common ending for each failure below: show the error, drop the selection, finish the
    // progress window and list the files afresh.
    const auto fail = [&](const host::Error& error) {
        m_window.message(error.text);
        // The selection is dropped, and its panel goes with it rather than stay open empty.
        panel.dropSelection();
        m_window.session().copyProgress().finish();
        panel.setRescanNeeded();
        panel.showFiles();
    };
    LocationDialog& location = m_window.session().locationDialog();
    if (!dropped && panel.selectionList().isVisible()) {
        // The drive is set first, because copyFiles then opens this same dialog to let the user
        // choose the place.
        if (host::Status opened = location.setDrive(letter); !opened)
            return fail(opened.error());
        copyFiles();
        return;
    }
    // Without the selection the files dragged are copied: the file of the row, or the files from
    // another program.
    shell::SelectedFiles files;
    if (dropped) {
        files = std::move(*dropped);
    } else {
        const host::Result<const panel::FileEntry*> current = panel.currentEntry();
        if (!current)
            return fail(current.error());
        const panel::FileEntry& e = **current;
        files = {panel::recordOf(e, panel.listedIn())};
    }
    if (letter == 'A' || letter == 'B') {
        const BusyWork busy;
        if (const host::Status copied = copyToFloppy(letter, std::move(files)); !copied)
            return fail(copied.error());
        panel.clearSelection();
        return;
    }
    // The files dragged become the whole selection, without the selection list being shown and
    // without a row being highlighted.
    selection.replace(std::move(files));
    // Whatever the selection held is replaced above. For files from another program, copyDropped
    // has already put the user's own selection aside.
    panel.updateSelectionList(false);
    if (host::Status opened = location.setDrive(letter); !opened)
        return fail(opened.error());
    // A copy that was not cancelled clears the selection, so anything still in it afterwards shows
    // that the user cancelled.
    copyFiles();
    // Cancelled: the selection of the files dragged is dropped, so that no hidden selection
    // remains, and the label no operation runs under reads "Selected" again.
    if (!selection.empty() && !panel.selectionList().isVisible()) {
        panel.dropSelection();
        panel.restoreSelectionLabel();
    }
}

host::Status MainFileOps::copyToFloppy(char letter, shell::SelectedFiles files)
{
    const host::Drives& drives = m_window.host().drives;
    // Into the floppy's current directory, replacing a file of that name without asking; the
    // selection the user may have is not touched.
    fileops::ReplaceAll replace;
    // The progress window itself is the observer here, not CopyProgressWindow, so the panel is not
    // told that its selection shrank: these files are not being taken from it. No undo record is
    // passed either, and the session keeps the one it has.
    CopyProgress& progress = m_window.session().copyProgress();
    progress.beginRun();
    const fileops::RunOutcome outcome =
        fileops::transferSelection(drives, fileops::TransferKind::Copy, files, drives.currentDirectory(letter).text(),
                                   {.overwrite = replace, .progress = &progress});
    progress.finish();
    if (outcome.failed())
        return outcome.error;
    return {};
}

// Collects host paths for a drag to other programs: the whole selection for its caption, otherwise
// the current entry. Files that cannot be resolved are skipped, so the result may be shorter than
// the selection, or empty.
std::vector<std::string> MainFileOps::offeredFiles(const QWidget* label) const
{
    MainFilePanel& panel = m_window.filePanel();
    std::vector<std::pair<std::string, host::DirIdentity>> listed;
    if (label == panel.selectionCaption()) {
        for (const shell::SelectedFile& rec : m_window.session().selection().records())
            listed.emplace_back(rec.path, rec.dir);
    } else if (const host::Result<const panel::FileEntry*> current = panel.currentEntry()) {
        listed.emplace_back((*current)->fullPath(), panel.listedIn());
    }
    std::vector<std::string> hostPaths;
    std::optional<host::ListedDir> dir;
    for (const auto& [dosPath, identity] : listed) {
        const host::Result<host::DosPath> file = host::toFilePath(dosPath);
        if (!file)
            continue;
        // The open folder is reused while consecutive files share both path and identity. Two
        // files from one folder followed by one from another open two folders, not three. Identity
        // is compared too, since records with the same path may have been listed from different
        // folders.
        if (!dir || dir->dosPath() != file->parent() || dir->identity() != identity) {
            host::Result<host::ListedDir> opened =
                host::ListedDir::open(m_window.host().drives, file->parent(), identity);
            dir = opened ? std::optional(std::move(*opened)) : std::nullopt;
        }
        // A file gone since it was listed, or whose folder is another now, is not offered: another
        // of its name must not go instead.
        if (!dir)
            continue;
        if (const host::Result<std::string> hostPath = dir->pathForProgram(file->name()))
            hostPaths.push_back(*hostPath);
    }
    return hostPaths;
}

// Turns the window's own drag into one that other programs can receive. If no file can be offered,
// the drag simply ends.
void MainFileOps::offerOutside()
{
    QWidget* source = m_dragSource;
    // The inner drag is wound up before QDrag takes over: leaveTarget still needs the source, and
    // the override cursor has to go, or it would cover the pointer that the desktop drag shows.
    leaveTarget();
    m_dragSource = nullptr;
    QApplication::restoreOverrideCursor();
    const std::vector<std::string> files = offeredFiles(source);
    if (files.empty())
        return;
    // Qt deletes the QDrag object when the drag is over. setMimeData takes ownership of the data,
    // hence the release().
    auto* drag = new QDrag(source);
    drag->setMimeData(fileDragData(files).release());
    drag->setPixmap(pictures::picture(dragIcon(source)));
    // Other programs copy: the files stay where they are, as with every drag out of the rows.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// Like targetAt, but with the file rows as a target as well: files from another program can be
// copied into the directory shown.
MainFileOps::Target MainFileOps::outsideTargetAt(const QPoint& globalPos, int* driveButton) const
{
    for (QWidget* w = m_window.childAt(m_window.mapFromGlobal(globalPos)); w && w != &m_window; w = w->parentWidget())
        if (m_window.filePanel().rowOf(w) >= 0)
            return Target::Rows;
    return targetAt(globalPos, driveButton);
}

// Answers the desktop's drag events for the whole window. It returns true once an event is dealt
// with, which stops it in the filter; other events go on to the window.
bool MainFileOps::desktopDragEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Valid for all three types: Qt's drag enter and drag move events derive from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    int button = -1;
    const QPoint at = m_window.mapToGlobal(drag->position().toPoint());
    Target target = outsideTargetAt(at, &button);
    // A drag of Zarn's own that went out and came back drops as a drag inside the window does.
    const bool ours = drag->source() != nullptr;
    // Rows are no target for the program's own files.
    if (ours && target == Target::Rows)
        target = Target::None;
    if (type == QEvent::DragEnter) {
        // Entering is accepted anywhere, so that every move over the window is asked about.
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    // Files from outside wait for no one: while work is under way they are not taken at all.
    if (target == Target::None || !drag->mimeData()->hasUrls() || (!ours && m_window.workUnderWay())) {
        drag->ignore();
        return true;
    }
    // Copy is set explicitly instead of accepting the proposed action. If the other program
    // proposed a move, it is told that a copy was made and has no cause to remove its files.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        // The drop is answered at once; the copy, with its questions, runs after it.
        if (ours) {
            // The program's own drag needs nothing from the mime data: dropSelectionOn takes the
            // files from the selection or the current entry.
            QTimer::singleShot(0, this, [this, target, button] { dropSelectionOn(target, button); });
            return true;
        }
        // Read before the timer is set, because the mime data belongs to the event and cannot be
        // relied on once it has been answered.
        DroppedFiles dropped = droppedFiles(*drag->mimeData(), m_window.host().drives);
        QTimer::singleShot(0, this, [this, dropped = std::move(dropped), target, button] {
            if (!dropped.refusal.empty())
                m_window.message(dropped.refusal);
            else if (!dropped.files.empty())
                dropFromOutside(dropped.files, target, button);
        });
    }
    return true;
}

// Carries out a drop from another program. The list must not be empty, since its first file is
// read at once. Drives and rows get all the files; a tool is started with the first only.
void MainFileOps::dropFromOutside(const std::vector<host::DosPath>& files, Target target, int button)
{
    const shell::AppState& s = m_window.state();
    const std::string first = files.front().text();
    switch (target) {
    case Target::DriveButton:
        copyDropped(files, [this, button](shell::SelectedFiles dropped) { dropOnDrive(button, std::move(dropped)); });
        break;
    case Target::Rows:
        // The lambda may hold shown by reference because copyDropped calls it before returning. If
        // the current path does not parse, the drop has no effect.
        if (const std::optional<host::DosPath> shown = host::DosPath::parse(m_window.drives().currentPath()))
            copyDropped(files, [this, &shown](shell::SelectedFiles dropped) {
                // The dialog starts at the directory on show, so the user can confirm it or choose
                // another place.
                if (host::Status opened = m_window.session().locationDialog().setDirectory(*shown); !opened) {
                    m_window.message(opened.error().text);
                    return;
                }
                m_window.session().selection().replace(std::move(dropped));
                copyFiles();
            });
        break;
    case Target::Editor: startTool(s.editorProgram, first); break;
    case Target::Viewer: startTool(s.viewerProgram, first); break;
    case Target::Archiver: startTool(s.archiverProgram, first); break;
    case Target::None: break;
    }
}

// Runs copy on the dropped files while the user's selection is set aside. The callback has to
// finish its work before it returns: the selection is put back immediately afterwards.
void MainFileOps::copyDropped(const std::vector<host::DosPath>& files,
                              const std::function<void(shell::SelectedFiles)>& copy)
{
    panel::Selection& selection = m_window.session().selection();
    MainFilePanel& panel = m_window.filePanel();
    // Only files are copied: a folder among them refuses the drop, before a location is asked for.
    shell::SelectedFiles dropped;
    for (const host::DosPath& file : files) {
        const host::Result<host::FileInfo> info = host::fileInfo(m_window.host().drives, file);
        // A file whose information cannot be read is not refused here. It joins the others with
        // size 0, and the copy run has to deal with it.
        if (info && info->kind == host::FileKind::Directory) {
            m_window.message(file.name() + " is a folder: only files are copied");
            return;
        }
        // Dropped from elsewhere, the file was never listed here: its folder is taken as it is now.
        dropped.emplace_back(file.text(), info.ok() ? info->size : 0, host::upperCase(file.name()),
                             host::directoryIdentity(m_window.host().drives, file.parent()));
    }
    // The dropped files take the selection's place while they are copied; the user's own comes
    // back after.
    shell::SelectedFiles kept = selection.replace({});
    // The user's selection was taken out just above, so the callback finds an empty one and can
    // fill it with the dropped files.
    copy(std::move(dropped));
    // With no earlier selection, anything a cancelled copy left behind is dropped. Otherwise the
    // selection kept aside takes its place, so dropped files do not end up among the user's own.
    if (kept.empty()) {
        if (!selection.empty())
            panel.dropSelection();
    } else {
        panel.takeSelection(std::move(kept));
    }
    panel.restoreSelectionLabel();
}

} // namespace ui
