// The game's own term table: complete in every language for every term that code or content uses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/i18n/TermTable.h"

namespace compline {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::filesystem::path kContent = COMPLINE_CONTENT_DIR;

// Fields of scene components whose text values are terms.
const std::set<std::string, std::less<>> kTermFields = {"term", "labelName", "actionName",
                                                        "needObjectKeyMessage", "key_message"};
// Fields whose values are lists of terms.
const std::set<std::string, std::less<>> kTermListFields = {"tips"};
// Components whose "key" field is a term as well.
const std::set<std::string, std::less<>> kMessageComponents = {"TouchableMessage", "LusomirItemBehaviour"};

// Counts matches that do not overlap, so "{0} of {0}" gives 2. The part must not be empty: an
// empty one is found again at the same place and the loop would never end.
std::size_t Count(const std::string& text, const std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// One term per line; blank lines and lines that start with # are skipped. A file that cannot be
// opened gives an empty list rather than an error, so the caller has to check for that.
std::vector<std::string> UsedTerms() {
    std::ifstream in(kContent / "terms_used.txt");
    std::vector<std::string> terms;
    for (std::string line; std::getline(in, line);) {
        // The \r counts as space here, so a Windows line end does not become part of the term. For
        // "  day \r" the first character kept is 2 and the last is 4, which gives substr(2, 3).
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        terms.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return terms;
}

// Every term value anywhere in a scene or prefab file, wherever a component's fields sit.
void CollectTerms(const nlohmann::json& node, std::set<std::string>& terms) {
    if (node.is_array()) {
        for (const nlohmann::json& element : node)
            CollectTerms(element, terms);
        return;
    }
    if (!node.is_object()) return;
    // The type sits beside "fields" while the "key" sits inside it, so both can only be matched
    // here, one level above the key. A "key" in other components is not taken for a term.
    const bool isMessage = node.contains("type") && node["type"].is_string() &&
                           kMessageComponents.contains(node["type"].get<std::string>());
    for (const auto& [key, value] : node.items()) {
        if (key == "fields" && isMessage && value.is_object() && value.contains("key") &&
            value["key"].is_string()) {
            terms.insert(value["key"].get<std::string>());
        }
        if (kTermFields.contains(key) && value.is_string()) terms.insert(value.get<std::string>());
        if (kTermListFields.contains(key) && value.is_array()) {
            for (const nlohmann::json& term : value)
                if (term.is_string()) terms.insert(term.get<std::string>());
        }
        // Goes down into every value, including those just collected; a string ends the descent at
        // once, and the set drops repeats.
        CollectTerms(value, terms);
    }
}

// "term (Language)" for each of `terms` that lacks a text in some language of the table.
std::vector<std::string> MissingTexts(const TermTable& table, const std::vector<std::string>& terms) {
    // A term with no row (null) and a term with an empty cell are both missing. A term absent from
    // the table is therefore listed once for each language.
    std::vector<std::string> missing;
    for (const std::string& term : terms) {
        for (std::size_t language = 0; language < table.languages().size(); ++language) {
            const std::string* const text = table.Find(term, static_cast<int>(language));
            if (text == nullptr || text->empty())
                missing.push_back(term + " (" + table.languages()[language] + ")");
        }
    }
    return missing;
}

class TermContentTest : public testing::Test {
protected:
    const TermTable table_ = TermTable::Read(kContent / "terms.tsv");
};

TEST_F(TermContentTest, TheTableReadsCleanlyWithTheFourShippedLanguages) {
    // A malformed row is left out of the table and only leaves an error behind, so the errors are
    // checked on their own.
    EXPECT_THAT(table_.errors(), IsEmpty());
    // The order matters too: a language's place in this list is the index that Find takes.
    EXPECT_THAT(table_.languages(), ElementsAre("English", "Spanish", "Portuguese", "Russian"));
}

TEST_F(TermContentTest, EveryTermThatTheCodeUsesHasATextInEveryLanguage) {
    const std::vector<std::string> used = UsedTerms();
    // Without this check an unreadable list would pass, since no terms means no missing texts.
    ASSERT_FALSE(used.empty()) << "cannot read " << (kContent / "terms_used.txt");
    EXPECT_THAT(MissingTexts(table_, used), IsEmpty());
}

TEST_F(TermContentTest, EveryTermThatSceneFilesUseHasATextInEveryLanguage) {
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, and
        // the next line can name the file.
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(file.is_discarded()) << entry.path();
        CollectTerms(file, named);
    }
    // An empty field names no term and would otherwise be reported as missing in every language.
    named.erase("");
    EXPECT_THAT(MissingTexts(table_, std::vector<std::string>(named.begin(), named.end())), IsEmpty());
}

TEST_F(TermContentTest, EveryTermHasATextInEveryLanguageAndKeepsItsPlaceholder) {
    std::vector<std::string> terms;
    for (const auto& [term, texts] : table_.rows()) {
        terms.push_back(term);
        // Language 0 is the reference, so the comparison starts at 1. If its text has "{0}" once,
        // each other text must have it exactly once as well.
        for (std::size_t language = 1; language < texts.size(); ++language) {
            EXPECT_EQ(Count(texts[language], "{0}"), Count(texts[0], "{0}"))
                << term << " in " << table_.languages()[language] << ": " << texts[language];
        }
    }
    EXPECT_THAT(MissingTexts(table_, terms), IsEmpty());
}

}  // namespace
}  // namespace compline
