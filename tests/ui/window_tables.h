#pragma once
// Every window's controls as data: name, box in twips, caption and colours, and a way to open
// each window on a test host. The geometry, look and HiDPI tests share them.

#include "host/host.h"
#include "panel/selection.h"
#include "shell/app_state.h"
#include "support/temp_tree.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {
class Session;
}

namespace window_tables {

// A coordinate the table does not pin down: that edge of the control is not checked.
inline constexpr int kFree = INT_MIN;

// A colour checked by its hue alone (any green, any cyan) where the exact shade is free.
enum class Hue { None, Green, Cyan, Yellow, Red };

struct Colour {
    QColor exact;
    Hue hue = Hue::None;
    bool checked() const { return exact.isValid() || hue != Hue::None; }
};

struct ControlRow {
    QString name; // "^name": the unnamed panel that holds the control called name
    int left, top, width, height;
    const char* caption = nullptr; // checked when set
    Colour text{};
    Colour background{}; // a shape's fill; the field of a text box, list or drive list
    Colour border{}; // a shape's outline
    QString parent{}; // the panel or frame it lies in, when not the window
    int align = 0; // horizontal alignment of a label; 0: not checked
};

struct WindowTable {
    std::string id; // the window's name, with its layout for the main window
    int clientWidth, clientHeight;
    const char* title;
    QColor background;
    std::vector<ControlRow> controls;
    // A shadow and the control it lies beneath; both share a parent.
    std::vector<std::pair<const char*, const char*>> shadows;
    // Where the window opens on the screen, in twips.
    int left = kFree, top = kFree;
};

std::vector<WindowTable> allTables();
// The ids of allTables, in order, and each as a test name.
std::vector<std::string> tableIds();
std::string testName(const ::testing::TestParamInfo<std::string>& info);
const WindowTable& table(const std::string& id);

// Opens the windows of the tables on one test host: drive C a temporary directory holding a
// few files, the Windows directory another.
class Windows {
public:
    Windows();
    ~Windows();

    // The window of that table id, shown; owned by this object.
    QWidget* open(const std::string& id);

    testing_support::TempTree tree;
    std::unique_ptr<host::Host> host;
    shell::AppState state;
    panel::Selection selection; // of the windows opened alone

private:
    void writeSettings(const std::string& show);
    std::unique_ptr<ui::Session> m_session;
    std::vector<std::unique_ptr<QWidget>> m_owned;
};

} // namespace window_tables
