/*
 * Tests copying and moving a single file into a directory, addressed by DOS paths that a drive
 * table maps onto a temporary host tree. Each test builds its files with host calls, runs one or
 * more transfers through the drives, then reads the result back from the host side, so a wrong
 * path translation shows up as well as a wrong copy. Besides contents, the tests look at mode
 * bits, modification times, inodes, allocated blocks and the names left in the folders. The
 * failure tests compare exact error texts and check that the existing files survive.
 */
#include "host/file_copy.h"

#include "host/drives.h"
#include "support/child_process.h"
#include "support/dir_names.h"
#include "support/drive_c.h"
#include "support/other_file_system.h"
#include "support/temp_tree.h"
#include "support/transfer_into.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using testing_support::copyIntoDirectory;
using testing_support::DriveCTest;
using testing_support::drivesWithCAndD;
using testing_support::moveIntoDirectory;
using testing_support::namesIn;
using testing_support::OtherFileSystemDir;
using testing_support::TempTree;

namespace {

// Uses lstat, so a symbolic link is reported as a link and not as the file behind it; the link
// tests depend on this. EXPECT is used because ASSERT macros need a void function, so after a
// failed call the caller gets a zeroed struct.
struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// UTIME_OMIT in the first slot leaves the access time alone. A failing ASSERT here returns only
// from this helper; the calling test carries on.
void setMtime(const std::string& path, time_t sec, long nsec)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The parse result is dereferenced without a check, so callers must pass text that is a valid DOS
// path.
host::DosPath dos(const char* text)
{
    return *host::DosPath::parse(text);
}

using FileCopy = DriveCTest;

TEST_F(FileCopy, CompleteCopyHasContentPermissionBitsAndModificationTime)
{
    // 3 MiB plus 17 is 3145745 bytes, an odd number, so a copy working in power-of-two blocks has
    // to handle a short last block.
    const std::string data(3 * 1024 * 1024 + 17, 'x');
    const std::string src = tree.createFile("src/a.txt", data);
    tree.createDir("dst");
    ::chmod(src.c_str(), 0750);
    // A time well in the past cannot be mistaken for the moment of the copy, and the non-zero
    // nanoseconds expose a copy that keeps whole seconds only.
    setMtime(src, 946684800, 123456789);

    // Starting at -1 lets a first report of 0 bytes pass the check that progress never goes
    // backwards.
    std::int64_t lastDone = -1, lastTotal = -1;
    int calls = 0;
    const host::Status s =
        copyIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\dst"), [&](std::int64_t done, std::int64_t total) {
            EXPECT_GE(done, lastDone);
            lastDone = done;
            lastTotal = total;
            ++calls;
        });
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_EQ(tree.read("dst/a.txt"), data);
    const struct stat st = statOf(tree.at("dst/a.txt"));
    // The mask 07777 covers the set-id and sticky bits too, so an extra one on the copy would fail
    // here.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(st.st_mtim.tv_sec, 946684800);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(lastDone, static_cast<std::int64_t>(data.size()));
    EXPECT_EQ(lastTotal, static_cast<std::int64_t>(data.size()));
    // Exactly one name may remain, so a temporary file left beside the copy would be noticed.
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"a.txt"});
}

TEST_F(FileCopy, ReplacesAWritableDestinationAndResolvesItsCase)
{
    tree.createFile("src/a.txt", "new");
    // The new contents are 3 bytes and the old ones 12, so writing over the old file without
    // truncating it would leave a visible tail.
    tree.createFile("dst/A.TXT", "old contents");
    const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\dst"));
    ASSERT_TRUE(s.ok()) << s.error().text;
    EXPECT_EQ(tree.read("dst/A.TXT"), "new");
    // The existing spelling is kept: asking for a.txt replaces A.TXT and does not add a second
    // name next to it.
    EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"A.TXT"});
}

