/*
 * Runs real file operations on a temporary tree, lets a test disturb the result, then undoes them
 * and compares the disk and the returned messages with what should have happened. The operations
 * leave their steps in the fixture's one record, which undoing consumes, so each round has to fill
 * it again. An item goes back only while it is still what the operation left and its old name is
 * free. Otherwise it stays where it is and gives one line made of its path and the reason.
 */
#include "fileops/undo_record.h"

#include "drives/directory_commands.h"
#include "fileops/delete_run.h"
#include "fileops/rename.h"
#include "fileops/run_helpers.h"
#include "fileops/transfer_run.h"
#include "host/listed_dir.h"
#include "support/other_file_system.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing_support::RecordingObserver;
using testing_support::RecordingReporter;
using testing_support::ScriptedAsker;

class Undo : public testing_support::RunFixture {
protected:
    Undo()
    {
        tree.createFile("src/a.txt", "a");
        tree.createFile("src/b.txt", "bb");
        tree.createDir("dst");
    }

    // Both files must be in src when this is called, so a second move in one test works only after
    // the first was undone. The selection's order becomes the record's order: a.txt first, b.txt
    // second.
    void moveAAndB(const host::Drives& on, const std::string& destination)
    {
        testing_support::select(selection, {"C:\\src\\a.txt", "C:\\src\\b.txt"});
        ScriptedAsker asker;
        RecordingReporter errors;
        EXPECT_TRUE(fileops::transferSelection(on, fileops::TransferKind::Move, selection, destination,
                                               {.overwrite = asker, .errors = &errors, .undo = &record})
                        .completed());
        EXPECT_TRUE(errors.reports.empty());
    }
    // The record must come back empty even when some items stayed, so a refused item is not tried
    // again by a later call.
    std::vector<std::string> undo(const host::Drives& on)
    {
        const std::vector<std::string> stayed = fileops::undoOperation(on, places, record);
        EXPECT_TRUE(record.empty());
        return stayed;
    }
    // Changes a file's contents and time, as another program writing it would.
    void rewrite(const std::string& relative, const std::string& contents)
    {
        // The stream is a temporary and closes at the end of this statement, so no late flush can
        // overwrite the time set below.
        std::ofstream(tree.at(relative), std::ios::binary | std::ios::trunc) << contents;
        // Five seconds on, the time differs even where the write falls within the same clock tick
        // as the operation.
        const auto later = fs::last_write_time(tree.at(relative)) + std::chrono::seconds(5);
        fs::last_write_time(tree.at(relative), later);
    }

    // The trash lies inside the temporary tree, so the user's own is not touched. The tree belongs
    // to the base class and therefore exists before this member is initialised.
    host::TrashPlaces places{tree.at("data/Trash"), static_cast<unsigned>(::getuid())};
    fileops::UndoRecord record;
};

TEST_F(Undo, AMoveGoesBackAndAFileChangedSinceOrANameTakenSinceStays)
{
    moveAAndB(drives, "C:\\dst");
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].path, "C:\\dst\\a.txt");
    EXPECT_EQ(record[0].original, "C:\\src\\a.txt");
    EXPECT_TRUE(undo(drives).empty());
    EXPECT_EQ(tree.read("src/a.txt"), "a");
    EXPECT_EQ(tree.read("src/b.txt"), "bb");
    EXPECT_TRUE(fs::is_empty(tree.at("dst")));

    moveAAndB(drives, "C:\\dst");
    rewrite("dst/a.txt", "changed");
    // On the host B.TXT and b.txt are two names, but on the drive they are one, so this file
    // blocks the way back of b.txt.
    tree.createFile("src/B.TXT", "taken");
    // The record is undone from its end, so b.txt, moved second, is reported first.
    EXPECT_EQ(undo(drives),
              (std::vector<std::string>{"C:\\dst\\b.txt: File exists", "C:\\dst\\a.txt: Changed since the operation"}));
    EXPECT_EQ(tree.read("dst/a.txt"), "changed");
    EXPECT_EQ(tree.read("dst/b.txt"), "bb");
    EXPECT_EQ(tree.read("src/B.TXT"), "taken");
    EXPECT_FALSE(tree.exists("src/a.txt"));
}

TEST_F(Undo, AMoveAcrossFileSystemsIsCopiedBackAndTheMovedFileGoes)
{
    // A rename cannot cross file systems, so both the move and its undo have to copy the contents
    // and then remove the source.
    const testing_support::OtherFileSystemDir otherFs(tree.path());
    if (otherFs.path().empty())
        GTEST_SKIP() << otherFs.whyNot();
    const host::Drives two = testing_support::drivesWithCAndD(tree, otherFs.path());
    moveAAndB(two, "D:\\");
    ASSERT_TRUE(fs::exists(otherFs.path() + "/a.txt"));
    EXPECT_TRUE(undo(two).empty());
    EXPECT_EQ(tree.read("src/a.txt"), "a");
    EXPECT_EQ(tree.read("src/b.txt"), "bb");
    // A copy back that forgot to remove the moved file would pass the reads above and fail here.
    EXPECT_TRUE(fs::is_empty(otherFs.path()));
}

