#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace compline {

// The game's texts: one row per term, one column per language, read from a UTF-8 file of
// tab-separated cells. The first line names the columns, "term" and then the languages:
//
//   term    English    Spanish    ...
//   day     Day {0}    Día {0}    ...
//
// Lines starting with '#' and blank lines are skipped. Inside a cell "\t", "\n" and "\\" stand for
// a tab, a line break and a backslash. A row may stop before the last languages (their texts are
// empty); a row with more cells than the header, a bad escape, a repeated term or bytes that are not
// UTF-8 is left out with an error that names the file and the line.
class TermTable {
public:
    // the texts of one term, in the order of languages()
    using Texts = std::vector<std::string>;

    TermTable() = default;
    // Never throws: a file that cannot be read gives an empty table with one error.
    static TermTable Read(const std::filesystem::path& file);
    static TermTable Parse(std::string_view text, std::string_view fileName);

    // languages
    const std::vector<std::string>& languages() const { return languages_; }
    int LanguageIndex(std::string_view language) const;  // -1 when the table has no such column

    // terms
    bool Contains(std::string_view term) const { return rows_.find(term) != rows_.end(); }
    const std::string* Find(std::string_view term, int languageIndex) const;  // null when absent
    const std::map<std::string, Texts, std::less<>>& rows() const { return rows_; }

    // what went wrong while reading, each naming the file and, where it has one, the line
    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool ReadHeader(std::string_view line, std::string_view where);
    void ReadRow(std::string_view line, std::string_view where,
                 std::map<std::string, int, std::less<>>& rowLines, int lineNumber);

    std::vector<std::string> languages_;
    std::map<std::string, Texts, std::less<>> rows_;
    std::vector<std::string> errors_;
};

}  // namespace compline
