/*
 * Turns readable grammar-code text into fixed-size binary records. The parser checks each line and
 * collects its code with the description already in GB2312; the first bad line ends the parse with
 * its number in the error. The table writer then pads the entries without checking them, so it
 * relies on the limits the parser enforced.
 */
#include "GrammarSource.h"

#include <set>
#include <sstream>

#include "Charset.h"
#include "platform/Utf8.h"

namespace {

constexpr size_t kMaxCode = 27;
constexpr size_t kMaxDescription = 26;

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

// Why a code cannot stand in the table, or empty when it can. The entry view splits a grammar
// field at commas, so a comma could never be looked up.
std::string CodeFault(const std::string& code) {
    if (code.size() > kMaxCode) return "code longer than " + std::to_string(kMaxCode) + " bytes";
    for (unsigned char c : code) {
        if (c <= 0x20 || c >= 0x7F) return "code is not printable ASCII";
        if (c == ',') return "code holds a comma";
    }
    return "";
}

// Pads with zero bytes to 28; resize would also cut a longer text without notice, so callers must
// stay within the record.
std::string Record(const std::string& text) {
    std::string record = text;
    record.resize(kGrammarRecordBytes, '\0');
    return record;
}

}  // namespace

// Entries are appended without clearing the vector, and after a failure it still holds those of
// the lines before the bad one.
bool ParseGrammarSource(const std::string& text, std::vector<GrammarCode>* codes,
                        std::string* error) {
    std::istringstream in(text);
    std::string line;
    std::set<std::string> seen;
    for (int number = 1; std::getline(in, line); number++) {
        std::string where = std::to_string(number) + ": ";
        // Without a '#', find returns npos and substr keeps the whole line; a line left with no
        // tokens is skipped but still counted.
        std::vector<std::string> tokens = Tokens(line.substr(0, line.find('#')));
        if (tokens.empty()) continue;
        if (tokens.size() == 1) {
            *error = where + "code '" + platform::ShownText(tokens[0], 30) + "' has no description";
            return false;
        }
        if (tokens.size() > 2) {
            *error = where + "the description of '" + platform::ShownText(tokens[0], 30) +
                     "' holds a space";
            return false;
        }
        GrammarCode entry;
        entry.code = tokens[0];
        std::string fault = CodeFault(entry.code);
        if (!fault.empty()) {
            *error = where + fault;
            return false;
        }
        if (!ConvertText(tokens[1], "UTF-8", "GB2312", &entry.description)) {
            *error = where + "description of '" + platform::ShownText(entry.code, 30) +
                     "' is not GB2312 text";
            return false;
        }
        // Sizes count converted bytes: a 1-byte code, the space and 13 two-byte characters make 1
        // + 1 + 26 = 28, which fills the record and leaves no zero byte.
        if (entry.description.size() > kMaxDescription ||
            entry.code.size() + 1 + entry.description.size() > kGrammarRecordBytes) {
            *error = where + "'" + platform::ShownText(entry.code, 30) +
                     "' and its description do not fit 28 bytes";
            return false;
        }
        if (!seen.insert(entry.code).second) {
            *error = where + "code '" + platform::ShownText(entry.code, 30) + "' given twice";
            return false;
        }
        codes->push_back(entry);
    }
    return true;
}

std::string GrammarTableBytes(const std::vector<GrammarCode>& codes) {
    // The header takes a full record too, so 3 codes give 4 * 28 = 112 bytes.
    std::string bytes = Record("[GRAMMAR-NUMS] " + std::to_string(codes.size()));
    for (const GrammarCode& entry : codes) bytes += Record(entry.code + " " + entry.description);
    return bytes;
}
