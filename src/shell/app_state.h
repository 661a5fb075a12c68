#pragma once
// The program-wide state that every window reads and writes. It outlives the main window, which
// is closed and created again on reconfiguration.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

inline constexpr int kColorLines = 10;
inline constexpr size_t kExtWidth = 3;
inline constexpr size_t kColorNameWidth = 13;

struct ColorLine {
    std::string ext = std::string(kExtWidth, ' '); // lower case, blank-filled
    std::string colorName = std::string(kColorNameWidth, ' '); // blank-filled, cut to 13
    std::int16_t colorNumber = 0; // palette index; 0 = none chosen
};

struct Association {
    std::string ext = std::string(kExtWidth, ' ');
    std::string program;
};

struct AppState {
    // Settings values.
    std::string windowsDir; // host form
    std::string iniFile; // host form
    std::string startupDir;
    std::string undeleteProgram;
    std::string viewerProgram;
    std::string editorProgram;
    std::string archiverProgram;
    std::string showMode;
    std::string sortMode;
    bool deleteToTrash = true;
    std::array<std::int16_t, 10> driveTypes{};
    std::array<ColorLine, kColorLines> colorLines{};
    std::int16_t lastColorLine = -1;
    std::vector<Association> associations;

    // Values that windows use to talk to each other.
    bool panelShown = false;
    bool drivesChanged = false;
    std::string fileSpec;
    std::string filterText;

    // Main-window values that survive its re-creation.
    bool normalClose = false;
    bool firstShown = false;
    bool treeClicked = false;

    // Configuration window.
    // The main window's start-up replaced an unusable start-up directory; the configuration
    // window offers the replacement instead of the stored value the next time it loads.
    bool startupDirReplaced = false;
};

} // namespace shell
