/*
 * Checks the conversions between the texts stored for the show and sort modes and their enum
 * values, in both directions. The two readers differ: show modes must match exactly and otherwise
 * give None, while sort modes ignore case and outer blanks and fall back to Name.
 */
#include "shell/list_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using shell::ShowMode;
using shell::SortMode;

TEST(ListModes, ShowModeIsComparedExactly)
{
    // A different case, a shortened word or a leading blank is enough to give None.
    const std::vector<std::pair<std::string, ShowMode>> cases = {
        {"All", ShowMode::All},   {"Size", ShowMode::Size}, {"Date", ShowMode::Date},
        {"Time", ShowMode::Time}, {"all", ShowMode::None},  {"DATE", ShowMode::None},
        {"", ShowMode::None},     {"Al", ShowMode::None},   {" Size", ShowMode::None},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(shell::showModeOf(text), mode) << text;
}

TEST(ListModes, SortModeIsComparedWithoutCaseOrSurroundingBlanks)
{
    // Blanks are dropped at the ends only, so "da te" is not date, and neither a part of a word
    // nor a longer word counts.
    const std::vector<std::pair<std::string, SortMode>> cases = {
        {"extension", SortMode::Extension},
        {"Extension", SortMode::Extension},
        {"date", SortMode::Date},
        {" DATE ", SortMode::Date},
        {"SIZE", SortMode::Size},
        {"size", SortMode::Size},
        {"name", SortMode::Name},
        {"", SortMode::Name},
        {"ext", SortMode::Name},
        {"sizes", SortMode::Name},
        {"da te", SortMode::Name},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(shell::sortModeOf(text), mode) << text;
}

TEST(ListModes, StoredTextsAreCapitalisedAndReadBackAsTheirMode)
{
    const std::vector<std::pair<ShowMode, std::string>> shows = {
        {ShowMode::All, "All"},   {ShowMode::Size, "Size"}, {ShowMode::Date, "Date"},
        {ShowMode::Time, "Time"}, {ShowMode::None, ""},
    };
    for (const auto& [mode, text] : shows) {
        EXPECT_EQ(shell::showModeText(mode), text);
        // The round trip holds for None too: it is stored as an empty text, which reads back as
        // None.
        EXPECT_EQ(shell::showModeOf(shell::showModeText(mode)), mode) << text;
    }
    const std::vector<std::pair<SortMode, std::string>> sorts = {
        {SortMode::Name, "Name"},
        {SortMode::Size, "Size"},
        {SortMode::Date, "Date"},
        {SortMode::Extension, "Extension"},
    };
    for (const auto& [mode, text] : sorts) {
        EXPECT_EQ(shell::sortModeText(mode), text);
        // The stored texts are capitalised, so this relies on sortModeOf ignoring case.
        EXPECT_EQ(shell::sortModeOf(shell::sortModeText(mode)), mode) << text;
    }
}

} // namespace
