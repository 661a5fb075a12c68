// Saves a picture of every window of Zarn, started on a fixed sample tree in a temporary
// directory: zarn-shots OUTPUT_DIR. Run it under a display (Xvfb) or the offscreen platform.

#include "drives/directory_commands.h"
#include "host/dos_path.h"
#include "host/host.h"
#include "host/profile.h"
#include "panel/extension_filter.h"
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
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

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

constexpr const char* kSampleDirs[] = {"c/dos", "c/games", "c/work/old", "c/windows/system", "d/setup", "e", "win"};

bool writeFile(const QString& path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QByteArray(size, 'z')) == size;
}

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

bool writeSettings(const QString& root)
{
    const std::string base = root.toStdString();
    const std::string winIni = base + "/win/win.ini";
    const std::string zarnIni = base + "/win/zarn.ini";
    struct Line {
        const std::string& file;
        const char* section;
        std::string key, value;
    };
    const Line lines[] = {
        {winIni, "Drives", "C", base + "/c"},
        {winIni, "Drives", "D", base + "/d"},
        {winIni, "Drives", "E", base + "/e"},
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

class Shots {
public:
    explicit Shots(QString outputDir) : m_dir(std::move(outputDir)) {}

    void save(QWidget* window, const char* name)
    {
        if (!window) {
            std::fprintf(stderr, "zarn-shots: no window for %s\n", name);
            m_failed = true;
            return;
        }
        window->show();
        window->raise();
        QApplication::processEvents();
        const QString path = m_dir + "/" + name + ".png";
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "zarn-shots: cannot write %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }

    bool failed() const { return m_failed; }

private:
    QString m_dir;
    bool m_failed = false;
};

// Presses the left button on a file row, as the user selects a file.
void pressRow(QWidget* row)
{
    const QPointF centre = QRectF(row->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row, &release);
}

void shootMainWindow(ui::Session& session, Shots& shots)
{
    session.showMainWindow();
    ui::MainWindow* main = session.mainWindow();
    shots.save(main, "main-wide");
    main->applyLayout("Size");
    shots.save(main, "main-narrow");
    main->applyLayout("All");
    pressRow(main->controls().fileNames[3]);
    pressRow(main->controls().fileNames[5]);
    shots.save(main, "main-selection");
}

// The file list's options menu as the right button opens it: flat, the chosen view and sort ticked.
void shootMenu(ui::Session& session, Shots& shots)
{
    QMenu* options = session.mainWindow()->controls().popupMenus[1];
    options->popup(QPoint(0, 0));
    QApplication::processEvents();
    shots.save(options, "options-menu");
    options->close();
}

void shootMessageBoxes(Shots& shots)
{
    QMessageBox message(QMessageBox::NoIcon, ui::kMessageTitle, "Permission denied", QMessageBox::Ok);
    shots.save(&message, "message-box");
    message.hide();
    const auto dir = host::DosPath::parse("C:\\WORK\\OLD");
    QMessageBox question(QMessageBox::Warning, ui::kMessageTitle,
                         QString::fromStdString(drives::deleteTreeQuestion(*dir)),
                         QMessageBox::Ok | QMessageBox::Cancel);
    shots.save(&question, "delete-tree-question");
    question.hide();
}

void shootDialogs(ui::Session& session, Shots& shots)
{
    ui::ConfigurationWindow& config = session.configurationWindow();
    config.loadWindow();
    shots.save(&config, "configuration");
    shots.save(config.findChild<ui::ColorChart*>(), "colour-chart");
    // The chooser opens from the first Browse button, as the user opens it.
    if (auto* browse = config.findChild<QPushButton*>("Browse_0"))
        browse->click();
    shots.save(config.findChild<ui::StartUpDirChooser*>(), "start-up-directory");
    config.hide();
    shots.save(&session.hardwareWindow(), "hardware");
    session.hardwareWindow().hide();

    shots.save(&session.finder(), "finder");
    session.finder().hide();
    ui::ExtensionFilterDialog& filter = session.extensionFilter();
    filter.prepare(panel::extensionOptions({"bat", "com", "doc", "exe", "txt", "zip"}, "*.*"));
    shots.save(&filter, "extension-filter");
    filter.hide();
    shots.save(&session.fileFilter(), "file-filter");
    session.fileFilter().hide();
    shots.save(&session.renameDialog(), "rename");
    session.renameDialog().hide();
    shots.save(&session.locationDialog(), "location");
    session.locationDialog().hide();
    shots.save(&session.createDirectory(), "create-directory");
    session.createDirectory().hide();
    if (auto* name = session.overwriteQuestion().findChild<QLabel*>("Label2"))
        name->setText("README.TXT");
    shots.save(&session.overwriteQuestion(), "overwrite-question");
    session.overwriteQuestion().hide();
    session.deletingWindow().showFile("C:\\WORK\\OLD\\PLAN.BAK");
    shots.save(&session.deletingWindow(), "deleting-file");
    session.deletingWindow().hide();
    session.copyProgress().beginFile("C:\\WORK\\REPORT.DOC", "D:\\SETUP\\REPORT.DOC");
    session.copyProgress().bytes(20224, 40448);
    shots.save(&session.copyProgress(), "copy-progress");
    session.copyProgress().hide();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: zarn-shots OUTPUT_DIR\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    ui::configureApplication(app);

    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir sample;
    if (!sample.isValid() || !QDir().mkpath(output) || !buildSampleTree(sample.path()) ||
        !writeSettings(sample.path())) {
        std::fputs("zarn-shots: cannot build the sample tree\n", stderr);
        return 1;
    }
    const std::unique_ptr<host::Host> host = host::makePosixHost((sample.path() + "/win").toStdString());
    shell::AppState state;
    ui::Session session(state, *host);
    Shots shots(output);
    shootMainWindow(session, shots);
    shootMenu(session, shots);
    shootDialogs(session, shots);
    shootMessageBoxes(shots);
    return shots.failed() ? 1 : 0;
}
