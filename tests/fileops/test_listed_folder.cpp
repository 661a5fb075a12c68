// Every operation on a selected file reaches it only in the very directory it was listed in, and
// only by the name exactly as listed.

#include "drives/directory_commands.h"
#include "fileops/delete_run.h"
#include "fileops/rename.h"
#include "fileops/run_helpers.h"
#include "fileops/transfer_run.h"
#include "host/listed_dir.h"

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

using namespace testing_support;

// Every drive path in these tests lies under tree, while outside is a second temporary tree that
// only a symbolic link can lead into. Tests that select a file do so before they disturb its
// folder, because the selection carries the identity the folder had at that moment.
class ListedFolder : public RunFixture {
protected:
    void SetUp() override
    {
        // The two files share a name but not their contents, so a later read tells which of them
        // an operation reached.
        tree.createFile("work/shared/notes.txt", "listed");
        tree.createDir("dest");
        outside.createFile("notes.txt", "outside");
    }

    // notes.txt selected as the listing of C:\work\shared showed it.
    void selectNotes()
    {
        const host::DosPath dir = *host::DosPath::parse("C:\\work\\shared");
        // The size 6 is the length of "listed". The identity is taken here, from the folder as it
        // stands now, so a call made after a swap would record the wrong folder.
        selection = {{"C:\\work\\shared\\notes.txt", 6, "NOTES.TXT", host::directoryIdentity(drives, dir)}};
        // An unknown identity would leave the operations nothing to compare the folder with, and
        // the refusals expected later would prove nothing.
        ASSERT_TRUE(selection[0].dir.known());
    }

    // Outside Zarn: shared is renamed away and a link of its name leads outside every drive.
    void swapFolderForLink()
    {
        // Renaming keeps the listed folder and its file in existence, so a test can check that
        // they are untouched and then put them back.
        std::filesystem::rename(tree.at("work/shared"), tree.at("work/shared.old"));
        std::filesystem::create_directory_symlink(outside.path(), tree.at("work/shared"));
    }

    TempTree outside;
    ScriptedAsker asker;
    RecordingReporter reporter;
    RecordingObserver observer;
};

// Follows the file's DOS path and ": " in the expected errors.
const char* const kChanged =
    "The folder C:\\work\\shared has changed since it was listed; nothing was done to its file";

