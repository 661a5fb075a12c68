#pragma once
// The file finder: searches a directory and everything below it for files matching a pattern,
// lists them as it goes, and hands the chosen ones to the main window's selection. Shown
// modally and only hidden afterwards, so it opens again as it was left.

#include "shell/selected_file.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QWidget;

namespace host {
struct Host;
}

namespace ui {

class DirList;
class DriveList;
class FoundFilesModel;

// Window `WinSeek`.
class FileFinder : public QDialog {
    Q_OBJECT
public:
    explicit FileFinder(host::Host& host, QWidget* parent = nullptr);

    bool isSearching() const { return m_inSearch; }

    // Only Exit and Use Selected leave the finder: both must clear or hand over first.
    void reject() override {}

signals:
    // Use Selected: the records replace the main window's whole selection (Path = full path,
    // Size 0, Item = the listed name, the directory each was found in).
    void filesChosen(const std::vector<shell::SelectedFile>& records);
    // Exit: the main window's selection is emptied and its controls hidden.
    void selectionClearWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchClicked();
    void exitClicked();
    void useSelectedClicked();
    void runSearch();
    void reset();
    void driveChosen(char letter);
    void refreshFileList();
    void flushFound();
    void message(const std::string& text);

    host::Host& m_host;

    QWidget* m_criteria;
    QLineEdit* m_searchSpec;
    DriveList* m_driveList;
    DirList* m_dirList;
    QListWidget* m_fileList;
    QWidget* m_results;
    QLabel* m_foundCountLabel;
    QListView* m_foundFiles;
    FoundFilesModel* m_found; // the files of m_foundFiles' entries, in its order
    QPushButton* m_search;
    QPushButton* m_exit;
    QPushButton* m_useSelected;

    bool m_searching = false; // the search may go on
    bool m_inSearch = false; // a search routine is running
};

} // namespace ui
