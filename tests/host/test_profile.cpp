/*
 * Tests reading and writing of INI-style settings files, mostly through tables of cases run by
 * parameterised tests. Reads must give the value, the default or a host error; writes must change
 * one line and leave the other bytes alone. Other tests replace the file behind the reader's back,
 * put fifos and devices in its place, or kill a writer midway, using child processes wherever a
 * failure could hang the run or needs other privileges. The list of key names and the parse and
 * serialize pair are checked separately.
 */
#include "host/profile.h"
#include "host/profile_store.h"

#include "support/case_name.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

using testing_support::TempTree;
using namespace std::string_literals;

namespace {

// One file, one question and the answer expected of it.
struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    // The limit applies to the default as well as to a value found.
    size_t maxChars;
    std::string expected;
};

// A read's value, or the host's error in angle brackets, which no case expects.
std::string valueOf(const host::Result<std::string>& read)
{
    return read ? *read : "<" + read.error().text + ">";
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", c.file);
    EXPECT_EQ(valueOf(host::readProfileString(c.section, c.key, c.defaultValue, c.maxChars, path)), c.expected);
}

// The s suffix keeps the bytes after the embedded zero. Without it the string would end there, and
// the Show line behind it would be lost.
const std::string kBinary = "[Preferences]\r\n\x01\x02\xff\xfe=\0zz\r\nShow=Date\r\n"s;

// The cases fix these rules: section and key match without case, the first match wins, and blanks
// around names and values are dropped. A line splits at its first "=", so "k = a = b  c " gives "a
// = b  c". An empty value is a value and does not fall back to the default. The limit cuts after
// trimming: Extension with a limit of 4 gives Exte. Lines that are neither section nor key are
// passed over, however long they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[Preferences]\r\nShow=All\r\n", "Preferences", "Show", "Size", 126, "All"},
        ReadCase{"section case", "[PREFERENCES]\r\nShow=All\r\n", "preferences", "Show", "Size", 126, "All"},
        ReadCase{"key case", "[Preferences]\r\nSHOW=All\r\n", "Preferences", "show", "Size", 126, "All"},
        ReadCase{"blanks trimmed", "[ Preferences ]\r\n  Show  =   All  \r\n", "Preferences", "Show", "", 126, "All"},
        ReadCase{"tabs trimmed", "[Preferences]\n\tShow\t=\tAll\t\n", "Preferences", "Show", "", 126, "All"},
        ReadCase{"missing key", "[Preferences]\r\nSort=Name\r\n", "Preferences", "Show", "Size", 126, "Size"},
        ReadCase{"missing section", "[Other]\r\nShow=All\r\n", "Preferences", "Show", "Size", 126, "Size"},
        ReadCase{"empty file", "", "Preferences", "Show", "Size", 126, "Size"},
        ReadCase{"key of another section", "[A]\r\nShow=1\r\n[Preferences]\r\nSort=x\r\n", "Preferences", "Show", "d",
                 126, "d"},
        ReadCase{"empty value is a value", "[Preferences]\r\nShow=\r\n", "Preferences", "Show", "Size", 126, ""},
        ReadCase{"limit cuts", "[Preferences]\r\nShow=Extension\r\n", "Preferences", "Show", "", 4, "Exte"},
        ReadCase{"limit cuts the default", "", "Preferences", "Show", "Extension", 4, "Exte"},
        ReadCase{"limit of none", "[Preferences]\r\nShow=All\r\n", "Preferences", "Show", "", 0, ""},
        ReadCase{"first key wins", "[P]\r\nk=1\r\nk=2\r\n", "P", "k", "", 126, "1"},
        ReadCase{"first section wins", "[P]\r\nk=1\r\n[p]\r\nk=2\r\n", "P", "k", "", 126, "1"},
        ReadCase{"value keeps its inner = and blanks", "[P]\r\nk = a = b  c \r\n", "P", "k", "", 126, "a = b  c"},
        ReadCase{"key names with spaces", "[Extension Info]\r\nLine  1=txt!Red! 4\r\n", "Extension Info", "Line  1", "",
                 126, "txt!Red! 4"},
        ReadCase{"comment is no key", "[P]\r\n;k=1\r\n", "P", ";k", "none", 126, "none"},
        ReadCase{"garbage lines around", "garbage\r\n[P\r\n]]]\r\n[P]\r\nnoise\r\nk=v\r\n", "P", "k", "", 126, "v"},
        ReadCase{"binary bytes", kBinary, "Preferences", "Show", "", 126, "Date"},
        ReadCase{"1 MB line", "[P]\r\n" + std::string(1 << 20, 'x') + "\r\nk=v\r\n", "P", "k", "", 126, "v"},
        ReadCase{"1 MB value cut", "[P]\r\nk=" + std::string(1 << 20, 'y') + "\r\n", "P", "k", "", 126,
                 std::string(126, 'y')},
        ReadCase{"LF only", "[P]\nk=v\n", "P", "k", "", 126, "v"},
        ReadCase{"no final line ending", "[P]\r\nk=v", "P", "k", "", 126, "v"}),
    testing_support::NamedByWhat{});

