/*
 * Deletes directory trees and creates directories on a drive C that is really a folder of a
 * temporary tree. Both operations take the identity of the directory shown along with its path,
 * and the fixture's helpers look that identity up just before the call. Results are checked on the
 * host's side with paths such as c/A, and in the recorded events with DOS paths such as C:\A. The
 * cases cover the order of the walk, links, mounts, entries that stop it, and a directory that is
 * swapped while the walk runs.
 */
#include "drives/directory_commands.h"
#include "host/drives.h"
#include "host/listed_dir.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using host::DosPath;

// Drive C is the "c" folder of a temporary tree; "outside" lies beside it, off every drive.
class DeleteTreeTest : public ::testing::Test {
protected:
    DeleteTreeTest()
    {
        // The folder has to stand before the Drives object is built on its path.
        tree.createDir("c");
        host::DriveRoots roots;
        // Roots are indexed by letter from A as 0, so 2 is drive C. No other drive gets a root,
        // which the cases with drive E depend on.
        roots[2] = tree.at("c");
        drives = host::Drives(roots);
    }

    // The text must be a valid DOS path, since the parse result is dereferenced without a test.
    static DosPath dos(const char* text) { return *DosPath::parse(text); }

    // dir deleted as the tree shows it now.
    host::Status deleteShown(const char* dir, const drives::DeleteTreeProgress& progress = {})
    {
        return drives::deleteDirectoryTree(drives, dos(dir), host::directoryIdentity(drives, dos(dir)), progress);
    }

    // The typed text created while the tree shows shown.
    host::Status createIn(const char* shown, const char* typed)
    {
        return drives::createDirectory(drives, typed, dos(shown), host::directoryIdentity(drives, dos(shown)));
    }

    // Both callbacks write into one list, so the order between files and directories can be
    // compared as well. They refer to a local vector and must not be used after this returns. The
    // status goes back through the parameter.
    std::vector<std::string> deleteRecording(const char* dir, host::Status& status)
    {
        std::vector<std::string> events;
        drives::DeleteTreeProgress progress;
        progress.beforeFile = [&](const std::string& path) { events.push_back("file " + path); };
        progress.directoryRemoved = [&](const std::string& path) { events.push_back("dir " + path); };
        status = deleteShown(dir, progress);
        return events;
    }

    // Declared before drives and so destroyed after it, as drives refers to folders in this tree.
    testing_support::TempTree tree;
    host::Drives drives;
};

TEST_F(DeleteTreeTest, DepthFirstFilesBeforeTheirDirectory)
{
    tree.createFile("c/A/B/C/c1.txt", "1");
    tree.createFile("c/A/B/b1.txt", "2");
    tree.createFile("c/A/D/d1.txt", "3");
    tree.createFile("c/A/a1.txt", "4");
    tree.createFile("c/keep.txt", "5");
    host::Status status;
    const auto events = deleteRecording("C:\\A", status);
    ASSERT_TRUE(status) << status.error().text;
    // On each level the subdirectories go first, then the files, then the directory itself: B with
    // its C, then D, then a1.txt, and A last.
    EXPECT_EQ(events, (std::vector<std::string>{"file C:\\A\\B\\C\\c1.txt", "dir C:\\A\\B\\C", "file C:\\A\\B\\b1.txt",
                                                "dir C:\\A\\B", "file C:\\A\\D\\d1.txt", "dir C:\\A\\D",
                                                "file C:\\A\\a1.txt", "dir C:\\A"}));
    EXPECT_FALSE(tree.exists("c/A"));
    EXPECT_EQ(tree.read("c/keep.txt"), "5");
}

TEST_F(DeleteTreeTest, SubdirectoriesInNameOrderWithoutRegardToCase)
{
    // Byte order would put "b" after "A" and "C", and creation order would put it first. The
    // expected A, b, C fits neither.
    tree.createDir("c/T/b");
    tree.createDir("c/T/A");
    tree.createDir("c/T/C");
    host::Status status;
    const auto events = deleteRecording("C:\\T", status);
    ASSERT_TRUE(status) << status.error().text;
    EXPECT_EQ(events, (std::vector<std::string>{"dir C:\\T\\A", "dir C:\\T\\b", "dir C:\\T\\C", "dir C:\\T"}));
}

