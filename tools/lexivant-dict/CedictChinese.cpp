// CC-CEDICT to the Chinese-to-English dictionary.
//
// One entry per simplified headword. Each reading gives a pinyin line, with the traditional
// forms of the reading beside it where they differ ("shū [書]"), and a line of its English
// glosses. Glosses and senses that only send the reader to the headword itself ("variant of
// 吃[chi1]" under 吃, once the traditional 喫 is merged into it) are left out, and an entry with
// nothing else is not written. References inside glosses read "书经 Shū jīng", and a bare
// reading ("Taiwan pr. [fa3]") "fǎ", in the entry's own pinyin.
//
// Readings are ordered by use (ReadingOrder below). Every traditional form is a headword too
// (書, 喫), whose entry begins "→ 书" and gives the readings of 书 it writes; a traditional
// form that is a simplified headword of its own (乾, 後 is not) gets the line "→ 干 gān" at the
// end of its entry instead.
//
// Headwords and pinyin are ASCII and GB2312 characters; traditional forms are GBK.
#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "CedictGloss.h"
#include "CedictShared.h"
#include "Pinyin.h"
#include "Sources.h"
#include "TextCodec.h"

namespace {

constexpr size_t kMaxBody = 900;  // leaves room under the 1280 bytes the word list reads
// A traditional form's entry shows the start of each reading's glosses only; the whole entry is
// a step away, under its simplified headword.
constexpr size_t kTraditionalGlosses = 60;

struct Reading {
    std::string numbered;                  // as in the source, e.g. "Shu1"
    size_t firstLine = 0;                  // index of its first line
    std::string pinyin;                    // encoded, marked
    std::vector<std::string> glosses;      // UTF-8, self-references dropped
    std::vector<std::string> senses;       // of all its glosses as shown, each once
    std::vector<std::string> traditional;  // UTF-8 forms of the reading that differ
    size_t order = 0;
    int rank = 0;
    double use = 0;
};

struct Merged {
    std::string simplified;  // UTF-8
    std::string headword;    // encoded
    size_t line = 0;
    std::vector<Reading> readings;
};

// The order of an entry's readings: by rank (a reading of its own meanings, then one that only
// sends elsewhere, then a name, then a surname alone), then by use, then as CC-CEDICT has them;
// rank and use are ReadingUses' (CedictShared.cpp).
void ReadingOrder(Merged& item, const std::vector<ReadingUse>& uses) {
    for (Reading& reading : item.readings) {
        reading.rank = uses[reading.firstLine].rank;
        reading.use = uses[reading.firstLine].use;
    }
    std::stable_sort(item.readings.begin(), item.readings.end(),
                     [](const Reading& a, const Reading& b) {
                         if (a.rank != b.rank) return a.rank < b.rank;
                         if (a.use != b.use) return a.use > b.use;
                         return a.order < b.order;
                     });
}

// "pinyin [traditional ...]" and the glosses, encoded, as the two lines of a reading.
bool ReadingLines(TextCodec& bodies, const Reading& reading, bool withTraditional, size_t limit,
                  std::string& head, std::string& glosses) {
    head = reading.pinyin;
    if (withTraditional && !reading.traditional.empty()) {
        std::string forms;
        for (const std::string& form : reading.traditional)
            forms += (forms.empty() ? "" : " ") + form;
        std::string encoded;
        if (EncodeAny(bodies, forms, encoded)) head += " [" + encoded + "]";
    }
    glosses.clear();
    for (const std::string& gloss : reading.glosses) {
        std::string encoded;
        if (!EncodeDrawn(bodies, ResolveReferences(gloss), encoded) ||
            encoded.find('\x05') != std::string::npos)
            continue;
        std::string next = glosses + (glosses.empty() ? "" : "; ") + encoded;
        if (next.size() + head.size() + 2 > kMaxBody || (!glosses.empty() && next.size() > limit))
            break;
        glosses = next;
    }
    return !glosses.empty();
}

void AppendLine(std::string& body, const std::string& line) {
    if (!body.empty()) body += '\x05';
    body += line;
}

}  // namespace

