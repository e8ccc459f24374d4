/*
 * Turns a readable layout source into the two-byte cells that LayoutRules describes.
 * ParseLayoutSource splits the text into header values and pages of key tokens, checking only
 * their shape; BuildLayout then encodes the tokens and joins the cells. Because encoding waits
 * until the second step, the language and encoding lines may stand anywhere in the source, and the
 * last of each applies to the whole layout. The line number of each row travels along in rowLines,
 * so that BuildLayout can still point to the faulty row.
 */
#include "LayoutSource.h"

#include <iconv.h>

#include <cerrno>
#include <sstream>

#include "platform/Utf8.h"

namespace kbd {

namespace {

// The cells are written as DecodeCell reads them: "|0" to "|3" become the key codes 1 to 4, "||"
// is a cell without a key, and the bar after the tab is padding.
const struct {
    const char* token;
    const char* cell;
} kSpecialTokens[] = {{"<bs>", "|0"},    {"<enter>", "|1"}, {"<page>", "|2"},
                      {"<space>", "|3"}, {"<none>", "||"},  {"<tab>", "\t|"}};

std::string LineError(int line, const std::string& what) {
    return std::to_string(line) + ": " + what;
}

std::string Quoted(const std::string& token) {
    return "\"" + platform::ShownText(token, 20) + "\"";
}

// Opens the same conversion that Convert will use, so a bad name is reported at its own line and
// not later at the first key.
bool KnownEncoding(const std::string& encoding) {
    iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

// Made for single tokens: output beyond the 16 bytes of the buffer makes iconv fail, and the token
// is refused like one that cannot be encoded. `out` is written only on success.
bool Convert(const std::string& utf8, const std::string& encoding, std::string* out) {
    iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string input = utf8;
    char buffer[16];
    char* in = input.data();
    size_t inLeft = input.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // iconv takes a pointer to non-const input, hence the copy in `input`.
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
    out->assign(buffer, sizeof buffer - outLeft);
    return true;
}

// The two-byte cell of one token.
bool TokenCell(const std::string& token, const std::string& encoding, std::string* cell,
               std::string* error) {
    for (const auto& special : kSpecialTokens) {
        if (token == special.token) {
            *cell = special.cell;
            return true;
        }
    }
    std::string bytes;
    if (!Convert(token, encoding, &bytes)) {
        *error = Quoted(token) + " has no code in " + encoding;
        return false;
    }
    // A bar as first byte would be read as a special key, and as second byte it would be taken for
    // padding, leaving half a character. Two-byte encodings such as GBK do have trail bytes equal
    // to the bar.
    if (bytes.empty() || bytes.size() > 2 || bytes.find('\0') != std::string::npos ||
        bytes[0] == '|' || (bytes.size() == 2 && bytes[1] == '|')) {
        *error = Quoted(token) + " is not one or two bytes a cell can hold";
        return false;
    }
    *cell = bytes.size() == 1 ? bytes + "|" : bytes;
    return true;
}

// The caller passes only "language" or "encoding", so the else branch needs no test. Words after
// the value are ignored.
bool ReadHeaderLine(const std::string& keyword, std::istringstream& words, LayoutSource* source,
                    std::string* error) {
    std::string value;
    words >> value;
    if (keyword == "language") {
        if (!ParseLanguage(value, &source->language)) {
            *error = "unknown language " + Quoted(value);
            return false;
        }
    } else {
        if (!KnownEncoding(value)) {
            *error = "unknown encoding " + Quoted(value);
            return false;
        }
        source->encoding = value;
    }
    return true;
}

}  // namespace

// Appends to source->pages and rowLines without clearing them, so it expects a source that holds
// no pages yet.
bool ParseLayoutSource(const std::string& text, LayoutSource* source, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        // Only a # at the start of the first word makes a comment; further along a row it is an
        // ordinary key.
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "language" || first == "encoding") {
            if (!ReadHeaderLine(first, words, source, error)) {
                *error = LineError(number, *error);
                return false;
            }
            continue;
        }
        if (first == "page") {
            // Both lists grow together, here and for each row, so rowLines[p][r] is the line of
            // pages[p][r].
            source->pages.emplace_back();
            source->rowLines.emplace_back();
            continue;
        }
        // This test also keeps the kKeysInRow lookup below within its three entries.
        if (source->pages.empty() || source->pages.back().size() == kRows) {
            *error = LineError(number, "a row outside a page, or a fourth row");
            return false;
        }
        std::vector<std::string> row{first};
        for (std::string token; words >> token;) row.push_back(token);
        const size_t expected = kKeysInRow[source->pages.back().size()];
        if (row.size() != expected) {
            *error = LineError(number, "the row has " + std::to_string(row.size()) + " keys, not " +
                                           std::to_string(expected));
            return false;
        }
        source->pages.back().push_back(row);
        source->rowLines.back().push_back(number);
    }
    // A page line does not look back at the page before it, so pages with too few rows are found
    // only here, and reported by page number.
    for (size_t page = 0; page < source->pages.size(); ++page) {
        if (source->pages[page].size() != kRows) {
            *error = "page " + std::to_string(page) + " has fewer than three rows";
            return false;
        }
    }
    if (source->pages.empty()) *error = "no page";
    return !source->pages.empty();
}

// Relies on the row lengths ParseLayoutSource has enforced, since the tokens are indexed without a
// check. After a failure *layout holds the cells built so far.
bool BuildLayout(const LayoutSource& source, std::string* layout, std::string* error) {
    layout->clear();
    for (const auto& page : source.pages) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                std::string cell = "||";
                // The cells beyond a row's keys, one in the second row and three in the third,
                // stay "||", so each page fills 84 bytes and later pages start where the keyboard
                // looks for them.
                if (column < kKeysInRow[row] &&
                    !TokenCell(page[row][column], source.encoding, &cell, error)) {
                    // The loop variable is a reference into source.pages, so its distance from the
                    // start is the page number; with a copy this would not work.
                    const size_t p = static_cast<size_t>(&page - source.pages.data());
                    if (p < source.rowLines.size() &&
                        row < static_cast<int>(source.rowLines[p].size()))
                        *error = LineError(source.rowLines[p][row], *error);
                    return false;
                }
                *layout += cell;
            }
        }
    }
    // A single page shrinks from 84 to at most 78 bytes, as its last three cells are never keys,
    // and 78 / 84 = 0 keeps the cycle on page 0. Russian must stay uncut: two full pages give 168
    // / 168 = 1, but 162 bytes would give 0 and lose the second page.
    if (source.language != Language::Russian) {
        // The cycle ends on the page the text ends in, so that page must end inside itself.
        while (layout->size() >= 2 && layout->compare(layout->size() - 2, 2, "||") == 0) {
            layout->resize(layout->size() - 2);
        }
    }
    return true;
}

}  // namespace kbd