// A missing file is no error, unlike the special files further down.
TEST(ProfileReadFile, MissingFileGivesTheDefault)
{
    TempTree tree;
    EXPECT_EQ(valueOf(host::readProfileString("P", "k", "dflt", 126, tree.at("none.ini"))), "dflt");
}

// Something that is no settings file stands where one is looked for.
struct SpecialFileCase {
    // Used directly as the test's name, so it may hold letters, digits and underscores but no
    // blanks.
    const char* what;
    // Called with a path at which nothing exists yet.
    std::function<void(const std::string& path)> make;
    const char* error;
};

// The file as the test left it: its kind, size and, for a link, where it leads.
std::string describe(const std::string& path)
{
    // lstat describes a link itself and opens nothing, so a fifo cannot block here.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "gone";
    std::string text = std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode))
        text += " -> " + std::filesystem::read_symlink(path).string();
    return text;
}

// Runs body in a child bounded in time and memory, so that a read that blocks or never ends
// fails the test instead of stopping or exhausting the machine.
int inBoundedChild(const std::function<int()>& body)
{
    // Returns the body's exit code, which must lie within 0 to 255, or -1 if no child could be
    // made, or -2 if the child did not exit by itself, for instance because a signal ended it.
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    // The alarm is set in the child because fork does not pass a pending one on; its signal ends
    // the process by default. _exit leaves without running the exit handlers and flushing the
    // buffers copied from the test program.
    if (child == 0) {
        ::alarm(20);
        // The first number in statm is the size of the whole address space in pages. If it cannot
        // be read, the count stays 0.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        // The limit covers what is mapped already, so 512 MiB are granted on top of it. With 25000
        // pages of 4096 bytes that makes 102400000 + 536870912 = 639270912 bytes.
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (512u << 20);
        const struct rlimit limit = {room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        ::_exit(body());
    }
    int status = 0;
    // A child killed by the alarm or by another signal has no exit code, hence the check before
    // WEXITSTATUS.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status);
}

class ProfileSpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

// Puts all four entry points to the same file. The steps answer with codes instead of gtest checks
// because a failure recorded in the child would be lost with it.
TEST_P(ProfileSpecialFile, IsReadAsNothingNeverWrittenAndNamedAsWrong)
{
    const SpecialFileCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.at("zarn.ini");
    c.make(path);
    const std::string before = describe(path);
    const int code = inBoundedChild([&] {
        const std::string refused = "<" + std::string(c.error) + ">";
        if (valueOf(host::readProfileString("P", "k", "dflt", 126, path)) != refused)
            return 10;
        // A list of keys has no default to fall back on, so the error has to come through here
        // too.
        const host::Result<std::vector<std::string>> keys = host::readProfileKeys("P", 64, path);
        if (keys || keys.error().text != c.error)
            return 11;
        const host::Status written = host::writeProfileString("P", "k", "v", path);
        if (written || written.error().text != c.error)
            return 12;
        const host::Status checked = host::checkProfileFile(path);
        if (checked || checked.error().text != c.error)
            return 13;
        return 0;
    });
    EXPECT_EQ(code, 0) << "-2: the child hung or ran out of memory; 10-13: the failing step";
    // Kind, size and link target must be as before: a write must not have put a regular file in
    // place of the fifo or the link.
    EXPECT_EQ(describe(path), before);
    EXPECT_EQ(std::filesystem::directory_iterator(tree.path())->path().filename(), "zarn.ini");
}

// Compared with the whole error text, so it has to change together with the message and with the
// size limit.
const char* const kTooLarge = "File too large for a settings file (more than 8 MiB)";

// Makes a file of the given size with one real key at its start. The rest reads as zero bytes but
// takes up no space. The size must be at least the 10 bytes written, or the key would be cut off.
void makeSparse(const std::string& path, off_t size)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before truncate extends it.
    std::ofstream(path, std::ios::binary) << "[P]\r\nk=1\r\n";
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// A fifo without a writer would block and the two devices never end, which is what the bounded
// child is for. Links are judged by what they lead to. The sizes start one byte above the limit;
// the other, 1 << 36, is 64 GiB and far more than the child may allocate, so it has to be refused
// before its content is loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSpecialFile,
    ::testing::Values(
        SpecialFileCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                        "Not a regular file"},
        SpecialFileCase{"LinkToDevZero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
                        "Not a regular file"},
        SpecialFileCase{"LinkToDevUrandom",
                        [](const std::string& p) { ASSERT_EQ(::symlink("/dev/urandom", p.c_str()), 0); },
                        "Not a regular file"},
        SpecialFileCase{"Directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); },
                        "Is a directory"},
        SpecialFileCase{"OneByteOverTheBound", [](const std::string& p) { makeSparse(p, host::kProfileSizeLimit + 1); },
                        kTooLarge},
        SpecialFileCase{"FarOverTheBound", [](const std::string& p) { makeSparse(p, off_t(1) << 36); }, kTooLarge}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ProfileReadFile, AFileOfTheBoundIsStillRead)
{
    TempTree tree;
    const std::string path = tree.at("zarn.ini");
    // Exactly the limit; together with the case one byte above it, this fixes the bound as
    // inclusive.
    makeSparse(path, host::kProfileSizeLimit);
    EXPECT_EQ(valueOf(host::readProfileString("P", "k", "dflt", 126, path)), "1");
    EXPECT_TRUE(host::checkProfileFile(path));
    // A file that does not exist yet passes the check, since a later write may create it.
    EXPECT_TRUE(host::checkProfileFile(tree.at("missing.ini")));
}

