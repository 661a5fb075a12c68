/*
 * Checks how ini text becomes an AppState: first the small text and colour line parsers on plain
 * strings, then whole loads from files in a temporary tree. loadFrom writes the text, points a
 * fresh state at it and loads, so nothing carries over between two loads in one test. colorSection
 * builds the numbered colour lines for it. The association tests write a win.ini themselves, or
 * leave it out, and call loadAssociations directly.
 */
#include "shell/fixed_text.h"
#include "shell/settings.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>

using shell::AppState;
using testing_support::TempTree;

namespace {

AppState loadFrom(const TempTree& tree, const std::string& ini)
{
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before loadSettings reads it. Binary mode keeps the line ends and NUL bytes as given, and an
    // earlier zarn.ini in the tree is replaced.
    std::ofstream(tree.at("zarn.ini"), std::ios::binary) << ini;
    AppState state;
    state.iniFile = tree.at("zarn.ini");
    shell::loadSettings(state);
    return state;
}

std::string colorSection(const std::vector<std::string>& lines)
{
    std::string s = "[Extension Info]\r\n";
    // Keys count from 1 and colorLines from 0: lines[2] is written as "Line  3" and read back into
    // colorLines[2]. Two blanks stand before the number, before 10 as well.
    for (size_t i = 0; i < lines.size(); ++i)
        s += "Line  " + std::to_string(i + 1) + "=" + lines[i] + "\r\n";
    return s;
}

} // namespace

TEST(CutAtNul, CutsBeforeTheFirstNul)
{
    EXPECT_EQ(shell::cutAtNul("abc"), "abc");
    // The explicit length matters: without it the string would end at the NUL before cutAtNul saw
    // it.
    EXPECT_EQ(shell::cutAtNul(std::string("\0abc", 4)), "");
    EXPECT_EQ(shell::cutAtNul(std::string("ab\0c", 4)), "ab");
}

TEST(FixedField, PadsAndCuts)
{
    EXPECT_EQ(shell::fixedField("c", 3), "c  ");
    EXPECT_EQ(shell::fixedField("html", 3), "htm");
    // "Light Magenta" has exactly 13 characters and fits whole; a fourteenth is dropped.
    EXPECT_EQ(shell::fixedField("Light Magenta", 13), "Light Magenta");
    EXPECT_EQ(shell::fixedField("Light Magentas", 13), "Light Magenta");
}

struct ColorLineCase {
    const char* value;
    // True where parseColorLine must return false. In a load such a line is skipped and does not
    // stop the lines after it.
    bool endsTable;
    const char* ext;
    const char* name;
    int number;
};

class ColorLine : public ::testing::TestWithParam<ColorLineCase> {};

TEST_P(ColorLine, ParsesByTheReaderRules)
{
    const ColorLineCase& c = GetParam();
    shell::ColorLine line;
    ASSERT_EQ(!shell::parseColorLine(c.value, line), c.endsTable) << c.value;
    // The remaining columns are not compared for a refused line.
    if (c.endsTable)
        return;
    // The extension is compared with its padding, as in "c  "; the colour name is compared without
    // it.
    EXPECT_EQ(line.ext, c.ext);
    EXPECT_EQ(shell::trimBlanks(line.colorName), c.name);
    EXPECT_EQ(line.colorNumber, c.number);
}

