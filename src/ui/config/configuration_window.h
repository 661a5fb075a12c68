#pragma once
// The configuration window: the extension colour lines, the support programs, the display and
// sort preferences. It takes the main window's place while it is open and brings the main
// window back when the user leaves through "File Manager", which saves, or closes it from the
// window manager, which drops the edits.

#include "config/config_store.h"
#include "host/host.h"
#include "shell/app_state.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QLineEdit;

namespace ui {

class ColorChart;
class FileOpenDialog;
class OptionButton3D;
class StartUpDirChooser;

// Window `INI_Config`.
class ConfigurationWindow : public QWidget {
    Q_OBJECT
public:
    ConfigurationWindow(shell::AppState& state, host::Host& host, QWidget* parent = nullptr);
    ~ConfigurationWindow() override;

    // Reads the settings again, fills every control from them and shows the window.
    void loadWindow();
    // Loaded: filled by loadWindow and not unloaded since; showing it again keeps what the user
    // typed (the hardware window's way back).
    bool isLoaded() const { return m_loaded; }
    // Hides the window with the colour chart and the start-up directory chooser; the next opening
    // loads it afresh.
    void unload();
    // Saves every setting, hides this window, the colour chart and the chooser and brings back the
    // main window. A settings file that cannot be written is reported with the host's text.
    void saveAndShowMainWindow();
    // The file dialog for a program box, the chooser for the start-up directory box.
    void browseForBox(int box);
    // Hides this window with its own and shows the hardware window.
    void openHardwareWindow();

    // Color_Label(line) shows the caption on the palette colour colorNo (light gray for none).
    void setColorLabel(int line, const QString& caption, int colorNo);

    ColorChart& colorChart() { return *m_colorChart; }
    // Made on its first opening, so its lists start where the process is then.
    StartUpDirChooser& startUpDir();
    const std::string& configFile() const { return m_configFile; }

signals:
    // The window has hidden itself: saved, or closed with its edits dropped.
    void mainWindowWanted();
    // Hardware has hidden the window, to stand in front of it.
    void hardwareWindowWanted();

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
    void hideWithItsWindows();
    config::ConfigInput windowValues() const;
    // Fills Sp_Text(box) with the bytes of a path, which a save gives back while the box shows them.
    void setSupportText(int box, const std::string& bytes);

    shell::AppState& m_state;
    host::Host& m_host;
    std::string m_configFile;
    ColorChart* m_colorChart = nullptr;
    StartUpDirChooser* m_startUpDir = nullptr;
    bool m_loaded = false;
    std::array<QLineEdit*, shell::kColorLines> m_extensionBoxes{}; // `Ext_Text_<i>`
    std::array<QLabel*, shell::kColorLines> m_colorLabels{}; // `Color_Label_<i>`
    std::array<QLineEdit*, config::kSupportBoxes> m_supportBoxes{}; // `Sp_Text_<i>`
    struct ShownBytes {
        QString shown;
        std::string bytes;
    };
    std::array<ShownBytes, config::kSupportBoxes> m_supportBytes;
    config::ColorLinesAsRead m_colorLinesAsRead;
    OptionButton3D* m_showAll = nullptr; // `Opt_all`
    OptionButton3D* m_showSize = nullptr; // `Opt_Size`
    OptionButton3D* m_showDate = nullptr; // `Opt_date`
    OptionButton3D* m_showTime = nullptr; // `Opt_Time`
    OptionButton3D* m_sortByName = nullptr; // `Sort_name`
    OptionButton3D* m_sortBySize = nullptr; // `Sort_size`
    OptionButton3D* m_sortByDate = nullptr; // `Sort_date`
    OptionButton3D* m_sortByExtension = nullptr; // `Sort_extension`
    FileOpenDialog* m_fileDialog = nullptr; // `CMDialog1`
};

} // namespace ui