TEST_F(ListedFolder, AFolderSwappedForALinkLeadsNoOperationOutside)
{
    // The operations give their errors in different ways, so each lambda turns its own into one
    // string of the form "path: text". An operation that wrongly succeeds yields a string that
    // cannot match, rather than an access to a report that does not exist.
    const struct {
        const char* name;
        std::function<std::string()> run; // the error the operation reports
    } operations[] = {
        {"delete",
         [this] {
             // Deletion speaks through the reporter, and its report already holds the path.
             fileops::deleteSelection(drives, selection, nullptr, &reporter);
             return reporter.reports.empty() ? std::string() : reporter.reports[0];
         }},
        {"copy",
         [this] {
             // With no error reporter given, the first error ends the copy, and the outcome holds
             // the file and the text apart.
             const fileops::RunOutcome outcome =
                 fileops::transferSelection(drives, fileops::TransferKind::Copy, selection, "C:\\dest",
                                            {.overwrite = asker, .progress = &observer});
             return outcome.file + ": " + outcome.error.text;
         }},
        {"move",
         [this] {
             (void)fileops::transferSelection(drives, fileops::TransferKind::Move, selection, "C:\\dest",
                                              {.overwrite = asker, .errors = &reporter});
             return reporter.reports.empty() ? std::string() : reporter.reports[0];
         }},
        {"rename",
         [this] {
             // The status carries only the text, so the path is put in front here to match the
             // others.
             const host::Status renamed = fileops::renameListedFile(drives, selection[0], "new.txt");
             return renamed ? std::string() : "C:\\work\\shared\\notes.txt: " + renamed.error().text;
         }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        // The selection is made anew in each round, while the folder is in its place, and only
        // then is the folder swapped.
        selectNotes();
        swapFolderForLink();
        // The reporter is shared by all rounds. Without this, the move would return the report
        // left by the delete.
        reporter.reports.clear();
        EXPECT_EQ(op.run(), std::string("C:\\work\\shared\\notes.txt: ") + kChanged);
        EXPECT_EQ(outside.read("notes.txt"), "outside");
        // One entry means that nothing was created beside notes.txt, which a check of its contents
        // alone would miss.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 1);
        EXPECT_EQ(tree.read("work/shared.old/notes.txt"), "listed");
        EXPECT_FALSE(tree.exists("dest/notes.txt"));
        // Removing a symbolic link takes away the link and not the folder it points to. The name
        // must be free before the listed folder can get it back for the next round.
        std::filesystem::remove(tree.at("work/shared"));
        std::filesystem::rename(tree.at("work/shared.old"), tree.at("work/shared"));
    }
}

// The counterpart of the refusals: a check that was too strict would fail here. The copy must
// finish before the delete, which takes away the same file.
TEST_F(ListedFolder, TheListedFolderItselfIsUsedAndAFolderEnteredThroughALinkStaysUsable)
{
    selectNotes();
    const fileops::RunOutcome copied = fileops::transferSelection(
        drives, fileops::TransferKind::Copy, selection, "C:\\dest", {.overwrite = asker, .progress = &observer});
    ASSERT_TRUE(copied.completed()) << copied.error.text;
    EXPECT_EQ(tree.read("dest/notes.txt"), "listed");

    // The user entered C:\work\linked, a link to C:\work\shared: it was listed through the link.
    std::filesystem::create_directory_symlink(tree.at("work/shared"), tree.at("work/linked"));
    const host::DosPath linked = *host::DosPath::parse("C:\\work\\linked");
    // The identity is taken through the link, just as the operation will later reach the folder,
    // so the two agree although the path contains a link.
    selection = {{"C:\\work\\linked\\notes.txt", 6, "NOTES.TXT", host::directoryIdentity(drives, linked)}};
    // The result is the number of files deleted. The file disappears from the real folder, as the
    // last check shows.
    EXPECT_EQ(fileops::deleteSelection(drives, selection, nullptr, &reporter), 1);
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_FALSE(tree.exists("work/shared/notes.txt"));
}

// No link is involved here: the path leads to a real folder holding a file of the listed name, so
// only the folder's identity can tell the two apart.
TEST_F(ListedFolder, AFolderReplacedByAnotherOfItsNameIsAnotherFolder)
{
    selectNotes();
    // As long as the old folder exists, the file system cannot give its inode number to the new
    // one, which could happen had it been deleted.
    std::filesystem::rename(tree.at("work/shared"), tree.at("work/shared.old"));
    tree.createFile("work/shared/notes.txt", "new one");
    // A refused file is not counted, hence 0, and its error is reported once.
    EXPECT_EQ(fileops::deleteSelection(drives, selection, nullptr, &reporter), 0);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0], std::string("C:\\work\\shared\\notes.txt: ") + kChanged);
    EXPECT_EQ(tree.read("work/shared/notes.txt"), "new one");
    EXPECT_EQ(tree.read("work/shared.old/notes.txt"), "listed");
}

// A listed name that has gone is never replaced by another case of it.
TEST_F(ListedFolder, RenameReachesOnlyTheListedNameAndMayChangeItsCase)
{
    // This file changes its case twice below and stays in the folder as A.TXT, which the first
    // refused name further down depends on.
    tree.createFile("work/shared/a.txt", "a");
    const host::DirIdentity listed = host::directoryIdentity(drives, *host::DosPath::parse("C:\\work\\shared"));
    const shell::SelectedFile file{"C:\\work\\shared\\a.txt", 1, "A.TXT", listed};
    // On a disk that tells cases apart, a.txt and A.txt are two names, but the file's own old name
    // must not count as a clash.
    ASSERT_TRUE(fileops::renameListedFile(drives, file, "A.txt"));
    EXPECT_EQ(tree.read("work/shared/A.txt"), "a");
    // The selected file still says a.txt, and now only A.TXT is there. A look-up that ignored case
    // would find it and rename the wrong name.
    std::filesystem::rename(tree.at("work/shared/A.txt"), tree.at("work/shared/A.TXT"));
    const host::Status renamed = fileops::renameListedFile(drives, file, "b.txt");
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.error().text, "No such file or directory");
    EXPECT_EQ(tree.read("work/shared/A.TXT"), "a");
    EXPECT_FALSE(tree.exists("work/shared/b.txt"));

    const shell::SelectedFile notes{"C:\\work\\shared\\notes.txt", 6, "NOTES.TXT", listed};
    // The first two names are valid but taken; the last two are refused as names, since one holds
    // a separator and the other means the parent folder.
    const struct {
        const char* newName;
        const char* text;
    } refused[] = {
        {"a.txt", "File exists"}, // another file's name in another case
        {"notes.txt", "File exists"}, // its own name
        {"sub\\x.txt", "\"sub\\x.txt\" is not a valid name"},
        {"..", "\"..\" is not a valid name"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.newName);
        const host::Status s = fileops::renameListedFile(drives, notes, r.newName);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().text, r.text);
        // Checked after each refusal, since the next round needs the file under its listed name.
        EXPECT_EQ(tree.read("work/shared/notes.txt"), "listed");
    }
}

} // namespace