// A line is refused when its extension is empty or blank, or when it has no "!" at all. Otherwise
// the extension is lowered, the name cut to 13 characters and the number read from its leading
// digits after any blanks: "  12zz" gives 12, "x5" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ColorLine,
    ::testing::Values(ColorLineCase{"txt!Light Blue! 9", false, "txt", "Light Blue", 9},
                      ColorLineCase{"c  !Red! 4", false, "c  ", "Red", 4},
                      ColorLineCase{"bat!Yellow! 14", false, "bat", "Yellow", 14},
                      ColorLineCase{"TXT!Red! 4", false, "txt", "Red", 4}, ColorLineCase{"   !! 0", true, "", "", 0},
                      ColorLineCase{"!! 0", true, "", "", 0}, ColorLineCase{"x", true, "", "", 0},
                      ColorLineCase{"", true, "", "", 0},
                      // The second "!" as the last character is never found.
                      ColorLineCase{"doc!Blue!", false, "doc", "", 0},
                      ColorLineCase{"doc!Blue!x5", false, "doc", "Blue", 0},
                      ColorLineCase{"doc!A very long colour name! 3", false, "doc", "A very long c", 3},
                      ColorLineCase{"\x01\xff\xfe!bin!  12zz", false, "\x01\xff\xfe", "bin", 12}));

// An emptied box is written as a line without an extension; the lines after it still count.
TEST(LoadSettings, EmptyColourLinesAreSkippedAndTheLinesAfterThemKept)
{
    TempTree tree;
    AppState s = loadFrom(tree, colorSection({"txt!Light Blue! 9", "c  !Red! 4", "   !! 0", "bat!Yellow! 14"}));
    // lastColorLine is the index of the last usable line, not a count: the blank third line keeps
    // its place and the fourth gives 3.
    EXPECT_EQ(s.lastColorLine, 3);
    EXPECT_EQ(s.colorLines[0].ext, "txt");
    EXPECT_EQ(s.colorLines[1].ext, "c  ");
    EXPECT_EQ(s.colorLines[2].ext, "   ");
    EXPECT_EQ(s.colorLines[3].ext, "bat");
    EXPECT_EQ(s.colorLines[3].colorNumber, 14);

    s = loadFrom(tree, colorSection({"   !Cyan! 3", "!! 0", "x", "log!Red! 4"}));
    EXPECT_EQ(s.lastColorLine, 3);
    // A refused line leaves its number at 0, although the text says 3.
    EXPECT_EQ(s.colorLines[0].colorNumber, 0);
    EXPECT_EQ(s.colorLines[3].ext, "log");
}

TEST(LoadSettings, AllTenLinesAndAMissingFirstLine)
{
    TempTree tree;
    std::vector<std::string> ten(10, "abc!Red! 4");
    EXPECT_EQ(loadFrom(tree, colorSection(ten)).lastColorLine, 9);
    // With the first line missing, the second still lands at index 1 instead of moving up.
    const AppState s = loadFrom(tree, "[Extension Info]\r\nLine  2=abc!Red! 4\r\n");
    EXPECT_EQ(s.lastColorLine, 1);
    EXPECT_EQ(s.colorLines[1].ext, "abc");
    // -1 means that no line was usable.
    EXPECT_EQ(loadFrom(tree, "[Extension Info]\r\nLine  1=   !! 0\r\n").lastColorLine, -1);
}

TEST(LoadSettings, DefaultsWithoutPreferencesAndLimits)
{
    TempTree tree;
    AppState s = loadFrom(tree, "[Other]\r\nx=1\r\n");
    EXPECT_EQ(s.showMode, "Size");
    EXPECT_EQ(s.sortMode, "name");
    EXPECT_EQ(s.startupDir, "");

    // Section and key names match in either case and blanks around "=" are dropped. The show value
    // is cut to "Date" and the sort value lowered.
    s = loadFrom(tree, "[preferences]\r\nSHOW = Date and more\r\nsort=Extension\r\n");
    EXPECT_EQ(s.showMode, "Date");
    EXPECT_EQ(s.sortMode, "extension");
}

TEST(LoadSettings, PathsAreReadWhole)
{
    TempTree tree;
    // The paths are 163 and 203 characters long, so cutting them to a shorter fixed length would
    // fail here.
    const std::string dir = "C:\\" + std::string(160, 'd');
    const std::string viewer = "c:\\" + std::string(200, 'v');
    const AppState s = loadFrom(tree, "[Start Up Directory]\r\nStart Up Directory=" + dir +
                                          "\r\n[Viewer Program]\r\nViewer Program=" + viewer + "\r\n");
    EXPECT_EQ(s.startupDir, dir);
    EXPECT_EQ(s.viewerProgram, viewer);
}

