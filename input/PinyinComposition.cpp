/*
 * Turns typed pinyin letters into shown words while remembering the letters behind each word. An
 * edit of the open letters joins them into one string, has Compose split it again through the
 * table, and swaps the result in only if it fits the limit. Settled pieces always come before open
 * ones, and FirstOpen and ReplaceOpen depend on that order. The caller runs Follow before an edit,
 * so that the pieces match the line even when its text was changed elsewhere. The table and
 * converter are borrowed, not owned.
 */
#include "input/PinyinComposition.h"

#include <climits>

#include "dict/DictFile.h"
#include "input/ImeLookup.h"
#include "text/CyrillicMap.h"
#include "text/StringList.h"

namespace {

// Widening byte by byte is enough because AddLetter admits only ASCII.
std::u16string Latin(const std::string& letters) {
    return std::u16string(letters.begin(), letters.end());
}

}  // namespace

bool PinyinComposition::Ready() const {
    return table != nullptr && table->IsOpen() && converter != nullptr;
}

bool PinyinComposition::IsPinyinLetter(unsigned code) {
    return (code >= 'a' && code <= 'z') || (code >= '1' && code <= '5') || code == '\'';
}

// An equal text keeps its pieces, and with them the letters that Backspace and NextCandidate need.
// After a real change those letters are gone: a line set to 中国 becomes two settled one-unit
// pieces. A negative length counts as empty.
void PinyinComposition::Follow(const WCHAR* text, int length) {
    const std::u16string shown(text, text + (length > 0 ? length : 0));
    if (Text() == shown) return;
    pieces.clear();
    for (WCHAR unit : shown) pieces.push_back({"", 0, -1, std::u16string(1, unit), true});
}

std::u16string PinyinComposition::Text() const {
    std::u16string text;
    for (const Piece& piece : pieces) text += piece.units;
    return text;
}

int PinyinComposition::Units(const std::vector<Piece>& some) {
    size_t units = 0;
    for (const Piece& piece : some) units += piece.units.size();
    return units > INT_MAX ? INT_MAX : static_cast<int>(units);
}

// Equals pieces.size() when nothing is open.
size_t PinyinComposition::FirstOpen() const {
    size_t open = pieces.size();
    while (open > 0 && !pieces[open - 1].settled) --open;
    return open;
}

std::string PinyinComposition::OpenLetters() const {
    std::string letters;
    for (size_t i = FirstOpen(); i < pieces.size(); ++i) letters += pieces[i].letters;
    return letters;
}

std::vector<std::u16string> PinyinComposition::CandidatesOf(const StringList& items) const {
    std::vector<std::u16string> candidates;
    // Item 0 is not taken as a candidate.
    for (int i = 1; i < items.count; ++i) {
        // The framing bytes that close the record stay out of its last candidate.
        std::string bytes;
        for (const char* b = items.Item(i); *b != 0; ++b) {
            // Both bytes of a GBK character are above 0x1F, so this filter cannot split one.
            if (static_cast<uint8_t>(*b) >= 0x20) bytes += *b;
        }
        if (bytes.empty()) continue;
        // A GBK character takes at least one byte, so the byte count is room enough for the units,
        // with one more for the terminating zero at which the text is then cut.
        std::u16string units(bytes.size() + 1, u'\0');
        converter->FromGbk(bytes.c_str(), units.data(), static_cast<int>(bytes.size()));
        units.resize(std::char_traits<char16_t>::length(units.c_str()));
        if (!units.empty()) candidates.push_back(units);
    }
    return candidates;
}

// Looks up the whole key exactly, unlike Compose, which searches for the longest key at a
// position.
std::vector<std::u16string> PinyinComposition::Candidates(const std::string& key) const {
    StringList items;
    const int width = static_cast<int>(key.size());
    if (!Ready() || !ime::LookUp(*table, key.data(), width, 0, width, &items)) return {};
    return CandidatesOf(items);
}

