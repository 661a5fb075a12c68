/*
 * Checks how files are moved to a desktop trash and brought back. Tables and fixed strings cover
 * the text rules first: path encoding, dates, numbered names and directory size lines. The later
 * tests move real files: a DOS path is opened as a listed directory, moveToTrash reports a kind
 * with an error or a trashed record, and that record is what stillInTrash and restoreFromTrash
 * work from. Tests that need a second mount run in a child process with a small disk of its own.
 */
#include "host/trash.h"

#include "host/listed_dir.h"
#include "support/child_process.h"
#include "support/drive_c.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <sstream>

namespace {

// "YYYY-MM-DDThh:mm:ss" and the line's end, as a .trashinfo file's DeletionDate holds it.
bool isDeletionDateLine(const std::string& text)
{
    // In the shape a 'd' stands for any digit and every other character for itself. Only the form
    // is checked, so a month of 99 would pass.
    const std::string shape = "dddd-dd-ddTdd:dd:dd\n";
    // Equal sizes keep the indexing below in range and also refuse text after the line's end.
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

namespace fs = std::filesystem;

TEST(TrashRules, PathsArePercentEncodedByteForByte)
{
    // The encoding works on bytes, not characters: the two bytes of an accented letter become
    // %C3%A9, and a byte that is not valid UTF-8 is encoded in the same way. The percent sign must
    // be encoded too, or "100%25" could be read back in two ways. An encoded newline keeps the
    // path on one line of the info file.
    const struct {
        std::string path;
        std::string encoded;
    } cases[] = {
        {"/home/me/notes.txt", "/home/me/notes.txt"},
        {"/home/me/two words", "/home/me/two%20words"},
        {"/a/100%+b;c=d", "/a/100%25%2Bb%3Bc%3Dd"},
        {"/a/(x)!~*'-_", "/a/(x)!~*'-_"},
        {"/a/caf\xc3\xa9", "/a/caf%C3%A9"},
        {"/a/not-utf8-\xff", "/a/not-utf8-%FF"},
        {"/a/new\nline", "/a/new%0Aline"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::percentEncodePath(c.path), c.encoded) << c.path;
}

TEST(TrashRules, InfoTextHasTheGroupThePathAndTheLocalDate)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so month 7 is August and must come out as
    // "08".
    local.tm_year = 2004 - 1900;
    local.tm_mon = 7;
    local.tm_mday = 31;
    local.tm_hour = 22;
    local.tm_min = 3;
    local.tm_sec = 8;
    EXPECT_EQ(host::trashDeletionDate(local), "2004-08-31T22:03:08");
    EXPECT_EQ(host::trashInfoText("/home/me/a b.txt", "2004-08-31T22:03:08"),
              "[Trash Info]\nPath=/home/me/a%20b.txt\nDeletionDate=2004-08-31T22:03:08\n");
}

TEST(TrashRules, TakenNamesGetANumberBeforeTheExtension)
{
    // Attempt 1 keeps the name as it is. From 2 on the number goes before the last dot, so
    // "archive.tar.gz" at attempt 3 becomes "archive.tar.3.gz". A dot in first place starts no
    // extension, which gives ".profile.2", while a dot at the end does, which gives "a.2.".
    const struct {
        std::string name;
        int attempt;
        std::string entry;
    } cases[] = {
        {"notes.txt", 1, "notes.txt"}, {"notes.txt", 2, "notes.2.txt"}, {"archive.tar.gz", 3, "archive.tar.3.gz"},
        {"README", 2, "README.2"},     {".profile", 2, ".profile.2"},   {"a.", 2, "a.2."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::trashEntryName(c.name, c.attempt), c.entry) << c.name << " " << c.attempt;
}

TEST(TrashRules, DirectorySizesLinesAreAddedAndTakenOutByName)
{
    EXPECT_EQ(host::directorySizesLine(16384, 1580346800, "my dir"), "16384 1580346800 my%20dir\n");
    // The last name begins with the one taken out, so a match on the start of the name would
    // remove too much. It also lacks its newline, which the result must supply even when no line
    // is removed.
    const std::string sizes = "4096 1 other\n8192 2 my%20dir\n12288 3 my%20dir.2";
    EXPECT_EQ(host::withoutDirectorySizesLine(sizes, "my dir"), "4096 1 other\n12288 3 my%20dir.2\n");
    EXPECT_EQ(host::withoutDirectorySizesLine(sizes, "absent"), "4096 1 other\n8192 2 my%20dir\n12288 3 my%20dir.2\n");
}

// Fixture for moves within the test's tree. It has the same name as host::TrashMove, the result of
// a move, so the tests must write that one with its namespace.
class TrashMove : public testing_support::DriveCTest {
protected:
    // The home trash lies inside the tree and is not created here; moves into it have to make what
    // is missing.
    host::TrashPlaces places{tree.at("data/Trash"), static_cast<unsigned>(::getuid())};

    // Opens a directory by its DOS path, so "C:\\dir" is "dir" in the tree. The result is a local,
    // so the listing is moved out of it.
    host::ListedDir listed(const std::string& dos)
    {
        host::Result<host::ListedDir> dir = host::ListedDir::open(drives, *host::DosPath::parse(dos), {});
        EXPECT_TRUE(dir.ok());
        return std::move(dir).value();
    }
};

TEST_F(TrashMove, AFileGoesToTheHomeTrashWithItsInfoFileAndComesBack)
{
    tree.createFile("dir/a b.txt", "kept");
    const host::ListedDir dir = listed("C:\\dir");
    const host::TrashMove move = host::moveToTrash(places, dir, "a b.txt");
    ASSERT_EQ(move.kind, host::TrashMove::Kind::Trashed) << move.error.text;
    EXPECT_FALSE(tree.exists("dir/a b.txt"));
    EXPECT_EQ(tree.read("data/Trash/files/a b.txt"), "kept");
    const std::string info = tree.read("data/Trash/info/a b.txt.trashinfo");
    // The info file holds the real path with links resolved, so the expected one is made canonical
    // in case the temporary tree is reached through a link.
    const std::string original = fs::canonical(tree.at("dir")).string() + "/a b.txt";
    const std::string head = "[Trash Info]\nPath=" + host::percentEncodePath(original) + "\nDeletionDate=";
    // rfind from position 0 can match only at the start, so this tests a prefix. What follows is
    // the date, checked by its form because the time of the move is not known here.
    ASSERT_EQ(info.rfind(head, 0), 0u) << info;
    EXPECT_TRUE(isDeletionDateLine(info.substr(head.size()))) << info;
    // owner_all is mode 0700: the directories that the move creates must be closed to other users.
    for (const char* part : {"data/Trash", "data/Trash/files", "data/Trash/info"})
        EXPECT_EQ(fs::status(tree.at(part)).permissions(), fs::perms::owner_all) << part;
    EXPECT_TRUE(host::stillInTrash(move.trashed));

    // The final false means that a taken name is not replaced. Restoring has to remove the info
    // file along with the entry, and the record then no longer counts as in the trash.
    ASSERT_TRUE(host::restoreFromTrash(move.trashed, dir, "a b.txt", false).ok());
    EXPECT_EQ(tree.read("dir/a b.txt"), "kept");
    EXPECT_FALSE(tree.exists("data/Trash/files/a b.txt"));
    EXPECT_FALSE(tree.exists("data/Trash/info/a b.txt.trashinfo"));
    EXPECT_FALSE(host::stillInTrash(move.trashed));
}

TEST_F(TrashMove, ANameTakenInTheTrashOrByOtherProgramsGetsTheNextNumber)
{
    // Another program's info file without its file, and an earlier deletion of the same name.
    tree.createFile("data/Trash/info/a.txt.trashinfo", "[Trash Info]\n");
    // A name must be free in both info and files. Here "a.txt" is taken by an info file and
    // "a.2.txt" by a file, so the third attempt is the first that fits.
    tree.createFile("data/Trash/files/a.2.txt", "earlier");
    tree.createFile("one/a.txt", "one");
    const host::TrashMove move = host::moveToTrash(places, listed("C:\\one"), "a.txt");
    ASSERT_EQ(move.kind, host::TrashMove::Kind::Trashed) << move.error.text;
    EXPECT_EQ(move.trashed.entryName, "a.3.txt");
    EXPECT_EQ(tree.read("data/Trash/files/a.3.txt"), "one");
    EXPECT_EQ(tree.read("data/Trash/files/a.2.txt"), "earlier");
    EXPECT_EQ(tree.read("data/Trash/info/a.txt.trashinfo"), "[Trash Info]\n");
    // The attempt that met the existing file must not leave an info file behind, or the earlier
    // deletion would appear to come from this path.
    EXPECT_FALSE(tree.exists("data/Trash/info/a.2.txt.trashinfo"));
    EXPECT_TRUE(tree.exists("data/Trash/info/a.3.txt.trashinfo"));
}

TEST_F(TrashMove, ADirectoryGoesWholeAndHasItsSizeLine)
{
    tree.createFile("dir/sub/x.txt", std::string(10000, 'x'));
    tree.createFile("data/Trash/directorysizes", "4096 7 other\n");
    const host::TrashMove move = host::moveToTrash(places, listed("C:\\dir"), "sub");
    ASSERT_EQ(move.kind, host::TrashMove::Kind::Trashed) << move.error.text;
    EXPECT_TRUE(move.trashed.directory);
    EXPECT_EQ(tree.read("data/Trash/files/sub/x.txt"), std::string(10000, 'x'));
    // The time in the size line is that of the entry's info file, not of the directory, so it is
    // read here to compare.
    struct stat info;
    ASSERT_EQ(::stat(tree.at("data/Trash/info/sub.trashinfo").c_str(), &info), 0);
    const std::string sizes = tree.read("data/Trash/directorysizes");
    const std::string other = "4096 7 other\n";
    // The line already there must stay in front, untouched, with the new one added after it.
    ASSERT_EQ(sizes.rfind(other, 0), 0u) << sizes;
    std::istringstream line(sizes.substr(other.size()));
    unsigned long long size = 0;
    long long mtime = 0;
    std::string name, rest;
    ASSERT_TRUE(line >> size >> mtime >> name) << sizes;
    // Failing to read a fourth word shows that there is exactly one new line of three fields.
    EXPECT_FALSE(line >> rest) << sizes;
    EXPECT_EQ(name, "sub");
    EXPECT_EQ(sizes.back(), '\n');
    // Only a lower bound, the content of x.txt, since space taken by blocks and directories
    // differs between file systems.
    EXPECT_GE(size, 10000u);
    EXPECT_EQ(mtime, static_cast<long long>(info.st_mtime));

    // Restoring takes out the line for "sub" and leaves the other entry's line as it was.
    ASSERT_TRUE(host::restoreFromTrash(move.trashed, listed("C:\\dir"), "sub", false).ok());
    EXPECT_EQ(tree.read("data/Trash/directorysizes"), "4096 7 other\n");
    EXPECT_TRUE(tree.exists("dir/sub/x.txt"));
}

TEST_F(TrashMove, AReadOnlyFileIsRefusedAsADeleteRefusesIt)
{
    tree.createFile("dir/r.txt", "r");
    ::chmod(tree.at("dir/r.txt").c_str(), 0444);
    // A rename needs write permission on the directory and not on the file, so the refusal has to
    // come from a check of the file itself.
    const host::TrashMove move = host::moveToTrash(places, listed("C:\\dir"), "r.txt");
    EXPECT_EQ(move.kind, host::TrashMove::Kind::Failed);
    EXPECT_EQ(move.error.text, "Permission denied");
    EXPECT_TRUE(tree.exists("dir/r.txt"));
    // A refused move must leave no info file for an entry that does not exist.
    EXPECT_FALSE(tree.exists("data/Trash/info/r.txt.trashinfo"));
}

TEST_F(TrashMove, ATrashThatIsALinkOrNotTheUsersOwnIsNotUsed)
{
    tree.createDir("elsewhere");
    tree.createFile("dir/a.txt", "a");
    fs::create_directories(tree.at("data"));
    // The link leads to a usable directory, so following it would succeed; the empty "elsewhere"
    // below shows that nothing was even prepared there.
    fs::create_directory_symlink(tree.at("elsewhere"), tree.at("data/Trash"));
    host::TrashMove move = host::moveToTrash(places, listed("C:\\dir"), "a.txt");
    EXPECT_EQ(move.kind, host::TrashMove::Kind::NoTrash);
    EXPECT_TRUE(tree.exists("dir/a.txt"));
    EXPECT_TRUE(fs::is_empty(tree.at("elsewhere")));

    // A trash of another user: the places name a uid that does not own what is there.
    fs::remove(tree.at("data/Trash"));
    host::TrashPlaces other = places;
    // What the test creates belongs to the user running it, so a uid one higher does not match.
    other.uid = places.uid + 1;
    move = host::moveToTrash(other, listed("C:\\dir"), "a.txt");
    EXPECT_EQ(move.kind, host::TrashMove::Kind::NoTrash);
    EXPECT_TRUE(tree.exists("dir/a.txt"));
}

TEST_F(TrashMove, AnEntryChangedInTheTrashIsNotRestoredAndATakenNameIsAskedAbout)
{
    tree.createFile("dir/a.txt", "a");
    tree.createFile("dir/b.txt", "b");
    const host::ListedDir dir = listed("C:\\dir");
    const host::TrashMove a = host::moveToTrash(places, dir, "a.txt");
    const host::TrashMove b = host::moveToTrash(places, dir, "b.txt");
    ASSERT_EQ(a.kind, host::TrashMove::Kind::Trashed);
    ASSERT_EQ(b.kind, host::TrashMove::Kind::Trashed);
    // The new file has the same name as the trashed one but is a different file, so the record has
    // to be compared with more than the name.
    fs::remove(tree.at("data/Trash/files/a.txt"));
    tree.createFile("data/Trash/files/a.txt", "another");
    EXPECT_FALSE(host::stillInTrash(a.trashed));
    EXPECT_FALSE(host::restoreFromTrash(a.trashed, dir, "a.txt", false).ok());
    EXPECT_FALSE(tree.exists("dir/a.txt"));

    tree.createFile("dir/b.txt", "new b");
    // Without leave to replace, a taken name gives EEXIST, which a caller can tell from other
    // failures. Both the new file and the trashed one must survive this, since the second call
    // restores the same record over the new file.
    const host::Status taken = host::restoreFromTrash(b.trashed, dir, "b.txt", false);
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().code, EEXIST);
    EXPECT_EQ(tree.read("dir/b.txt"), "new b");
    ASSERT_TRUE(host::restoreFromTrash(b.trashed, dir, "b.txt", true).ok());
    EXPECT_EQ(tree.read("dir/b.txt"), "b");
}

// Other mounts, each a tmpfs in a mount namespace of the test's own: the body returns the first
// check that failed, 0 when all held.
class OtherMountTrash : public TrashMove {
protected:
    // Runs the body in a child process, so the mounts stay out of the test process. A failed gtest
    // check in the child would not be counted here, so the body reports by its return value. It
    // must not return 77 or 78, which stand for a disk that could not be set up.
    void runOnOwnDisk(const std::function<int()>& body)
    {
        tree.createDir("disk");
        const int code = testing_support::inChild([&] {
            if (!testing_support::enterOwnMountNamespace())
                return 77;
            if (!testing_support::mountSmallDisk(tree.at("disk"), 1 << 20))
                return 78;
            return body();
        });
        // The skip returns from this function only, so a test should have nothing after its call
        // to it.
        if (code == 77 || code == 78)
            GTEST_SKIP() << "no user and mount namespace here for a disk of the test's own";
        EXPECT_EQ(code, 0);
    }
    // Reads the info file of "a.txt"; trashDir is relative to the top of the disk.
    std::string trashInfoPath(const std::string& trashDir) const
    {
        return tree.read("disk/" + trashDir + "/info/a.txt.trashinfo");
    }
};

TEST_F(OtherMountTrash, AFileOfAnotherMountGoesToItsTrashDashUidWithARelativePath)
{
    runOnOwnDisk([&] {
        tree.createFile("disk/sub/a.txt", "a");
        const host::TrashMove move = host::moveToTrash(places, listed("C:\\disk\\sub"), "a.txt");
        const std::string trash = ".Trash-" + std::to_string(places.uid);
        if (move.kind != host::TrashMove::Kind::Trashed)
            return 1;
        // A rename cannot cross mounts, so the file must go to a trash on its own disk, and the
        // home trash must not even be created.
        if (tree.read("disk/" + trash + "/files/a.txt") != "a" || tree.exists("data/Trash"))
            return 2;
        // The path is relative to the top of the mount. The newlines on both sides pin the whole
        // line, so an absolute path ending in "sub/a.txt" does not match.
        return trashInfoPath(trash).find("\nPath=sub/a.txt\n") != std::string::npos ? 0 : 3;
    });
}

TEST_F(OtherMountTrash, AnAdministratorsStickyTrashIsUsedAndOneWithoutTheStickyBitIsNot)
{
    runOnOwnDisk([&] {
        const std::string uid = std::to_string(places.uid);
        // The mode is set separately because the umask can take bits away when a directory is
        // created; 01777 is open to everyone with the sticky bit.
        tree.createDir("disk/.Trash");
        ::chmod(tree.at("disk/.Trash").c_str(), 01777);
        tree.createFile("disk/a.txt", "sticky");
        if (host::moveToTrash(places, listed("C:\\disk"), "a.txt").kind != host::TrashMove::Kind::Trashed)
            return 1;
        // In a shared trash each user has a directory named by uid, and the path is still relative
        // to the mount, here just "a.txt".
        if (tree.read("disk/.Trash/" + uid + "/files/a.txt") != "sticky" ||
            trashInfoPath(".Trash/" + uid).find("\nPath=a.txt\n") == std::string::npos)
            return 2;
        // Built anew with the same permissions but no sticky bit, so that bit alone decides the
        // second outcome.
        fs::remove_all(tree.at("disk/.Trash"));
        tree.createDir("disk/.Trash");
        ::chmod(tree.at("disk/.Trash").c_str(), 0777);
        tree.createFile("disk/a.txt", "plain");
        if (host::moveToTrash(places, listed("C:\\disk"), "a.txt").kind != host::TrashMove::Kind::Trashed)
            return 3;
        // The move must still succeed, by falling back to the user's own directory at the top of
        // the disk, and must leave the shared one empty.
        return tree.read("disk/.Trash-" + uid + "/files/a.txt") == "plain" && fs::is_empty(tree.at("disk/.Trash")) ? 0
                                                                                                                   : 4;
    });
}

TEST_F(OtherMountTrash, AReadOnlyMountHasNoTrashAndTheFileStays)
{
    runOnOwnDisk([&] {
        // Written before the remount, because afterwards nothing can be created on the disk.
        tree.createFile("disk/a.txt", "a");
        if (::mount(nullptr, tree.at("disk").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 1;
        const host::TrashMove move = host::moveToTrash(places, listed("C:\\disk"), "a.txt");
        // A trash that cannot be created counts as no trash rather than as a failed move, and the
        // system's reason is kept in the error.
        if (move.kind != host::TrashMove::Kind::NoTrash || move.error.text != "Read-only file system")
            return 2;
        return tree.read("disk/a.txt") == "a" ? 0 : 3;
    });
}

} // namespace
