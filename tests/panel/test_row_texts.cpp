/*
 * Checks the functions that format the single cells and totals of the file list.
 */
#include "panel/row_texts.h"

#include "panel/entry_builders.h"

#include <gtest/gtest.h>

using namespace panel;
using panel_testing::fileEntry;
using panel_testing::localTime;
using shell::ShowMode;

namespace {

TEST(RowTexts, DateAndTimeAreTwoDigitFieldsOfTheLocalTime)
{
    // localTime builds the value from local fields, so the expected texts do not depend on the
    // time zone of the machine.
    EXPECT_EQ(dateText(localTime(2003, 1, 5, 7, 8, 9)), "01/05/03");
    EXPECT_EQ(timeText(localTime(2003, 1, 5, 7, 8, 9)), "07:08:09");
    EXPECT_EQ(dateText(localTime(1999, 12, 31, 23, 59, 58)), "12/31/99");
    EXPECT_EQ(timeText(localTime(1999, 12, 31, 23, 59, 58)), "23:59:58");
}

TEST(RowTexts, TheNameCellShowsABlankAndThirteenCharacters)
{
    EXPECT_EQ(nameCellText(fileEntry("a.txt")), " a.txt");
    EXPECT_EQ(nameCellText(fileEntry("abcdefghijklmnop.txt")), " abcdefghijklm");
    // Characters, not bytes: a UTF-8 name is not cut inside a character.
    EXPECT_EQ(nameCellText(fileEntry("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9xyz")),
              " \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9xyz");
    // Bytes that are not valid UTF-8 count as one character each: two of them and the eleven
    // letters up to k make the thirteen.
    EXPECT_EQ(nameCellText(fileEntry("\xff\xfe"
                                     "abcdefghijklmn")),
              " \xff\xfe"
              "abcdefghijk");
}

TEST(RowTexts, SizesAndCounts)
{
    EXPECT_EQ(sizeText(0, ShowMode::Size, ","), "0");
    // Only the All view leaves a zero size blank.
    EXPECT_EQ(sizeText(0, ShowMode::All, ","), "");
    EXPECT_EQ(sizeText(999, ShowMode::Size, ","), "999");
    // Sizes beyond 32 bits keep all their digits.
    EXPECT_EQ(sizeText(5'000'000'000, ShowMode::All, ","), "5,000,000,000");
    EXPECT_EQ(fileCountText(0), " 0");
    EXPECT_EQ(fileCountText(100000), " 100000");
    EXPECT_EQ(totalBytesText(0, ","), "0");
    EXPECT_EQ(totalBytesText(1234, ","), "1,234");
}

} // namespace
