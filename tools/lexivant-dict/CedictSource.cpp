// CC-CEDICT to the two English dictionaries.
//
// English side: every sense of every entry (the glosses, and the parts of a gloss between
// "; ") is cleaned into a headword: bracketed notes taken out (and kept to show beside the
// word), a leading "to " dropped, trailing "sb"/"sth" objects dropped, and senses that are
// cross-references, classifiers, surnames, variants or descriptions rather than words skipped.
// Each headword lists the Chinese words that carry it, one a line with tone-marked pinyin:
// everyday words before names, the words whose first sense it is before the others, short
// words before long ones, words of common characters before rare ones.
//
// Chinese side: one entry per simplified headword; its readings each give a pinyin line and a
// line of the English glosses.
//
// Only text the program draws is kept: English headwords in CP1252, Chinese words and bodies as
// ASCII and GB2312 characters; anything else is left out, never written as something else.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>

#include "CedictLine.h"
#include "Pinyin.h"
#include "Sources.h"
#include "TextCodec.h"

namespace {

constexpr size_t kMaxBody = 900;  // leaves room under the 1280 bytes the word list reads
constexpr size_t kMaxWordsPerEntry = 12;
constexpr size_t kMaxHeadwordWords = 4;

const char* const kSkippedPrefixes[] = {"CL:",
                                        "variant of",
                                        "old variant of",
                                        "archaic variant of",
                                        "ancient variant of",
                                        "see ",
                                        "see also",
                                        "abbr. for",
                                        "abbr. of",
                                        "abbr. to",
                                        "surname ",
                                        "used in ",
                                        "Taiwan pr.",
                                        "also pr.",
                                        "also written",
                                        "erhua variant",
                                        "Japanese variant",
                                        "same as",
                                        "lit. ",
                                        "fig. ",
                                        "also ",
                                        "pr. ",
                                        "old name for",
                                        "classifier for",
                                        "component in",
                                        "radical in",
                                        "(",
                                        "-"};

std::string Trim(const std::string& text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == ',' || text[start] == ';')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == ',' || text[end - 1] == ';' ||
                           text[end - 1] == '.'))
        --end;
    std::string out;
    for (size_t i = start; i < end; ++i) {
        if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
        out += text[i];
    }
    return out;
}

// Takes "(...)" notes out of text; returns the first note.
std::string TakeNotes(std::string& text) {
    std::string note;
    std::string kept;
    int depth = 0;
    std::string current;
    for (char c : text) {
        if (c == '(') {
            if (depth++ == 0) current.clear();
            continue;
        }
        if (c == ')' && depth > 0) {
            if (--depth == 0 && note.empty()) note = Trim(current);
            continue;
        }
        (depth > 0 ? current : kept) += c;
    }
    text = Trim(kept);
    return note;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        size_t space = text.find(' ', i);
        words.push_back(text.substr(i, space == std::string::npos ? std::string::npos : space - i));
        i = space == std::string::npos ? text.size() : space + 1;
    }
    return words;
}

// A sense as an English headword, or empty when it is not one.
std::string CleanSense(std::string sense, std::string& note) {
    for (const char* prefix : kSkippedPrefixes) {
        if (StartsWith(sense, prefix)) return {};
    }
    note = TakeNotes(sense);
    if (StartsWith(sense, "to ")) sense = sense.substr(3);
    std::vector<std::string> words = Words(sense);
    while (!words.empty() &&
           (words.back() == "sb" || words.back() == "sth" || words.back() == "sb/sth" ||
            words.back() == "oneself" || words.back() == "or")) {
        words.pop_back();
    }
    if (words.empty() || words.size() > kMaxHeadwordWords) return {};
    bool letter = false;
    std::string out;
    for (const std::string& word : words) {
        if (word == "sb" || word == "sth" || word == "sb's" || word == "etc" || word == "etc.")
            return {};
        if (!out.empty()) out += ' ';
        out += word;
    }
    for (char c : out) {
        if (c == '[' || c == ']' || c == '|' || c == '"' || c == '/' || c == '=' || c == ':')
            return {};
        letter = letter || std::isalpha(static_cast<unsigned char>(c));
    }
    if (!std::isalnum(static_cast<unsigned char>(out[0]))) return {};
    return letter ? out : std::string{};
}

