/*
 * Checks the list model that holds found files. Files are added with a path and the identity of
 * their folder, but become rows only when showAdded is called, which announces them in one
 * insertion. Blanking keeps the rows while emptying them, and clearing makes the model ready for
 * reuse.
 */
#include "ui/finder/found_files_model.h"

#include "host/dos_path.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString rowText(const ui::FoundFilesModel& model, int row)
{
    return model.data(model.index(row)).toString();
}

// Paths of every length up to past a whole block of paths, and enough of them to fill many
// blocks: each row keeps its own path and folder whatever block it went to.
TEST(FoundFilesModel, RowsKeepTheirPathsAndFoldersAcrossBlocks)
{
    std::vector<std::string> paths;
    for (std::size_t length : {1, 15, 16, 200, 65535, 65536, 65537, 200000})
        paths.push_back("C:\\" + std::string(length, 'A'));
    for (int i = 0; i < 20000; ++i)
        paths.push_back("C:\\DIR" + std::to_string(i % 97) + "\\FILE" + std::to_string(i) + ".TXT");
    ui::FoundFilesModel model;
    // Each file gets a folder number of its own, so a folder that ended up with the wrong row
    // would be noticed.
    for (std::size_t i = 0; i < paths.size(); ++i)
        model.add(paths[i], {1, i + 1});
    ASSERT_EQ(model.added(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // showAdded was never called here: a file can be read back before it has become a row.
        const search::FoundFile file = model.file(static_cast<int>(i));
        ASSERT_EQ(file.path, paths[i]) << i;
        ASSERT_EQ(file.folder, (host::DirIdentity{1, i + 1})) << i;
    }
}

TEST(FoundFilesModel, FilesBecomeRowsOnlyWhenShownAndTheirTextsShowBackslashes)
{
    ui::FoundFilesModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // With nothing waiting, the call returns false and inserts no rows.
    EXPECT_FALSE(model.showAdded());
    model.add("C:\\A.TXT", {1, 2});
    model.add(std::string("C:\\ODD") + host::kBackslashStandIn + "NAME.TXT", {1, 3});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.showAdded());
    EXPECT_FALSE(model.showAdded());
    model.add("C:\\D\\B.TXT", {4, 5});
    // The third file is still waiting, so only the first two count as rows.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.showAdded());
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[0][1].toInt(), 0); // first and last row of each insertion
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(inserted[1][2].toInt(), 2);
    EXPECT_EQ(rowText(model, 0), "C:\\A.TXT");
    EXPECT_EQ(rowText(model, 1), "C:\\ODD\\NAME.TXT");
    EXPECT_EQ(rowText(model, 2), "C:\\D\\B.TXT");
    EXPECT_FALSE(model.data(model.index(0), Qt::ToolTipRole).isValid());
}

TEST(FoundFilesModel, BlankRowsNameNoFileAndClearRemovesThem)
{
    ui::FoundFilesModel model;
    model.add("C:\\A.TXT", {1, 2});
    model.add("C:\\B.TXT", {1, 2});
    model.showAdded();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.blank();
    // One signal covers all the rows.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(rowText(model, row), "");
        // The stored file is blank as well as the text, so a blanked row cannot lead back to a
        // path.
        EXPECT_EQ(model.file(row).path, "");
    }
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.added(), 0u);
    model.add("C:\\C.TXT", {1, 2});
    model.showAdded();
    EXPECT_EQ(rowText(model, 0), "C:\\C.TXT"); // no longer blank
}

} // namespace
