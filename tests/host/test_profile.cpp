#include "host/profile.h"
#include "host/profile_store.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

using testing_support::TempTree;
using namespace std::string_literals;

namespace {

struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    size_t bufferSize;
    std::string expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", c.file);
    EXPECT_EQ(host::GetPrivateProfileString(c.section, c.key, c.defaultValue, c.bufferSize, path), c.expected);
}

const std::string kBinary = "[Preferences]\r\n\x01\x02\xff\xfe=\0zz\r\nShow=Date\r\n"s;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[Preferences]\r\nShow=All\r\n", "Preferences", "Show", "Size", 127, "All"},
        ReadCase{"section case", "[PREFERENCES]\r\nShow=All\r\n", "preferences", "Show", "Size", 127, "All"},
        ReadCase{"key case", "[Preferences]\r\nSHOW=All\r\n", "Preferences", "show", "Size", 127, "All"},
        ReadCase{"blanks trimmed", "[ Preferences ]\r\n  Show  =   All  \r\n", "Preferences", "Show", "", 127, "All"},
        ReadCase{"tabs trimmed", "[Preferences]\n\tShow\t=\tAll\t\n", "Preferences", "Show", "", 127, "All"},
        ReadCase{"missing key", "[Preferences]\r\nSort=Name\r\n", "Preferences", "Show", "Size", 127, "Size"},
        ReadCase{"missing section", "[Other]\r\nShow=All\r\n", "Preferences", "Show", "Size", 127, "Size"},
        ReadCase{"empty file", "", "Preferences", "Show", "Size", 127, "Size"},
        ReadCase{"key of another section", "[A]\r\nShow=1\r\n[Preferences]\r\nSort=x\r\n", "Preferences", "Show", "d", 127, "d"},
        ReadCase{"empty value is a value", "[Preferences]\r\nShow=\r\n", "Preferences", "Show", "Size", 127, ""},
        ReadCase{"buffer limit cuts", "[Preferences]\r\nShow=Extension\r\n", "Preferences", "Show", "", 5, "Exte"},
        ReadCase{"buffer limit cuts the default", "", "Preferences", "Show", "Extension", 5, "Exte"},
        ReadCase{"buffer of one", "[Preferences]\r\nShow=All\r\n", "Preferences", "Show", "", 1, ""},
        ReadCase{"first key wins", "[P]\r\nk=1\r\nk=2\r\n", "P", "k", "", 127, "1"},
        ReadCase{"first section wins", "[P]\r\nk=1\r\n[p]\r\nk=2\r\n", "P", "k", "", 127, "1"},
        ReadCase{"value keeps its inner = and blanks", "[P]\r\nk = a = b  c \r\n", "P", "k", "", 127, "a = b  c"},
        ReadCase{"key names with spaces", "[Extension Info]\r\nLine  1=txt!Red! 4\r\n", "Extension Info", "Line  1", "", 127, "txt!Red! 4"},
        ReadCase{"comment is no key", "[P]\r\n;k=1\r\n", "P", ";k", "none", 127, "none"},
        ReadCase{"garbage lines around", "garbage\r\n[P\r\n]]]\r\n[P]\r\nnoise\r\nk=v\r\n", "P", "k", "", 127, "v"},
        ReadCase{"binary bytes", kBinary, "Preferences", "Show", "", 127, "Date"},
        ReadCase{"1 MB line", "[P]\r\n" + std::string(1 << 20, 'x') + "\r\nk=v\r\n", "P", "k", "", 127, "v"},
        ReadCase{"1 MB value cut", "[P]\r\nk=" + std::string(1 << 20, 'y') + "\r\n", "P", "k", "", 127, std::string(126, 'y')},
        ReadCase{"LF only", "[P]\nk=v\n", "P", "k", "", 127, "v"},
        ReadCase{"no final line ending", "[P]\r\nk=v", "P", "k", "", 127, "v"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ProfileReadFile, MissingFileGivesTheDefault)
{
    TempTree tree;
    EXPECT_EQ(host::GetPrivateProfileString("P", "k", "dflt", 127, tree.at("none.ini")), "dflt");
}

struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOneLineAndKeepsTheRest)
{
    const WriteCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", c.before);
    ASSERT_TRUE(host::WritePrivateProfileString(c.section, c.key, c.value, path));
    EXPECT_EQ(tree.read("zarn.ini"), c.after);
    std::string trimmed = c.value;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    EXPECT_EQ(host::GetPrivateProfileString(c.section, c.key, "?", 4096, path), trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"replace keeps position and CRLF", "; top\r\n[P]\r\na=1\r\nShow=All\r\nz=2\r\n[Q]\r\nx=y\r\n",
                  "p", "show", "Date", "; top\r\n[P]\r\na=1\r\nShow=Date\r\nz=2\r\n[Q]\r\nx=y\r\n"},
        WriteCase{"replace keeps key spelling", "[Extension Info]\r\nLine  1 =old\r\n", "Extension Info", "Line  1",
                  "txt!Light Blue! 9", "[Extension Info]\r\nLine  1 =txt!Light Blue! 9\r\n"},
        WriteCase{"new key after the section's last key", "[P]\r\na=1\r\n\r\n[Q]\r\nx=y\r\n", "P", "b", "2",
                  "[P]\r\na=1\r\nb=2\r\n\r\n[Q]\r\nx=y\r\n"},
        WriteCase{"new section at the end", "[P]\r\na=1\r\n", "Hardware", "A Drive", " 1",
                  "[P]\r\na=1\r\n[Hardware]\r\nA Drive= 1\r\n"},
        WriteCase{"new lines follow an LF file", "[P]\na=1\n", "P", "b", "2", "[P]\na=1\nb=2\n"},
        WriteCase{"mixed endings kept line by line", "[P]\r\na=1\nb=2\r\n", "P", "a", "9", "[P]\r\na=9\nb=2\r\n"},
        WriteCase{"missing last line ending", "[P]\r\na=1", "P", "b", "2", "[P]\r\na=1\r\nb=2\r\n"},
        WriteCase{"empty file", "", "P", "k", "v", "[P]\r\nk=v\r\n"},
        WriteCase{"duplicate section: first one changes", "[P]\r\nk=1\r\n[P]\r\nk=2\r\n", "P", "k", "3",
                  "[P]\r\nk=3\r\n[P]\r\nk=2\r\n"},
        WriteCase{"garbage and binary survive", "\xff\0junk\r\n[P]\r\nnoise\r\nk=1\r\n"s, "P", "k",
                  "2", "\xff\0junk\r\n[P]\r\nnoise\r\nk=2\r\n"s}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ProfileWriteFile, CreatesAMissingFileWithCrLf)
{
    TempTree tree;
    const std::string path = tree.at("zarn.ini");
    ASSERT_TRUE(host::WritePrivateProfileString("Preferences", "Show", "All", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[Preferences]\r\nShow=All\r\n");
}

TEST(ProfileWriteFile, KeepsAOneMegabyteLine)
{
    TempTree tree;
    const std::string big = "[P]\r\n" + std::string(1 << 20, 'q') + "\r\nk=1\r\n";
    const std::string path = tree.createFile("zarn.ini", big);
    ASSERT_TRUE(host::WritePrivateProfileString("P", "k", "2", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\n" + std::string(1 << 20, 'q') + "\r\nk=2\r\n");
}

TEST(ProfileWriteFile, KeepsPermissionsAndLeavesNoTemporary)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(host::WritePrivateProfileString("P", "k", "2", path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tree.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(ProfileWriteFile, WritesThroughALinkAndKeepsIt)
{
    TempTree tree;
    const std::string real = tree.createFile("real/zarn.ini", "[P]\r\nk=1\r\n");
    const std::string link = tree.at("zarn.ini");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(host::WritePrivateProfileString("P", "k", "2", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(tree.read("real/zarn.ini"), "[P]\r\nk=2\r\n");
}

TEST(ProfileWriteFile, VanishedDirectoryGivesTheHostError)
{
    TempTree tree;
    const host::Status s = host::WritePrivateProfileString("P", "k", "v", tree.at("gone/zarn.ini"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "No such file or directory");
}

// Permissions bite only without privileges: the write runs in a child that drops them.
TEST(ProfileWriteFile, ReadOnlyDirectoryGivesTheHostErrorAndKeepsTheFile)
{
    TempTree tree;
    const std::string path = tree.createFile("ro/zarn.ini", "[P]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(tree.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(tree.at("ro").c_str(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const host::Status s = host::WritePrivateProfileString("P", "k", "2", path);
        ::_exit(!s && s.error().text == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(tree.read("ro/zarn.ini"), "[P]\r\nk=1\r\n");
}

TEST(ProfileWriteFile, ReadOnlyFileIsRefusedAndKept)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const host::Status s = host::WritePrivateProfileString("P", "k", "2", path);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "Permission denied");
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\nk=1\r\n");
}

TEST(ProfileWriteFile, RefusesLineBreaksThatWouldAddLines)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    EXPECT_FALSE(host::WritePrivateProfileString("P", "k", "2\r\n[Q]\r\nx=y", path));
    EXPECT_FALSE(host::WritePrivateProfileString("P", "a=b", "2", path));
    EXPECT_FALSE(host::WritePrivateProfileString("P]x", "k", "2", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\nk=1\r\n");
}

// A writer killed at any moment leaves the old or the new file, never a mix; the temporaries it
// leaves go at the next cleanup.
TEST(ProfileWriteFile, KilledWriterLeavesOldOrNewVersion)
{
    TempTree tree;
    const std::string versionA = "[P]\r\n" + std::string(200000, 'a') + "\r\nk=A\r\n";
    const std::string versionB = "[P]\r\n" + std::string(200000, 'a') + "\r\nk=B\r\n";
    const std::string path = tree.createFile("zarn.ini", versionA);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                (void)host::WritePrivateProfileString("P", "k", i % 2 ? "A" : "B", path);
        }
        ::usleep(static_cast<useconds_t>(1000 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = tree.read("zarn.ini");
        EXPECT_TRUE(now == versionA || now == versionB) << "round " << round << ", size " << now.size();
    }
    host::removeStaleProfileTemporaries(path);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tree.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(ProfileTemporaries, RemovesOnlyTemporariesOfThatFile)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\n");
    tree.createFile(".zarn.ini.tmp-Ab12Cd", "half");
    tree.createFile(".win.ini.tmp-Ab12Cd", "other");
    tree.createFile("keep.txt", "x");
    host::removeStaleProfileTemporaries(path);
    EXPECT_FALSE(tree.exists(".zarn.ini.tmp-Ab12Cd"));
    EXPECT_TRUE(tree.exists(".win.ini.tmp-Ab12Cd"));
    EXPECT_TRUE(tree.exists("keep.txt"));
    EXPECT_TRUE(tree.exists("zarn.ini"));
}

struct KeyListCase {
    const char* what;
    std::string file;
    size_t bufferSize;
    std::string expected;
};

class ProfileKeyList : public ::testing::TestWithParam<KeyListCase> {};

TEST_P(ProfileKeyList, NamesEndedByNulAndOneMore)
{
    const KeyListCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("win.ini", c.file);
    EXPECT_EQ(host::GetPrivateProfileKeyList("Extensions", c.bufferSize, path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileKeyList,
    ::testing::Values(
        KeyListCase{"in file order", "[extensions]\r\ntxt=a ^.txt\r\n pdf = b\r\n[Other]\r\nx=y\r\n", 3035,
                    "txt\0pdf\0\0"s},
        KeyListCase{"missing section", "[Other]\r\nx=y\r\n", 3035, "\0"s},
        KeyListCase{"repeated key listed once", "[Extensions]\r\ntxt=a\r\nTXT=b\r\n", 3035, "txt\0\0"s},
        KeyListCase{"cut to the buffer", "[Extensions]\r\ntxt=a\r\npdf=b\r\n", 6, "txt\0\0\0"s},
        KeyListCase{"cut inside a name", "[Extensions]\r\nhtml=a\r\n", 4, "ht\0\0"s}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ProfileDocument, SerializeGivesBackTheBytesParsed)
{
    const std::string bytes("a\r\n\r\n[x]\nk=v\r\r\nlast"s + "\0\xff"s);
    EXPECT_EQ(host::ProfileDocument::parse(bytes).serialize(), bytes);
}

} // namespace