// The counterpart to the links to devices: a link as such is no reason to refuse.
TEST(ProfileReadFile, ALinkToARegularFileIsRead)
{
    TempTree tree;
    const std::string real = tree.createFile("real.ini", "[P]\r\nk=linked\r\n");
    const std::string link = tree.at("zarn.ini");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    EXPECT_EQ(valueOf(host::readProfileString("P", "k", "dflt", 126, link)), "linked");
}

// What was read is used again only while the file is the same; any change by another program
// is read at the next look, however it was made.
struct OutsideChange {
    const char* what;
    // Runs between two reads of the same path and stands for another program.
    std::function<void(TempTree& tree, const std::string& path)> make;
    // Compared with the output of valueOf, so an error is written in angle brackets.
    const char* expected;
};

class ProfileOutsideChange : public ::testing::TestWithParam<OutsideChange> {};

TEST_P(ProfileOutsideChange, IsSeenAtTheNextRead)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    // This first read is needed: it gives the store something to keep that the change then makes
    // out of date.
    ASSERT_EQ(valueOf(host::readProfileString("P", "k", "dflt", 126, path)), "1");
    GetParam().make(tree, path);
    EXPECT_EQ(valueOf(host::readProfileString("P", "k", "dflt", 126, path)), std::string(GetParam().expected));
}

// Puts the access and modification times of an earlier stat back, to the nanosecond. The inode's
// change time cannot be set this way and moves with the call, so it remains as a sign that the
// file was touched.
void setTimes(const std::string& path, const struct stat& from)
{
    const struct timespec times[2] = {from.st_atim, from.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileOutsideChange,
    ::testing::Values(
        OutsideChange{"SameSizeInPlaceWithTheOldTimeStamp",
                      [](TempTree& tree, const std::string& path) {
                          struct stat old;
                          ASSERT_EQ(::stat(path.c_str(), &old), 0);
                          // As long as the old content, so neither the size nor, after the next
                          // line, the modification time gives the change away.
                          tree.createFile("zarn.ini", "[P]\r\nk=2\r\n");
                          setTimes(path, old);
                      },
                      "2"},
        OutsideChange{"ReplacedByRename",
                      [](TempTree& tree, const std::string& path) {
                          // Also of the old size, but a different file takes over the name, so its
                          // inode differs.
                          const std::string other = tree.createFile("new.ini", "[P]\r\nk=3\r\n");
                          ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
                      },
                      "3"},
        OutsideChange{"Grown",
                      [](TempTree& tree, const std::string&) { tree.createFile("zarn.ini", "[P]\r\nk=four\r\n"); },
                      "four"},
        OutsideChange{"Removed", [](TempTree&, const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); },
                      "dflt"},
        OutsideChange{"TurnedIntoAFifo",
                      [](TempTree&, const std::string& path) {
                          // mkfifo fails if the name is taken, so the file has to go first.
                          ASSERT_EQ(::unlink(path.c_str()), 0);
                          ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                      },
                      "<Not a regular file>"}),
    [](const auto& info) { return std::string(info.param.what); });