std::vector<std::string> Senses(const std::string& gloss) {
    std::vector<std::string> senses;
    size_t i = 0;
    while (i <= gloss.size()) {
        size_t semicolon = gloss.find("; ", i);
        senses.push_back(Trim(
            gloss.substr(i, semicolon == std::string::npos ? std::string::npos : semicolon - i)));
        if (semicolon == std::string::npos) break;
        i = semicolon + 2;
    }
    return senses;
}

bool ProperNoun(const std::string& pinyin) {
    return !pinyin.empty() && std::isupper(static_cast<unsigned char>(pinyin[0]));
}

struct Candidate {
    uint32_t word;  // index into the words table
    uint8_t properNoun;
    uint8_t tier;  // 0 the whole first gloss, 1 part of it, 2 a whole later gloss, 3 the rest
    uint16_t characters;
    uint32_t rarity;   // larger for words of rarer characters
    uint32_t order;    // position in the source
    std::string note;  // encoded
};

struct ChineseWord {
    std::string line;  // encoded "汉字 hàn zì"
};

bool Encodable(TextCodec& codec, const std::string& utf8, std::string& out) {
    return codec.Encode(utf8, out) && Gb2312Text(out);
}

uint16_t CharacterCount(const std::string& gbk) {
    uint16_t count = 0;
    for (size_t i = 0; i < gbk.size(); ++i) {
        if (static_cast<unsigned char>(gbk[i]) >= 0x80) ++i;
        ++count;
    }
    return count;
}

bool ReadCedict(const std::string& path, std::vector<CedictLine>& lines,
                std::vector<size_t>& numbers, std::string& error) {
    std::vector<std::string> text;
    if (!ReadLines(path, text, error)) return false;
    CedictLine parsed;
    for (size_t n = 0; n < text.size(); ++n) {
        if (text[n].empty() || text[n][0] == '#') continue;
        if (!ParseCedictLine(text[n], parsed)) {
            error = path + ":" + std::to_string(n + 1) +
                    ": not a CC-CEDICT line (TRAD SIMP [pinyin] /gloss/)";
            return false;
        }
        lines.push_back(parsed);
        numbers.push_back(n + 1);
    }
    return true;
}

}  // namespace

