// Draws every window of Zarn, started on a fixed sample tree in a temporary directory, and saves
// each as a picture (zarn-shots OUTPUT_DIR) or compares each with the picture saved before
// (zarn-shots --compare PICTURE_DIR). tools/virtual_screen.sh gives it the screen it draws on.

#include "drives/directory_commands.h"
#include "host/dos_path.h"
#include "host/host.h"
#include "host/profile.h"
#include "panel/extension_filter.h"
#include "picture_check.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/config/color_chart.h"
#include "ui/config/configuration_window.h"
#include "ui/config/hardware_window.h"
#include "ui/config/start_up_dir_chooser.h"
#include "ui/dialogs/copy_progress.h"
#include "ui/dialogs/create_directory_dialog.h"
#include "ui/dialogs/deleting_window.h"
#include "ui/dialogs/extension_filter_dialog.h"
#include "ui/dialogs/file_filter_dialog.h"
#include "ui/dialogs/location_dialog.h"
#include "ui/dialogs/overwrite_question.h"
#include "ui/dialogs/rename_dialog.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/finder/file_finder.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>

#include <cstdio>
#include <string>

namespace {

// A file of the sample tree: its path relative to the temporary root, and its size in bytes. The
// content is only filler.
struct SampleFile {
    const char* path;
    int size;
};

// Several extensions with and without colours, a few subdirectories, sizes that need grouping.
constexpr SampleFile kSampleFiles[] = {
    {"c/autoexec.bat", 412},        {"c/command.com", 54619},
    {"c/config.sys", 318},          {"c/readme.txt", 2048},
    {"c/setup.exe", 120832},        {"c/letter.doc", 18944},
    {"c/budget.xls", 33280},        {"c/photo.bmp", 153718},
    {"c/backup.zip", 1048576},      {"c/notes.txt", 960},
    {"c/install.log", 7311},        {"c/drivers.ini", 1204},
    {"c/dos/edit.com", 413},        {"c/dos/mem.exe", 32150},
    {"c/games/chess.exe", 88210},   {"c/games/scores.dat", 640},
    {"c/work/plan.txt", 3100},      {"c/work/report.doc", 40448},
    {"c/windows/win.com", 50904},   {"c/windows/system/gdi.exe", 220800},
    {"d/setup/disk1.zip", 1457664}, {"e/temp.tmp", 100},
};

// Opening a file for writing does not create its directory, so the directory of each sample file
// must come out of this list. Parents are made along the way: "c/work/old" also makes c/work,
// which holds plan.txt, and "d/setup" makes d. The "win" directory receives the two ini files.
constexpr const char* kSampleDirs[] = {"c/dos", "c/games", "c/work/old", "c/windows/system", "d/setup", "e", "win"};

// Fills the file with the letter z. A short write counts as failure, since the size is what the
// sample is meant to fix.
bool writeFile(const QString& path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QByteArray(size, 'z')) == size;
}

// Makes the directories before the files that go into them and stops at the first failure, leaving
// the rest unbuilt.
bool buildSampleTree(const QString& root)
{
    QDir dir(root);
    for (const char* d : kSampleDirs)
        if (!dir.mkpath(d))
            return false;
    for (const SampleFile& f : kSampleFiles)
        if (!writeFile(dir.filePath(f.path), f.size))
            return false;
    return true;
}

// Writes the two ini files under root/win, the directory main later hands to the host. The drive
// entries name the sample's own c, d and e directories, so buildSampleTree has to run first for
// them to exist.
bool writeSettings(const QString& root)
{
    const std::string base = root.toStdString();
    const std::string winIni = base + "/win/win.ini";
    const std::string zarnIni = base + "/win/zarn.ini";
    // The file is held by reference, which is sound because winIni and zarnIni are declared before
    // the table and outlive it.
    struct Line {
        const std::string& file;
        const char* section;
        std::string key, value;
    };
    // The extension lines cover exe, com, bat, txt, doc, zip and bmp; the sample's sys, xls, log,
    // ini, dat and tmp files have none, so both kinds occur in the pictures.
    const Line lines[] = {
        {winIni, "Drives", "C", base + "/c"},
        {winIni, "Drives", "D", base + "/d"},
        {winIni, "Drives", "E", base + "/e"},
        // A label of its own, not that of the disk the temporary directory lies on.
        {winIni, "Labels", "C", "ZARN"},
        {zarnIni, "Start Up Directory", "Start Up Directory", "c:\\"},
        {zarnIni, "Preferences", "Show", "All"},
        {zarnIni, "Preferences", "Sort", "Name"},
        {zarnIni, "Hardware", "A Drive", " 1"},
        {zarnIni, "Hardware", "B Drive", " 2"},
        {zarnIni, "Hardware", "C Drive", " 3"},
        {zarnIni, "Hardware", "D Drive", " 4"},
        {zarnIni, "Hardware", "E Drive", " 5"},
        {zarnIni, "Windows Editor", "Windows Editor", "/usr/bin/editor"},
        {zarnIni, "Viewer Program", "Viewer Program", "/usr/bin/viewer"},
        {zarnIni, "Windows Archiever", "Windows Archiever", "/usr/bin/zip"},
        {zarnIni, "Undelete Program", "Undelete Program", "/usr/bin/undelete"},
        {zarnIni, "Extension Info", "Line  1", "exe!Light Red! 12"},
        {zarnIni, "Extension Info", "Line  2", "com!Light Red! 12"},
        {zarnIni, "Extension Info", "Line  3", "bat!Yellow! 6"},
        {zarnIni, "Extension Info", "Line  4", "txt!Light Green! 10"},
        {zarnIni, "Extension Info", "Line  5", "doc!Light Cyan! 11"},
        {zarnIni, "Extension Info", "Line  6", "zip!Light Magenta! 13"},
        {zarnIni, "Extension Info", "Line  7", "bmp!Light Blue! 9"},
    };
    for (const Line& line : lines)
        if (!host::writeProfileString(line.section, line.key, line.value, line.file))
            return false;
    return true;
}

