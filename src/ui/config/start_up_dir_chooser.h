#pragma once
// The start-up directory chooser: a drive list over a directory list. OK hands the open
// directory to the configuration window when it was opened to choose the start-up directory.

#include "host/host.h"

#include <QDialog>

#include <functional>
#include <string>

namespace ui {

class DirList;
class DriveList;

// Window `Start_up_dir`.
class StartUpDirChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kChooseCaption = "Choose Startup Directory";

    StartUpDirChooser(host::Host& host, std::function<void(const std::string&)> writeStartupDir,
                      QWidget* parent = nullptr);

private:
    void driveChosen(char letter);
    void confirm();

    host::Host& m_host;
    std::function<void(const std::string&)> m_writeStartupDir;
    DriveList* m_driveList = nullptr; // `Drive1`
    DirList* m_dirList = nullptr; // `Dir1`
};

} // namespace ui
