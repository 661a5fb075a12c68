#pragma once
// The finder's list of files found, in the order found. Files join it as the search finds them
// and show as rows only when told, so that the list view takes them in batches; a row's text is
// made only when the view asks for it, which it does for the rows it draws. The paths are kept
// end to end in one buffer: a search lists up to a million files, and one allocation each would
// cost more than finding them.

#include "host/dir_identity.h"
#include "search/finder.h"

#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class FoundFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // A file found; it shows as a row at the next showAdded.
    void add(std::string_view dosPath, const host::DirIdentity& folder)
    {
        m_paths += dosPath;
        m_files.push_back({m_paths.size(), folder});
    }
    // Shows every file added since the last time, as rows after the others; false when none was.
    bool showAdded();
    // Blanks every row: a blank row names no file.
    void blank();
    // Removes every file and row.
    void clear();

    // The file of a row; its path is empty once blanked.
    search::FoundFile file(int row) const;
    // Files shown and not yet shown alike.
    std::size_t added() const { return m_files.size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Found {
        std::size_t pathEnd; // in m_paths, where the next file's path starts
        host::DirIdentity folder;
    };

    std::string_view pathOf(int row) const;

    std::string m_paths;
    std::vector<Found> m_files; // the rows, then the files not shown yet
    int m_shown = 0;
    bool m_blank = false;
};

} // namespace ui