TEST_F(DeleteTreeTest, LinksInsideAreRemovedAsLinksAndTheirTargetsSurvive)
{
    tree.createFile("outside/keep.txt", "keep");
    tree.createFile("outside/sub/deep.txt", "deep");
    tree.createFile("c/A/plain.txt");
    // One link leads to a directory, one to a file and one to nothing. The first could lead the
    // walk outside; the last can be handled only as a link, because following it finds nothing.
    ASSERT_EQ(::symlink(tree.at("outside").c_str(), tree.at("c/A/dirlink").c_str()), 0);
    ASSERT_EQ(::symlink(tree.at("outside/keep.txt").c_str(), tree.at("c/A/filelink").c_str()), 0);
    ASSERT_EQ(::symlink(tree.at("nowhere").c_str(), tree.at("c/A/dangling").c_str()), 0);
    const host::Status status = deleteShown("C:\\A");
    ASSERT_TRUE(status) << status.error().text;
    EXPECT_FALSE(tree.exists("c/A"));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
    EXPECT_EQ(tree.read("outside/sub/deep.txt"), "deep");
}

TEST_F(DeleteTreeTest, StartThatIsALinkLosesOnlyTheLink)
{
    tree.createFile("outside/keep.txt", "keep");
    ASSERT_EQ(::symlink(tree.at("outside").c_str(), tree.at("c/L").c_str()), 0);
    const host::Status status = deleteShown("C:\\L");
    ASSERT_TRUE(status) << status.error().text;
    // is_symlink looks at the entry itself and does not follow it, so this tells that the link is
    // gone whatever became of its target.
    EXPECT_FALSE(std::filesystem::is_symlink(tree.at("c/L")));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
}

TEST_F(DeleteTreeTest, HiddenFileStopsAfterTheOtherFilesAreGone)
{
    tree.createFile("c/A/one.txt");
    tree.createFile("c/A/two.txt");
    tree.createFile("c/A/.hidden", "h");
    const host::Status status = deleteShown("C:\\A");
    ASSERT_FALSE(status);
    // The walk passes over the hidden file, so removing the directory fails at the end with the
    // host's text. The files deleted by then are not brought back.
    EXPECT_EQ(status.error().text, "Directory not empty");
    EXPECT_FALSE(tree.exists("c/A/one.txt"));
    EXPECT_FALSE(tree.exists("c/A/two.txt"));
    EXPECT_EQ(tree.read("c/A/.hidden"), "h");
}

TEST_F(DeleteTreeTest, ReadOnlyFileStopsWithPermissionDenied)
{
    tree.createFile("c/A/B/gone.txt");
    tree.createFile("c/A/a.txt");
    const std::string readOnly = tree.createFile("c/A/r.txt", "r");
    tree.createFile("c/A/z.txt", "z");
    // On POSIX systems unlink asks for write permission on the directory, not on the file, so mode
    // 0444 alone would not prevent the removal. The refusal has to come from a check of the file
    // in the deletion itself.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const host::Status status = deleteShown("C:\\A");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().text, "Permission denied");
    // B is gone because subdirectories come before files, and a.txt because it precedes r.txt by
    // name.
    EXPECT_FALSE(tree.exists("c/A/B"));
    EXPECT_FALSE(tree.exists("c/A/a.txt"));
    EXPECT_EQ(tree.read("c/A/r.txt"), "r");
    EXPECT_EQ(tree.read("c/A/z.txt"), "z") << "the walk stops at the first failure";
}

