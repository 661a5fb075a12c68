#pragma once
// The main window's file operations: opening files, the tool panels, copy, move, delete, rename
// and drag and drop. Drags run inside the window: the pressed label keeps the mouse, and the
// control under the pointer decides the drag picture and what a release does.

#include "host/dos_path.h"
#include "host/listed_dir.h"
#include "panel/file_entry.h"
#include "shell/selected_file.h"
#include "ui/classic/pictures.h"
#include "ui/main/main_file_op_controls.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QDropEvent;
class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace ui {

class MainWindow;

class MainFileOps : public QObject {
    Q_OBJECT
public:
    MainFileOps(MainWindow& window, FileOpControls controls);

    // Each tool panel is enabled, and drawn so, while its program is configured.
    void enableToolPanels();
    // Moves the tool panels for the wide or the narrow layout.
    void arrange(bool wide);
    // The archiver panel is hidden while the selection panel lies over it, and the panels and
    // Undelete beneath it are covered (see coverControls).
    void showArchiver(bool shown);
    void coverToolPanels(bool covered, QWidget& focusTo);
    // The selection list's menu and the two of its items that Delete and F2 trigger.
    QMenu& selectionMenu() const { return *m_controls.selectionMenu; }
    QAction& deleteFilesAction() const { return *m_controls.deleteFilesAction; }
    QAction& renameFileAction() const { return *m_controls.renameFileAction; }

    void copyFiles();
    void moveFiles();
    void deleteFiles();
    void renameFile();
    // Undelete without an undelete program: the last delete's files that are still in the
    // Trash go back to their folders.
    void undelete();
    // Ctrl+Z: the last file operation undone, as far as nothing changed since; one message lists
    // what stayed.
    void undoLast();
    // The Undelete button is enabled while it has something to do.
    void updateUndelete();
    // Opens Entries(index), shown on row: a program file is started, any other file goes to the
    // program its extension is associated with, else to the desktop's opener; a program without a
    // program extension runs only once the user says so.
    void openEntry(int index, int row);
    // A double-click on a row, and Return on the focus row: opens the file the row shows.
    void openRow(int row);

    // The picture a dragged label carries, and the one held for the drag in progress.
    pictures::Picture dragIcon(const QWidget* label) const;
    pictures::Picture iconHolder() const { return m_iconHolder; }
    bool dragging() const { return m_dragSource != nullptr; }
    // The host paths a drag from label offers to other programs: the file of its row, or the
    // whole selection for the "Selected" label.
    std::vector<std::string> offeredFiles(const QWidget* label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Target { None, DriveButton, Editor, Viewer, Archiver, Rows };

    // Starts program alone (no file) or with a file from outside, by its DOS path.
    void startTool(const std::string& program, const std::string& file);
    // Starts program with a listed file, reached only in its listed directory (see host::ListedDir).
    void startToolWithListed(const std::string& program, const panel::FileEntry& file);
    host::Result<host::ListedDir> listedDirectoryOf(const panel::FileEntry& e) const;
    bool userAgreesToRun(const panel::FileEntry& e);
    // Hands hostFile to the desktop's opener and tells the user, naming the file, when the desktop
    // has no application for it.
    host::Status openThroughDesktop(const std::string& hostFile, const panel::FileEntry& e);
    bool beginDrag(QWidget* source, QWidget* pressed);
    void dragOver(const QPoint& globalPos);
    void drop(const QPoint& globalPos);
    Target targetAt(const QPoint& globalPos, int* driveButton) const;
    // The in-window targets, and the rows, which take files from other programs.
    Target outsideTargetAt(const QPoint& globalPos, int* driveButton) const;
    void leaveTarget();
    void dropSelectionOn(Target target, int button);
    // The pointer left Zarn's windows: the desktop's drag takes over.
    void offerOutside();
    bool desktopDragEvent(QEvent* event);
    void dropFromOutside(const std::vector<host::DosPath>& files, Target target, int button);
    // Hands files from another program to copy as selection records, a folder among them refusing
    // the drop; the selection the user had is put aside meanwhile and comes back after.
    void copyDropped(const std::vector<host::DosPath>& files, const std::function<void(shell::SelectedFiles)>& copy);
    void setDragIcon(QWidget* label, pictures::Picture icon);
    // Every drop on a drive button: of what the window's drag holds (the selection, else the file
    // of the row dragged), or of files dropped from another program.
    void dropOnDrive(int button, std::optional<shell::SelectedFiles> dropped);
    // Copies files to the floppy drive letter as the drop on its button does.
    host::Status copyToFloppy(char letter, shell::SelectedFiles files);
    // After files were put back: the Undelete button, the tree and the list brought up to date.
    void showFilesMovedBack();
    // The location window for a copy or move; nothing when the user cancelled it.
    std::optional<std::string> chooseLocation(const char* caption);

    MainWindow& m_window;
    const FileOpControls m_controls;
    QWidget* m_dragSource = nullptr;
    // The row the last left press on the rows was on, or -1: a double-click opens only that row.
    int m_pressedRow = -1;
    Target m_over = Target::None;
    int m_overButton = -1;
    pictures::Picture m_iconHolder = pictures::Picture::DragDefault;
    // The picture each label a drag starts from carries; the names, which are pressed rather than
    // dragged, have none.
    std::unordered_map<const QWidget*, pictures::Picture> m_dragIcons;
};

} // namespace ui
