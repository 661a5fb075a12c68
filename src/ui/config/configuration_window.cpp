/*
 * Builds the window that edits the program's settings and carries them between shell::AppState and
 * its widgets. loadWindow reads the settings into the state, fills the widgets and shows the
 * window. Text edits and the display choice then stay in the widgets until saveAndShowMainWindow
 * collects them through windowValues, applies them to the state and writes the file; the sort
 * choice goes to the state at once. Leaving by a button or by closing hides the colour chart and
 * the directory chooser too, before a signal asks for the next window.
 */
#include "ui/config/configuration_window.h"

#include "config/extension_text.h"
#include "host/dos_path.h"
#include "shell/fixed_text.h"
#include "shell/list_modes.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"
#include "ui/busy_work.h"
#include "ui/classic/frame3d.h"
#include "ui/classic/label.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/twips.h"
#include "ui/config/color_chart.h"
#include "ui/config/start_up_dir_chooser.h"
#include "ui/dialogs/file_open_dialog.h"
#include "ui/dialogs/zarn_message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QValidator>

namespace ui {

namespace {

// Tops in twips inside the colour frame, shared by each extension box and its label. The steps
// vary from 375 to 435 but stay above the 285 height of a box, so lines do not overlap. 780
// becomes (780 + 7) / 15 = 52 pixels.
constexpr int kColorLineTops[shell::kColorLines] = {375, 780, 1170, 1575, 1980, 2370, 2775, 3180, 3555, 3990};

struct SupportPanel {
    int top;
    int box; // the index of its text box, caption and browse button
    const char* caption;
    const QColor& textColor;
};
// Rows run down the screen, while box picks the slot in m_supportBoxes. Each box index has to
// appear here, because buildSupportPrograms fills the slots from this table alone and
// setSupportText uses them without a null test.
const SupportPanel kSupportPanels[config::kSupportBoxes] = {
    {1530, config::kStartupDirBox, "Start Up Directory", kWhite},
    {2235, config::kUndeleteBox, "Undelete Program", kWhite},
    {2985, config::kArchiverBox, "Archiever Program", kYellow},
    {3825, config::kEditorBox, "Editor", kGreen},
    {4620, config::kViewerBox, "Viewer Program", kCyan},
};

// File dialog titles of Browse(1..4).
const char* const kBrowseTitles[config::kSupportBoxes] = {nullptr, "Editor", "Undelete Program", "Archeiver Program",
                                                          "Viewer Program"};

const char* const kNoColor = "No Color Selected";

// Bytes that are not valid UTF-8 turn into replacement characters, so fromBytes followed by
// toBytes does not always give the input back.
QString fromBytes(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string toBytes(const QString& s)
{
    return s.toUtf8().toStdString();
}

// indexed("Ext_Text", 3) gives "Ext_Text_3".
QString indexed(const char* name, int i)
{
    return QString::fromLatin1(name) + "_" + QString::number(i);
}

const char* const kExtensionRule = "An extension holds up to 3 plain ASCII letters, digits or signs, "
                                   "without blanks, \".\" or \"!\".";

// Keeps an extension box to what config::sanitizeExtension allows, whatever way the text came
// in, and says so when it refuses a character.
class ExtensionValidator : public QValidator {
public:
    explicit ExtensionValidator(QLineEdit* box) : QValidator(box), m_box(box) {}
    // Repairs the text in place and answers Acceptable, so an edit goes through without its
    // refused characters instead of being rejected whole. The cursor is pulled back when the text
    // shrinks: with 2 characters kept, position 3 becomes 2.
    State validate(QString& input, int& pos) const override
    {
        const QString kept = fromBytes(config::sanitizeExtension(toBytes(input)));
        if (kept != input) {
            pos = qMin(pos, static_cast<int>(kept.size()));
            input = kept;
            QApplication::beep();
            QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())), kExtensionRule, m_box);
        }
        return Acceptable;
    }

private:
    QLineEdit* m_box;
};

// The gray is the resting colour that eventFilter restores when the focus leaves, so the two have
// to agree.
QLineEdit* textBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    setColors(box, kBlack, kLightGray);
    return box;
}

Frame3D* titledFrame(QWidget* parent, const char* caption, const char* name, int left, int top, int width, int height)
{
    auto* f = new Frame3D(caption, parent);
    f->setObjectName(name);
    placeTwips(f, left, top, width, height);
    return f;
}

