#pragma once
// The configuration window: the extension colour lines, the support programs, the display and
// sort preferences. It takes the main window's place while it is open and brings the main
// window back when the user leaves through "File Manager".

#include "config/config_store.h"
#include "host/host.h"
#include "shell/app_state.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class ColorChart;
class Frame3D;
class OptionButton3D;
class Panel3D;
class StartUpDirChooser;

// Window `INI_Config`.
class ConfigurationWindow : public QWidget {
    Q_OBJECT
public:
    ConfigurationWindow(shell::AppState& state, host::Host& host, QWidget* parent = nullptr);
    ~ConfigurationWindow() override;

    // Set by whoever wires the windows together.
    std::function<void()> showMainWindow;
    std::function<void()> showHardware;

    // Reads the settings again, fills every control from them and shows the window.
    void loadWindow();
    // Loaded: filled by loadWindow and not unloaded since; showing it again keeps what the user
    // typed (the hardware window's way back).
    bool isLoaded() const { return m_loaded; }
    // Hides the window; the next opening loads it afresh.
    void unload();
    // Saves every setting, hides this window and the colour chart and brings back the main
    // window. A settings file that cannot be written is reported with the host's text.
    void fileManagerAction();
    void browse(int i);
    void hardware();

    // Color_Label(line) shows the caption on the palette colour colorNo (light gray for none).
    void setColorLabel(int line, const QString& caption, int colorNo);

    ColorChart& colorChart() { return *m_colorChart; }
    // Made on its first opening, so its lists start where the process is then.
    StartUpDirChooser& startUpDir();
    const std::string& configFile() const { return Config_File; }

    Frame3D* Frame3D1 = nullptr;
    QLabel* Label1 = nullptr;
    Frame3D* Frame3D2 = nullptr;
    std::array<QLineEdit*, shell::kColorLines> Ext_Text{};
    std::array<QLabel*, shell::kColorLines> Color_Label{};
    Frame3D* Frame3D3 = nullptr;
    std::array<Panel3D*, config::kSupportBoxes> SP_Panel{};
    std::array<QLabel*, config::kSupportBoxes> SP_Label{};
    std::array<QPushButton*, config::kSupportBoxes> Browse{};
    std::array<QLineEdit*, config::kSupportBoxes> Sp_Text{};
    Frame3D* Frame3D4 = nullptr;
    OptionButton3D* Opt_all = nullptr;
    OptionButton3D* Opt_Size = nullptr;
    OptionButton3D* Opt_date = nullptr;
    OptionButton3D* Opt_Time = nullptr;
    Frame3D* Frame3D5 = nullptr;
    OptionButton3D* Sort_name = nullptr;
    OptionButton3D* Sort_size = nullptr;
    OptionButton3D* Sort_date = nullptr;
    OptionButton3D* Sort_extension = nullptr;
    Panel3D* Panel3D6 = nullptr;
    Panel3D* FM_shadow = nullptr;
    QPushButton* Hardware = nullptr;
    QPushButton* File_Manager = nullptr;
    QFileDialog* CMDialog1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInstructions();
    void buildColorLines();
    void buildSupportPrograms();
    void buildPreferences();
    void buildButtons();
    void buildFileDialog();
    config::ConfigInput windowValues() const;
    // The DOS path in Sp_Text(i) as a host path to open the file dialog at.
    void aimFileDialog(const QString& dosPath);

    shell::AppState& m_state;
    host::Host& m_host;
    std::string Config_File;
    ColorChart* m_colorChart = nullptr;
    StartUpDirChooser* m_startUpDir = nullptr;
    bool m_loaded = false;
};

} // namespace ui