namespace {

// The tree's directory as listed is renamed only under its own name; a path typed by the user
// still finds another case of it.
TEST_F(ListedFolder, RenameDirectoryReachesTheListedDirectoryOnly)
{
    // On disk the name is in capitals, while both calls below ask for it in small letters.
    tree.createDir("work/GONE");
    const host::Status listed =
        fileops::renameDirectory(drives, "C:\\work\\gone", "C:\\work\\new",
                                 host::directoryIdentity(drives, *host::DosPath::parse("C:\\work\\gone")));
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().text, "No such file or directory");
    EXPECT_TRUE(tree.exists("work/GONE"));
    // The same paths without an identity stand for a typed command, and now the folder in capitals
    // is found and renamed.
    ASSERT_TRUE(fileops::renameDirectory(drives, "C:\\work\\gone", "C:\\work\\new"));
    EXPECT_TRUE(tree.exists("work/new"));
}

} // namespace

namespace {

// The tree shows C:\work\shared. Outside Zarn, the folder itself or the one above it is renamed
// away and a link of its name leads outside every drive, to a folder of the same names.
TEST_F(ListedFolder, ACommandOnTheTreesDirectoryChangedSinceItWasShownTouchesNothing)
{
    // With the folder above swapped, C:\work\shared leads to outside/shared; with the folder
    // itself swapped, it leads to outside. Both need a notes.txt, so that a command following the
    // link would find something to harm.
    outside.createFile("shared/notes.txt", "outside");
    const host::DosPath shown = *host::DosPath::parse("C:\\work\\shared");
    // Taken once for all rounds: renaming a folder away and back leaves it the same folder.
    const host::DirIdentity listed = host::directoryIdentity(drives, shown);
    const std::string changed = "The folder C:\\work\\shared has changed since it was listed; ";
    const struct {
        const char* name;
        std::function<host::Status()> run;
        std::string error;
    } commands[] = {
        {"delete", [&] { return drives::deleteDirectoryTree(drives, shown, listed); },
         changed + "nothing was done to it"},
        {"rename", [&] { return fileops::renameDirectory(drives, shown.text(), "C:\\work\\renamed", listed); },
         changed + "nothing was done to it"},
        {"create", [&] { return drives::createDirectory(drives, "C:\\work\\shared\\new", shown, listed); },
         changed + "nothing was created in it"},
    };
    // The second swap leaves the last part of the path a real folder, so looking for a link there
    // alone would not notice the change.
    const struct {
        const char* name;
        const char* moved; // renamed away, then a link to outside in its place
        const char* away;
    } swaps[] = {
        {"the folder itself", "work/shared", "work/shared.old"},
        {"the folder above it", "work", "work.old"},
    };
    // Two swaps with three commands make six rounds, each of which starts from the restored tree.
    for (const auto& swap : swaps) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(swap.name) + ", " + command.name);
            std::filesystem::rename(tree.at(swap.moved), tree.at(swap.away));
            std::filesystem::create_directory_symlink(outside.path(), tree.at(swap.moved));
            const host::Status status = command.run();
            ASSERT_FALSE(status);
            EXPECT_EQ(status.error().text, command.error);
            EXPECT_EQ(outside.read("shared/notes.txt"), "outside");
            EXPECT_EQ(outside.read("notes.txt"), "outside");
            // The two entries are notes.txt and shared; the single one inside shared is its own
            // notes.txt. A folder "new" created through the link would raise one of these counts.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 2);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.at("shared")), {}), 1);
            std::filesystem::remove(tree.at(swap.moved));
            std::filesystem::rename(tree.at(swap.away), tree.at(swap.moved));
            // Read only after the folder is back under its own name, this shows that the refused
            // command did not touch the listed folder either.
            EXPECT_EQ(tree.read("work/shared/notes.txt"), "listed");
            EXPECT_FALSE(tree.exists("work/renamed"));
        }
    }
    // Unchanged, each command acts on the folder the tree shows.
    ASSERT_TRUE(drives::createDirectory(drives, "C:\\work\\shared\\new", shown, listed));
    EXPECT_TRUE(tree.exists("work/shared/new"));
    ASSERT_TRUE(fileops::renameDirectory(drives, shown.text(), "C:\\work\\renamed", listed));
    EXPECT_EQ(tree.read("work/renamed/notes.txt"), "listed");
    const host::DosPath renamed = *host::DosPath::parse("C:\\work\\renamed");
    // The identity taken under the old name still fits after the rename, because it belongs to the
    // folder and not to its path. The folder holds notes.txt and new by now, so its contents must
    // go with it.
    ASSERT_TRUE(drives::deleteDirectoryTree(drives, renamed, listed));
    EXPECT_FALSE(tree.exists("work/renamed"));
}

} // namespace
