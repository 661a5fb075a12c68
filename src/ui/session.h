#pragma once
// The program's windows and their lifetimes. The state and the host outlive the main window,
// which is closed and made again on reconfiguration; the dialogs are made on first use and only
// hidden afterwards, so they open again as they were left.

#include "fileops/deleted_files.h"
#include "fileops/undo_record.h"
#include "panel/selection.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace host {
struct Host;
}
namespace shell {
struct AppState;
}

namespace ui {

class ExtensionFilterDialog;
class CopyProgress;
class FileFilterDialog;
class RenameDialog;
class LocationDialog;
class CreateDirectoryDialog;
class OverwriteQuestion;
class DeletingWindow;
class ConfigurationWindow;
class MainWindow;
class FileFinder;
class HardwareWindow;

class Session : public QObject {
    Q_OBJECT
public:
    Session(shell::AppState& state, host::Host& host);
    ~Session() override;

    shell::AppState& state() { return m_state; }
    host::Host& host() { return m_host; }
    // The selection the main window shows and the file operations and the rename window work on.
    panel::Selection& selection() { return m_selection; }

    // Makes the main window visible, creating it (and running its start-up sequence) when there
    // is none.
    void showMainWindow();
    MainWindow* mainWindow() const { return m_main; }

    ConfigurationWindow& configurationWindow();
    HardwareWindow& hardwareWindow();
    FileFinder& finder();
    FileFilterDialog& fileFilter();
    ExtensionFilterDialog& extensionFilter();
    RenameDialog& renameDialog();
    LocationDialog& locationDialog();
    CreateDirectoryDialog& createDirectory();
    OverwriteQuestion& overwriteQuestion();
    DeletingWindow& deletingWindow();
    CopyProgress& copyProgress();

    // The configuration window, loaded afresh.
    void showConfigWindow();
    // The configuration window as the user left it for the hardware window (loaded afresh only
    // when it is not loaded).
    void returnToConfigWindow();
    void showHardwareWindow();
    bool isHardwareWindowVisible() const;
    // Closes the hardware and the configuration window when they are loaded.
    void closeConfigurationWindows();
    void showFinder();

    // Shows a folder handed over from outside (the command line, a later start, the session bus),
    // with file, when given, as the list's current row: at once when the main window can move its
    // tree, else as soon as it can (after a question, an operation or the configuration). The
    // last one handed over wins.
    void showHandedItem(const std::string& dosFolder, const std::string& file);

    // Closes every window without a question and ends the program. Asked for while an
    // operation runs, it stops the operation after its current file and ends the program once
    // the operation has returned.
    void unloadAll();

    // A file operation or a search is running and may let input through: no command that
    // touches the selection, the files or the main window's life may start meanwhile.
    bool operationRunning() const { return m_operations > 0; }
    // The running operation is asked to stop after its current file.
    bool stopRequested() const { return m_exitAfterOperation; }

    // Marks an operation as running for its lifetime; operations started inside one count
    // as part of it.
    class Operation {
    public:
        explicit Operation(Session& session);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        Session& m_session;
    };

    // A message box with the application title and one OK button, with the normal pointer while
    // it waits.
    void message(QWidget* parent, const std::string& text);
    // A run without a user (the self-test) gets these messages on the terminal instead, so it
    // never waits for a click.
    void setMessagesToTerminal(bool toTerminal) { m_messagesToTerminal = toTerminal; }

    // The files the last delete since the start moved to the Trash, which Undelete puts back.
    fileops::DeletedFiles& lastDelete() { return m_lastDelete; }
    // What the last file operation since the start did, which Ctrl+Z undoes.
    fileops::UndoRecord& lastOperation() { return m_lastOperation; }

signals:
    void ended();

private:
    void showPendingItem();

    shell::AppState& m_state;
    host::Host& m_host;
    panel::Selection m_selection;
    struct HandedFolder {
        std::string folder; // DOS path
        std::string file;
    };
    std::optional<HandedFolder> m_pendingItem;
    QTimer m_pendingRetry;
    QPointer<MainWindow> m_main;
    std::unique_ptr<ConfigurationWindow> m_configurationWindow;
    std::unique_ptr<HardwareWindow> m_hardware;
    std::unique_ptr<FileFinder> m_finder;
    std::unique_ptr<FileFilterDialog> m_fileFilter;
    std::unique_ptr<ExtensionFilterDialog> m_extensionFilter;
    std::unique_ptr<RenameDialog> m_renameDialog;
    std::unique_ptr<LocationDialog> m_locationDialog;
    std::unique_ptr<CreateDirectoryDialog> m_createDirectory;
    std::unique_ptr<OverwriteQuestion> m_overwriteQuestion;
    std::unique_ptr<DeletingWindow> m_deletingWindow;
    std::unique_ptr<CopyProgress> m_copyProgress;
    bool m_messagesToTerminal = false;
    int m_operations = 0;
    bool m_exitAfterOperation = false;
    fileops::DeletedFiles m_lastDelete;
    fileops::UndoRecord m_lastOperation;
};

} // namespace ui
