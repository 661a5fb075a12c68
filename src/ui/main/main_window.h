#pragma once
// The main window: the start-up sequence, the layout switch, the popup menus, the keyboard
// commands, the about box and the two ways out. The file panel, the drives, the file
// operations and the live view are its parts, each in a class of its own.

#include "ui/main/main_window_controls.h"

#include <QWidget>

#include <memory>
#include <string>

class QKeyEvent;
class QMenu;

namespace host {
struct Host;
}
namespace shell {
struct AppState;
}

namespace ui {

class MainDrives;
class MainFileOps;
class MainFilePanel;
class LiveView;
class Session;

// The main window's width in each layout, in twips.
inline constexpr int kWideWidth = 9705;
inline constexpr int kNarrowWidth = 7980;
inline constexpr int kWindowHeight = 6360;

// Window `MAIN`.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Session& session);
    ~MainWindow() override;

    // Runs the start-up sequence; the window shows itself at its end unless configuration is
    // needed first.
    void startUp();

    Session& session() { return m_session; }
    shell::AppState& state();
    host::Host& host();
    MainFilePanel& filePanel() { return *m_filePanel; }
    MainDrives& drives() { return *m_drives; }
    MainFileOps& fileOps() { return *m_fileOps; }
    LiveView& liveView() { return *m_liveView; }

    // Arranges the window for a display mode ("All" is wide, anything else narrow), then shows it.
    void applyLayout(const std::string& showMode);
    // A window narrower than 8000 twips counts as being in the narrow layout.
    bool isNarrow() const;
    void showAbout();
    // Shows a part's popup menu at the mouse position, or at a point of the screen, and returns
    // once it has closed.
    void showPopup(QMenu& menu);
    void showPopup(QMenu& menu, const QPoint& globalPos);
    // While the selection panel is shown it covers the right-hand column beneath it: Tab passes the
    // covered controls by, and a focus that stood on one of them goes to focusTo.
    void coverRightColumn(bool covered, QWidget& focusTo);
    // A message box with the application title and one OK button.
    void message(const std::string& text);
    // The file panel's scan has ended: a close taken while it let input through takes effect now.
    void scanEnded();
    // Closed, and only waiting to be deleted: a new main window must be made instead.
    bool isClosing() const { return m_closing; }
    // A file operation, a scan, a drag, a dialog or a menu is under way: nothing that reads the
    // disk again or starts another operation may begin until it has ended.
    bool workUnderWay() const;
    // A command that does nothing while a file operation or a search runs (see
    // Session::operationRunning).
    template <class Command>
    auto whenIdle(Command command)
    {
        return [this, command] {
            if (!commandsBlocked())
                command();
        };
    }
    bool commandsBlocked() const;

    // A folder handed over from outside (see Session::showHandedItem): the tree moves there, the
    // file named, if any, becomes the list's current row, and the window comes to the front, out
    // of its minimized state. The bytes are the folder's, whatever drawing would make of them.
    void showHandedItem(const std::string& dosFolder, const std::string& file);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkStartup();
    // Says so and falls back to the root of C, which the configuration window then offers.
    void startupDirMissing();
    // A key pressed on receiver, a control of this window, before the control sees it.
    bool handleKey(QWidget& receiver, const QKeyEvent& key);
    // The keyboard commands that hold wherever the focus is: A..J, X, F1 and F5.
    bool handleCommandKey(int key);
    // Shift+F10 and the Menu key: the menu that the right button opens on receiver, if any.
    bool openMenuOf(QWidget& receiver);

    Session& m_session;
    WindowControls m_controls;
    std::unique_ptr<MainFilePanel> m_filePanel;
    std::unique_ptr<MainDrives> m_drives;
    std::unique_ptr<MainFileOps> m_fileOps;
    std::unique_ptr<LiveView> m_liveView;
    bool m_deleteAfterScan = false;
    bool m_closing = false;
};

} // namespace ui