// One file is reached by its own path and through a link. Anything kept for one name must not
// outlive a write made through the other.
TEST(ProfileWriteFile, AWriteIsWhatTheNextReadGivesThroughEveryName)
{
    TempTree tree;
    const std::string real = tree.createFile("real/zarn.ini", "[P]\r\nk=1\r\nj=1\r\n");
    const std::string link = tree.at("zarn.ini");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // Both names are read before the writes, so that old content could be held for either of them.
    ASSERT_EQ(valueOf(host::readProfileString("P", "k", "", 126, link)), "1");
    ASSERT_EQ(valueOf(host::readProfileString("P", "k", "", 126, real)), "1");
    ASSERT_TRUE(host::writeProfileString("P", "k", "2", link));
    // This write has to start from the result of the one before it; working from older content
    // would set k back to 1.
    ASSERT_TRUE(host::writeProfileString("P", "j", "2", real));
    for (const std::string& name : {link, real}) {
        EXPECT_EQ(valueOf(host::readProfileString("P", "k", "", 126, name)), "2") << name;
        EXPECT_EQ(valueOf(host::readProfileString("P", "j", "", 126, name)), "2") << name;
    }
    EXPECT_EQ(tree.read("real/zarn.ini"), "[P]\r\nk=2\r\nj=2\r\n");
}

struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    // The whole file byte for byte, line endings included.
    std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Checks the bytes on disk and then that the new value can be read back.
TEST_P(ProfileWrite, ChangesOneLineAndKeepsTheRest)
{
    const WriteCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", c.before);
    ASSERT_TRUE(host::writeProfileString(c.section, c.key, c.value, path));
    EXPECT_EQ(tree.read("zarn.ini"), c.after);
    // Reading drops leading blanks, so " 1", stored as "A Drive= 1", comes back as "1". If a value
    // were all blanks, find_first_not_of would give npos and erase would empty it.
    std::string trimmed = c.value;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    EXPECT_EQ(valueOf(host::readProfileString(c.section, c.key, "?", 4095, path)), trimmed);
}

// A replacement keeps everything up to and including the "=", so "Line  1 =old" keeps its odd
// spacing. A new key goes behind the last key of its section and before the blank line that
// follows; a new section goes to the end. New lines take the ending the file uses, and a last line
// without one gets it first, so that "a=1" and "b=2" do not run together. Writing the value
// already there leaves the line untouched, blanks included.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"replace keeps position and CRLF", "; top\r\n[P]\r\na=1\r\nShow=All\r\nz=2\r\n[Q]\r\nx=y\r\n", "p",
                  "show", "Date", "; top\r\n[P]\r\na=1\r\nShow=Date\r\nz=2\r\n[Q]\r\nx=y\r\n"},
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
        WriteCase{"byte-order mark kept, first section found", "\xEF\xBB\xBF[P]\r\nk=1\r\n", "p", "k", "2",
                  "\xEF\xBB\xBF[P]\r\nk=2\r\n"},
        WriteCase{"same value keeps the line as written", "[P]\r\nk =  v  \r\n", "P", "k", "v", "[P]\r\nk =  v  \r\n"},
        WriteCase{"garbage and binary survive", "\xff\0junk\r\n[P]\r\nnoise\r\nk=1\r\n"s, "P", "k", "2",
                  "\xff\0junk\r\n[P]\r\nnoise\r\nk=2\r\n"s}),
    testing_support::NamedByWhat{});

