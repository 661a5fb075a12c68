// What a start, a later start and the session bus may name: paths, file:// URIs of this
// computer, and the refusals of everything else.
#include "ui/file_uri.h"
#include "ui/handed_item.h"

#include "host/environment.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <variant>

namespace {

using testing_support::TempTree;
using Problem = ui::FileUri::Problem;

// Runs tables of strings through the three functions that turn an argument into something on this
// computer. looksLikeUri tells addresses from paths, readFileUri gives a decoded host path or a
// Problem, and handedItemOf gives a folder with a file name that may be empty, or else a refusal
// text. The last test builds real files in a temporary tree, because its results depend on what
// exists on disk.
TEST(FileUri, SchemesAreToldFromPaths)
{
    // A colon alone does not make a URI: notes:2024, C:\WORK and the mailto address count as
    // paths, while FILE:/tmp/x counts as a URI despite its capitals and single slash.
    const std::pair<const char*, bool> cases[] = {
        {"file:///tmp/x", true},
        {"FILE:/tmp/x", true},
        {"https://example.com/", true},
        {"smb://server/share", true},
        {"/tmp/file:x", false},
        {"notes:2024", false},
        {"C:\\WORK", false},
        {"relative/path", false},
        {"-x", false},
        {"", false},
        {"1http://x", false},
        {"mailto:me@example.com", false},
    };
    for (const auto& [text, uri] : cases)
        EXPECT_EQ(ui::looksLikeUri(text), uri) << text;
}

TEST(FileUri, OnlyFilesOfThisComputerArePaths)
{
    // A URI that names this computer must read like one with localhost or with no host, so the
    // table needs the machine's real name.
    const std::string here = host::hostName();
    // Escapes decode to raw bytes: %C3%A9 becomes a two-byte UTF-8 letter, and a lone %E9 stays
    // the byte E9 although it is not valid UTF-8. %2F and %00 are refused, since a decoded slash
    // would split the name and a NUL would end a C path early.
    const struct {
        std::string uri;
        Problem problem;
        std::string path;
    } cases[] = {
        {"file:///tmp/a%20b/%C3%A9t%E9.txt", Problem::None, "/tmp/a b/\xC3\xA9t\xE9.txt"},
        {"file://localhost/tmp/x", Problem::None, "/tmp/x"},
        {"file://" + here + "/tmp/x", Problem::None, "/tmp/x"},
        {"file://elsewhere.invalid/tmp/x", Problem::OtherComputer, ""},
        {"file:///tmp/a%2Fb", Problem::InvalidName, ""},
        {"file:///tmp/a%00b", Problem::InvalidName, ""},
        {"https://example.com/x", Problem::NotAFile, ""},
    };
    for (const auto& c : cases) {
        const ui::FileUri read = ui::readFileUri(c.uri);
        EXPECT_EQ(read.problem, c.problem) << c.uri;
        EXPECT_EQ(read.hostPath, c.path) << c.uri;
    }
    EXPECT_EQ(ui::readFileUri("https://example.com/x").scheme, "https");
}

TEST(HandedItem, AFolderAFileALinkAndTheRefusals)
{
    TempTree tree;
    tree.createFile("work/notes.txt", "x");
    tree.createDir("work/sub");
    // The target is relative, so it resolves beside the link, to work/notes.txt.
    ASSERT_EQ(::symlink("notes.txt", tree.at("work/link").c_str()), 0);
    const std::string work = tree.at("work");
    const struct {
        std::string argument;
        std::string folder;
        std::string file;
    } shown[] = {
        {work, work, ""},
        {work + "/sub/..", work, ""},
        {work + "/notes.txt", work, "notes.txt"},
        {work + "/link", work, "link"}, // a link to a file keeps its own name
        {"file://" + work + "/notes.txt", work, "notes.txt"},
    };
    for (const auto& c : shown) {
        const std::variant<ui::HandedItem, std::string> item = ui::handedItemOf(c.argument);
        // The message is evaluated only when the assertion fails, and then the variant does hold
        // the string; on an item std::get would throw.
        ASSERT_TRUE(std::holds_alternative<ui::HandedItem>(item)) << c.argument << ": " << std::get<std::string>(item);
        EXPECT_EQ(std::get<ui::HandedItem>(item).folder, c.folder) << c.argument;
        EXPECT_EQ(std::get<ui::HandedItem>(item).file, c.file) << c.argument;
    }
    // The slash after notes.txt asks for a folder, so an existing plain file is still refused.
    const std::pair<std::string, std::string> refused[] = {
        {work + "/gone", "Zarn cannot open " + work + "/gone: No such file or directory"},
        {work + "/notes.txt/", "Zarn cannot open " + work + "/notes.txt/: Not a directory"},
        {"sftp://host/x", "Zarn cannot open sftp://host/x: \"sftp:\" addresses are no files of this computer"},
        {"file://elsewhere.invalid/x", "Zarn cannot open file://elsewhere.invalid/x: it is a file of another computer"},
    };
    for (const auto& [argument, refusal] : refused) {
        const std::variant<ui::HandedItem, std::string> item = ui::handedItemOf(argument);
        ASSERT_TRUE(std::holds_alternative<std::string>(item)) << argument;
        EXPECT_EQ(std::get<std::string>(item), refusal);
    }
}

} // namespace
