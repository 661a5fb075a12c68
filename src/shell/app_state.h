#pragma once
// The program-wide state that every window reads and writes. It outlives the main window, which
// is closed and created again on reconfiguration.

#include "host/dir_identity.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace shell {

inline constexpr int kColorLines = 10;
inline constexpr size_t kExtWidth = 3;
inline constexpr size_t kColorNameWidth = 13;

struct Ext_Color_Rec {
    std::string Ext = std::string(kExtWidth, ' ');               // lower case, blank-filled
    std::string Color_Name = std::string(kColorNameWidth, ' ');  // blank-filled, cut to 13
    std::int16_t Color_No = 0;                                   // palette index; 0 = none chosen
};

struct Assoc_Rec {
    std::string Ext = std::string(kExtWidth, ' ');
    std::string Program;
};

struct Sel_File_Rec {
    Sel_File_Rec() = default;
    Sel_File_Rec(std::string path, std::int64_t size, std::string item, host::DirIdentity dir = {})
        : Path(std::move(path)), Size(size), Item(std::move(item)), Dir(dir)
    {
    }

    std::string Path;       // full DOS path; the selection knows files by it
    std::int64_t Size = 0;
    std::string Item;       // the text of this file's line in the selection list
    host::DirIdentity Dir;  // the directory the file was listed in; operations reach it only there
};

struct AppState {
    // Settings values.
    std::string Windows_Dir; // host form
    std::string Ini_File;    // host form
    std::string Startup_Dir;
    std::string Undelete_Prog;
    std::string Viewer_Prog;
    std::string Editor_Prog;
    std::string Archiver_Prog;
    std::string Show_Mode;
    std::string Sort_Mode;
    std::array<std::int16_t, 10> Drive_Type{};
    std::array<Ext_Color_Rec, kColorLines> Ext_Colors{};
    std::int16_t Ext_Color_Last = -1;
    std::vector<Assoc_Rec> Assoc;
    std::int16_t Assoc_Last = -1;

    // Values that windows use to talk to each other.
    bool Panel_Shown = false;
    bool Drives_Changed = false;
    std::string File_Spec;
    std::string Filter_Text;

    // Main-window values that survive its re-creation.
    bool Normal_Close = false;
    bool First_Shown = false;
    bool Tree_Clicked = false;

    // The selection: one record per item of the selection list, in the same order.
    // A run takes its files off the front one by one, which a deque does without moving the rest.
    std::deque<Sel_File_Rec> Sel_Files;

    // Configuration window.
    bool Config_Saved = false;
    // The main window's start-up replaced an unusable start-up directory; the configuration
    // window offers the replacement instead of the stored value the next time it loads.
    bool Startup_Dir_Replaced = false;
};

} // namespace shell
