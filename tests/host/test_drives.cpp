/*
 * Checks how host::Drives translates between DOS paths and host paths, on real trees where names
 * differing only in case lie side by side. The roots sit in a DriveRoots array indexed by letter,
 * 0 for A and 2 for C. toHost and toHostAsListed go from DOS to host, the first matching in any
 * case and the second exactly, while fromHost goes the other way. Further tests cover readiness,
 * loading the roots from win.ini, and the current drive and directories.
 */
#include "host/drives.h"

#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

using testing_support::drivesWithC;
using testing_support::TempTree;

namespace {

struct ResolveCase {
    const char* dosPath;
    const char* expectedRelative; // below the tree
};

class Resolve : public ::testing::TestWithParam<ResolveCase> {};

// Host names that differ only in case: Readme and README both exist, readme does not.
TEST_P(Resolve, ExactNameFirstThenFirstCaseInsensitiveMatchInByteOrder)
{
    TempTree tree;
    tree.createFile("Readme", "mixed");
    tree.createFile("README", "upper");
    tree.createFile("Docs/Notes.TXT", "n");
    tree.createDir("docs2");
    const host::Result<std::string> hostPath = drivesWithC(tree).toHost(std::string_view(GetParam().dosPath));
    ASSERT_TRUE(hostPath) << hostPath.error().text;
    EXPECT_EQ(*hostPath, tree.at(GetParam().expectedRelative));
}

// "c:\readme" has no exact match, so byte order decides: 'E' (0x45) sorts before 'e' (0x65), and
// README wins over Readme. For "C:\DOCS\new file.txt" the directory resolves to Docs, while the
// last name, which does not exist, stays as typed, so that a new file can be created there.
INSTANTIATE_TEST_SUITE_P(Cases, Resolve,
                         ::testing::Values(ResolveCase{"C:\\Readme", "Readme"}, ResolveCase{"C:\\README", "README"},
                                           ResolveCase{"c:\\readme", "README"}, ResolveCase{"C:\\rEADME", "README"},
                                           ResolveCase{"C:\\docs\\notes.txt", "Docs/Notes.TXT"},
                                           ResolveCase{"C:\\DOCS\\new file.txt", "Docs/new file.txt"},
                                           ResolveCase{"C:\\Docs\\..\\docs2", "docs2"}, ResolveCase{"C:\\", ""},
                                           ResolveCase{"c:/Docs/Notes.TXT", "Docs/Notes.TXT"}));

TEST(Drives, EachOfTwoCaseVariantsNamesItsOwnFile)
{
    TempTree tree;
    tree.createFile("Readme", "mixed");
    tree.createFile("README", "upper");
    const host::Drives drives = drivesWithC(tree);
    // fromHost keeps the host's spelling, so the way back finds an exact name and neither path
    // slides over to the other file.
    const auto mixed = drives.fromHost(tree.at("Readme"));
    const auto upper = drives.fromHost(tree.at("README"));
    ASSERT_TRUE(mixed && upper);
    EXPECT_EQ(mixed->text(), "C:\\Readme");
    EXPECT_EQ(*drives.toHost(*mixed), tree.at("Readme"));
    EXPECT_EQ(*drives.toHost(*upper), tree.at("README"));
}

// toHost would turn C:\readme into README; toHostAsListed refuses it, so an operation on a listed
// name cannot land on a different file.
TEST(Drives, AListedPathReachesOnlyItsOwnNames)
{
    TempTree tree;
    tree.createFile("Docs/Notes.TXT", "n");
    tree.createFile("README", "upper");
    const host::Drives drives = drivesWithC(tree);
    const auto path = [](const char* text) { return *host::DosPath::parse(text); };

    EXPECT_EQ(*drives.toHostAsListed(path("C:\\Docs\\Notes.TXT")), tree.at("Docs/Notes.TXT"));
    // Nothing of that name in any case: the path as given, for the operation to fail on.
    EXPECT_EQ(*drives.toHostAsListed(path("C:\\Docs\\gone.txt")), tree.at("Docs/gone.txt"));
    // The difference in case lies in a directory name or in the last name, since each component
    // has to match.
    for (const char* otherCase : {"C:\\readme", "C:\\docs\\Notes.TXT", "C:\\Docs\\notes.txt"}) {
        const host::Result<std::string> refused = drives.toHostAsListed(path(otherCase));
        ASSERT_FALSE(refused) << otherCase;
        EXPECT_EQ(refused.error().text, "No such file or directory");
    }
    EXPECT_FALSE(drives.toHostAsListed(path("A:\\x")));
    // By its text, as the windows hold it: the same, and a text that is no DOS path is refused.
    EXPECT_EQ(*drives.toHostAsListed(std::string_view("C:\\Docs\\Notes.TXT")), tree.at("Docs/Notes.TXT"));
    EXPECT_FALSE(drives.toHostAsListed(std::string_view("C:\\readme")));
    // A relative text fails as a path before any lookup, so the error quotes it instead of
    // reporting a missing file.
    const host::Result<std::string> notAPath = drives.toHostAsListed(std::string_view("Docs\\Notes.TXT"));
    ASSERT_FALSE(notAPath);
    EXPECT_EQ(notAPath.error().text, "\"Docs\\Notes.TXT\" is not a full path");
}

TEST(Drives, NameHoldingABackslashIsRefused)
{
    TempTree tree;
    // On the host a backslash is an ordinary character, so this is one file whose name is eight
    // characters long.
    tree.createFile("odd\\name", "x");
    tree.createFile("odd", "other file");
    const host::Drives drives = drivesWithC(tree);
    // The name comes back as a single component, but written as DOS text it would read as "name"
    // inside "odd". toHost therefore refuses it.
    const auto listed = drives.fromHost(tree.at("odd\\name"));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->components().size(), 1u);
    const host::Result<std::string> refused = drives.toHost(*listed);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().text.find("backslash"), std::string::npos);
    EXPECT_FALSE(drives.toHost(host::DosPath::root('C').child("odd\\name")));
}

