/*
 * Exercises the file operations that take DOS paths: asking for information, listing, deleting,
 * renaming and making directories. Each test builds a temporary tree, maps it as drive C, calls
 * the operation and then looks at the tree itself, so a refusal must also have left the files as
 * they were. Names are resolved without regard to case although the host file system may tell
 * cases apart, and several tests depend on that difference. Failures are compared by the text of
 * the host's error.
 */
#include "host/file_services.h"

#include "host/drives.h"
#include "support/delete_listed.h"
#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testing_support::deleteListedFile;
using testing_support::drivesWithC;
using testing_support::TempTree;

namespace {

// Dereferences the parse result unchecked, so it is meant for literals that are valid DOS paths.
host::DosPath dos(const char* text)
{
    return *host::DosPath::parse(text);
}

TEST(FileServices, FileInfoTellsKindSizeAndProgramFiles)
{
    TempTree tree;
    const std::string script = tree.createFile("run.sh", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    // Has the execute bits but no program content, while noexec.sh has the #! line but is not
    // given the bits; run.sh has both, and it alone counts as executable.
    const std::string notProgram = tree.createFile("data.bin", "plain words");
    ASSERT_EQ(::chmod(notProgram.c_str(), 0755), 0);
    const std::string ro = tree.createFile("ro.txt", "abc");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    tree.createFile("noexec.sh", "#!/bin/sh\n");
    tree.createDir("dir");
    ASSERT_EQ(::mkfifo(tree.at("fifo").c_str(), 0644), 0);
    const host::Drives drives = drivesWithC(tree);

    // Dereferences the result, so it suits existing paths; the missing one is asked for separately
    // below.
    const auto info = [&](const char* p) { return *host::fileInfo(drives, dos(p)); };
    EXPECT_TRUE(info("C:\\run.sh").executable);
    EXPECT_FALSE(info("C:\\data.bin").executable);
    EXPECT_FALSE(info("C:\\noexec.sh").executable);
    EXPECT_EQ(info("C:\\ro.txt").size, 3);
    EXPECT_EQ(info("C:\\dir").kind, host::FileKind::Directory);
    EXPECT_EQ(info("C:\\fifo").kind, host::FileKind::Other);
    // Opening a fifo for reading normally waits for a writer, and there is none, so a plain look
    // at its content would hang the test.
    EXPECT_FALSE(info("C:\\fifo").executable);
    const auto missing = host::fileInfo(drives, dos("C:\\missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "No such file or directory");
}

TEST(FileServices, ListsSubdirectoriesAndLinksToThemSortedWithoutCase)
{
    TempTree tree;
    tree.createDir("beta");
    tree.createDir("Alpha");
    tree.createDir("gamma/inner");
    tree.createFile("file.txt");
    ASSERT_EQ(::symlink("gamma", tree.at("Delta").c_str()), 0);
    ASSERT_EQ(::symlink("file.txt", tree.at("filelink").c_str()), 0);
    const auto dirs = host::listSubdirectories(drivesWithC(tree), dos("C:\\"));
    ASSERT_TRUE(dirs);
    // Sorting by bytes would put Delta before beta. The link Delta counts because it leads to a
    // directory, filelink does not, and gamma/inner is one level too deep.
    EXPECT_EQ(*dirs, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
}

TEST(FileServices, ListsMatchingFilesWithHiddenOnlyWhenAsked)
{
    TempTree tree;
    tree.createFile("b.txt");
    tree.createFile("A.TXT");
    tree.createFile(".h.txt");
    tree.createFile("c.doc");
    // The name fits the pattern, so it is the kind of entry that must keep it out of both lists.
    tree.createDir("d.txt");
    const host::Drives drives = drivesWithC(tree);
    EXPECT_EQ(*host::listFiles(drives, dos("C:\\"), "*.txt", false), (std::vector<std::string>{"A.TXT", "b.txt"}));
    EXPECT_EQ(*host::listFiles(drives, dos("C:\\"), "*.txt", true),
              (std::vector<std::string>{".h.txt", "A.TXT", "b.txt"}));
}

// On POSIX, unlink asks for write permission on the directory and not on the file, so a 0444 file
// would go without complaint unless the deletion checks the mode itself.
TEST(FileServices, DeleteRefusesReadOnlyFilesAndDirectories)
{
    TempTree tree;
    const std::string ro = tree.createFile("keep.txt", "x");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    tree.createFile("gone.txt", "x");
    tree.createDir("dir");
    const host::Drives drives = drivesWithC(tree);

    const host::Status refused = deleteListedFile(drives, dos("C:\\keep.txt"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, "Permission denied");
    EXPECT_TRUE(tree.exists("keep.txt"));
    EXPECT_FALSE(deleteListedFile(drives, dos("C:\\dir")));
    EXPECT_TRUE(tree.exists("dir"));
    EXPECT_TRUE(deleteListedFile(drives, dos("C:\\gone.txt")));
    EXPECT_FALSE(tree.exists("gone.txt"));
}

TEST(FileServices, DeletingALinkRemovesOnlyTheLink)
{
    TempTree tree;
    const std::string target = tree.createFile("target.txt", "x");
    // The target is read-only, so the deletion succeeds only if the link is judged as a link and
    // not by the file it leads to.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    ASSERT_EQ(::symlink("target.txt", tree.at("link").c_str()), 0);
    EXPECT_TRUE(deleteListedFile(drivesWithC(tree), dos("C:\\link")));
    EXPECT_FALSE(tree.exists("link"));
    EXPECT_EQ(tree.read("target.txt"), "x");
}

// The plain rename call replaces an existing target silently, so the refusal has to come from a
// check of its own.
TEST(FileServices, RenameRefusesAnExistingTarget)
{
    TempTree tree;
    tree.createFile("a.txt", "a");
    tree.createFile("b.txt", "b");
    tree.createFile("Other.txt", "o");
    const host::Drives drives = drivesWithC(tree);

    const host::Status taken = host::renamePath(drives, dos("C:\\a.txt"), dos("C:\\b.txt"));
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().text, "File exists");
    // Other.txt holds this name in another case. A case-sensitive host would see a free name and
    // end up with two files that DOS paths cannot tell apart.
    EXPECT_FALSE(host::renamePath(drives, dos("C:\\a.txt"), dos("C:\\OTHER.TXT")));
    EXPECT_EQ(tree.read("a.txt"), "a");
    EXPECT_EQ(tree.read("b.txt"), "b");
    EXPECT_EQ(tree.read("Other.txt"), "o");
}

TEST(FileServices, RenameMovesAndChangesCaseOfReadOnlyFilesToo)
{
    TempTree tree;
    const std::string ro = tree.createFile("notes.txt", "n");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    tree.createDir("sub");
    const host::Drives drives = drivesWithC(tree);
    // The new name resolves without case to the file being renamed, which must not count as a
    // target already taken.
    ASSERT_TRUE(host::renamePath(drives, dos("C:\\notes.txt"), dos("C:\\NOTES.TXT")));
    EXPECT_EQ(tree.read("NOTES.TXT"), "n");
    EXPECT_FALSE(tree.exists("notes.txt"));
    // The file is called NOTES.TXT by now; the old spelling still has to find it.
    ASSERT_TRUE(host::renamePath(drives, dos("C:\\notes.txt"), dos("C:\\sub\\moved.txt")));
    EXPECT_EQ(tree.read("sub/moved.txt"), "n");
    ASSERT_TRUE(host::renamePath(drives, dos("C:\\sub"), dos("C:\\folder")));
    EXPECT_TRUE(tree.exists("folder/moved.txt"));
}

// For two links to one file, the rename call does nothing and reports success. Passing that on
// would claim a rename while both names remain, so it is refused. It also shows that being the
// same file is not enough to treat a rename as a change of case.
TEST(FileServices, RenameRefusesAHardLinkOfTheSameFile)
{
    TempTree tree;
    tree.createFile("one", "1");
    ASSERT_EQ(::link(tree.at("one").c_str(), tree.at("two").c_str()), 0);
    EXPECT_FALSE(host::renamePath(drivesWithC(tree), dos("C:\\one"), dos("C:\\two")));
    EXPECT_TRUE(tree.exists("one"));
}

TEST(FileServices, MakeDirectory)
{
    TempTree tree;
    tree.createDir("Existing");
    const host::Drives drives = drivesWithC(tree);
    ASSERT_TRUE(host::makeDirectory(drives, dos("C:\\New Folder")));
    EXPECT_TRUE(tree.exists("New Folder"));
    // On a case-sensitive host mkdir alone would succeed here beside Existing.
    const host::Status taken = host::makeDirectory(drives, dos("C:\\EXISTING"));
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().text, "File exists");
}

TEST(FileServices, OperationsOnANameWithABackslashAreRefused)
{
    TempTree tree;
    tree.createFile("odd\\name.txt", "x");
    // If the backslash were taken as a separator, the path would lead to this file; its content is
    // checked at the end.
    tree.createFile("odd", "decoy");
    const host::Drives drives = drivesWithC(tree);
    // Built from the root and a converted name, since parsing the text would split it at the
    // backslash.
    const host::DosPath odd = host::DosPath::root('C').child(host::dosNameFromHost("odd\\name.txt"));
    EXPECT_FALSE(deleteListedFile(drives, odd));
    EXPECT_FALSE(host::renamePath(drives, odd, dos("C:\\plain.txt")));
    EXPECT_FALSE(host::renamePath(drives, dos("C:\\odd"), odd));
    EXPECT_TRUE(tree.exists("odd\\name.txt"));
    EXPECT_EQ(tree.read("odd"), "decoy");
}

// Takes a host path and not a DOS path, so no drive map is needed.
TEST(FileServices, HostFileExistsOnlyForFiles)
{
    TempTree tree;
    tree.createFile("zarn.ini");
    tree.createDir("dir");
    EXPECT_TRUE(host::hostFileExists(tree.at("zarn.ini")));
    EXPECT_FALSE(host::hostFileExists(tree.at("dir")));
    EXPECT_FALSE(host::hostFileExists(tree.at("missing")));
}

} // namespace
