// Pinyin typed in the Chinese direction. The line's text is kept as pieces: characters typed
// whole (through a desktop input method, or put in the line by the list), words composed from the
// letters typed for them, and letters that compose to nothing yet. The open pieces, those after
// the last settled one, are composed afresh after every letter, longest key first, through the
// pinyin table, as the Japanese and Korean lines are; a word settles when another candidate is
// picked for it, when a space ends it or when a character typed whole follows it, and keeps its
// letters so that Backspace can take them back one by one.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CyrillicMap;
class DictFile;
class StringList;

class PinyinComposition {
public:
    struct Piece {
        std::string letters;   // as typed; empty for a character typed whole
        int keyStart = 0;      // apostrophes before the key that only part it from the word before
        int candidate = -1;    // the candidate shown; -1 for letters shown as typed or a character
        std::u16string units;  // what the line shows for the piece
        bool settled = false;
    };

    virtual ~PinyinComposition() = default;

    // The pinyin table (open or not) and the converter of its GBK candidates.
    void Connect(DictFile* pinyinTable, const CyrillicMap* gbk) {
        table = pinyinTable;
        converter = gbk;
    }
    bool Ready() const;

    // What a key of the table is made of: a to z, the tone digits 1 to 5 and the apostrophe.
    static bool IsPinyinLetter(unsigned code);

    // Makes the pieces describe the line's text when they no longer do (it was set or emptied
    // by other means): then every unit is a character of its own.
    void Follow(const WCHAR* text, int length);
    void Clear() { pieces.clear(); }

    // Each of these changes nothing and returns false when its text would hold more than `limit`
    // units.
    // A letter after the open letters; they are composed again.
    bool AddLetter(char letter, int limit);
    // A character typed whole: it settles the composition and follows it.
    bool AddCharacter(WCHAR unit, int limit);
    // The last piece, when it is a composed word, shows its key's next candidate that fits
    // (after the last, the first again) and the composition settles.
    bool NextCandidate(int limit);

    // Ends the open word: the next letter starts a word of its own. False when nothing was open.
    bool Settle();
    // Takes back the last letter typed (the word it ended goes back to its other letters, and
    // those compose again) or the last character typed whole; a word whose other letters would
    // not fit in `limit` units goes whole. False when there is nothing.
    bool TakeBack(int limit);

    std::u16string Text() const;
    const std::vector<Piece>& Pieces() const { return pieces; }

private:
    size_t FirstOpen() const;
    std::string OpenLetters() const;
    // The open letters composed into pieces, longest key first.
    std::vector<Piece> Compose(const std::string& letters) const;
    // The candidates of a key, as the line shows them, most frequent first.
    std::vector<std::u16string> Candidates(const std::string& key) const;
    std::vector<std::u16string> CandidatesOf(const StringList& items) const;
    bool ReplaceOpen(const std::string& letters, int limit);
    static int Units(const std::vector<Piece>& some);

    std::vector<Piece> pieces;
    DictFile* table = nullptr;
    const CyrillicMap* converter = nullptr;
};