TEST(Drives, HandMadeComponentsCannotClimbOut)
{
    TempTree tree;
    tree.createDir("inner");
    host::DriveRoots roots;
    // The root is a subdirectory, so ".." would lead to the tree itself, which exists; the refusal
    // cannot be put down to a missing file.
    roots[2] = tree.at("inner");
    const host::Drives drives(roots);
    // These paths are put together from components instead of parsed text, so ".." and "/" have to
    // be refused in toHost.
    EXPECT_FALSE(drives.toHost(host::DosPath::root('C').child("..")));
    EXPECT_FALSE(drives.toHost(host::DosPath::root('C').child("../x")));
    EXPECT_FALSE(drives.toHost(host::DosPath::root('C').child("a/b")));
}

TEST(Drives, UnmappedDriveAndMissingRootAreNotReady)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = tree.path();
    // D has a root that does not exist, while A and J have none; both conditions must read as not
    // ready.
    roots[3] = tree.at("vanished");
    host::Drives drives(roots);
    for (const char* path : {"A:\\", "D:\\", "D:\\file", "J:\\x"}) {
        const host::Result<std::string> r = drives.toHost(std::string_view(path));
        ASSERT_FALSE(r) << path;
        EXPECT_NE(r.error().text.find("is not ready"), std::string::npos) << r.error().text;
    }
    // A refused switch leaves the current drive as it was, and a letter is accepted in lower case.
    EXPECT_FALSE(drives.setCurrentDrive('D'));
    EXPECT_EQ(drives.currentDrive(), 'C');
    EXPECT_TRUE(drives.setCurrentDrive('c'));
}

TEST(Drives, DriveMapFromWinIni)
{
    TempTree tree;
    const std::string c = tree.createDir("c");
    const std::string d = tree.createDir("d");
    // The entries vary on purpose: C's root ends in a slash, d is lower case with spaces round the
    // equals sign, and E's directory is missing. C and D must come out as the bare directory
    // paths.
    testing_support::writeDriveMap(tree.path(), "C=" + c + "/\r\nd = " + d + "\r\nE=" + tree.at("missing") + "\r\n");
    const host::DriveRoots roots = host::loadDriveRoots(tree.at("win.ini"));
    EXPECT_EQ(roots[2], c);
    EXPECT_EQ(roots[3], d);
    EXPECT_EQ(roots[0], "");
    host::Drives drives(roots);
    EXPECT_TRUE(drives.checkReady('D'));
    EXPECT_FALSE(drives.checkReady('E'));
}

// The file exists but maps no drive, so C falls back to the whole host file system and the other
// letters checked stay unmapped.
TEST(Drives, MissingDrivesSectionGivesRootAsC)
{
    TempTree tree;
    tree.createFile("win.ini", "[Extensions]\r\ntxt=x ^.txt\r\n");
    const host::DriveRoots roots = host::loadDriveRoots(tree.at("win.ini"));
    EXPECT_EQ(roots[2], "/");
    EXPECT_EQ(roots[0], "");
    EXPECT_EQ(roots[1], "");
}

TEST(Drives, FromHostPicksTheDeepestRoot)
{
    TempTree tree;
    host::DriveRoots roots;
    roots[2] = "/";
    roots[4] = tree.path();
    // "/" holds the tree as well, so a/b lies under both C and E. The deeper root wins and is cut
    // off, which gives E:\a\b instead of a long path on C. /usr/bin lies under C's root alone.
    const host::Drives drives(roots);
    EXPECT_EQ(drives.fromHost(tree.at("a/b"))->text(), "E:\\a\\b");
    EXPECT_EQ(drives.fromHost(tree.path())->text(), "E:\\");
    EXPECT_EQ(drives.fromHost("/usr/bin")->text(), "C:\\usr\\bin");
    EXPECT_FALSE(host::Drives(host::DriveRoots{}).fromHost("/usr"));
}

TEST(Drives, EachDriveKeepsItsOwnCurrentDirectory)
{
    const host::Drives empty;
    EXPECT_EQ(empty.currentDirectory('A').text(), "A:\\");
    // No roots are set here: a current directory is kept by letter and needs no mapped drive.
    host::Drives drives;
    drives.setCurrentDirectory(*host::DosPath::parse("D:\\x\\y"));
    EXPECT_EQ(drives.currentDirectory('D').text(), "D:\\x\\y");
    EXPECT_EQ(drives.currentDirectory('C').text(), "C:\\");
}

TEST(Drives, StartsInTheWorkingDirectoryWhenCsRootHoldsIt)
{
    TempTree tree;
    const std::string work = tree.createDir("media/disk/work");
    // The working directory belongs to the whole process, so it is put back before the
    // expectations run and later tests are not affected.
    char saved[4096];
    ASSERT_TRUE(::getcwd(saved, sizeof saved));
    ASSERT_EQ(::chdir(work.c_str()), 0);
    host::DriveRoots roots;
    roots[2] = tree.path();
    roots[3] = tree.at("media/disk"); // a deeper root holds it too
    // Choosing the deepest root, as fromHost does, would start at D:\work; startAtWorkingDirectory
    // must prefer C whenever its root holds the directory.
    host::Drives drives(roots);
    drives.startAtWorkingDirectory();
    ASSERT_EQ(::chdir(saved), 0);
    EXPECT_EQ(drives.currentDrive(), 'C');
    EXPECT_EQ(drives.currentDirectory().text(), "C:\\media\\disk\\work");
}

} // namespace
