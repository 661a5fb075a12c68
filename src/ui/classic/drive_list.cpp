/*
 * Fills a combo box from the drive letters mapped at the time of reload(), each entry carrying its
 * upper-case letter as item data. Changes made in code block signals, and driveChosen comes from
 * activated, which Qt emits only for the user's choice.
 */
#include "ui/classic/drive_list.h"

#include "host/dos_path.h"

#include <QSignalBlocker>

namespace ui {

DriveList::DriveList(host::Drives& drives, QWidget* parent) : QComboBox(parent), m_drives(drives)
{
    reload();
    setDrive(m_drives.currentDrive());
    connect(this, &QComboBox::activated, this, [this](int index) {
        const char letter = static_cast<char>(itemData(index).toInt());
        if (letter)
            emit driveChosen(letter);
    });
}

char DriveList::drive() const
{
    return currentIndex() < 0 ? '\0' : static_cast<char>(currentData().toInt());
}

void DriveList::setDrive(char letter)
{
    const int index = findData(static_cast<int>(host::upperCase(std::string(1, letter))[0]));
    if (index < 0)
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void DriveList::reload()
{
    // Read before clear() loses it; if that drive is gone, the box rests on its first entry.
    const char kept = drive();
    const QSignalBlocker blocker(this);
    clear();
    for (int i = 0; i < host::kDriveCount; ++i) {
        const char letter = static_cast<char>('A' + i);
        if (m_drives.isMapped(letter))
            addItem(QString(QChar(letter).toLower()) + QLatin1Char(':'), static_cast<int>(letter));
    }
    if (kept)
        setDrive(kept);
}

} // namespace ui
