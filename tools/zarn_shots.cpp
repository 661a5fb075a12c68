// Saves a picture of every window of Zarn, started on a fixed sample tree in a temporary
// directory: zarn-shots OUTPUT_DIR. Run it under a display (Xvfb) or the offscreen platform.

#include "host/host.h"
#include "host/profile.h"
#include "panel/extension_filter.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/color_chart.h"
#include "ui/filter_ext.h"
#include "ui/form10.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/form6.h"
#include "ui/form7.h"
#include "ui/form8.h"
#include "ui/form9.h"
#include "ui/h_config.h"
#include "ui/ini_config.h"
#include "ui/main_controls.h"
#include "ui/main_window.h"
#include "ui/session.h"
#include "ui/start_up_dir.h"
#include "ui/win_seek.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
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
    {"c/autoexec.bat", 412},         {"c/command.com", 54619},      {"c/config.sys", 318},
    {"c/readme.txt", 2048},          {"c/setup.exe", 120832},       {"c/letter.doc", 18944},
    {"c/budget.xls", 33280},         {"c/photo.bmp", 153718},       {"c/backup.zip", 1048576},
    {"c/notes.txt", 960},            {"c/install.log", 7311},       {"c/drivers.ini", 1204},
    {"c/dos/edit.com", 413},         {"c/dos/mem.exe", 32150},      {"c/games/chess.exe", 88210},
    {"c/games/scores.dat", 640},     {"c/work/plan.txt", 3100},     {"c/work/report.doc", 40448},
    {"c/windows/win.com", 50904},    {"c/windows/system/gdi.exe", 220800},
    {"d/setup/disk1.zip", 1457664},  {"e/temp.tmp", 100},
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
        if (!host::WritePrivateProfileString(line.section, line.key, line.value, line.file))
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
    QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &release);
}

void shootMainWindow(ui::Session& session, Shots& shots)
{
    session.showMainWindow();
    ui::MAIN* main = session.mainWindow();
    shots.save(main, "main-wide");
    main->applyLayout("Size");
    shots.save(main, "main-narrow");
    main->applyLayout("All");
    pressRow(main->controls().File_name[3]);
    pressRow(main->controls().File_name[5]);
    shots.save(main, "main-selection");
}

void shootDialogs(ui::Session& session, Shots& shots)
{
    ui::INI_Config& config = session.iniConfig();
    config.loadWindow();
    shots.save(&config, "ini-config");
    shots.save(config.findChild<ui::Color_chart*>(), "color-chart");
    // The chooser opens from the first Browse button, as the user opens it.
    if (auto* browse = config.findChild<QPushButton*>("Browse_0"))
        browse->click();
    shots.save(config.findChild<ui::Start_up_dir*>(), "start-up-dir");
    config.hide();
    shots.save(&session.hardwareWindow(), "h-config");
    session.hardwareWindow().hide();

    shots.save(&session.finder(), "win-seek");
    session.finder().hide();
    ui::Filter_Ext& filter = session.filterExt();
    filter.prepare(panel::extensionOptions({"bat", "com", "doc", "exe", "txt", "zip"}, "*.*"));
    shots.save(&filter, "filter-ext");
    filter.hide();
    shots.save(&session.form4(), "form4");
    session.form4().hide();
    shots.save(&session.form5(), "form5");
    session.form5().hide();
    shots.save(&session.form6(), "form6");
    session.form6().hide();
    shots.save(&session.form7(), "form7");
    session.form7().hide();
    if (auto* name = session.form8().findChild<QLabel*>("Label2"))
        name->setText("README.TXT");
    shots.save(&session.form8(), "form8");
    session.form8().hide();
    session.form9().showFile("C:\\WORK\\OLD\\PLAN.BAK");
    shots.save(&session.form9(), "form9");
    session.form9().hide();
    session.form10().beginFile("C:\\WORK\\REPORT.DOC", "D:\\SETUP\\REPORT.DOC");
    session.form10().bytes(20224, 40448);
    shots.save(&session.form10(), "form10");
    session.form10().hide();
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
    shootDialogs(session, shots);
    return shots.failed() ? 1 : 0;
}