// Controls whose text changes from run to run, by object name: the sample's files are written at
// each run, and the free space is that of the temporary directory holding them.
bool changesFromRunToRun(const QString& objectName)
{
    // The Date and Time labels are matched by prefix because a suffix follows in their names;
    // FS_Data must match in full.
    return objectName.startsWith("Date_lbl_") || objectName.startsWith("Time_lbl_") || objectName == "FS_Data";
}

// Gives the rectangles that comparePictures skips, in the window's coordinates. These equal the
// picture's pixels at a device pixel ratio of 1.
QList<QRect> regionsThatChange(const QWidget* window)
{
    QList<QRect> regions;
    // The search goes through nested children too. A control hidden within the window is passed
    // over, so that whatever is drawn at its place is still compared.
    for (const QWidget* control : window->findChildren<QWidget*>())
        if (changesFromRunToRun(control->objectName()) && control->isVisibleTo(window))
            regions.append(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
    return regions;
}

constexpr const char* kRedraw = "redraw the pictures with scripts/screenshots.sh and commit them";

// Takes the pictures one after another and remembers whether any step failed. A failure is
// reported and the run goes on, so one run lists all the stale or missing pictures; the caller
// reads failed() at the end.
class Shots {
public:
    enum class Mode { Save, Compare };

    Shots(Mode mode, QString dir) : m_mode(mode), m_dir(std::move(dir)) {}

    // Shows the window, waits until it is ready, grabs it, then saves or compares the result under
    // name.png. The window may be null, so callers can pass a findChild result straight in. It
    // stays shown afterwards, and hiding it is the caller's task.
    void take(QWidget* window, const char* name)
    {
        if (!window) {
            std::fprintf(stderr, "zarn-shots: no window for %s\n", name);
            m_failed = true;
            return;
        }
        window->show();
        window->raise();
        // A window is drawn as the active one, as the user sees a window just opened: its focus
        // would otherwise show or not by how soon the X server's focus event comes in.
        const bool popup = window->windowType() == Qt::Popup;
        // A popup does not become the active window, so waiting for activation would run into the
        // timeout; being exposed is what is awaited for it instead.
        if (!popup)
            window->activateWindow();
        // The window itself must hold the focus: a window kept above another one counts as active
        // while that other one is, before its own focus event has come in.
        if (!(popup ? QTest::qWaitForWindowExposed(window)
                    : QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))) {
            std::fprintf(stderr, "zarn-shots: the window for %s was not %s in time\n", name,
                         popup ? "shown" : "made active");
            m_failed = true;
            return;
        }
        // Lets events still queued after the wait, such as layout and repaint requests, take
        // effect before the grab.
        QApplication::processEvents();
        const QString file = QString(name) + ".png";
        // Recorded before the comparison, so a picture that is stale or unreadable is not reported
        // a second time as left over.
        m_taken.insert(file);
        const QString path = m_dir + "/" + file;
        // The grab renders the widget itself instead of copying the screen, so other windows lying
        // over it do not get into the picture.
        const QImage drawn = window->grab().toImage();
        if (m_mode == Mode::Save)
            save(drawn, path);
        else
            compare(drawn, path, regionsThatChange(window));
    }

    // Every picture in the directory is one that a window was drawn for.
    void checkNoneLeftOver()
    {
        // Meaningful only after the last take(), because a picture whose window is still to come
        // would count as left over.
        for (const QString& file : QDir(m_dir).entryList({"*.png"}, QDir::Files))
            if (!m_taken.contains(file)) {
                std::fprintf(stderr, "%s/%s: no window is drawn for this picture; %s\n", qPrintable(m_dir),
                             qPrintable(file), kRedraw);
                m_failed = true;
            }
    }

    bool failed() const { return m_failed; }

private:
    void save(const QImage& drawn, const QString& path)
    {
        // The image format follows from the file's suffix, which take() always sets to .png.
        if (!drawn.save(path)) {
            std::fprintf(stderr, "zarn-shots: cannot write %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }

    void compare(const QImage& drawn, const QString& path, const QList<QRect>& leftOut)
    {
        const QImage committed(path);
        // A file that does not exist and one that cannot be decoded both load as a null image,
        // hence the one message for both.
        if (committed.isNull()) {
            std::fprintf(stderr, "%s: missing or unreadable; %s\n", qPrintable(path), kRedraw);
            m_failed = true;
            return;
        }
        const shots::PictureDifference difference = shots::comparePictures(drawn, committed, leftOut);
        // The sizes are tested first because on a mismatch the pixel count stays 0, and the last
        // branch would then report a match.
        if (difference.sizesDiffer)
            std::fprintf(stderr, "%s: stale, it is %dx%d and the window is now %dx%d; %s\n", qPrintable(path),
                         committed.width(), committed.height(), drawn.width(), drawn.height(), kRedraw);
        else if (difference.pixels > 0)
            std::fprintf(stderr,
                         "%s: stale, the window as drawn now differs at %d pixel%s, the first at (%d, %d); %s\n",
                         qPrintable(path), difference.pixels, difference.pixels == 1 ? "" : "s", difference.first.x(),
                         difference.first.y(), kRedraw);
        else
            std::printf("%s: matches the window\n", qPrintable(path));
        // Joined with the earlier result, so a later match cannot clear a failure.
        m_failed = m_failed || !difference.none();
    }

    Mode m_mode;
    QString m_dir;
    // File names, with suffix, of the pictures whose windows reached the grab.
    QSet<QString> m_taken;
    bool m_failed = false;
};

// Presses the left button on a file row, as the user selects a file.
void pressRow(QWidget* row)
{
    const QPointF centre = QRectF(row->rect()).center();
    // Sent straight to the row, so the result does not depend on where the pointer is, and handled
    // before sendEvent returns.
    QMouseEvent press(QEvent::MouseButtonPress, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    // The held buttons are those left after the event: the left one during the press, none once it
    // is released.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row, &release);
}

// Must run before shootMenu, which looks for its menu in the main window shown here. The layout
// goes from the initial one to "Size" and then to "All", so the selection picture and the menu
// picture are both taken with "All".
void shootMainWindow(ui::Session& session, Shots& shots)
{
    session.showMainWindow();
    ui::MainWindow* main = session.mainWindow();
    shots.take(main, "main-wide");
    main->applyLayout("Size");
    shots.take(main, "main-narrow");
    main->applyLayout("All");
    // pressRow uses the row unchecked, so the sample must fill the list far enough for rows 3 and
    // 5 to exist.
    pressRow(main->findChild<QLabel*>("File_name_3"));
    pressRow(main->findChild<QLabel*>("File_name_5"));
    shots.take(main, "main-selection");
}

// The file list's options menu as the right button opens it: flat, the chosen view and sort ticked.
void shootMenu(ui::Session& session, Shots& shots)
{
    QMenu* options = session.mainWindow()->findChild<QMenu*>("dir_menu_1");
    // popup() returns at once, where exec() would wait for a choice that nobody makes.
    options->popup(QPoint(0, 0));
    QApplication::processEvents();
    shots.take(options, "options-menu");
    // An open popup holds the mouse and keyboard, so it is closed before the next window needs the
    // focus.
    options->close();
}

// The boxes are shown by take() and not run with exec(), so no answer is awaited. Each is hidden
// before the next one opens.
void shootMessageBoxes(Shots& shots)
{
    QMessageBox message(QMessageBox::NoIcon, ui::kMessageTitle, "Permission denied", QMessageBox::Ok);
    shots.take(&message, "message-box");
    message.hide();
    const auto dir = host::DosPath::parse("C:\\WORK\\OLD");
    // The question's text comes from drives::deleteTreeQuestion, so a change of wording there
    // makes this picture stale. The path is a literal that has to parse, as the result is
    // dereferenced directly.
    QMessageBox question(QMessageBox::Warning, ui::kMessageTitle,
                         QString::fromStdString(drives::deleteTreeQuestion(*dir)),
                         QMessageBox::Ok | QMessageBox::Cancel);
    shots.take(&question, "delete-tree-question");
    question.hide();
}

// Takes the session's dialogs in turn, each filled with fixed values where it needs any and hidden
// again before the next.
void shootDialogs(ui::Session& session, Shots& shots)
{
    ui::ConfigurationWindow& config = session.configurationWindow();
    config.loadWindow();
    shots.take(&config, "configuration");
    // The chart and the chooser are looked up as children of the configuration window, which is
    // why that window is hidden only after both are taken. If either is not found, take() reports
    // it.
    shots.take(config.findChild<ui::ColorChart*>(), "colour-chart");
    // The chooser opens from the first Browse button, as the user opens it.
    if (auto* browse = config.findChild<QPushButton*>("Browse_0"))
        browse->click();
    shots.take(config.findChild<ui::StartUpDirChooser*>(), "start-up-directory");
    config.hide();
    shots.take(&session.hardwareWindow(), "hardware");
    session.hardwareWindow().hide();

    shots.take(&session.finder(), "finder");
    session.finder().hide();
    ui::ExtensionFilterDialog& filter = session.extensionFilter();
    // The extensions are listed here instead of being read from the sample, so adding a sample
    // file leaves this picture as it is.
    filter.prepare(panel::extensionOptions({"bat", "com", "doc", "exe", "txt", "zip"}, "*.*"));
    shots.take(&filter, "extension-filter");
    filter.hide();
    shots.take(&session.fileFilter(), "file-filter");
    session.fileFilter().hide();
    shots.take(&session.renameDialog(), "rename");
    session.renameDialog().hide();
    shots.take(&session.locationDialog(), "location");
    session.locationDialog().hide();
    shots.take(&session.createDirectory(), "create-directory");
    session.createDirectory().hide();
    // No copy is running that would supply a file name, so the label is set by hand.
    if (auto* name = session.overwriteQuestion().findChild<QLabel*>("Label2"))
        name->setText("README.TXT");
    shots.take(&session.overwriteQuestion(), "overwrite-question");
    session.overwriteQuestion().hide();
    session.deletingWindow().showFile("C:\\WORK\\OLD\\PLAN.BAK");
    shots.take(&session.deletingWindow(), "deleting-file");
    session.deletingWindow().hide();
    session.copyProgress().beginFile("C:\\WORK\\REPORT.DOC", "D:\\SETUP\\REPORT.DOC");
    // Freezes the progress halfway: 20224 is half of 40448, the size the sample gives
    // c/work/report.doc. Changing one number without the other changes the picture.
    session.copyProgress().bytes(20224, 40448);
    shots.take(&session.copyProgress(), "copy-progress");
    session.copyProgress().hide();
}

} // namespace

// Returns 2 for wrong arguments, 1 when the font or sample is not available or any picture failed,
// and 0 otherwise.
int main(int argc, char** argv)
{
    const bool compare = argc == 3 && std::string(argv[1]) == "--compare";
    if (argc != 2 && !compare) {
        std::fputs("Usage: zarn-shots OUTPUT_DIR | zarn-shots --compare PICTURE_DIR\n", stderr);
        return 2;
    }
    // Drawn in another font, every window would differ from its picture.
    if (!QFile::exists(QString::fromUtf8(ui::kClassicFontPath))) {
        std::fprintf(stderr, "zarn-shots: the windows' font %s is missing; scripts/install-deps.sh installs it\n",
                     ui::kClassicFontPath);
        return 1;
    }
    QApplication app(argc, argv);
    ui::configureApplication(app);
    // A text cursor that does not blink is drawn alike however long a window takes to show.
    QApplication::setCursorFlashTime(0);

    // The directory is the last argument in both modes: argv[1] when saving, argv[2] after
    // --compare.
    const QString dir = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    // Deletes the sample when it goes out of scope. Declared before the host and session, it is
    // destroyed after them, so the tree exists as long as they do.
    QTemporaryDir sample;
    // The order matters, as evaluation stops at the first failure: the temporary directory must be
    // valid before the tree is built, and the tree must stand before the settings go into its win
    // directory. The picture directory is created only when saving; a comparison creates none.
    if (!sample.isValid() || !(compare || QDir().mkpath(dir)) || !buildSampleTree(sample.path()) ||
        !writeSettings(sample.path())) {
        std::fputs("zarn-shots: cannot build the sample tree\n", stderr);
        return 1;
    }
    const std::unique_ptr<host::Host> host = host::makePosixHost((sample.path() + "/win").toStdString());
    shell::AppState state;
    // Built from the state and the host, so it is declared after both and destroyed before them.
    ui::Session session(state, *host);
    Shots shots(compare ? Shots::Mode::Compare : Shots::Mode::Save, dir);
    shootMainWindow(session, shots);
    shootMenu(session, shots);
    shootDialogs(session, shots);
    shootMessageBoxes(shots);
    // Runs only when comparing, after all the windows have been taken; saving leaves other
    // pictures in the directory untouched.
    if (compare)
        shots.checkNoneLeftOver();
    return shots.failed() ? 1 : 0;
}