// There is no line whose ending could be followed, so CRLF is the default.
TEST(ProfileWriteFile, CreatesAMissingFileWithCrLf)
{
    TempTree tree;
    const std::string path = tree.at("zarn.ini");
    ASSERT_TRUE(host::writeProfileString("Preferences", "Show", "All", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[Preferences]\r\nShow=All\r\n");
}

TEST(ProfileWriteFile, KeepsAOneMegabyteLine)
{
    TempTree tree;
    // The long line has no "=" and stands between the section and the key, so it has to be carried
    // over whole for the result to match.
    const std::string big = "[P]\r\n" + std::string(1 << 20, 'q') + "\r\nk=1\r\n";
    const std::string path = tree.createFile("zarn.ini", big);
    ASSERT_TRUE(host::writeProfileString("P", "k", "2", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\n" + std::string(1 << 20, 'q') + "\r\nk=2\r\n");
}

// Writing through a temporary and a rename puts a new file under the old name, so the mode has to
// be carried over on purpose.
TEST(ProfileWriteFile, KeepsPermissionsAndLeavesNoTemporary)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(host::writeProfileString("P", "k", "2", path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tree.path()))
        ++entries;
    // The one entry is zarn.ini itself; a second would be a forgotten temporary.
    EXPECT_EQ(entries, 1u);
}

// A rename onto the link's own name would replace the link with a plain file and leave the real
// one unchanged, so the write has to go to the link's target.
TEST(ProfileWriteFile, WritesThroughALinkAndKeepsIt)
{
    TempTree tree;
    const std::string real = tree.createFile("real/zarn.ini", "[P]\r\nk=1\r\n");
    const std::string link = tree.at("zarn.ini");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(host::writeProfileString("P", "k", "2", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(tree.read("real/zarn.ini"), "[P]\r\nk=2\r\n");
}

// A missing file is created, but a missing directory is not.
TEST(ProfileWriteFile, VanishedDirectoryGivesTheHostError)
{
    TempTree tree;
    const host::Status s = host::writeProfileString("P", "k", "v", tree.at("gone/zarn.ini"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "No such file or directory");
}

// Permissions bite only without privileges: the write runs in a child that drops them.
TEST(ProfileWriteFile, ReadOnlyDirectoryGivesTheHostErrorAndKeepsTheFile)
{
    TempTree tree;
    const std::string path = tree.createFile("ro/zarn.ini", "[P]\r\nk=1\r\n");
    // Lets the child reach the tree after it has given up its privileges.
    ASSERT_EQ(::chmod(tree.path().c_str(), 0755), 0);
    // The file is writable for everyone, so the refusal has to come from the directory, which
    // allows no new entry.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(tree.at("ro").c_str(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process may no longer change it. The code 2 tells
        // a failed drop of privileges from a wrong result, which is 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const host::Status s = host::writeProfileString("P", "k", "2", path);
        ::_exit(!s && s.error().text == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(tree.read("ro/zarn.ini"), "[P]\r\nk=1\r\n");
}

// A rename over the file needs permission on the directory alone, so the file's own mode has to be
// checked separately.
TEST(ProfileWriteFile, ReadOnlyFileIsRefusedAndKept)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const host::Status s = host::writeProfileString("P", "k", "2", path);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "Permission denied");
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\nk=1\r\n");
}

TEST(ProfileWriteFile, RefusesLineBreaksThatWouldAddLines)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\nk=1\r\n");
    EXPECT_FALSE(host::writeProfileString("P", "k", "2\r\n[Q]\r\nx=y", path));
    // Stored as "a=b=2", this would read back as the key a with the value "b=2".
    EXPECT_FALSE(host::writeProfileString("P", "a=b", "2", path));
    // The bracket would end the section's name early when the file is read again.
    EXPECT_FALSE(host::writeProfileString("P]x", "k", "2", path));
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\nk=1\r\n");
}

// A writer killed at any moment leaves the old or the new file, never a mix; the temporaries it
// leaves go at the next cleanup.
TEST(ProfileWriteFile, KilledWriterLeavesOldOrNewVersion)
{
    TempTree tree;
    // The two versions are equally long and differ in one letter near the end, so a partial write
    // matches neither. The 200000 bytes between make it likelier that the kill falls within a
    // write.
    const std::string versionA = "[P]\r\n" + std::string(200000, 'a') + "\r\nk=A\r\n";
    const std::string versionB = "[P]\r\n" + std::string(200000, 'a') + "\r\nk=B\r\n";
    const std::string path = tree.createFile("zarn.ini", versionA);
    // The delay grows from 1 ms to 14.3 ms in the last round, so the kills land at different
    // points of the writing.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child cannot fall through into the parent's code; the
            // kill below stops it. It starts with B, which differs from the file as first created.
            for (int i = 0;; ++i)
                (void)host::writeProfileString("P", "k", i % 2 ? "A" : "B", path);
        }
        ::usleep(static_cast<useconds_t>(1000 + round * 700));
        ::kill(child, SIGKILL);
        // The child has to be gone before the file is read, or it could still be writing.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = tree.read("zarn.ini");
        EXPECT_TRUE(now == versionA || now == versionB) << "round " << round << ", size " << now.size();
    }
    // Run once after all rounds, when no writer is left whose temporary could still be in use.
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
    // Same form but for another settings file, whose writer may still be at work.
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
    // The size of a list in which each name ends with a zero byte and one more zero closes the
    // list, so names and separators share listBytes - 2 characters.
    size_t listBytes;
    std::vector<std::string> expected;
};

class ProfileKeyList : public ::testing::TestWithParam<KeyListCase> {};

TEST_P(ProfileKeyList, NamesAsAListOfThatSizeHoldsThem)
{
    const KeyListCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.createFile("win.ini", c.file);
    // The section is asked for as "Extensions", while the first case spells it in small letters.
    const host::Result<std::vector<std::string>> keys = host::readProfileKeys("Extensions", c.listBytes, path);
    ASSERT_TRUE(keys) << keys.error().text;
    EXPECT_EQ(*keys, c.expected);
}

// txt and pdf need 4 + 4 + 1 = 9 bytes. With 8, one character is lost and pdf becomes pd. With 6,
// txt and its zero leave nothing for the second name, which is then dropped and not listed as
// empty. html with 4 bytes keeps ht, and with 2 or fewer nothing fits. A key that occurs again in
// another case is listed once, in its first spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileKeyList,
    ::testing::Values(
        KeyListCase{
            "in file order", "[extensions]\r\ntxt=a ^.txt\r\n pdf = b\r\n[Other]\r\nx=y\r\n", 3035, {"txt", "pdf"}},
        KeyListCase{"missing section", "[Other]\r\nx=y\r\n", 3035, {}},
        KeyListCase{"repeated key listed once", "[Extensions]\r\ntxt=a\r\nTXT=b\r\n", 3035, {"txt"}},
        KeyListCase{"exactly full", "[Extensions]\r\ntxt=a\r\npdf=b\r\n", 9, {"txt", "pdf"}},
        KeyListCase{"one byte short cuts the last name", "[Extensions]\r\ntxt=a\r\npdf=b\r\n", 8, {"txt", "pd"}},
        KeyListCase{"cut at a name's start", "[Extensions]\r\ntxt=a\r\npdf=b\r\n", 6, {"txt"}},
        KeyListCase{"cut inside a name", "[Extensions]\r\nhtml=a\r\n", 4, {"ht"}},
        KeyListCase{"room for the ends alone", "[Extensions]\r\nhtml=a\r\n", 2, {}},
        KeyListCase{"no room", "[Extensions]\r\nhtml=a\r\n", 1, {}}),
    testing_support::NamedByWhat{});

TEST(ProfileDocument, SerializeGivesBackTheBytesParsed)
{
    // Covers a blank line, mixed endings, a stray CR before a line ending, a last line without
    // one, zero and 0xff bytes, and a byte-order mark.
    for (const std::string& bytes : {"a\r\n\r\n[x]\nk=v\r\r\nlast"s + "\0\xff"s, "\xEF\xBB\xBF[x]\r\nk=v\r\n"s})
        EXPECT_EQ(host::ProfileDocument::parse(bytes).serialize(), bytes);
    // The mark stands right before the bracket and must not hide the first section.
    EXPECT_EQ(host::ProfileDocument::parse("\xEF\xBB\xBF[x]\r\nk=v\r\n").value("x", "k"), "v");
}

// The first entry is valid and comes first, so it would reach the file if the entries were checked
// and stored one by one; all have to be checked before anything is written.
TEST(ProfileWriteFile, OneUnstorableValueWritesNoKeyAtAll)
{
    TempTree tree;
    const std::string path = tree.createFile("zarn.ini", "[P]\r\na=1\r\n");
    const host::Status s = host::writeProfileEntries({{"P", "a", "2"}, {"Q", "b", "x\ny"}}, path);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, EINVAL);
    EXPECT_EQ(tree.read("zarn.ini"), "[P]\r\na=1\r\n");
}

} // namespace