TEST_F(DeleteTreeTest, SpecialFilesStayAndKeepTheirDirectory)
{
    tree.createFile("c/A/x.txt");
    // A FIFO is neither a regular file, a directory nor a link. The walk leaves it, and the
    // directory that holds it can then not be removed.
    ASSERT_EQ(::mkfifo(tree.at("c/A/pipe").c_str(), 0600), 0);
    const host::Status status = deleteShown("C:\\A");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().text, "Directory not empty");
    EXPECT_FALSE(tree.exists("c/A/x.txt"));
    EXPECT_TRUE(tree.exists("c/A/pipe"));
}

TEST_F(DeleteTreeTest, RootIsRefused)
{
    tree.createFile("c/keep.txt");
    const host::Status status = deleteShown("C:\\");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().text, "You can not delete the root directory");
    EXPECT_TRUE(tree.exists("c/keep.txt"));
}

// The tree is not read again by itself: the directory it shows may be gone, with another of the
// same name in another case beside it. That one was never chosen.
TEST_F(DeleteTreeTest, ADirectoryGoneSinceItWasListedLeavesItsOtherCaseAlone)
{
    // The two names can stand side by side only where the host tells upper and lower case apart.
    tree.createDir("c/Docs");
    tree.createFile("c/docs/letter.txt", "never chosen");
    ASSERT_EQ(::rmdir(tree.at("c/Docs").c_str()), 0);
    // A look-up that ignores case would now find docs, so the missing directory must be reported
    // instead of the near match being taken.
    const host::Status status = deleteShown("C:\\Docs");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().text, "No such file or directory");
    EXPECT_EQ(tree.read("c/docs/letter.txt"), "never chosen");
}

TEST_F(DeleteTreeTest, DriveNotReadyIsReported)
{
    const host::Status status = deleteShown("E:\\A");
    ASSERT_FALSE(status);
    // The wording is left open here; what counts is that the failure carries some text.
    EXPECT_FALSE(status.error().text.empty());
}

