#pragma once
// The classic drive list: one entry per mapped drive letter, shown as "c:".

#include "host/drives.h"

#include <QComboBox>

namespace ui {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Shows the current drive.
    DriveList(host::Drives& drives, QWidget* parent);

    char drive() const; // upper case; 0 when no drive is mapped
    // Without a signal; a letter that is not listed leaves the choice.
    void setDrive(char letter);
    // Lists the mapped drives again, keeping the choice when its drive is still there.
    void reload();

signals:
    // Only when the user picks a drive.
    void driveChosen(char letter);

private:
    host::Drives& m_drives;
};

} // namespace ui
