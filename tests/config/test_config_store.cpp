/*
 * Follows settings from a ConfigInput into an AppState through applyConfigInput, out to an ini
 * file through writeConfiguration and back through shell::loadSettings. Expected files are spelled
 * out byte by byte, so blanks, key order and CRLF line ends are all held fixed. The disk cases
 * each work in a TempTree of their own and share just the builders colorLine and sampleState.
 * Refused writes are checked twice, by the error text and by the bytes still in the file. The
 * extension filter and the colour table are tested at the end without a file.
 */
#include "config/color_chart_entries.h"
#include "config/config_store.h"
#include "config/extension_text.h"
#include "shell/settings.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using config::ConfigInput;
using shell::ShowMode;
using shell::SortMode;
using testing_support::TempTree;

// Pads or cuts the texts to the widths of a colour line, 3 characters for the extension and 13 for
// the colour name, so "c" becomes "c" and two blanks. A longer text loses its tail without notice.
shell::ColorLine colorLine(std::string ext, std::string name, int no)
{
    shell::ColorLine rec;
    rec.ext = ext;
    rec.ext.resize(3, ' ');
    rec.colorName = name;
    rec.colorName.resize(13, ' ');
    rec.colorNumber = static_cast<std::int16_t>(no);
    return rec;
}

TEST(ConfigStore, ColorLineValues)
{
    // The colour name loses its padding on the way out, while the extension keeps it, as the "c"
    // case below shows.
    EXPECT_EQ(config::colorLineValue(colorLine("txt", "Light Blue", 9)), "txt!Light Blue! 9");
    EXPECT_EQ(config::colorLineValue(colorLine("c", "Red", 4)), "c  !Red! 4");
    // One blank precedes the number whatever its length: 9 gives " 9" and 14 gives " 14", so it is
    // not alignment to two columns.
    EXPECT_EQ(config::colorLineValue(colorLine("bat", "Yellow", 14)), "bat!Yellow! 14");
    // A default line still has a full value, which is why the file written further down has
    // entries for unused lines too.
    EXPECT_EQ(config::colorLineValue(shell::ColorLine{}), "   !! 0");
}

TEST(ConfigStore, ApplyLowerCasesExtensionsKeepsColoursAndTrimsPaths)
{
    shell::AppState state;
    // The colour is set before the input is applied, to show that a new extension leaves it in
    // place.
    state.colorLines[0] = colorLine("", "Red", 4);
    ConfigInput input;
    input.extTexts[0] = "C";
    input.extTexts[1] = "TXT";
    // The order here is startup directory, editor, undelete, archiver, viewer. The blanks stand in
    // front, behind or on both sides, so trimming is tried at either end.
    input.supportTexts = {"  c:\\work ", "c:\\ed.exe", "c:\\undel.exe", " c:\\zip.exe", "c:\\view.exe  "};
    input.show = ShowMode::Time;
    input.sort = SortMode::Extension;
    config::applyConfigInput(state, input);

    EXPECT_EQ(state.colorLines[0].ext, "c  ");
    EXPECT_EQ(state.colorLines[0].colorNumber, 4);
    EXPECT_EQ(state.colorLines[1].ext, "txt");
    // The input set no text for this line, and the result is three blanks, not an empty string.
    EXPECT_EQ(state.colorLines[9].ext, "   ");
    EXPECT_EQ(state.startupDir, "c:\\work");
    EXPECT_EQ(state.editorProgram, "c:\\ed.exe");
    EXPECT_EQ(state.undeleteProgram, "c:\\undel.exe");
    EXPECT_EQ(state.archiverProgram, "c:\\zip.exe");
    EXPECT_EQ(state.viewerProgram, "c:\\view.exe");
    // The state holds the modes as words, the same words that go into the file.
    EXPECT_EQ(state.showMode, "Time");
    EXPECT_EQ(state.sortMode, "Extension");
}

// Three filled colour lines, the rest left at their defaults. No ini file is named in the state,
// so a test passes the path itself or sets iniFile before it loads.
shell::AppState sampleState()
{
    shell::AppState state;
    state.colorLines[0] = colorLine("txt", "Light Blue", 9);
    state.colorLines[1] = colorLine("c", "Red", 4);
    state.colorLines[2] = colorLine("bat", "Yellow", 14);
    state.undeleteProgram = "c:\\dos\\undelete.exe";
    state.viewerProgram = "c:\\bin\\less";
    state.startupDir = "C:\\";
    state.editorProgram = "c:\\bin\\vi";
    state.archiverProgram = "c:\\bin\\zip";
    state.showMode = "All";
    state.sortMode = "Extension";
    return state;
}