TEST_F(FileCopy, EmptyFileIsCopied)
{
    tree.createFile("src/empty", "");
    ASSERT_TRUE(copyIntoDirectory(drives, dos("C:\\src\\empty"), dos("C:\\")).ok());
    // Existence is checked separately, since reading back an empty string says little about
    // whether the file is there.
    EXPECT_TRUE(tree.exists("empty"));
    EXPECT_EQ(tree.read("empty"), "");
}

// A size limit makes the write fail part-way; it must cost neither the old destination nor
// leave a piece of the new one, whether the name was taken or not. The limit is set in a child
// so the test runner keeps its own.
class FailedCopy : public FileCopy, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedCopy, LeavesTheOldDestinationAndNoPartialFile)
{
    const bool replacing = GetParam();
    // The source is 1048576 bytes and the limit below is 65536, so the write must stop after at
    // most a sixteenth of the data.
    tree.createFile("src/big.bin", std::string(1 << 20, 'n'));
    const std::string old = "the old destination, byte for byte\r\n";
    if (replacing)
        tree.createFile("dst/big.bin", old);
    else
        tree.createDir("dst");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code: 0 if the copy succeeded, 3 for the expected error
    // text, 1 for another error. It leaves with _exit so that no destructors or test teardown run
    // in it; those belong to the parent, which still needs the tree.
    if (child == 0) {
        testing_support::limitFileSize(64 * 1024);
        const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\big.bin"), dos("C:\\dst"));
        ::_exit(s.ok() ? 0 : (s.error().text == "File too large" ? 3 : 1));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Passing the file size limit raises SIGXFSZ, which kills a process by default. This check
    // tells such a death apart from a copy that returned an error.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    if (replacing) {
        EXPECT_EQ(tree.read("dst/big.bin"), old);
        EXPECT_EQ(namesIn(tree.at("dst")), std::set<std::string>{"big.bin"});
    } else {
        EXPECT_TRUE(namesIn(tree.at("dst")).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, FailedCopy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Replacing" : "NewName"; });

// A link whose target is gone still holds the name: the copy takes the name's place.
TEST_F(FileCopy, ADanglingLinkAtTheDestinationIsReplaced)
{
    tree.createFile("src/a.txt", "a");
    tree.createDir("dst");
    // The link target is relative, so it means dst/nowhere, which does not exist.
    ASSERT_EQ(::symlink("nowhere", tree.at("dst/a.txt").c_str()), 0);
    const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\dst"));
    ASSERT_TRUE(s.ok()) << s.error().text;
    // statOf does not follow links, so a regular file here shows that the link itself was replaced
    // and the data was not written through it to dst/nowhere.
    EXPECT_TRUE(S_ISREG(statOf(tree.at("dst/a.txt")).st_mode));
    EXPECT_EQ(tree.read("dst/a.txt"), "a");
}

// A link in the source's place stands for the file it leads to: its contents, mode and time are
// copied; a move leaves that file where it is and takes the link away.
TEST_F(FileCopy, ALinkAsSourceCopiesTheFileItLeadsTo)
{
    const std::string target = tree.createFile("src/a.txt", "linked data");
    ::chmod(target.c_str(), 0640);
    setMtime(target, 946684800, 5);
    // These targets are resolved from the folder holding the link, so a.txt means src/a.txt.
    ASSERT_EQ(::symlink("a.txt", tree.at("src/copied-link").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", tree.at("src/moved-link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", tree.at("src/dangling").c_str()), 0);
    tree.createDir("dst");

    ASSERT_TRUE(copyIntoDirectory(drives, dos("C:\\src\\copied-link"), dos("C:\\dst")).ok());
    ASSERT_TRUE(moveIntoDirectory(drives, dos("C:\\src\\moved-link"), dos("C:\\dst")).ok());
    for (const char* name : {"dst/copied-link", "dst/moved-link"}) {
        const struct stat st = statOf(tree.at(name));
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
        EXPECT_EQ(st.st_mtim.tv_sec, 946684800) << name;
        EXPECT_EQ(tree.read(name), "linked data") << name;
    }
    EXPECT_TRUE(S_ISLNK(statOf(tree.at("src/copied-link")).st_mode));
    // is_symlink looks at the name itself, so it does not confuse the link with the file it led
    // to, which must still be there.
    EXPECT_FALSE(fs::is_symlink(tree.at("src/moved-link")));
    EXPECT_EQ(tree.read("src/a.txt"), "linked data");

    // At the source a dangling link is an error, unlike at the destination, because there is no
    // file to take contents from.
    const host::Status dangling = copyIntoDirectory(drives, dos("C:\\src\\dangling"), dos("C:\\dst"));
    ASSERT_FALSE(dangling.ok());
    EXPECT_EQ(dangling.error().text, "No such file or directory");
    EXPECT_FALSE(tree.exists("dst/dangling"));
}

TEST_F(FileCopy, MissingDestinationDirectoryIsTheHostsError)
{
    tree.createFile("src/a.txt", "a");
    const host::Status s = copyIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\nowhere"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "No such file or directory");
}

// One refused copy. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; text is compared exactly with the returned error.
struct Refusal {
    const char* name;
    const char* from;
    const char* into;
    const char* text;
};

class CopyRefusal : public FileCopy, public ::testing::WithParamInterface<Refusal> {};

// Each case builds the whole tree although it uses only a part of it, so one set of before and
// after checks serves them all.
TEST_P(CopyRefusal, IsRefusedAndChangesNothing)
{
    tree.createFile("src/a.txt", "source");
    tree.createFile("ro/a.txt", "read-only destination");
    ::chmod(tree.at("ro/a.txt").c_str(), 0444);
    // A directory occupies the name that the copied file would need.
    tree.createDir("sub/a.txt");
    tree.createDir("hard");
    // Two different paths now share one inode, so comparing paths is not enough to see that source
    // and destination are the same file.
    ASSERT_EQ(::link(tree.at("src/a.txt").c_str(), tree.at("hard/a.txt").c_str()), 0);
    ASSERT_EQ(::symlink(tree.at("src").c_str(), tree.at("linked").c_str()), 0);
    // Opening a FIFO for reading normally waits for a writer, so a copy that opened it that way
    // would hang here instead of being refused.
    ASSERT_EQ(::mkfifo(tree.at("src/pipe").c_str(), 0644), 0);
    // The link leads to a character device, so the file type must be judged after following the
    // link.
    ASSERT_EQ(::symlink("/dev/null", tree.at("src/device").c_str()), 0);
    tree.createDir("dst");
    // The folder "linked" is left out because it leads to src, which is already listed.
    const char* const folders[] = {"src", "ro", "sub", "hard", "dst"};
    std::vector<std::set<std::string>> before;
    for (const char* folder : folders)
        before.push_back(namesIn(tree.at(folder)));

    const Refusal& r = GetParam();
    const host::Status s = copyIntoDirectory(drives, dos(r.from), dos(r.into));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, r.text);
    EXPECT_EQ(tree.read("src/a.txt"), "source");
    EXPECT_EQ(tree.read("ro/a.txt"), "read-only destination");
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(namesIn(tree.at(folders[i])), before[i]) << folders[i];
}

// The first four rows reach src/a.txt again by the same path, by another letter case, by a hard
// link and through a linked folder. The other rows cover sources that are not regular files,
// destinations that may not be replaced, and a source that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyRefusal,
    ::testing::Values(
        Refusal{"SamePath", "C:\\src\\a.txt", "C:\\src", "Source and destination are the same file"},
        Refusal{"SamePathOtherCase", "C:\\src\\a.txt", "C:\\SRC", "Source and destination are the same file"},
        Refusal{"HardLink", "C:\\src\\a.txt", "C:\\hard", "Source and destination are the same file"},
        Refusal{"LinkedFolder", "C:\\src\\a.txt", "C:\\linked", "Source and destination are the same file"},
        Refusal{"Fifo", "C:\\src\\pipe", "C:\\dst", "Not a regular file"},
        Refusal{"Device", "C:\\src\\device", "C:\\dst", "Not a regular file"},
        Refusal{"Directory", "C:\\src", "C:\\dst", "Is a directory"},
        Refusal{"ReadOnlyDestination", "C:\\src\\a.txt", "C:\\ro", "Permission denied"},
        Refusal{"DirectoryDestination", "C:\\src\\a.txt", "C:\\sub", "Is a directory"},
        Refusal{"MissingSource", "C:\\src\\gone.txt", "C:\\dst", "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCopy, MoveWithinOneFileSystemKeepsTheFile)
{
    const std::string src = tree.createFile("src/a.txt", "moved");
    setMtime(src, 1000000000, 0);
    // An unchanged inode after the move shows that the file was renamed; a copy followed by a
    // delete would give a new one.
    const ino_t inode = statOf(src).st_ino;
    tree.createFile("dst/A.txt", "replaced");
    ASSERT_TRUE(moveIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\dst")).ok());
    EXPECT_FALSE(tree.exists("src/a.txt"));
    EXPECT_EQ(tree.read("dst/A.txt"), "moved");
    EXPECT_EQ(statOf(tree.at("dst/A.txt")).st_ino, inode);
    EXPECT_EQ(statOf(tree.at("dst/A.txt")).st_mtim.tv_sec, 1000000000);
}

TEST_F(FileCopy, MovingAReadOnlyFileLeavesItInBothPlaces)
{
    const std::string src = tree.createFile("src/ro.txt", "read-only");
    ::chmod(src.c_str(), 0444);
    tree.createDir("dst");
    // The copy half succeeds and the removal of the write-protected source is refused, so the move
    // reports an error while both files exist. The copy also keeps the 0444 mode.
    const host::Status s = moveIntoDirectory(drives, dos("C:\\src\\ro.txt"), dos("C:\\dst"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "Permission denied");
    EXPECT_EQ(tree.read("src/ro.txt"), "read-only");
    EXPECT_EQ(tree.read("dst/ro.txt"), "read-only");
    EXPECT_EQ(statOf(tree.at("dst/ro.txt")).st_mode & 0777, 0444u);
}

TEST_F(FileCopy, MoveOntoItselfOrAReadOnlyFileIsRefusedAndTheSourceStays)
{
    tree.createFile("src/a.txt", "source");
    tree.createFile("dst/a.txt", "protected");
    ::chmod(tree.at("dst/a.txt").c_str(), 0444);
    tree.createDir("same");
    // POSIX rename does nothing and reports success when both names are links to the same file, so
    // the refusal expected below cannot come from rename alone.
    ASSERT_EQ(::link(tree.at("src/a.txt").c_str(), tree.at("same/a.txt").c_str()), 0);

    const host::Status self = moveIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\same"));
    ASSERT_FALSE(self.ok());
    EXPECT_EQ(self.error().text, "Source and destination are the same file");
    const host::Status ro = moveIntoDirectory(drives, dos("C:\\src\\a.txt"), dos("C:\\dst"));
    ASSERT_FALSE(ro.ok());
    EXPECT_EQ(ro.error().text, "Permission denied");
    EXPECT_EQ(tree.read("src/a.txt"), "source");
    EXPECT_EQ(tree.read("same/a.txt"), "source");
    EXPECT_EQ(tree.read("dst/a.txt"), "protected");
}

// Across file systems a move is a copy and a delete; a RAM disk is the other file system.
TEST_F(FileCopy, MoveAcrossFileSystemsCopiesAndDeletes)
{
    const OtherFileSystemDir otherFs(tree.path());
    // An empty path means that no second file system could be had; the test is then skipped with
    // the reason given.
    if (otherFs.path().empty())
        GTEST_SKIP() << otherFs.whyNot();
    const std::string& other = otherFs.path();
    const host::Drives two = drivesWithCAndD(tree, other);
    const std::string src = tree.createFile("a.txt", "across");
    ::chmod(src.c_str(), 0604);
    setMtime(src, 1200000000, 0);

    const host::Status s = moveIntoDirectory(two, dos("C:\\a.txt"), dos("D:\\"));
    EXPECT_TRUE(s.ok()) << s.error().text;
    EXPECT_FALSE(tree.exists("a.txt"));
    struct stat moved {};
    EXPECT_EQ(::stat((other + "/a.txt").c_str(), &moved), 0);
    EXPECT_EQ(moved.st_mode & 0777, 0604u);
    EXPECT_EQ(moved.st_mtim.tv_sec, 1200000000);
}

// A file of holes with a little data: the copy takes its length and its data, not the holes,
// whether the kernel copies within one file system or the data goes to another. The progress
// counts the holes too, so that it ends at the file's size.
TEST_F(FileCopy, SparseFileStaysSparseAndProgressReachesItsSize)
{
    // 256 MiB in all, with data only at offset 0 and at 128 MiB, which leaves one hole between the
    // two pieces and one after the second.
    constexpr off_t kSize = off_t{256} << 20;
    const std::string head = "the data at the start";
    const std::string middle = "the data in the middle";
    const std::string src = tree.createFile("src/sparse.img");
    {
        const int fd = ::open(src.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
        ASSERT_EQ(::pwrite(fd, middle.data(), middle.size(), kSize / 2), static_cast<ssize_t>(middle.size()));
        ASSERT_EQ(::ftruncate(fd, kSize), 0); // and a hole at the end
        ::close(fd);
    }
    // st_blocks counts units of 512 bytes whatever the block size of the file system. If 64 MiB or
    // more is allocated for these few bytes, the holes were filled in and the test has nothing to
    // compare.
    const blkcnt_t sourceBlocks = statOf(src).st_blocks;
    if (sourceBlocks * 512 >= kSize / 4)
        GTEST_SKIP() << "this file system keeps no holes";

    const OtherFileSystemDir otherFs(tree.path());
    // Without a second file system D: is the dst folder itself, so the second round replaces the
    // copy made by the first.
    const host::Drives two = drivesWithCAndD(tree, otherFs.path().empty() ? tree.at("dst") : otherFs.path());
    tree.createDir("dst");
    for (const char* to : {"C:\\dst", "D:\\"}) {
        std::vector<std::pair<std::int64_t, std::int64_t>> steps;
        const host::Status s =
            copyIntoDirectory(two, dos("C:\\src\\sparse.img"), dos(to),
                              [&](std::int64_t done, std::int64_t total) { steps.emplace_back(done, total); });
        ASSERT_TRUE(s.ok()) << to << ": " << s.error().text;
        const std::string copy = *two.toHost(dos(to).child("sparse.img"));
        const struct stat st = statOf(copy);
        EXPECT_EQ(st.st_size, kSize) << to;
        // A few blocks for the data; the file system may round each piece up.
        EXPECT_LE(st.st_blocks * 512, sourceBlocks * 512 + (off_t{1} << 20)) << to;
        std::ifstream in(copy, std::ios::binary);
        std::string got(head.size(), '\0');
        in.read(got.data(), static_cast<std::streamsize>(got.size()));
        EXPECT_EQ(got, head) << to;
        in.seekg(kSize / 2);
        got.assign(middle.size(), '\0');
        in.read(got.data(), static_cast<std::streamsize>(got.size()));
        EXPECT_EQ(got, middle) << to;
        // Offset 64 MiB lies inside the first hole, which must read as zeros. The buffer is filled
        // with 'x' beforehand so that a read that delivers nothing cannot pass.
        in.seekg(kSize / 4);
        got.assign(16, 'x');
        in.read(got.data(), static_cast<std::streamsize>(got.size()));
        EXPECT_EQ(got, std::string(16, '\0')) << to;
        // Must stop the test when it fails, because front and back are undefined on an empty
        // vector.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), std::make_pair(std::int64_t{0}, std::int64_t{kSize})) << to;
        EXPECT_EQ(steps.back(), std::make_pair(std::int64_t{kSize}, std::int64_t{kSize})) << to;
        // Pairs compare by their first member first, so with a constant total this means that the
        // done count never falls.
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << to;
    }
}

} // namespace