TEST_F(Undo, RenamesAreUndoneLastFirstAndAFolderReplacedSinceIsLeftAlone)
{
    ASSERT_TRUE(fileops::renameListedFile(drives, {"C:\\src\\a.txt", 1, "A.TXT", {}}, "one.txt", &record).ok());
    // The second rename starts from the result of the first. Undo must turn two.txt into one.txt
    // before one.txt into a.txt; in the other order one.txt would not be there yet.
    ASSERT_TRUE(fileops::renameListedFile(drives, {"C:\\src\\one.txt", 1, "ONE.TXT", {}}, "two.txt", &record).ok());
    EXPECT_TRUE(undo(drives).empty());
    EXPECT_EQ(tree.read("src/a.txt"), "a");
    EXPECT_FALSE(tree.exists("src/one.txt"));

    ASSERT_TRUE(fileops::renameListedFile(drives, {"C:\\src\\a.txt", 1, "A.TXT", {}}, "one.txt", &record).ok());
    // The path C:\src\one.txt exists again after these two lines, but in another directory. Undo
    // has to recognise the directory itself, since the path alone would let it rename the wrong
    // file.
    fs::rename(tree.at("src"), tree.at("old"));
    tree.createFile("src/one.txt", "another");
    const std::vector<std::string> stayed = undo(drives);
    ASSERT_EQ(stayed.size(), 1u);
    EXPECT_NE(stayed[0].find("has changed since it was listed"), std::string::npos) << stayed[0];
    EXPECT_EQ(tree.read("src/one.txt"), "another");
    EXPECT_EQ(tree.read("old/one.txt"), "a");
}

TEST_F(Undo, CopiesUnchangedSinceGoToTheTrashAndAChangedOneStays)
{
    testing_support::select(selection, {"C:\\src\\a.txt", "C:\\src\\b.txt"});
    ScriptedAsker asker;
    RecordingObserver observer;
    ASSERT_TRUE(fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dst",
                                           {.overwrite = asker, .progress = &observer, .undo = &record})
                    .completed());
    ASSERT_EQ(record.size(), 2u);
    rewrite("dst/b.txt", "mine now");
    EXPECT_EQ(undo(drives), (std::vector<std::string>{"C:\\dst\\b.txt: Changed since the operation"}));
    EXPECT_FALSE(tree.exists("dst/a.txt"));
    // An undone copy is moved to the trash, not deleted, so its contents can still be recovered.
    EXPECT_EQ(tree.read("data/Trash/files/a.txt"), "a");
    EXPECT_EQ(tree.read("dst/b.txt"), "mine now");
    EXPECT_EQ(tree.read("src/a.txt"), "a");
}

TEST_F(Undo, ANewDirectoryGoesOnlyWhileItIsEmpty)
{
    const host::DosPath dst = *host::DosPath::parse("C:\\dst");
    const host::DirIdentity listed = host::directoryIdentity(drives, dst);
    // Both calls pass the identity taken before either directory was made: a new entry inside dst
    // does not make it a different directory.
    ASSERT_TRUE(drives::createDirectory(drives, "C:\\dst\\new", dst, listed, &record).ok());
    ASSERT_TRUE(drives::createDirectory(drives, "C:\\dst\\full", dst, listed, &record).ok());
    tree.createFile("dst/full/kept.txt", "k");
    // The refusal for full does not stop the rest of the undo: new is still removed.
    EXPECT_EQ(undo(drives), (std::vector<std::string>{"C:\\dst\\full: Directory not empty"}));
    EXPECT_FALSE(tree.exists("dst/new"));
    EXPECT_EQ(tree.read("dst/full/kept.txt"), "k");
}

TEST_F(Undo, ADeleteToTheTrashIsPutBack)
{
    // Fails the test if a permanent delete is ever proposed, and answers Cancel so that the files
    // survive even then.
    struct NeverAsked : fileops::PermanentDeleteAsker {
        fileops::PermanentDeleteAnswer askPermanentDelete(const std::string& path, const host::Error&) override
        {
            ADD_FAILURE() << "asked about " << path;
            return fileops::PermanentDeleteAnswer::Cancel;
        }
    } asker;
    fileops::DeletedFiles deleted;
    const fileops::TrashUse trash{places, asker, deleted};
    testing_support::select(selection, {"C:\\src\\a.txt", "C:\\src\\b.txt"});
    EXPECT_EQ(fileops::deleteSelection(drives, selection, nullptr, nullptr, &trash), 2);
    // Deleting takes no record; it gathers what went to the trash, and the record is made from
    // that afterwards.
    record = fileops::undoOfDelete(deleted);
    // With the old name taken again, the deleted b.txt must remain in the trash and the new one
    // keep its contents.
    tree.createFile("src/b.txt", "new b");
    EXPECT_EQ(undo(drives), (std::vector<std::string>{"C:\\src\\b.txt: File exists"}));
    EXPECT_EQ(tree.read("src/a.txt"), "a");
    EXPECT_EQ(tree.read("src/b.txt"), "new b");
    EXPECT_EQ(tree.read("data/Trash/files/b.txt"), "bb");
}

} // namespace
