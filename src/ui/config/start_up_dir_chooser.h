#pragma once
// The start-up directory chooser: a drive list over a directory list. OK hands the open
// directory to the configuration window when it was opened to choose the start-up directory.

#include "host/host.h"

#include <QDialog>

#include <string>

namespace ui {

class DirList;
class DriveList;

// Window `Start_up_dir`.
class StartUpDirChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kChooseCaption = "Choose Startup Directory";

    explicit StartUpDirChooser(host::Host& host, QWidget* parent = nullptr);

signals:
    // OK while the window chooses the start-up directory: the directory the list shows.
    void startUpDirectoryChosen(const std::string& dir);

private:
    void driveChosen(char letter);
    void confirm();

    host::Host& m_host;
    DriveList* m_driveList = nullptr; // `Drive1`
    DirList* m_dirList = nullptr; // `Dir1`
};

} // namespace ui
