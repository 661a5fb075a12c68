/*
 * Lays out a grid of option buttons, drive letters across and drive kinds down, for correcting the
 * kinds that detection finds. The kinds are kept in m_state.driveTypes rather than read back from
 * the buttons: detection overwrites the array, a click changes one entry, and OK copies the array
 * out to the settings file. Detection looks its buttons up by object name, so the names set while
 * the grid is built must match what drives::shownOptionName returns.
 */
#include "ui/config/hardware_window.h"

#include "drives/detect_drives.h"
#include "host/host.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>

#include <array>

namespace ui {

namespace {

// Left edges on the window, in twips, for ten letters. A larger letter count would still compile
// and leave the extra columns at 0.
constexpr std::array<int, drives::kLetterCount> kColumnLefts = {1980, 2475, 2985, 3480, 3975,
                                                                4485, 4980, 5475, 5970, 6480};
constexpr int kColumnTop = 645;
constexpr int kColumnWidth = 330;
constexpr int kColumnHeight = 3375;
// Measured from the top of the window, although the buttons sit inside the column frames;
// buildGrid subtracts kColumnTop for them.
constexpr std::array<int, drives::kKindRows> kRowTops = {1065, 1590, 2115, 2640, 3165, 3690};
constexpr std::array<const char*, drives::kKindRows> kRowCaptions = {"Floppy 3 1/2", "Floppy 5 1/4", "Hard Disk",
                                                                     "Ram Disk",     "CD Rom",       "Not Found"};
constexpr int kRowHeight = 225;
// The strips run from here to the right edge of the last column: 6480 + 330 - 1680 = 5130 twips.
constexpr int kStripLeft = 1680;
constexpr int kOptionLeft = 60;
constexpr int kOptionSize = 200;

} // namespace

HardwareWindow::HardwareWindow(shell::AppState& state, host::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state), m_host(host)
{
    setObjectName("h_config");
    setWindowTitle("Hardward configuration");
    setWindowColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(915, 330, 7185, 4995));
    buildGrid();
}

void HardwareWindow::buildGrid()
{
    auto* heading = new Panel3D(this, "DRIVE LETTER");
    heading->setObjectName("Panel3D8");
    placeTwips(heading, 1980, 210, 4800, 315);

    // Dark strips behind the rows, from the bottom row (0) up to the 3 1/2-inch row (5).
    const int stripWidth = kColumnLefts.back() + kColumnWidth - kStripLeft;
    for (int row = 0; row < drives::kKindRows; ++row) {
        auto* caption = new Panel3D(this, kRowCaptions[row]);
        caption->setObjectName(QString("Panel3D%1").arg(row + 1));
        placeTwips(caption, 315, kRowTops[row], 1400, kRowHeight);

        auto* strip = new Panel3D(this);
        strip->setObjectName(QString("Panel3D7_%1").arg(drives::kKindRows - 1 - row));
        setColors(strip, kBlack, kDarkGray);
        placeTwips(strip, kStripLeft, kRowTops[row], stripWidth, kRowHeight);
        // The caption ends at 315 + 1400 = 1715, past the strip's left edge at 1680, so the strip
        // has to go beneath it.
        strip->lower();
    }

    std::array<Frame3D*, drives::kLetterCount> columns{};
    for (int letter = 0; letter < drives::kLetterCount; ++letter) {
        auto* column = new Frame3D(QString(QChar('A' + letter)), this);
        column->setObjectName(QString("Frame3D%1").arg(letter + 1));
        placeTwips(column, kColumnLefts[letter], kColumnTop, kColumnWidth, kColumnHeight);
        columns[letter] = column;
    }
    for (const drives::HardwareOption& option : drives::hardwareOptions()) {
        auto* button = new OptionButton3D(QString(), columns[option.letterIndex]);
        button->setObjectName(QString::fromStdString(option.name));
        button->setAccessibleName(
            QString("%1 %2").arg(QChar('A' + option.letterIndex), kRowCaptions[drives::hardwareRowOf(option.kind)]));
        // The column frame is the parent, so the top is relative to it: the second row gives 1590
        // - 645 = 945.
        placeTwips(button, kOptionLeft, kRowTops[drives::hardwareRowOf(option.kind)] - kColumnTop, kOptionSize,
                   kOptionSize);
        const int letter = option.letterIndex;
        const std::int16_t code = drives::codeOf(option.kind);
        // Letter and code are captured by value because the lambda outlives the loop. setChecked
        // does not emit clicked, so marking a button in detectDrives does not come through here.
        connect(button, &OptionButton3D::clicked, this, [this, letter, code] { m_state.driveTypes[letter] = code; });
    }

    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("OK");
    placeTwips(m_ok, 3555, 4215, 1275, 435);
    connect(m_ok, &QPushButton::clicked, this, &HardwareWindow::okClicked);
}

void HardwareWindow::detectDrives()
{
    // Media may have been mounted or removed since the window last looked.
    m_host.reloadDrives();
    const drives::DriveKinds kinds = drives::detectDrives(*m_host.disk);
    for (int letter = 0; letter < drives::kLetterCount; ++letter) {
        m_state.driveTypes[letter] = kinds[letter];
        const QString name = QString::fromStdString(drives::shownOptionName(letter, kinds[letter]));
        // If no button bears the name, the column keeps its earlier mark although driveTypes
        // already holds the new kind.
        if (auto* button = findChild<OptionButton3D*>(name))
            button->setChecked(true);
    }
}

void HardwareWindow::okClicked()
{
    m_state.panelShown = false;
    shell::makeIniPath(m_state, m_host);
    drives::DriveKinds kinds{};
    // std::copy does not check its target, so driveTypes must not have more entries than
    // DriveKinds.
    std::copy(m_state.driveTypes.begin(), m_state.driveTypes.end(), kinds.begin());
    // A failed write is reported but stops nothing: the steps below still run and the window
    // closes.
    if (const host::Status written = drives::writeHardwareKinds(m_state.iniFile, kinds); !written)
        showZarnMessage(this, QString::fromStdString(written.error().text));
    m_state.drivesChanged = true;
    hide();
    emit configurationWindowWanted();
}

bool HardwareWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        detectDrives();
    return QDialog::event(event);
}

void HardwareWindow::showEvent(QShowEvent* event)
{
    // Detection comes first, so the buttons are already marked when the window is painted.
    detectDrives();
    QDialog::showEvent(event);
}

void HardwareWindow::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the window is left through OK only
}

// QDialog sends Escape here. The base version would hide the window without the signal that brings
// the configuration window back.
void HardwareWindow::reject()
{}

} // namespace ui