// The letters of the returned pieces, joined, equal the input, so composing again loses nothing.
// If "shi" is the longest key found, "'shi" gives one piece with letters "'shi", keyStart 1 and
// candidate 0.
std::vector<PinyinComposition::Piece> PinyinComposition::Compose(const std::string& letters) const {
    std::vector<Piece> composed;
    const int n = static_cast<int>(letters.size());
    std::string parting;  // apostrophes that only part the next key from the word before
    int pos = 0;
    while (pos < n) {
        if (letters[pos] == '\'') {
            parting += '\'';
            ++pos;
            continue;
        }
        StringList items;
        const int width = Ready() ? ime::LongestMatch(*table, letters.data(), n, pos, &items) : 0;
        const std::string key = letters.substr(pos, width);
        const std::vector<std::u16string> candidates =
            width > 0 ? CandidatesOf(items) : std::vector<std::u16string>();
        // This also covers a key whose candidates all turned out empty, and a table that is not
        // ready.
        if (candidates.empty()) {
            // Letters that match nothing stay as typed, and so does all that follows them, until
            // a later letter makes a key of them.
            const std::string rest = parting + letters.substr(pos);
            composed.push_back({rest, 0, -1, Latin(rest), false});
            return composed;
        }
        composed.push_back(
            {parting + key, static_cast<int>(parting.size()), 0, candidates.front(), false});
        parting.clear();
        pos += width;
    }
    // Closing apostrophes have no key yet; they show as typed and take part when the next letter
    // composes.
    if (!parting.empty()) composed.push_back({parting, 0, -1, Latin(parting), false});
    return composed;
}

// The new list is built aside, so a refusal leaves the pieces untouched. The limit counts shown
// units, not letters: zhong shown as 中 uses one.
bool PinyinComposition::ReplaceOpen(const std::string& letters, int limit) {
    std::vector<Piece> next(pieces.begin(), pieces.begin() + FirstOpen());
    for (Piece& piece : Compose(letters)) next.push_back(std::move(piece));
    if (Units(next) > limit) return false;
    pieces = std::move(next);
    return true;
}

bool PinyinComposition::AddLetter(char letter, int limit) {
    if (!IsPinyinLetter(static_cast<uint8_t>(letter))) return false;
    return ReplaceOpen(OpenLetters() + letter, limit);
}

bool PinyinComposition::AddCharacter(WCHAR unit, int limit) {
    // Checked before settling, so that a refused character leaves the open word open.
    if (Units(pieces) + 1 > limit) return false;
    Settle();
    pieces.push_back({"", 0, -1, std::u16string(1, unit), true});
    return true;
}

bool PinyinComposition::Settle() {
    if (FirstOpen() == pieces.size()) return false;
    // Several words may be open at once, and they all settle together.
    for (Piece& piece : pieces) piece.settled = true;
    return true;
}

bool PinyinComposition::NextCandidate(int limit) {
    if (pieces.empty() || pieces.back().candidate < 0) return false;
    Piece& last = pieces.back();
    // The parting apostrophes are not part of the key: "'shi" with keyStart 1 looks up "shi".
    const std::vector<std::u16string> candidates = Candidates(last.letters.substr(last.keyStart));
    const int count = static_cast<int>(candidates.size());
    const int others = Units(pieces) - static_cast<int>(last.units.size());
    // With 3 candidates and number 2 shown, the order tried is 0, 1, 2. The last step is the
    // current one, so a sole candidate that fits is chosen again and settles. With no candidates
    // the loop never runs, which also avoids dividing by zero.
    for (int step = 1; step <= count; ++step) {
        const int next = (last.candidate + step) % count;
        if (others + static_cast<int>(candidates[next].size()) > limit) continue;
        last.candidate = next;
        last.units = candidates[next];
        Settle();
        return true;
    }
    return false;
}

bool PinyinComposition::TakeBack(int limit) {
    if (pieces.empty()) return false;
    // Kept because a settled word is already removed from the pieces by the time ReplaceOpen can
    // refuse.
    const std::vector<Piece> before = pieces;
    Piece& last = pieces.back();
    if (last.letters.empty()) {
        pieces.pop_back();
        return true;
    }
    std::string letters;
    if (last.settled) {
        // A settled word opens again without its last letter.
        letters = last.letters;
        pieces.pop_back();
    } else {
        // All open letters are needed, not just the last word's, since losing one letter can
        // change where the earlier words divide.
        letters = OpenLetters();
    }
    // If this was the only letter, Compose returns no pieces and the word disappears.
    letters.pop_back();
    if (!ReplaceOpen(letters, limit)) {
        // Its letters would not fit the line (中 back to zhon, at the end of a full line): the
        // word goes whole.
        pieces = before;
        pieces.pop_back();
    }
    return true;
}
