#include "CedictShared.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "CedictGloss.h"
#include "Pinyin.h"
#include "Sources.h"
#include "TextCodec.h"

bool ReadCedict(const std::string& path, std::vector<CedictLine>& lines,
                std::vector<size_t>& numbers, std::string& error) {
    std::vector<std::string> text;
    if (!ReadLines(path, text, error)) return false;
    lines.reserve(text.size());
    numbers.reserve(text.size());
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

bool ReadWordWeights(const std::string& path, const std::vector<CedictLine>& lines,
                     std::unordered_map<std::string, uint64_t>& weights, std::string& error) {
    if (path.empty()) return true;
    std::vector<std::string> text;
    if (!ReadLines(path, text, error)) return false;
    // Only the words of the lines are kept: most of the list is words CC-CEDICT does not have.
    weights.reserve(lines.size());
    for (const CedictLine& line : lines) weights.try_emplace(line.simplified, 0);
    for (size_t n = 0; n < text.size(); ++n) {
        if (text[n].empty()) continue;
        size_t tab = text[n].find('\t');
        char* end = nullptr;
        unsigned long long weight =
            tab == std::string::npos ? 0 : std::strtoull(text[n].c_str() + tab + 1, &end, 10);
        if (tab == 0 || tab == std::string::npos || end == text[n].c_str() + tab + 1 ||
            *end != '\0') {
            error = path + ":" + std::to_string(n + 1) + ": not a line word<TAB>weight";
            return false;
        }
        auto word = weights.find(text[n].substr(0, tab));
        if (word != weights.end()) word->second += weight;
    }
    return true;
}

bool EncodeAny(TextCodec& codec, const std::string& utf8, std::string& out) {
    return codec.Encode(utf8, out) || codec.Encode(SmallMarkedCapitals(utf8), out);
}

bool EncodeDrawn(TextCodec& codec, const std::string& utf8, std::string& out) {
    return EncodeAny(codec, utf8, out) && Gb2312Text(out);
}

uint16_t GbkCharacters(const std::string& gbk) {
    uint16_t count = 0;
    for (size_t i = 0; i < gbk.size(); ++i) {
        if (static_cast<unsigned char>(gbk[i]) >= 0x80) ++i;
        ++count;
    }
    return count;
}

namespace {

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> Syllables(const std::string& numbered) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < numbered.size()) {
        size_t space = numbered.find(' ', i);
        std::string syllable =
            numbered.substr(i, space == std::string::npos ? std::string::npos : space - i);
        if (!syllable.empty()) out.push_back(Lower(syllable));
        i = space == std::string::npos ? numbered.size() : space + 1;
    }
    return out;
}

std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    size_t i = 0;
    uint32_t c = 0;
    while (i < utf8.size()) {
        size_t start = i;
        if (!NextCodePoint(utf8, i, c)) break;
        out.push_back(utf8.substr(start, i - start));
    }
    return out;
}

// What ReadingUses needs of one reading of a word, gathered over its lines.
struct Gathered {
    const std::string* numbered;
    bool ownMeaning = false;  // a sense that is not a cross-reference
    bool allSurnames = true;
    bool particle = false;
    int bound = -1;     // whether its first meaning is a bound form (-1 before it is seen)
    size_t senses = 0;  // senses that are not cross-references
    std::vector<uint32_t> lines;
};

void Gather(Gathered& reading, const CedictLine& line) {
    for (const std::string& gloss : line.glosses) {
        if (gloss.compare(0, 3, "CL:") == 0) continue;
        if (gloss.compare(0, 8, "surname ") != 0) reading.allSurnames = false;
        if (gloss.find("particle") != std::string::npos ||
            gloss.find("marker") != std::string::npos)
            reading.particle = true;
        for (const std::string& sense : GlossSenses(gloss)) {
            if (CrossReference(sense)) continue;
            reading.ownMeaning = true;
            ++reading.senses;
            if (reading.bound < 0) reading.bound = gloss.compare(0, 12, "(bound form)") == 0;
        }
    }
}

int Rank(const Gathered& reading) {
    const std::string& numbered = *reading.numbered;
    if (!numbered.empty() && std::isupper(static_cast<unsigned char>(numbered[0])))
        return reading.allSurnames ? 3 : 2;
    if (Lower(numbered) == "r5") return 1;
    return reading.ownMeaning ? 0 : 1;
}

}  // namespace