TEST(ConfigStore, WritesEveryKeyInOrder)
{
    TempTree tree;
    const std::string file = tree.at("zarn.ini");
    ASSERT_TRUE(config::writeConfiguration(sampleState(), file));

    // The comparison is exact, so the spelling of each section and key counts. Two blanks follow
    // "Line" for number 10 as for number 1. The startup directory ends in one backslash of its
    // own, directly followed by the CRLF.
    const std::string expected = "[Extension Info]\r\n"
                                 "Line  1=txt!Light Blue! 9\r\n"
                                 "Line  2=c  !Red! 4\r\n"
                                 "Line  3=bat!Yellow! 14\r\n"
                                 "Line  4=   !! 0\r\n"
                                 "Line  5=   !! 0\r\n"
                                 "Line  6=   !! 0\r\n"
                                 "Line  7=   !! 0\r\n"
                                 "Line  8=   !! 0\r\n"
                                 "Line  9=   !! 0\r\n"
                                 "Line  10=   !! 0\r\n"
                                 "[Undelete Program]\r\n"
                                 "Undelete Program=c:\\dos\\undelete.exe\r\n"
                                 "[Viewer Program]\r\n"
                                 "Viewer Program=c:\\bin\\less\r\n"
                                 "[Start Up Directory]\r\n"
                                 "Start Up Directory=C:\\\r\n"
                                 "[Windows Editor]\r\n"
                                 "Windows Editor=c:\\bin\\vi\r\n"
                                 "[Windows Archiever]\r\n"
                                 "Windows Archiever=c:\\bin\\zip\r\n"
                                 "[Preferences]\r\n"
                                 "Show=All\r\n"
                                 "Sort=Extension\r\n";
    EXPECT_EQ(tree.read("zarn.ini"), expected);
}

TEST(ConfigStore, KeepsOtherSectionsOfTheFile)
{
    TempTree tree;
    tree.createFile("zarn.ini", "[Hardware]\r\nA Drive= 1\r\n");
    ASSERT_TRUE(config::writeConfiguration(sampleState(), tree.at("zarn.ini")));
    const std::string text = tree.read("zarn.ini");
    // rfind from position 0 can match at the start alone, so this is a "starts with" test: the
    // foreign section stays first and the new ones follow it.
    EXPECT_EQ(text.rfind("[Hardware]\r\nA Drive= 1\r\n[Extension Info]\r\n", 0), 0u) << text;
}

// The configuration window offers no Trash setting: saving keeps the one the file has.
TEST(ConfigStore, KeepsTheTrashSettingOfPreferences)
{
    TempTree tree;
    tree.createFile("zarn.ini", "[Preferences]\r\nDelete To Trash=0\r\n");
    // The zero can survive only if the writer merges its keys into the existing [Preferences]
    // section instead of replacing it.
    ASSERT_TRUE(config::writeConfiguration(sampleState(), tree.at("zarn.ini")));
    shell::AppState loaded;
    loaded.iniFile = tree.at("zarn.ini");
    shell::loadSettings(loaded);
    EXPECT_FALSE(loaded.deleteToTrash);
    EXPECT_NE(tree.read("zarn.ini").find("Delete To Trash=0\r\n"), std::string::npos);
}

// Written by the writer, loaded, written again: not a byte changes.
TEST(ConfigStore, LoadSaveLoadLeavesTheFileIdentical)
{
    TempTree tree;
    shell::AppState first = sampleState();
    first.iniFile = tree.at("zarn.ini");
    ASSERT_TRUE(config::writeConfiguration(first, first.iniFile));
    const std::string written = tree.read("zarn.ini");

    shell::AppState loaded;
    loaded.iniFile = first.iniFile;
    shell::loadSettings(loaded);
    // Indexes count from 0, so the three filled lines of sampleState end at 2.
    ASSERT_EQ(loaded.lastColorLine, 2);
    ConfigInput input;
    // The values pass through the sanitiser and the mode look-ups before they are applied, so the
    // byte comparison covers these conversions too: "c" with two blanks is stripped to "c" and
    // then padded again.
    for (int i = 0; i < shell::kColorLines; ++i)
        input.extTexts[i] = config::sanitizeExtension(loaded.colorLines[i].ext);
    input.supportTexts = {loaded.startupDir, loaded.editorProgram, loaded.undeleteProgram, loaded.archiverProgram,
                          loaded.viewerProgram};
    input.show = shell::showModeOf(loaded.showMode);
    input.sort = shell::sortModeOf(loaded.sortMode);
    config::applyConfigInput(loaded, input);
    ASSERT_TRUE(config::writeConfiguration(loaded, loaded.iniFile));

    EXPECT_EQ(tree.read("zarn.ini"), written);
}

TEST(ConfigStore, ReadOnlyFileIsReportedAndLeftAsItWas)
{
    TempTree tree;
    const std::string file = tree.createFile("zarn.ini", "[Preferences]\r\nShow=Date\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The status is kept and the mode put back before the assertions, because a failed ASSERT
    // leaves the test at once and would skip a later chmod.
    const host::Status s = config::writeConfiguration(sampleState(), file);
    ::chmod(file.c_str(), 0644);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "Cannot save " + file + ": Permission denied");
    EXPECT_EQ(tree.read("zarn.ini"), "[Preferences]\r\nShow=Date\r\n");
}