// The frame has to be the parent: option buttons exclude each other within one parent, and the
// display and sort groups must stay independent.
OptionButton3D* option(QWidget* frame, const char* name, const char* caption, int left, int top, int width, int height)
{
    auto* button = new OptionButton3D(caption, frame);
    button->setObjectName(name);
    placeTwips(button, left, top, width, height);
    return button;
}

} // namespace

// The flags leave out the close button, but the window manager can still close the window, which
// closeEvent handles.
ConfigurationWindow::ConfigurationWindow(shell::AppState& state, host::Host& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      m_state(state), m_host(host)
{
    setObjectName("INI_Config");
    setWindowTitle("ZARN INI CONFIG");
    setWindowColors(this, kBlack, kLightGray);
    setGeometry(twipsRect(1815, 315, 7185, 6840));

    buildInstructions();
    buildColorLines();
    buildSupportPrograms();
    buildPreferences();
    buildButtons();
    buildFileDialog();

    // Comes after buildColorLines, whose textChanged handlers use m_colorChart, so no extension
    // box may change its text before this point.
    m_colorChart = new ColorChart(
        m_state, [this](int line, const QString& caption, int colorNo) { setColorLabel(line, caption, colorNo); },
        this);
}

ConfigurationWindow::~ConfigurationWindow() = default;

// Built on first use. The connection is made in the same step, so a choice arrives once however
// often the chooser is opened.
StartUpDirChooser& ConfigurationWindow::startUpDir()
{
    if (!m_startUpDir) {
        m_startUpDir = new StartUpDirChooser(m_host, this);
        connect(m_startUpDir, &StartUpDirChooser::startUpDirectoryChosen, this,
                [this](const std::string& dir) { setSupportText(config::kStartupDirBox, dir); });
    }
    return *m_startUpDir;
}

void ConfigurationWindow::buildInstructions()
{
    auto* frame = titledFrame(this, "Instructions", "Frame3D1", 225, 180, 6810, 765);
    auto* instructions = classicLabel(
        frame, "Label1",
        "In the \"Configure Colors\" area, type in a 3 letter file extension and click on the box next to it. "
        "Then select a windows program for your support programs.",
        90, 270, 6615, 450);
    instructions->setWordWrap(true);
    setColors(instructions, kBlack, kLightGray);
}

void ConfigurationWindow::buildColorLines()
{
    auto* frame = titledFrame(this, "Configure Colors", "Frame3D2", 240, 1065, 2880, 4380);
    for (int i = 0; i < shell::kColorLines; ++i) {
        QLineEdit* box = textBox(frame, indexed("Ext_Text", i));
        box->setMaxLength(static_cast<int>(config::kExtensionBoxLength));
        box->setValidator(new ExtensionValidator(box));
        placeTwips(box, 165, kColorLineTops[i], 600, 285);
        box->installEventFilter(this);
        // textChanged fires for setText too, so loadWindow also moves the chart's line while it
        // fills the boxes. A click on a colour label sets the line again.
        connect(box, &QLineEdit::textChanged, this, [this, i] { m_colorChart->setLine(i); });
        m_extensionBoxes[static_cast<size_t>(i)] = box;

        QLabel* label = classicLabel(frame, indexed("Color_Label", i), "Light Gray", 765, kColorLineTops[i], 1920, 285);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        setColors(label, kBlack, kLightGray);
        label->installEventFilter(this);
        m_colorLabels[static_cast<size_t>(i)] = label;
    }
}

void ConfigurationWindow::buildSupportPrograms()
{
    // The frame is a backdrop, not the parent: the panels are siblings created after it, so they
    // lie on top, and their positions count from the window. Left 3550 is thus 250 twips inside
    // the frame, which starts at 3300.
    titledFrame(this, "Configure Support Programs", "Frame3D3", 3300, 1050, 3645, 4380);
    for (const SupportPanel& p : kSupportPanels) {
        const size_t i = static_cast<size_t>(p.box);
        auto* panel = new Panel3D(this);
        placeTwips(panel, 3550, p.top, 3105, 525);

        QLabel* label = classicLabel(panel, indexed("SP_Label", p.box), p.caption, 0, 0, 1890, 240);
        setColors(label, p.textColor, kBlack);

        auto* browse = new QPushButton("Browse", panel);
        browse->setObjectName(indexed("Browse", p.box));
        placeTwips(browse, 1935, 0, 1125, 240);
        connect(browse, &QPushButton::clicked, this, [this, box = p.box] { this->browseForBox(box); });

        QLineEdit* text = textBox(panel, indexed("Sp_Text", p.box));
        text->setFrame(false);
        placeTwips(text, 30, 285, 3045, 195);
        text->installEventFilter(this);
        m_supportBoxes[i] = text;
    }
}

void ConfigurationWindow::buildPreferences()
{
    auto* showFrame = titledFrame(this, "Show File Info", "Frame3D4", 225, 5520, 4410, 660);
    m_showAll = option(showFrame, "Opt_all", "All", 210, 285, 795, 240);
    m_showSize = option(showFrame, "Opt_Size", "Size", 1215, 285, 795, 240);
    m_showDate = option(showFrame, "Opt_date", "Date", 2220, 285, 795, 240);
    m_showTime = option(showFrame, "Opt_Time", "Time", 3210, 285, 795, 240);

    auto* sortFrame = titledFrame(this, "Sort Files by", "Frame3D5", 225, 6165, 4410, 660);
    m_sortByName = option(sortFrame, "Sort_name", "Name", 210, 285, 780, 240);
    m_sortBySize = option(sortFrame, "Sort_size", "Size", 1215, 285, 675, 240);
    m_sortByDate = option(sortFrame, "Sort_date", "Date", 2220, 300, 675, 240);
    m_sortByExtension = option(sortFrame, "Sort_extension", "Extension", 3210, 270, 1110, 240);
    // The sort preference takes effect at once; the display preference only when saved.
    const std::pair<OptionButton3D*, shell::SortMode> sorts[] = {
        {m_sortByName, shell::SortMode::Name},
        {m_sortBySize, shell::SortMode::Size},
        {m_sortByDate, shell::SortMode::Date},
        {m_sortByExtension, shell::SortMode::Extension},
    };
    // setChecked emits toggled but not clicked, so loadWindow can set these buttons without
    // writing sortMode through here. choice is copied because sorts is gone once this function
    // returns.
    for (const auto& [button, choice] : sorts)
        connect(button, &QAbstractButton::clicked, this,
                [this, choice = choice] { m_state.sortMode = std::string(shell::sortModeText(choice)); });
}

void ConfigurationWindow::buildButtons()
{
    auto* panel = new Panel3D(this);
    panel->setObjectName("Panel3D6");
    placeTwips(panel, 4905, 5610, 2025, 1245);
    // The shadow is placed in the panel, the File Manager button in the window. The shadow's left
    // edge is at 4905 + 225 = 5130 and the button's at 5160, so 30 twips, or 2 pixels, show beside
    // it; move them together.
    auto* shadow = new Panel3D(panel);
    shadow->setObjectName("FM_shadow");
    setColors(shadow, kBlack, kBlack);
    placeTwips(shadow, 225, 675, 1560, 432);

    auto* hardwareButton = new QPushButton("Hardware", this);
    hardwareButton->setObjectName("Hardware");
    placeTwips(hardwareButton, 5175, 5835, 1500, 390);
    connect(hardwareButton, &QPushButton::clicked, this, &ConfigurationWindow::openHardwareWindow);

    auto* fileManagerButton = new QPushButton("File Manager", this);
    fileManagerButton->setObjectName("File_Manager");
    placeTwips(fileManagerButton, 5160, 6315, 1500, 360);
    connect(fileManagerButton, &QPushButton::clicked, this, &ConfigurationWindow::saveAndShowMainWindow);
}

void ConfigurationWindow::buildFileDialog()
{
    // Programs on this host mostly have no extension, so every file is offered as well.
    m_fileDialog = new FileOpenDialog(
        m_host.drives,
        {{"*.exe", "*.exe"}, {"*.com", "*.com"}, {"*.bat", "*.bat"}, {"*.pif", "*.pif"}, {"All Files (*.*)", "*.*"}},
        this);
}

// For example, colorNo 12 paints light red, while 0 and 16 both paint light gray. A line out of
// range is ignored.
void ConfigurationWindow::setColorLabel(int line, const QString& caption, int colorNo)
{
    if (line < 0 || line >= shell::kColorLines)
        return;
    QLabel* label = m_colorLabels[static_cast<size_t>(line)];
    label->setText(caption);
    // No colour chosen (0), and a number no palette colour answers to, show light gray.
    setColors(label, kBlack, colorNo != 0 && isPaletteIndex(colorNo) ? palette16(colorNo) : kLightGray);
}

// Keeps the text as shown beside its bytes, for windowValues to compare when saving. box is not
// checked, so callers must pass a valid index.
void ConfigurationWindow::setSupportText(int box, const std::string& bytes)
{
    const QString shown = fromBytes(bytes);
    m_supportBoxes[static_cast<size_t>(box)]->setText(shown);
    m_supportBytes[static_cast<size_t>(box)] = {shown, bytes};
}

// Overwrites whatever edits the widgets still hold. The state is settled first, start-up directory
// included, and then copied into the widgets.
void ConfigurationWindow::loadWindow()
{
    hide();
    const BusyWork busy;
    shell::makeIniPath(m_state, m_host);
    m_configFile = m_state.iniFile;
    shell::loadSettings(m_state);
    // Taken straight after loading, before the chart can change a colour line; saving hands it to
    // writeConfiguration with the edited state.
    m_colorLinesAsRead = config::colorLinesAsRead(m_state);
    // The main window could not use the stored start-up directory and offers the root of C.
    if (m_state.startupDirReplaced) {
        // Has to follow loadSettings, or the stored directory would win again. Clearing the flag
        // limits the replacement to this one load.
        m_state.startupDir = std::string(shell::kStartupDirFallback);
        m_state.startupDirReplaced = false;
    }
    // None stored yet (the first run): the directory Zarn started in, so that a save as it stands
    // gives a start-up directory that exists.
    if (shell::trimBlanks(m_state.startupDir).empty())
        m_state.startupDir = m_host.drives.currentDirectory().text();

    for (int i = 0; i < shell::kColorLines; ++i) {
        const shell::ColorLine& rec = m_state.colorLines[static_cast<size_t>(i)];
        m_extensionBoxes[static_cast<size_t>(i)]->setText(fromBytes(config::sanitizeExtension(rec.ext)));
        // A blank name shows the caption for no colour, but the background still follows the
        // stored number.
        const std::string name = shell::trimBlanks(rec.colorName);
        setColorLabel(i, name.empty() ? QString(kNoColor) : fromBytes(name), rec.colorNumber);
    }
    setSupportText(config::kStartupDirBox, m_state.startupDir);
    setSupportText(config::kUndeleteBox, m_state.undeleteProgram);
    setSupportText(config::kViewerBox, m_state.viewerProgram);
    setSupportText(config::kEditorBox, m_state.editorProgram);
    setSupportText(config::kArchiverBox, m_state.archiverProgram);

    switch (shell::showModeOf(m_state.showMode)) {
    case shell::ShowMode::All: m_showAll->setChecked(true); break;
    case shell::ShowMode::Date: m_showDate->setChecked(true); break;
    case shell::ShowMode::Time: m_showTime->setChecked(true); break;
    // None has no button of its own and shows as Size. windowValues then reads Size back, so a
    // save passes on Size even if the user touched nothing.
    case shell::ShowMode::Size:
    case shell::ShowMode::None: m_showSize->setChecked(true); break;
    }
    switch (shell::sortModeOf(m_state.sortMode)) {
    case shell::SortMode::Extension: m_sortByExtension->setChecked(true); break;
    case shell::SortMode::Date: m_sortByDate->setChecked(true); break;
    case shell::SortMode::Size: m_sortBySize->setChecked(true); break;
    case shell::SortMode::Name:
        m_state.sortMode = "Name";
        m_sortByName->setChecked(true);
        break;
    }

    m_extensionBoxes[0]->setCursorPosition(0);
    m_loaded = true;
    show();
    m_extensionBoxes[0]->setFocus();
}

config::ConfigInput ConfigurationWindow::windowValues() const
{
    config::ConfigInput input;
    for (int i = 0; i < shell::kColorLines; ++i)
        input.extTexts[static_cast<size_t>(i)] = toBytes(m_extensionBoxes[static_cast<size_t>(i)]->text());
    // A box shown as it was filled gives back the exact bytes it was filled with: drawing may have
    // replaced some.
    for (size_t i = 0; i < config::kSupportBoxes; ++i) {
        // A lone byte 0xE9 is not valid UTF-8 and shows as U+FFFD, which toBytes would turn into
        // the three bytes EF BF BD. While the text still equals shown, the single original byte is
        // returned instead.
        const QString text = m_supportBoxes[i]->text();
        input.supportTexts[i] = text == m_supportBytes[i].shown ? m_supportBytes[i].bytes : toBytes(text);
    }
    // With no button checked, this chain ends at Size and the one for sorting at Name.
    input.show = m_showAll->isChecked()    ? shell::ShowMode::All
                 : m_showDate->isChecked() ? shell::ShowMode::Date
                 : m_showTime->isChecked() ? shell::ShowMode::Time
                                           : shell::ShowMode::Size;
    input.sort = m_sortByExtension->isChecked() ? shell::SortMode::Extension
                 : m_sortByDate->isChecked()    ? shell::SortMode::Date
                 : m_sortBySize->isChecked()    ? shell::SortMode::Size
                                                : shell::SortMode::Name;
    return input;
}

void ConfigurationWindow::saveAndShowMainWindow()
{
    const config::ConfigInput input = windowValues();
    // A value the file cannot hold keeps the window open on its box, with nothing saved.
    if (const std::optional<config::SupportBox> box = config::unstorableBox(input)) {
        showZarnMessage(this, QString::fromUtf8(config::unstorableMessage(*box)));
        m_supportBoxes[static_cast<size_t>(*box)]->setFocus();
        return;
    }
    // The lambda bounds the life of busy, so that it has ended before a message box waits for the
    // user.
    const host::Status written = [&] {
        const BusyWork busy;
        config::applyConfigInput(m_state, input);
        if (m_configFile.empty()) {
            shell::makeIniPath(m_state, m_host);
            m_configFile = m_state.iniFile;
        }
        return config::writeConfiguration(m_state, m_configFile, m_colorLinesAsRead);
    }();
    // A failed write is reported but does not keep the window open: applyConfigInput has already
    // run, and the main window is still asked for.
    if (!written)
        showZarnMessage(this, fromBytes(written.error().text));
    // Set before the signal, so a directly connected receiver already finds it.
    m_state.drivesChanged = true;
    hideWithItsWindows();
    emit mainWindowWanted();
}

// Hiding leaves the edits in the boxes until loadWindow overwrites them. Saving and going to the
// hardware window also hide, but leave m_loaded as it is.
void ConfigurationWindow::unload()
{
    hideWithItsWindows();
    m_loaded = false;
}

void ConfigurationWindow::hideWithItsWindows()
{
    // The chart and the chooser write into this window: neither may stay open without it.
    m_colorChart->hide();
    // Tests the member, because calling startUpDir() would build the chooser just to hide it.
    if (m_startUpDir)
        m_startUpDir->hide();
    hide();
}

void ConfigurationWindow::openHardwareWindow()
{
    hideWithItsWindows();
    emit hardwareWindowWanted();
}

void ConfigurationWindow::browseForBox(int box)
{
    if (box < 0 || box >= config::kSupportBoxes)
        return;
    // The chooser is shown without waiting for an answer, which arrives later through the signal
    // connected in startUpDir. The other boxes wait in exec below.
    if (box == config::kStartupDirBox) {
        StartUpDirChooser& chooser = startUpDir();
        chooser.setWindowTitle(StartUpDirChooser::kChooseCaption);
        chooser.show();
        chooser.raise();
        return;
    }
    QLineEdit* field = m_supportBoxes[static_cast<size_t>(box)];
    m_fileDialog->setWindowTitle(kBrowseTitles[box]);
    m_fileDialog->aimAt(toBytes(field->text().trimmed()));
    // Cancel leaves the box as it was.
    if (m_fileDialog->exec() != QDialog::Accepted)
        return;
    // Going through setSupportText keeps the path's lower-cased bytes, so a name that is not valid
    // UTF-8 survives until the save.
    setSupportText(box, host::lowerCase(m_fileDialog->chosenFile()));
}

void ConfigurationWindow::closeEvent(QCloseEvent* event)
{
    // Closed from the window manager: the edits are dropped and the main window comes back on the
    // settings as last saved, which it reads again as it starts. The window only hides, so the
    // program never sees its last window close here.
    event->ignore();
    unload();
    emit mainWindowWanted();
}

// Serves two kinds of widget. Text boxes turn white while they have the focus, and their events
// are passed on so that editing still works. Colour labels, which have no click signal, act on the
// mouse release.
bool ConfigurationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            setColors(box, kBlack, kWhite);
        else if (event->type() == QEvent::FocusOut)
            setColors(box, kBlack, kLightGray);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < shell::kColorLines; ++i) {
            if (watched != m_colorLabels[static_cast<size_t>(i)])
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the label that took the press, even when the pointer has
            // left it, so dragging off the label cancels the click.
            if (mouse->button() != Qt::LeftButton ||
                !m_colorLabels[static_cast<size_t>(i)]->rect().contains(mouse->position().toPoint()))
                break;
            // A line without an extension opens no chart; the click is consumed all the same.
            if (m_extensionBoxes[static_cast<size_t>(i)]->text().isEmpty())
                return true;
            m_colorChart->setLine(i);
            m_colorChart->show();
            m_colorChart->raise();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
