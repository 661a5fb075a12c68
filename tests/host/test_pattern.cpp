/*
 * Runs host::matchesPattern over a table of DOS-style wildcard patterns and compares the answer
 * with the one each row expects. A single parameterised body handles the whole table, so a further
 * rule is covered by adding a row.
 */
#include "host/pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, MatchesAsDosDid)
{
    const PatternCase& c = GetParam();
    // The generated test names carry just the row's index, so pattern and name go into the failure
    // text.
    EXPECT_EQ(host::matchesPattern(c.pattern, c.name), c.matches) << '"' << c.pattern << "\" on \"" << c.name << '"';
}

// Letter case and blanks after the pattern don't count. "*." asks for names without an extension:
// it takes readme and trailing., also .bashrc, but not notes.txt. The ".*" of readme.* may match
// nothing, so readme fits while readmes does not. The *a*a*a*b rows give a backtracking matcher
// many ways to split the run of a's, and the one without a b has to exhaust them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pattern,
    ::testing::Values(
        PatternCase{"*", "readme", true}, PatternCase{"*", "a.b.c", true}, PatternCase{"*", ".bashrc", true},
        PatternCase{"*.*", "readme", true}, PatternCase{"*.*", "notes.txt", true}, PatternCase{"*.*", ".hidden", true},
        PatternCase{"*.c", "main.c", true}, PatternCase{"*.c", "main.cpp", false}, PatternCase{"*.c", "MAIN.C", true},
        PatternCase{"*.c  ", "main.c", true}, PatternCase{"*.c  ", "main.cpp", false},
        PatternCase{"*.txt ", "a.txt", true}, PatternCase{"*.", "readme", true}, PatternCase{"*.", "notes.txt", false},
        PatternCase{"*.", ".bashrc", true}, PatternCase{"*.", "archive.tar.gz", false},
        PatternCase{"*.", "trailing.", true}, PatternCase{"?", "a", true}, PatternCase{"?", "ab", false},
        PatternCase{"?", "", false}, PatternCase{"??.txt", "ab.txt", true}, PatternCase{"??.txt", "abc.txt", false},
        PatternCase{"a*", "Alphabet", true}, PatternCase{"A*E", "apple", true}, PatternCase{"a*e", "apples", false},
        PatternCase{"*.gz", "archive.tar.gz", true}, PatternCase{"*.tar", "archive.tar.gz", false},
        PatternCase{"*.tar.*", "archive.tar.gz", true},
        PatternCase{"a very long*name.document", "A Very Long File name.Document", true},
        PatternCase{"*.jpeg", "holiday.jpeg", true}, PatternCase{"*.jpe", "holiday.jpeg", false},
        PatternCase{"*.*ss*", "x.class", true}, PatternCase{"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaab", true},
        PatternCase{"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaa", false}, PatternCase{".*", ".profile", true},
        PatternCase{"*rc", ".bashrc", true}, PatternCase{"readme.*", "readme", true},
        PatternCase{"readme.*", "README.md", true}, PatternCase{"readme.*", "readmes", false},
        PatternCase{"notes.txt", "NOTES.TXT", true}, PatternCase{"notes.txt", "notes.txt.bak", false}));

} // namespace
