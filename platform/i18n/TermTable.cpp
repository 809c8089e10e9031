/*
 * Turns tab-separated text into a map from term to texts, looked up by term and column index. Read
 * loads the file and passes it to Parse, which walks the lines once: the first line that is not
 * skipped goes to ReadHeader, later ones that are UTF-8 to ReadRow. The header has to succeed
 * first, because rows are measured and padded against languages_. A bad row costs only that row,
 * while a bad header ends the parse. Nothing is thrown for either; the caller learns of it from
 * errors_.
 */
#include "platform/i18n/TermTable.h"

#include <algorithm>
#include <optional>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr std::string_view kTermColumn = "term";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cells are views into the line and live only as long as its text. Even an empty line gives
// one cell, so front() on the result is valid, and a trailing tab gives an empty last cell.
std::vector<std::string_view> SplitCells(const std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// The cell with its escapes replaced; none when a backslash is not followed by t, n or a backslash.
std::optional<std::string> Unescape(const std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            text += cell[i];
            continue;
        }
        // The index moves onto the escaped character here, so the second of two backslashes does
        // not start another escape: backslash, backslash, t becomes a backslash and a t. A
        // backslash that ends the cell yields '\0', which falls to the default case.
        const char escaped = i + 1 < cell.size() ? cell[++i] : '\0';
        switch (escaped) {
            case 't':
                text += '\t';
                break;
            case 'n':
                text += '\n';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return text;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned int code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the line is refused before its bytes are read.
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 AD gives 3, then 3 * 64 + 0x2D = 0xED.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong.
        constexpr unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool IsSkipped(const std::string_view line) {
    return line.empty() || line.front() == '#' ||
           std::all_of(line.begin(), line.end(), [](const char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

TermTable TermTable::Read(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    if (!DataFile::ReadText(file, text, error)) {
        TermTable table;
        table.errors_.push_back(Log::Concat("cannot read the term table '", file.string(), "': ", error));
        return table;
    }
    return Parse(text, file.string());
}

TermTable TermTable::Parse(std::string_view text, const std::string_view fileName) {
    TermTable table;
    // With the mark left on, the first cell would not equal kTermColumn and the header would be
    // refused.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::map<std::string, int, std::less<>> rowLines;  // where each term was read, for repeats
    bool headerRead = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a line break: find then gives npos, and min turns it into the end
        // of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Skipped lines count too, so the number matches the one an editor shows.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (IsSkipped(line)) continue;
        const std::string where = Log::Concat(fileName, ":", lineNumber);
        if (!IsUtf8(line)) {
            table.errors_.push_back(Log::Concat(where, ": the line is not UTF-8 text"));
            if (!headerRead) return table;
            continue;
        }
        if (!headerRead) {
            if (!table.ReadHeader(line, where)) return table;
            headerRead = true;
            continue;
        }
        table.ReadRow(line, where, rowLines, lineNumber);
    }
    if (!headerRead) {
        table.errors_.push_back(Log::Concat(
            fileName,
            ": the term table is empty; its first line names the columns, 'term' and the languages"));
    }
    return table;
}

bool TermTable::ReadHeader(const std::string_view line, const std::string_view where) {
    const std::vector<std::string_view> cells = SplitCells(line);
    bool usable = cells.size() >= 2 && cells.front() == kTermColumn;
    for (std::size_t i = 1; usable && i < cells.size(); ++i) {
        // Only the languages before this one are searched, so a find that stops at 'before' means
        // no repeat. In term, English, English the third cell finds the second and the header is
        // refused.
        const auto before = cells.begin() + static_cast<std::ptrdiff_t>(i);
        usable = !cells[i].empty() && std::find(cells.begin() + 1, before, cells[i]) == before;
    }
    if (!usable) {
        errors_.push_back(Log::Concat(where,
                                      ": the first line must name the columns: 'term' and then each language "
                                      "once, separated by tabs"));
        return false;
    }
    languages_.assign(cells.begin() + 1, cells.end());
    return true;
}

void TermTable::ReadRow(const std::string_view line, const std::string_view where,
                        std::map<std::string, int, std::less<>>& rowLines, const int lineNumber) {
    const std::vector<std::string_view> cells = SplitCells(line);
    if (cells.size() > languages_.size() + 1) {
        errors_.push_back(Log::Concat(where, ": ", cells.size(), " cells, but the first line names ",
                                      languages_.size() + 1,
                                      " columns (a tab inside a text is written \\t)"));
        return;
    }
    std::vector<std::string> texts;
    for (const std::string_view cell : cells) {
        // The term is unescaped as well, so repeats are compared in their final form.
        std::optional<std::string> text = Unescape(cell);
        if (!text) {
            errors_.push_back(
                Log::Concat(where, ": a backslash must be followed by t, n or another backslash"));
            return;
        }
        texts.push_back(std::move(*text));
    }
    std::string term = std::move(texts.front());
    texts.erase(texts.begin());
    // The cell count was checked above, so this only adds empty texts: with three languages, a
    // term and one text get two more.
    texts.resize(languages_.size());
    if (term.empty()) {
        errors_.push_back(Log::Concat(where, ": the row has no term in its first cell"));
        return;
    }
    // The first row with a term wins. A row refused for another reason never reached rowLines, so
    // a correct one after it is still accepted.
    if (const auto earlier = rowLines.find(term); earlier != rowLines.end()) {
        errors_.push_back(Log::Concat(where, ": the term '", term, "' is already on line ", earlier->second));
        return;
    }
    rowLines.emplace(term, lineNumber);
    rows_.emplace(std::move(term), std::move(texts));
}

// The index is also the position in each row's texts; -1 can go straight to Find, which answers
// null for it.
int TermTable::LanguageIndex(const std::string_view language) const {
    const auto found = std::find(languages_.begin(), languages_.end(), language);
    return found == languages_.end() ? -1 : static_cast<int>(found - languages_.begin());
}

// A text the row left out comes back as a pointer to an empty string, not as null. The pointer
// refers to the table's own string, so it is valid only while the table keeps that row.
const std::string* TermTable::Find(const std::string_view term, const int languageIndex) const {
    const auto row = rows_.find(term);
    if (row == rows_.end() || languageIndex < 0 || languageIndex >= static_cast<int>(row->second.size())) {
        return nullptr;
    }
    return &row->second[static_cast<std::size_t>(languageIndex)];
}

}  // namespace compline
