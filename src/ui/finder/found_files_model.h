#pragma once
// The finder's list of files found, in the order found. Files join it as the search finds them
// and show as rows only when told, so that the list view takes them in batches; a row's text is
// made only when the view asks for it, which it does for the rows it draws. The paths are kept
// end to end in blocks that are never moved: a search lists up to a million files, and an
// allocation each, or copying what was kept each time it outgrows its room, would cost more than
// finding them.

#include "host/dir_identity.h"
#include "search/finder.h"

#include <QAbstractListModel>

#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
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
        if (dosPath.size() > m_room)
            addBlock(dosPath.size());
        std::memcpy(m_free, dosPath.data(), dosPath.size());
        m_files.push_back({m_free, dosPath.size(), folder});
        m_free += dosPath.size();
        m_room -= dosPath.size();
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
        const char* path; // in one of m_blocks
        std::size_t length;
        host::DirIdentity folder;
    };

    // Makes room for at least `bytes` more in a new block.
    void addBlock(std::size_t bytes);
    std::string_view pathOf(int row) const;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr; // where the next path goes in the last block
    std::size_t m_room = 0; // and how much it can take
    std::deque<Found> m_files; // the rows, then the files not shown yet
    int m_shown = 0;
    bool m_blank = false;
};

} // namespace ui