bool ReadCedictChinese(const std::string& path, const CedictOptions& options, TextCodec& headwords,
                       TextCodec& bodies, std::vector<DictEntry>& entries, std::string& error) {
    std::vector<CedictLine> lines;
    std::vector<size_t> numbers;
    if (!ReadCedict(path, lines, numbers, error)) return false;
    std::unordered_map<std::string, uint64_t> weights;
    if (!ReadWordWeights(options.frequency, lines, weights, error)) return false;
    std::vector<ReadingUse> uses = ReadingUses(lines, weights);

    std::unordered_map<std::string, size_t> index;
    index.reserve(lines.size());
    std::vector<Merged> merged;
    merged.reserve(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        const CedictLine& line = lines[n];
        std::string headword;
        std::string pinyin;
        if (!EncodeDrawn(headwords, line.simplified, headword) ||
            !EncodeDrawn(bodies, TonePinyin(line.pinyin), pinyin))
            continue;
        auto [at, added] = index.try_emplace(headword, merged.size());
        if (added) merged.push_back({line.simplified, headword, numbers[n], {}});
        std::vector<Reading>& readings = merged[at->second].readings;
        // Readings are told apart as the source writes them: 艾 Ai4 (a surname) and ai4 stay two
        // readings though GBK writes both "ài".
        auto same = std::find_if(readings.begin(), readings.end(),
                                 [&](const Reading& r) { return r.numbered == line.pinyin; });
        if (same == readings.end()) {
            readings.push_back({line.pinyin, n, pinyin, {}, {}, {}, readings.size(), 0, 0});
            same = readings.end() - 1;
        }
        for (const std::string& gloss : line.glosses) {
            // Senses the reading has already (from another traditional form) are not repeated.
            std::string kept;
            for (const std::string& sense :
                 GlossSenses(DropSelfReferences(gloss, line.simplified))) {
                // Compared as shown: "used in 彷彿|仿佛[fang3 fu2]" is "used in 仿佛[fang3 fu2]".
                std::string shown = ResolveReferences(sense);
                if (sense.empty() || std::find(same->senses.begin(), same->senses.end(), shown) !=
                                         same->senses.end())
                    continue;
                same->senses.push_back(shown);
                kept += (kept.empty() ? "" : "; ") + sense;
            }
            if (!kept.empty()) same->glosses.push_back(kept);
        }
        std::string traditional;
        if (line.traditional != line.simplified &&
            EncodeAny(headwords, line.traditional, traditional) &&
            std::find(same->traditional.begin(), same->traditional.end(), line.traditional) ==
                same->traditional.end()) {
            same->traditional.push_back(line.traditional);
        }
    }

    // Traditional forms, each with the simplified entries it leads to, in source order.
    std::vector<std::string> traditionalOrder;
    std::unordered_map<std::string, std::vector<size_t>> leadsTo;
    for (size_t m = 0; m < merged.size(); ++m) {
        Merged& item = merged[m];
        // A reading left without glosses (its lines only pointed at the word) is dropped; its
        // traditional forms go to the entry's first reading, so that they still lead here.
        std::vector<std::string> orphans;
        for (const Reading& reading : item.readings) {
            if (reading.glosses.empty())
                orphans.insert(orphans.end(), reading.traditional.begin(),
                               reading.traditional.end());
        }
        item.readings.erase(std::remove_if(item.readings.begin(), item.readings.end(),
                                           [](const Reading& r) { return r.glosses.empty(); }),
                            item.readings.end());
        if (item.readings.empty()) continue;
        ReadingOrder(item, uses);
        for (const std::string& form : orphans) {
            std::vector<std::string>& forms = item.readings.front().traditional;
            if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
        }
        for (const Reading& reading : item.readings) {
            for (const std::string& form : reading.traditional) {
                std::vector<size_t>& targets = leadsTo[form];
                if (targets.empty()) traditionalOrder.push_back(form);
                if (std::find(targets.begin(), targets.end(), m) == targets.end())
                    targets.push_back(m);
            }
        }
    }

    std::string arrow;
    if (!bodies.Encode("→ ", arrow)) {
        error = "the body encoding " + bodies.Name() + " has no arrow";
        return false;
    }
    std::vector<size_t> entryOf(merged.size(), SIZE_MAX);
    for (size_t m = 0; m < merged.size(); ++m) {
        const Merged& item = merged[m];
        DictEntry entry;
        entry.headword = item.headword;
        entry.line = item.line;
        for (const Reading& reading : item.readings) {
            std::string head;
            std::string glosses;
            if (!ReadingLines(bodies, reading, true, kMaxBody, head, glosses)) continue;
            if (entry.body.size() + head.size() + glosses.size() + 2 > kMaxBody) break;
            AppendLine(entry.body, head);
            AppendLine(entry.body, glosses);
        }
        if (entry.body.empty()) continue;
        entryOf[m] = entries.size();
        entries.push_back(std::move(entry));
    }

    // The traditional forms as headwords.
    for (const std::string& form : traditionalOrder) {
        std::string headword;
        if (!EncodeAny(headwords, form, headword)) continue;
        auto own = index.find(headword);
        if (own != index.end() && entryOf[own->second] != SIZE_MAX) {
            DictEntry& entry = entries[entryOf[own->second]];
            for (size_t target : leadsTo[form]) {
                if (target == own->second || entryOf[target] == SIZE_MAX) continue;
                std::string line =
                    arrow + merged[target].headword + " " + merged[target].readings.front().pinyin;
                if (entry.body.size() + line.size() + 1 <= kMaxBody) AppendLine(entry.body, line);
            }
            continue;
        }
        DictEntry entry;
        entry.headword = headword;
        for (size_t target : leadsTo[form]) {
            if (entryOf[target] == SIZE_MAX) continue;
            const Merged& item = merged[target];
            if (entry.line == 0) entry.line = item.line;
            std::string block = arrow + item.headword;
            for (const Reading& reading : item.readings) {
                if (std::find(reading.traditional.begin(), reading.traditional.end(), form) ==
                    reading.traditional.end())
                    continue;
                std::string head;
                std::string glosses;
                if (!ReadingLines(bodies, reading, false, kTraditionalGlosses, head, glosses))
                    continue;
                std::string next = block + '\x05' + head + '\x05' + glosses;
                if (entry.body.size() + next.size() + 1 > kMaxBody) break;
                block = next;
            }
            if (entry.body.size() + block.size() + 1 > kMaxBody) break;
            AppendLine(entry.body, block);
        }
        if (entry.body.empty()) continue;
        entries.push_back(std::move(entry));
    }

    for (const DictEntry& entry : entries) {
        std::string fault = EntryFault(entry, false);
        if (!fault.empty()) {
            error = path + ":" + std::to_string(entry.line) + ": " + fault;
            return false;
        }
    }
    return true;
}
