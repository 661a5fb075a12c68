#include "ui/main/live_view.h"

#include "ui/main/main_drives.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"

namespace ui {

LiveView::LiveView(MainWindow& window)
    : m_window(window), m_follower(
                            window.host(), [this] { return m_window.workUnderWay() || !m_window.isVisible(); },
                            [this](const host::DirectoryChanges& changes) { refresh(changes); })
{}

void LiveView::refresh(const host::DirectoryChanges& changes)
{
    // A tree that left a vanished directory has listed the files of the one it moved to.
    MainDrives& drives = m_window.drives();
    if (drives.followDisk(changes))
        m_window.filePanel().followDisk(changes);
    drives.showDiskInfo(drives.currentLetter());
}

} // namespace ui
