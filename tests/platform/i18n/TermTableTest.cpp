/*
 * Gives TermTable small tables as text through Parse, and unreadable paths through Read, then
 * looks at the texts, languages and errors that result. Faults are collected in the table's
 * errors, so each test checks those beside the rows. A bad row costs one error and that row alone,
 * while a bad header or an unreadable file costs the whole table.
 */
#include "platform/i18n/TermTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/i18n/I18nTestSupport.h"

namespace compline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointee;
using testing::SizeIs;

TEST(TermTableTest, ReadsTextsWithTheirEscapesShortRowsAndWindowsLineEnds) {
    // The text opens with a UTF-8 byte order mark, a comment and a blank line around the header,
    // and mixes \r\n with a bare \n at the end. The doubled backslashes put the escapes themselves
    // in the table, not the characters they stand for.
    const TermTable table = TermTable::Parse(
        "\xEF\xBB\xBF# the menus\r\n"
        "term\tEnglish\tRussian\r\n"
        "\r\n"
        "hello\tHello\\tthere\\n\\\\\tПривет\r\n"
        "new\tNot yet translated\n",
        "menus.tsv");

    EXPECT_THAT(table.errors(), IsEmpty());
    EXPECT_THAT(table.languages(), ElementsAre("English", "Russian"));
    EXPECT_THAT(table.Find("hello", table.LanguageIndex("English")),
                Pointee(std::string("Hello\tthere\n\\")));
    EXPECT_THAT(table.Find("hello", table.LanguageIndex("Russian")), Pointee(std::string("Привет")));
    // The row has two cells for three columns: the cell left out reads as an empty text, while
    // null is kept for a term that has no row.
    EXPECT_THAT(table.Find("new", table.LanguageIndex("Russian")), Pointee(std::string()));
    EXPECT_EQ(table.Find("absent", 0), nullptr);
    EXPECT_EQ(table.LanguageIndex("Spanish"), -1);
}

TEST(TermTableTest, MalformedRowsNameTheFileAndTheLineAndTheOtherRowsStay) {
    struct Case {
        const char* fault;
        std::string row;
        const char* says;
    };
    // The header has two columns, so a third cell is one too many. In the UTF-8 case \xC3 opens a
    // two-byte character, but \x28 cannot continue one.
    const Case cases[] = {
        {"an unescaped tab", "bad\tOne\tTwo", "3 cells"},
        {"an unknown escape", "bad\tWhat\\q", "backslash"},
        {"a repeated term", "good\tAgain", "already on line 2"},
        {"bytes that are not UTF-8", "bad\t\xC3\x28", "UTF-8"},
        {"no term", "\tNobody's text", "no term"},
    };
    for (const Case& malformed : cases) {
        SCOPED_TRACE(malformed.fault);
        const TermTable table = TermTable::Parse(
            "term\tEnglish\ngood\tFine\n" + malformed.row + "\nlast\tEnd\n", "content/terms.tsv");
        ASSERT_THAT(table.errors(), SizeIs(1));
        EXPECT_THAT(table.errors().front(), HasSubstr("content/terms.tsv:3:"));
        EXPECT_THAT(table.errors().front(), HasSubstr(malformed.says));
        // In the repeated case this also shows that the first row wins: "Fine" is not replaced by
        // "Again".
        EXPECT_THAT(table.Find("good", 0), Pointee(std::string("Fine")));
        EXPECT_TRUE(table.Contains("last"));
        EXPECT_FALSE(table.Contains("bad"));
    }
}

TEST(TermTableTest, AnUnusableFirstLineGivesOneErrorAndNoTerms) {
    const char* const tables[] = {
        "English\tSpanish\nday\tDay\tDía\n",  // no term column
        "term\tEnglish\tEnglish\n",           // a language twice
        "term\n",                             // no language
        "# only a comment\n",
        "",
    };
    for (const char* const text : tables) {
        SCOPED_TRACE(text);
        const TermTable table = TermTable::Parse(text, "terms.tsv");
        ASSERT_THAT(table.errors(), SizeIs(1));
        // Only the file name is expected here, as an empty text has no line to point at.
        EXPECT_THAT(table.errors().front(), HasSubstr("terms.tsv"));
        EXPECT_THAT(table.rows(), IsEmpty());
    }
}

TEST(TermTableTest, AFileThatCannotBeReadGivesOneErrorNamingIt) {
    const TemporaryDirectory directory;
    // The three fail in different ways: nothing to open, a directory, and a Linux file that opens
    // but fails on its first read, since nothing is mapped at address 0.
    for (const std::filesystem::path& file :
         {directory.path() / "missing.tsv", directory.path(), std::filesystem::path("/proc/self/mem")}) {
        const TermTable table = TermTable::Read(file);
        ASSERT_THAT(table.errors(), SizeIs(1));
        EXPECT_THAT(table.errors().front(), HasSubstr(file.string()));
        EXPECT_THAT(table.rows(), IsEmpty());
    }
}

}  // namespace
}  // namespace compline