TEST(ConfigStore, AValueThatCannotBeStoredIsNamedAndNothingIsWritten)
{
    TempTree tree;
    const std::string file = tree.createFile("zarn.ini", "[Preferences]\r\nShow=Date\r\n");
    shell::AppState state = sampleState();
    // The explicit length 7 keeps the NUL and the x after it. Without it the string would end at
    // the NUL and hold a path that can be stored.
    state.editorProgram = std::string("c:\\ed\0x", 7);
    const host::Status s = config::writeConfiguration(state, file);
    ASSERT_FALSE(s);
    // The message says "Editor", while the key in the file is "Windows Editor".
    EXPECT_EQ(s.error().text, "Editor cannot be saved: it holds a line break or a NUL character.");
    EXPECT_EQ(tree.read("zarn.ini"), "[Preferences]\r\nShow=Date\r\n");
}

// A line saved as it was loaded is written back as it was read; an edited one in the writer's form.
TEST(ConfigStore, AnUneditedColourLineIsWrittenBackAsRead)
{
    TempTree tree;
    shell::AppState state;
    // Each line departs from the writer's form: the first has a two-byte UTF-8 letter, the second
    // capitals and no blank before the number, the third just lacks that blank.
    state.iniFile = tree.createFile("zarn.ini", "[Extension Info]\r\nLine  1=\xC3\xA9xe!Yellow! 6\r\n"
                                                "Line  2=TXT!Red!4\r\nLine  3=c  !Red!4\r\n");
    shell::loadSettings(state);
    // This has to be taken after loading and before applyConfigInput changes the state, since the
    // writer is given it as the record of what was read.
    const config::ColorLinesAsRead asRead = config::colorLinesAsRead(state);
    ConfigInput input;
    for (int i = 0; i < shell::kColorLines; ++i)
        input.extTexts[i] = config::sanitizeExtension(state.colorLines[i].ext);
    input.extTexts[2] = "h";
    config::applyConfigInput(state, input);
    ASSERT_TRUE(config::writeConfiguration(state, state.iniFile, asRead));
    const std::string text = tree.read("zarn.ini");
    EXPECT_EQ(text.rfind("[Extension Info]\r\nLine  1=\xC3\xA9xe!Yellow! 6\r\nLine  2=TXT!Red!4\r\n"
                         "Line  3=h  !Red! 4\r\nLine  4=   !! 0\r\n",
                         0),
              0u)
        << text;
}

TEST(ConfigStore, DeletedFileIsCreatedAgain)
{
    TempTree tree;
    const std::string file = tree.at("zarn.ini");
    ASSERT_TRUE(config::writeConfiguration(sampleState(), file));
    ASSERT_EQ(::unlink(file.c_str()), 0);
    // The writer has to make the file again rather than report it missing.
    ASSERT_TRUE(config::writeConfiguration(sampleState(), file));
    EXPECT_NE(tree.read("zarn.ini").find("Line  10=   !! 0\r\n"), std::string::npos);
}

TEST(ExtensionText, Sanitising)
{
    // Each pair is the typed text and what is kept. Unwanted characters are dropped before the
    // rest is cut to three: ".txt" gives "txt", where cutting first would leave "tx". Capitals
    // stay, as lower-casing is left to applyConfigInput. The "!" that separates the fields of a
    // colour line is among the characters dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"txt", "txt"},   {"TXT", "TXT"}, {"c", "c"},     {"", ""},         {"html", "htm"}, {".txt", "txt"},
        {"t x", "tx"},    {"a!b", "ab"},  {"   ", ""},    {"1-2_3", "1-2"}, {"é", ""},       {"c++", "c++"},
        {"a=b;c", "a=b"}, {"$$$", "$$$"}, {"~1-", "~1-"}, {"a\tb", "ab"},   {"!!!", ""},     {"x\x7f", "x"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(config::sanitizeExtension(typed), kept) << typed;
}

TEST(ColorChartEntries, OfferEveryColourButBlackAndTheGrays)
{
    std::vector<int> offered;
    for (const auto& e : config::kColorChartEntries)
        offered.push_back(e.paletteIndex);
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15}));
    // A position in the table is not a palette index: 0, 7 and 8 are left out, so position 6 holds
    // colour 9 and position 12 holds colour 15.
    EXPECT_EQ(config::kColorChartEntries[6].caption, "Light Blue");
    EXPECT_EQ(config::kColorChartEntries[12].caption, "Bright White");
    // A longer caption would not fit the fixed-width name field of a colour line.
    for (const auto& e : config::kColorChartEntries)
        EXPECT_LE(e.caption.size(), shell::kColorNameWidth) << e.caption;
}

} // namespace