TEST_F(DeleteTreeTest, AnotherMountedFileSystemIsLeftInPlace)
{
    tree.createFile("outside/keep.txt", "keep");
    tree.createFile("c/A/first.txt");
    tree.createDir("c/A/mnt");
    // A bind mount needs privileges, so the case is skipped where the call fails.
    if (::mount(tree.at("outside").c_str(), tree.at("c/A/mnt").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "this machine cannot make a bind mount here";
    // Unmounted before the assertions, because a failed ASSERT would return with the mount still
    // in place when the tree is torn down.
    const host::Status status = deleteShown("C:\\A");
    ::umount(tree.at("c/A/mnt").c_str());
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().text.find("mounted"), std::string::npos) << status.error().text;
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
    EXPECT_TRUE(tree.exists("c/A/first.txt")) << "a directory's files go after its subdirectories";
}

// A directory of the tree keeps being swapped for a link to an outside folder while the tree
// is deleted: whatever the walk meets, nothing outside is touched.
TEST_F(DeleteTreeTest, SwappingADirectoryForALinkDuringTheWalkCannotReachOutside)
{
    constexpr int kOutsideFiles = 50;
    // These files are the witnesses: losing one in any round means that the walk went through the
    // link.
    for (int i = 0; i < kOutsideFiles; ++i)
        tree.createFile("outside/f" + std::to_string(i), "x");
    for (int round = 0; round < 8; ++round) {
        // The 200 files in S and the 50 directories beside it keep the walk busy, so the swaps can
        // fall at different points of it.
        for (int i = 0; i < 200; ++i)
            tree.createFile("c/A/S/f" + std::to_string(i));
        for (int i = 0; i < 50; ++i)
            tree.createFile("c/A/T" + std::to_string(i) + "/f");
        const std::string swapped = tree.at("c/A/S");
        const std::string held = tree.at("c/A/held");
        std::atomic<bool> stop = false;
        std::thread swapper([&] {
            while (!stop) {
                // One cycle moves the real S aside, puts a link in its place, then removes the
                // link and moves S back. Once the walk has removed S the rename fails, and the
                // loop just tries again until it is told to stop.
                if (std::rename(swapped.c_str(), held.c_str()) == 0) {
                    ::symlink(tree.at("outside").c_str(), swapped.c_str());
                    // Gives the deleting thread a chance to meet the link while it stands.
                    std::this_thread::yield();
                    ::unlink(swapped.c_str());
                    std::rename(held.c_str(), swapped.c_str());
                }
            }
        });
        const host::Status status = deleteShown("C:\\A");
        // The thread is stopped and joined before anything is asserted. Returning early with it
        // still joinable would end the whole program, and it uses locals of this round by
        // reference.
        stop = true;
        swapper.join();
        (void)status; // the walk may end either way; only what lies outside matters
        for (int i = 0; i < kOutsideFiles; ++i)
            ASSERT_TRUE(tree.exists("outside/f" + std::to_string(i))) << "round " << round << " file " << i;
        // Clears what an interrupted walk left, a directory still named held included, so the next
        // round starts afresh. remove_all does not follow links.
        std::filesystem::remove_all(tree.at("c/A"));
    }
}

TEST_F(DeleteTreeTest, QuestionAndRootTest)
{
    // The path is shown in capitals although it was given in lower case.
    EXPECT_EQ(drives::deleteTreeQuestion(dos("c:\\temp\\x")),
              "Are you sure you want to delete this directory?\r\n\r\nC:\\TEMP\\X");
    EXPECT_TRUE(drives::isRootPath(dos("C:\\")));
    EXPECT_FALSE(drives::isRootPath(dos("C:\\A")));
}

TEST_F(DeleteTreeTest, CreatePrefill)
{
    // The root already ends in a backslash and gets no second one; other directories have one
    // added.
    EXPECT_EQ(drives::createDirectoryPrefill(dos("C:\\")), "C:\\");
    EXPECT_EQ(drives::createDirectoryPrefill(dos("C:\\TEMP")), "C:\\TEMP\\");
}

TEST_F(DeleteTreeTest, CreateResolvesTheTypedPath)
{
    tree.createDir("c/A");
    ASSERT_TRUE(createIn("C:\\A", "C:\\A\\NEW"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.at("c/A/NEW")));
    // The first ".." leads from A to the root and the other two stay there, so UP is made directly
    // in drive C's folder.
    ASSERT_TRUE(createIn("C:\\A", "c:\\a\\..\\..\\..\\UP"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.at("c/UP"))) << "\"..\" never leaves the drive's root";
    EXPECT_FALSE(tree.exists("UP"));
}

TEST_F(DeleteTreeTest, CreateRefusesWhatIsNotAFullPath)
{
    // In turn: nothing, a bare name, a path without a drive, and a relative one.
    for (const char* typed : {"", "NEW", "\\NEW", "..\\NEW"}) {
        const host::Status status = createIn("C:\\", typed);
        ASSERT_FALSE(status) << typed;
        EXPECT_EQ(status.error().text, "Type the full path of the directory, for example C:\\NEWDIR");
    }
    EXPECT_FALSE(tree.exists("c/NEW"));
}

TEST_F(DeleteTreeTest, CreateReportsTheHostError)
{
    tree.createDir("c/A");
    const host::Status exists = createIn("C:\\", "C:\\A");
    ASSERT_FALSE(exists);
    EXPECT_EQ(exists.error().text, "File exists");
    // A case-sensitive host would accept "a" beside "A", so this refusal needs a comparison that
    // ignores case.
    const host::Status otherCase = createIn("C:\\", "C:\\a");
    ASSERT_FALSE(otherCase);
    EXPECT_EQ(otherCase.error().text, "File exists") << "a name taken in another case is taken";
    EXPECT_FALSE(tree.exists("c/a"));
    // A missing parent is reported, not created along the way.
    const host::Status missingParent = createIn("C:\\", "C:\\NO\\NEW");
    ASSERT_FALSE(missingParent);
    EXPECT_EQ(missingParent.error().text, "No such file or directory");
    const host::Status otherDrive = createIn("C:\\", "E:\\NEW");
    ASSERT_FALSE(otherDrive);
    EXPECT_FALSE(otherDrive.error().text.empty());
}

} // namespace