TEST(LoadSettings, MissingFileGivesEveryDefault)
{
    AppState s;
    // A file that cannot be opened is no error for the caller; the load ends with the defaults.
    s.iniFile = "/nonexistent/zarn.ini";
    shell::loadSettings(s);
    EXPECT_EQ(s.lastColorLine, -1);
    EXPECT_EQ(s.showMode, "Size");
    EXPECT_EQ(s.sortMode, "name");
    EXPECT_TRUE(s.viewerProgram.empty());
}

TEST(LoadSettings, GarbageAndDuplicateSectionsLoadByTheRules)
{
    TempTree tree;
    // The length 12 counts the leading NUL, which would otherwise end the literal at once. A line
    // of 1 MiB follows, so the reader must get past both to reach the sections.
    std::string ini = std::string("\x00\x01garbage\xff\r\n", 12) + std::string(1 << 20, 'x') + "\r\n";
    ini += "[Viewer Program]\r\nViewer Program=c:\\bin\\less\r\n";
    ini += "[Viewer Program]\r\nViewer Program=c:\\other\r\n";
    ini += "[Preferences]\r\nShow=All\r\n";
    const AppState s = loadFrom(tree, ini);
    // Of two sections with the same name the first one wins.
    EXPECT_EQ(s.viewerProgram, "c:\\bin\\less");
    EXPECT_EQ(s.showMode, "All");
    EXPECT_EQ(s.lastColorLine, -1);
}

TEST(LoadAssociations, ProgramIsTheTextBeforeTheFirstBlank)
{
    TempTree tree;
    std::ofstream(tree.at("win.ini"), std::ios::binary)
        << "[Extensions]\r\ntxt=notepad.exe ^.txt\r\nhtml=browser ^.html\r\nhtm=viewer ^.htm\r\n"
           "doc=writer\r\n";
    AppState s;
    shell::loadAssociations(s, tree.at("win.ini"));
    // Entries are not merged: html and htm both shorten to htm, yet four remain.
    ASSERT_EQ(s.associations.size(), 4u);
    EXPECT_EQ(s.associations[0].ext, "txt");
    EXPECT_EQ(s.associations[0].program, "notepad.exe");
    // A four-letter key keeps three letters and is looked up under them.
    EXPECT_EQ(s.associations[1].ext, "htm");
    // This entry comes from the html line but gets the program of the htm line, because the lookup
    // uses the shortened key and passes over html=browser.
    EXPECT_EQ(s.associations[1].program, "viewer");
    // A value without a blank is taken whole.
    EXPECT_EQ(s.associations[3].program, "writer");
}

TEST(LoadAssociations, MissingSectionGivesNone)
{
    TempTree tree;
    AppState s;
    // No win.ini was written to this tree, so a missing file counts like a missing section.
    shell::loadAssociations(s, tree.at("win.ini"));
    EXPECT_TRUE(s.associations.empty());
}

TEST(LoadSettings, DeleteToTrashIsOnUnlessItIsZero)
{
    TempTree tree;
    // Only 0 turns the setting off, with or without blanks around it. A missing key, an empty
    // value and a word such as "no" leave it on.
    const struct {
        std::string ini;
        bool on;
    } cases[] = {
        {"[Preferences]\r\nShow=All\r\n", true},
        {"[Preferences]\r\nDelete To Trash=0\r\n", false},
        {"[preferences]\r\ndelete to trash = 0 \r\n", false},
        {"[Preferences]\r\nDelete To Trash=1\r\n", true},
        {"[Preferences]\r\nDelete To Trash=no\r\n", true},
        {"[Preferences]\r\nDelete To Trash=\r\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadFrom(tree, c.ini).deleteToTrash, c.on) << c.ini;
}
