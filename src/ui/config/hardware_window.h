#pragma once
// The hardware configuration window: one column per drive letter, one row per drive kind. It
// proposes the detected kinds each time it becomes active and writes the "Hardware" keys on OK.

#include <QDialog>

class QPushButton;

namespace host {
struct Host;
}
namespace shell {
struct AppState;
}

namespace ui {

class OptionButton3D;

// Window `h_config`.
class HardwareWindow : public QDialog {
    Q_OBJECT
public:
    HardwareWindow(shell::AppState& state, host::Host& host, QWidget* parent = nullptr);

    // Replaces driveTypes by the detected kinds and shows them in the option buttons.
    void detectDrives();

signals:
    // OK has hidden the window: the configuration window comes back.
    void configurationWindowWanted();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window has no Cancel: Escape does nothing.
    void reject() override;

private:
    void buildGrid();
    void okClicked();

    shell::AppState& m_state;
    host::Host& m_host;
    QPushButton* m_ok = nullptr;
};

} // namespace ui
