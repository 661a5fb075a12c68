#pragma once
// The classic directory list: the open directory's chain from the root, each entry one step
// further in, then the open directory's subdirectories.

#include "host/change_watch.h"
#include "host/drives.h"
#include "host/result.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class DirList : public QListWidget {
    Q_OBJECT
public:
    enum class OpenOn { Click, DoubleClick };

    // Opens the current directory of the current drive.
    DirList(host::Drives& drives, QWidget* parent);

    // DOS text of the open directory: "C:\" or "C:\home\me".
    std::string path() const;
    // On failure the list and the path stay as they were.
    host::Status setPath(std::string_view dosPath);
    // Reads the open directory again.
    host::Status refresh();
    // Reads the open directory again; when it can no longer be read, opens the nearest directory
    // above it that can (pathChanged). False when the list has moved.
    bool refreshOrMoveUp();
    // Brings the list up to date with changes on disk in its directory, keeping the scroll; a
    // directory that has gone leaves the list on the nearest one above it, as refreshOrMoveUp.
    // True when the files of the directory must be read again: the list stayed on it and they
    // may have changed.
    bool followDisk(const host::DirectoryChanges& changes);

    std::string entryPath(int row) const;
    int openRow() const;
    std::string highlightedPath() const;
    int subdirectoryCount() const;
    std::string subdirectoryPath(int i) const;
    // The entry above the open directory; the root's parent is the root.
    std::string parentPath() const;

    // Where one click opens, the press opens the entry drawn under the pointer, however the list
    // is scrolled, and the highlight stays on the open directory.
    void setOpenOn(OpenOn openOn) { m_openOn = openOn; }
    // Moves the highlight to the open directory without a highlightChanged.
    void highlightOpenEntry();
    OpenOn openOn() const { return m_openOn; }

    // The subdirectories of a directory about to be shown, sorted without regard to case. The
    // list reads them itself unless a window that also lists the directory's files reads it once
    // for both.
    using SubdirectoryReader = std::function<host::Result<std::vector<std::string>>(const host::DosPath& dir)>;
    void setSubdirectoryReader(SubdirectoryReader reader) { m_readSubdirectories = std::move(reader); }

signals:
    void pathChanged();
    void highlightChanged();
    void openFailed(const host::Error& error);
    void leftPressed();
    void rightPressed(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    host::Status load(const host::DosPath& dir);
    void openRowByUser(int row);

    host::Drives& m_drives;
    host::DosPath m_open;
    std::vector<host::DosPath> m_entries;
    SubdirectoryReader m_readSubdirectories;
    OpenOn m_openOn = OpenOn::DoubleClick;
    bool m_rebuilding = false;
    bool m_scrollWhenShown = false; // the open entry is to be scrolled into sight once shown
};

} // namespace ui