// The use of a reading of a character is the weight of the CC-CEDICT words of two or more
// characters that read the character so (重 zhòng: 重要, 重量 ...; chóng: 重复, 重新 ...), plus
// the weight of the character itself, which goes to its particle readings when it has any (了
// le, 着 zhe), else is shared out by the readings' numbers of meanings. A name reading whose
// letters a small reading has too (日 Rì beside rì) takes none of the words' weight. The use of
// a reading of a longer word is its share of the word's weight, by meanings. Only readings of
// rank 0 share the word's own weight.
//
// The share, which ranks the word as written alone on the English side, is taken the same way
// with three changes. A reading whose first meaning is a bound form takes no part when another
// reading is free. The character's own weight goes to its readings as they share the words
// made of it, when they make any (那 nà, of 那么, 那样 ..., leaves the archaic nuó next to
// nothing, however many meanings nuó has). And the character alone is mostly its particle when
// it has one (了 le, 着 zhe, 地 de), however much its other readings are used inside words
// (了解, 着手, 地方): for such a character those words count a quarter.
std::vector<ReadingUse> ReadingUses(const std::vector<CedictLine>& lines,
                                    const std::unordered_map<std::string, uint64_t>& weights) {
    std::unordered_map<std::string, uint64_t> byCharacter;
    byCharacter.reserve(1 << 16);
    std::unordered_map<std::string_view, std::vector<Gathered>> words;
    words.reserve(lines.size());
    std::unordered_set<std::string> counted;
    counted.reserve(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        const CedictLine& line = lines[n];
        auto& readings = words[line.simplified];
        auto same = readings.begin();
        while (same != readings.end() && *same->numbered != line.pinyin) ++same;
        if (same == readings.end()) {
            Gathered added;
            added.numbered = &line.pinyin;
            readings.push_back(std::move(added));
            same = readings.end() - 1;
        }
        same->lines.push_back(static_cast<uint32_t>(n));
        Gather(*same, line);
        auto weight = weights.find(line.simplified);
        if (weight == weights.end() || weight->second == 0) continue;
        std::vector<std::string> characters = Characters(line.simplified);
        if (characters.size() < 2) continue;
        std::vector<std::string> syllables = Syllables(line.pinyin);
        if (characters.size() != syllables.size()) continue;
        if (!counted.insert(line.simplified + "\t" + Lower(line.pinyin)).second) continue;
        for (size_t i = 0; i < characters.size(); ++i)
            byCharacter[characters[i] + syllables[i]] += weight->second;
    }
    std::vector<ReadingUse> uses(lines.size());
    for (auto& [word, readings] : words) {
        auto own = weights.find(std::string(word));
        double weight = own == weights.end() ? 0 : static_cast<double>(own->second);
        bool single = Characters(std::string(word)).size() == 1;
        std::vector<ReadingUse> use(readings.size());
        size_t senses = 0;
        bool particles = false;
        for (size_t r = 0; r < readings.size(); ++r) {
            use[r].rank = Rank(readings[r]);
            if (use[r].rank != 0) continue;
            senses += readings[r].senses;
            particles = particles || readings[r].particle;
        }
        // Which readings the word written alone shares out among: those of rank 0, less the
        // ones whose first meaning is a bound form when another is free (教 jiāo "to teach" is
        // the character alone, jiào "(bound form) to teach" is the one of 教育, 教师 ...).
        bool anyFree = false;
        for (size_t r = 0; r < readings.size(); ++r)
            anyFree = anyFree || (use[r].rank == 0 && readings[r].bound != 1);
        std::vector<char> alone(readings.size(), 0);
        bool aloneParticles = false;
        size_t aloneSenses = 0;
        for (size_t r = 0; r < readings.size(); ++r) {
            alone[r] = use[r].rank == 0 && !(anyFree && readings[r].bound == 1);
            if (!alone[r]) continue;
            aloneParticles = aloneParticles || readings[r].particle;
            aloneSenses += readings[r].senses;
        }
        std::vector<double> inWords(readings.size(), 0);
        double aloneInWords = 0;
        for (size_t r = 0; r < readings.size(); ++r) {
            const std::string& numbered = *readings[r].numbered;
            if (single) {
                bool name =
                    !numbered.empty() && std::isupper(static_cast<unsigned char>(numbered[0]));
                bool twin = false;
                for (const Gathered& other : readings)
                    twin = twin || (name && *other.numbered == Lower(numbered));
                std::vector<std::string> syllables = Syllables(numbered);
                auto found = syllables.size() == 1 && !twin
                                 ? byCharacter.find(std::string(word) + syllables[0])
                                 : byCharacter.end();
                if (found != byCharacter.end()) inWords[r] = static_cast<double>(found->second);
            }
            if (alone[r]) aloneInWords += inWords[r];
        }
        double total = 0;
        std::vector<double> part(readings.size(), 0);
        for (size_t r = 0; r < readings.size(); ++r) {
            double own = 0;
            if (use[r].rank == 0) {
                if (particles) {
                    if (readings[r].particle) own = weight;
                } else if (senses > 0) {
                    own = weight * static_cast<double>(readings[r].senses) /
                          static_cast<double>(senses);
                }
            }
            use[r].use = inWords[r] + own;
            bool left = use[r].rank == 0 && !alone[r];
            if (!left) part[r] = (aloneParticles ? 0.25 : 1.0) * inWords[r];
            if (alone[r]) {
                if (aloneParticles) {
                    if (readings[r].particle) part[r] += weight;
                } else if (aloneInWords > 0) {
                    part[r] += weight * inWords[r] / aloneInWords;
                } else if (aloneSenses > 0) {
                    part[r] += weight * static_cast<double>(readings[r].senses) /
                               static_cast<double>(aloneSenses);
                }
            }
            total += part[r];
        }
        for (size_t r = 0; r < readings.size(); ++r) {
            use[r].share = total > 0 ? part[r] / total : 1.0 / static_cast<double>(readings.size());
            for (uint32_t n : readings[r].lines) uses[n] = use[r];
        }
    }
    return uses;
}