bool ReadCedictEnglish(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                       std::vector<DictEntry>& entries, std::string& error) {
    std::vector<CedictLine> lines;
    std::vector<size_t> numbers;
    if (!ReadCedict(path, lines, numbers, error)) return false;

    // How often each character occurs among the headwords: the commoner the characters of a
    // word, the earlier it is listed.
    std::unordered_map<uint32_t, uint32_t> frequency;
    frequency.reserve(1 << 15);
    for (const CedictLine& line : lines) {
        size_t i = 0;
        uint32_t c = 0;
        while (i < line.simplified.size() && NextCodePoint(line.simplified, i, c)) ++frequency[c];
    }

    std::vector<ChineseWord> words;
    std::unordered_map<std::string, uint32_t> wordIndex;
    std::unordered_map<std::string, std::vector<Candidate>> byHeadword;
    std::unordered_map<std::string, size_t> firstLine;
    std::vector<std::string> headwordOrder;
    // Sized once for the whole file: rehashing maps of a hundred thousand strings is a good part
    // of the conversion's time otherwise.
    wordIndex.reserve(lines.size());
    byHeadword.reserve(lines.size());
    firstLine.reserve(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        const CedictLine& line = lines[n];
        std::string chinese;
        std::string pinyin;
        if (!Encodable(bodies, line.simplified, chinese) ||
            !Encodable(bodies, TonePinyin(line.pinyin), pinyin))
            continue;
        std::string wordLine = chinese + " " + pinyin;
        auto [found, added] = wordIndex.try_emplace(wordLine, static_cast<uint32_t>(words.size()));
        if (added) words.push_back({wordLine});
        uint32_t rarity = 0xFFFFFFFFu;
        {
            size_t i = 0;
            uint32_t c = 0;
            uint32_t least = 0xFFFFFFFFu;
            while (i < line.simplified.size() && NextCodePoint(line.simplified, i, c))
                least = std::min(least, frequency[c]);
            rarity = 0xFFFFFFFFu - least;
        }
        for (size_t g = 0; g < line.glosses.size(); ++g) {
            std::vector<std::string> senses = Senses(line.glosses[g]);
            for (const std::string& sense : senses) {
                std::string noteText;
                std::string english = CleanSense(sense, noteText);
                std::string headword;
                if (english.empty() || !headwords.Encode(english, headword) || headword.size() > 31)
                    continue;
                std::string note;
                if (!noteText.empty() && !Encodable(bodies, ResolveReferences(noteText), note))
                    note.clear();
                auto& list = byHeadword[headword];
                if (list.empty()) {
                    headwordOrder.push_back(headword);
                    firstLine[headword] = numbers[n];
                }
                list.push_back({found->second, static_cast<uint8_t>(ProperNoun(line.pinyin)),
                                static_cast<uint8_t>((g > 0 ? 2 : 0) + (senses.size() > 1 ? 1 : 0)),
                                CharacterCount(chinese), rarity, static_cast<uint32_t>(n), note});
            }
        }
    }

    for (const std::string& headword : headwordOrder) {
        std::vector<Candidate>& list = byHeadword[headword];
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            if (a.properNoun != b.properNoun) return a.properNoun < b.properNoun;
            if (a.tier != b.tier) return a.tier < b.tier;
            if (a.characters != b.characters) return a.characters < b.characters;
            if (a.rarity != b.rarity) return a.rarity < b.rarity;
            return a.order < b.order;
        });
        DictEntry entry;
        entry.headword = headword;
        entry.line = firstLine[headword];
        std::vector<uint32_t> listed;
        for (const Candidate& candidate : list) {
            if (listed.size() == kMaxWordsPerEntry) break;
            if (std::find(listed.begin(), listed.end(), candidate.word) != listed.end()) continue;
            std::string text = words[candidate.word].line;
            if (!candidate.note.empty()) text += " (" + candidate.note + ")";
            if (entry.body.size() + text.size() + 1 > kMaxBody) break;
            if (!entry.body.empty()) entry.body += '\x05';
            entry.body += text;
            listed.push_back(candidate.word);
        }
        std::string fault = EntryFault(entry, false);
        if (!fault.empty()) {
            error = path + ":" + std::to_string(entry.line) + ": " + fault;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

bool ReadCedictChinese(const std::string& path, TextCodec& headwords, TextCodec& bodies,
                       std::vector<DictEntry>& entries, std::string& error) {
    std::vector<CedictLine> lines;
    std::vector<size_t> numbers;
    if (!ReadCedict(path, lines, numbers, error)) return false;

    struct Reading {
        std::string pinyin;  // encoded
        std::vector<std::string> glosses;
    };
    struct Merged {
        size_t line;
        std::vector<Reading> readings;
    };
    std::unordered_map<std::string, size_t> index;
    index.reserve(lines.size());
    std::vector<std::pair<std::string, Merged>> merged;
    merged.reserve(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        const CedictLine& line = lines[n];
        std::string headword;
        std::string pinyin;
        if (!Encodable(headwords, line.simplified, headword) ||
            !Encodable(bodies, TonePinyin(line.pinyin), pinyin))
            continue;
        std::vector<std::string> glosses;
        for (const std::string& gloss : line.glosses) {
            std::string encoded;
            if (Encodable(bodies, ResolveReferences(gloss), encoded) &&
                encoded.find('\x05') == std::string::npos) {
                glosses.push_back(encoded);
            }
        }
        if (glosses.empty()) continue;
        auto [at, added] = index.try_emplace(headword, merged.size());
        if (added) merged.push_back({headword, Merged{numbers[n], {}}});
        std::vector<Reading>& readings = merged[at->second].second.readings;
        auto same = std::find_if(readings.begin(), readings.end(),
                                 [&](const Reading& r) { return r.pinyin == pinyin; });
        if (same == readings.end()) {
            readings.push_back({pinyin, {}});
            same = readings.end() - 1;
        }
        for (const std::string& gloss : glosses) {
            if (std::find(same->glosses.begin(), same->glosses.end(), gloss) == same->glosses.end())
                same->glosses.push_back(gloss);
        }
    }
    for (auto& [headword, item] : merged) {
        DictEntry entry;
        entry.headword = headword;
        entry.line = item.line;
        for (const Reading& reading : item.readings) {
            std::string text = reading.pinyin;
            for (size_t g = 0; g < reading.glosses.size(); ++g) {
                std::string next = text + (g == 0 ? "\x05" : "; ") + reading.glosses[g];
                if (entry.body.size() + next.size() + 1 > kMaxBody) break;
                text = next;
            }
            if (entry.body.size() + text.size() + 1 > kMaxBody) break;
            if (!entry.body.empty()) entry.body += '\x05';
            entry.body += text;
        }
        std::string fault = EntryFault(entry, false);
        if (!fault.empty()) {
            error = path + ":" + std::to_string(entry.line) + ": " + fault;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
