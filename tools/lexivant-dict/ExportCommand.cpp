// lexivant-dict export --stardict: a dictionary file as a StarDict set, each entry's text as the
// entry view shows it under the headword.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "Commands.h"
#include "DictImage.h"
#include "OutputFiles.h"
#include "Pairs.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "russian/GrammarTable.h"
#include "russian/StressMark.h"
#include "russian/WordRuleDict.h"
#include "text/TextEncoding.h"

const char* const kExportHelp =
    "usage: lexivant-dict export --stardict DIR [--name NAME] [--pair P] [--direction "
    "main|reverse]\n"
    "                            [--main MAIN.dic] [--grammar Gramtabl.dic] FILE.dic\n"
    "\n"
    "Writes FILE.dic as the StarDict dictionary DIR/NAME.ifo, NAME.idx, NAME.dict (text fields,\n"
    "sametypesequence=m) and NAME.syn; NAME defaults to FILE's name without .dic and the book\n"
    "name is the signature. Each entry's text is what the entry view shows under its headword,\n"
    "in UTF-8, line marks as line breaks: for a main dictionary its definition (Russian: first\n"
    "the headword with its stress mark, when it has one, and the grammar line), for a reverse\n"
    "dictionary the text after the headword, and for a Russian reverse dictionary the headwords\n"
    "of the main entries it refers to, one a line, each with its stress mark. Entries with the\n"
    "same references share one entry: the later ones become synonyms in NAME.syn. The files are\n"
    "written beside their targets and renamed into place, the .ifo last; a NAME.dict.dz or\n"
    "NAME.idx.gz already there (and a NAME.syn the new set has none of) is removed, so that\n"
    "readers see the new set alone.\n"
    "\n"
    "  --stardict DIR     the folder to write to (created when missing)\n"
    "  --name NAME        the files' name\n"
    "  --pair P           english, french, japanese, korean or russian, and\n"
    "  --direction D      main or reverse: which side FILE is, for its encodings. Read from\n"
    "                     the signature when it names the pair (TAVIRON<X>C-Lexivant for a main\n"
    "                     dictionary, TAVIRONC<X>-Lexivant for a reverse one); a file whose\n"
    "                     signature does not is the reverse dictionary of --main's pair\n"
    "  --main MAIN.dic    the main dictionary of the pair; needed for a Russian reverse one\n"
    "  --grammar FILE     the Russian grammar table; default Gramtabl.dic beside FILE.dic\n"
    "\n"
    "Exit codes: 0 written, 1 FILE or MAIN.dic is damaged or cannot be written, 2 bad usage.\n";

namespace {

// An empty string means that the option was not given; RunExport then works out the pair,
// direction, name and grammar table itself.
struct ExportOptions {
    std::string folder, name, pair, direction, main, grammar, input;
};

bool ParseExport(const Arguments& args, ExportOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Picks the member that takes the option's value, or nullptr when the argument is no known
        // option and so is an unknown one or the input file.
        std::string* into = arg == "--stardict"    ? &options.folder
                            : arg == "--name"      ? &options.name
                            : arg == "--pair"      ? &options.pair
                            : arg == "--direction" ? &options.direction
                            : arg == "--main"      ? &options.main
                            : arg == "--grammar"   ? &options.grammar
                                                   : nullptr;
        if (into != nullptr) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            *into = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            error = "expects one FILE.dic";
            return false;
        }
    }
    // The chain reports the first fault it meets. The result is read from error, so the caller
    // must pass it in empty.
    if (options.folder.empty())
        error = "--stardict DIR is required";
    else if (options.input.empty())
        error = "no FILE.dic";
    else if (!options.pair.empty() && FindPair(options.pair) == nullptr)
        error = "unknown --pair " + options.pair + " (" + PairNames() + ")";
    else if (!options.direction.empty() && options.direction != "main" &&
             options.direction != "reverse")
        error = "--direction is main or reverse";
    else if (options.name.find('/') != std::string::npos)
        error = "--name is a file name, without a folder";
    return error.empty();
}

// One record made ready for StarDict. The key holds the raw bytes of a reference list and stays
// empty for entries that have text of their own.
struct Exported {
    std::string word;  // UTF-8
    std::string text;  // UTF-8, lines separated by '\n'
    std::string key;   // entries of equal keys share one StarDict entry (reference lists)
};

// The ordering StarDict's word lists are sorted in: ASCII letters without case, then bytes.
int StardictCompare(const std::string& a, const std::string& b) {
    // The first differing byte decides, after A to Z are lowered: "apple" comes before "Zebra"
    // because 'a' is less than 'z'. Bytes from 0x80 up are compared as unsigned values and are not
    // folded, so accented or Cyrillic capitals stay apart from their small letters.
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
        int x = static_cast<uint8_t>(a[k]), y = static_cast<uint8_t>(b[k]);
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return x - y;
    }
    // When one word begins the other, the shorter comes first: "car" before "carpet".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Words that differ in ASCII case alone are ordered by their bytes, "Polish" before "polish",
    // so that 0 means identical words.
    return std::memcmp(a.data(), b.data(), n);
}

// Appends the low bytes of value, the most significant first, as StarDict's index files want their
// numbers: 258 in 4 bytes becomes 00 00 01 02. Higher bytes that do not fit are dropped, so the
// caller must choose a wide enough count.
void PutBe(std::string& out, uint64_t value, int bytes) {
    for (int k = bytes - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The definition as the entry view cleans it: 0x04 0x05 and lone 0x03 and 0x04 removed, 0x05 a
// line break; in the reverse shape the first 0x02 ends it.
std::string CleanDefinition(const std::string& text, bool reverseShape) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // This pair has to be tested before the single marks. Stepping over the line mark here
        // keeps it from becoming a line break in the next turn.
        if (c == kRecordStressEnd && i + 1 < text.size() && text[i + 1] == kRecordLineMark) {
            ++i;
        } else if (c == kRecordLineMark) {
            out += '\n';
        } else if (c == kRecordGrammarEnd || c == kRecordStressEnd) {
        } else if (reverseShape && c == kRecordBodyEnd) {
            break;
        } else {
            out += c;
        }
    }
    return out;
}

// An .ifo file holds one key=value on each line, so a line break inside a value would start a
// false line; it becomes a space.
std::string IfoValue(const std::string& text) {
    std::string out;
    for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

// True for whatever stat can reach, a folder included.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Prints the message and returns the exit code, so that a caller can report and leave in one
// return statement.
int Fault(const std::string& message) {
    std::fprintf(stderr, "%s\nlexivant-dict export: nothing written\n", message.c_str());
    return kExitDataFault;
}

}  // namespace

// Works in stages: read the options and the file, settle which side of which pair it is, turn each
// record into an Exported, group and sort these, build the StarDict files in memory, then write
// them. Faults in the records end the run before the output folder is touched. The later stages
// refer to entries by their index in the entries vector, which must therefore not be reordered
// once owner has been filled.
int RunExport(const Arguments& args) {
    ExportOptions options;
    std::string error;
    if (!ParseExport(args, options, error)) return UsageError("export", error);

    DictImage image;
    if (!image.Load(options.input, error)) return Fault(error);
    const DictHeader& header = image.Header();
    // The signature is copied below as a C string, so it needs a zero byte within its own field;
    // otherwise the copy would run on into the bytes after it.
    if (image.Size() < kDictHeaderSize ||
        std::memchr(header.signature, 0, sizeof(header.signature)) == nullptr) {
        return Fault(options.input +
                     ": not a dictionary file (no whole header with a terminated signature)");
    }
    const std::string signature = header.signature;
    const uint64_t count = header.entryCount;
    // entryCount comes from the file itself, so it is held against the slots really there before
    // the loops below read that many.
    if (image.SlotsInFile() < count) {
        return Fault(options.input + ": entryCount " + std::to_string(count) +
                     " but the file holds " + std::to_string(image.SlotsInFile()) +
                     " offset slots");
    }

    // A --main that cannot be opened ends the run, so from here on main.IsOpen() also tells
    // whether the option was given.
    DictFile main;
    if (!options.main.empty() && !main.Open(WidePath(options.main).c_str())) {
        return Fault(options.main + ": cannot open the main dictionary");
    }
    // Which side of which pair the file is.
    const PairProfile* pair = options.pair.empty() ? nullptr : FindPair(options.pair);
    // A given --direction wins in each branch below; the signature settles the direction only when
    // the option is empty.
    bool reverse = options.direction == "reverse";
    if (pair == nullptr) {
        // The file's own signature is asked first, as a main and then as a reverse dictionary. The
        // pair of --main is the last resort, and it implies that this file is the reverse side.
        if (const PairProfile* p = ProfileOfSignature(signature)) {
            pair = p;
            if (options.direction.empty()) reverse = false;
        } else if (const PairProfile* r = ReversePairOfSignature(signature)) {
            pair = r;
            if (options.direction.empty()) reverse = true;
        } else if (main.IsOpen() && ProfileOfSignature(main.Signature()) != nullptr) {
            pair = ProfileOfSignature(main.Signature());
            if (options.direction.empty()) reverse = true;
        }
    } else if (options.direction.empty()) {
        // With --pair alone, the file counts as the main dictionary if its signature names that
        // very pair as one, and as the reverse dictionary otherwise.
        reverse = ProfileOfSignature(signature) != pair;
    }
    if (pair == nullptr) {
        return UsageError(
            "export", "the signature \"" + signature +
                          "\" names no pair: give --pair P (and --direction), or --main MAIN.dic");
    }
    // A pair without reverseBodies has no text in its reverse dictionary: each record holds a list
    // of entry numbers of the main dictionary, which is why that file must be open.
    const bool references = reverse && pair->reverseBodies == nullptr;
    if (references && !main.IsOpen()) {
        return UsageError("export",
                          "a " + std::string(pair->name) +
                              " reverse dictionary refers to its main one: give --main MAIN.dic");
    }
    TextCodec headwords, bodies;
    headwords.Open(reverse ? "gbk" : pair->mainHeadwords);
    // Bodies whose signature declares marked CP1252 runs are gbk with runs, whatever the pair.
    const bool marked = !references && SignatureMarksBodies(signature.c_str());
    bodies.Open(marked       ? "gbk"
                : references ? pair->mainHeadwords
                : reverse    ? pair->reverseBodies
                             : pair->mainBodies,
                marked);
    const bool russianMain = !reverse && pair->letter == 'R';
    GrammarTable grammar;
    if (russianMain) {
        std::string table =
            options.grammar.empty() ? FolderOf(options.input) + "/Gramtabl.dic" : options.grammar;
        // A table named with --grammar has to exist. The default one beside the input may be
        // missing, and the export goes on.
        if (!options.grammar.empty() && !FileExists(table)) return Fault(table + ": cannot open");
        if (FileExists(table)) grammar.Load(WidePath(table).c_str());
    }

    // Every record, framed.
    std::vector<uint32_t> offsets;
    // The mask keeps just the offset part of each slot.
    for (uint64_t i = 0; i < count; ++i) offsets.push_back(image.Slot(i) & kDictOffsetMask);
    // The records are framed together, from the whole list of offsets, before the loop asks for
    // single frames.
    image.FrameRecords(offsets);
    std::vector<Exported> entries;
    WordRuleDict splitter;
    for (uint64_t i = 0; i < count; ++i) {
        const RecordFrame& frame = image.Frame(offsets[i]);
        const std::string where = options.input + ": entry " + std::to_string(i);
        if (!frame.inFile)
            return Fault(where + ": offset " + std::to_string(offsets[i]) +
                         " lies past the end of the file");
        if (!frame.closed)
            return Fault(where + ": the record at " + std::to_string(offsets[i]) +
                         " has no closing 0x02 0x02");
        // Leaves out the two 0x02 bytes that close the record.
        std::string record = image.Plain(offsets[i], frame.end - 2);
        // A record of text ends at its first zero byte. Reference lists are exempt because their
        // binary numbers contain zero bytes: entry 5 is stored as 05 00 00 00.
        if (!references && record.find('\0') != std::string::npos)
            record.resize(record.find('\0'));  // as read
        Exported entry;
        // The headword ends at the first 0x01 or 0x02. The length of 2 is given explicitly to
        // build the set of both bytes. If neither occurs, the whole record is the headword; when
        // 0x02 comes first, the entry has a headword but no text.
        size_t headwordEnd = record.find_first_of(std::string("\x01\x02", 2));
        std::string headword = record.substr(0, headwordEnd);
        std::string text;
        if (references) {
            if (headwordEnd == std::string::npos || record[headwordEnd] != kRecordHeadwordEnd) {
                return Fault(where + ": a reference list without its 0x01");
            }
            const size_t k = (record.size() - headwordEnd) / 4;
            for (size_t j = 0; j < k; ++j) {
                // The number is stored with its lowest byte first: 10 27 00 00 is 0x2710, entry
                // 10000. The inner cast to uint8_t keeps bytes from 0x80 up from being extended
                // with ones.
                uint32_t number = 0;
                for (int b = 0; b < 4; ++b)
                    number |= static_cast<uint32_t>(
                                  static_cast<uint8_t>(record[headwordEnd + 1 + 4 * j + b]))
                              << (8 * b);
                // Checked before the number is used to look up a headword in the main dictionary.
                if (number >= main.header.entryCount) {
                    return Fault(where + ": refers to entry " + std::to_string(number) +
                                 ", past the " + std::to_string(main.header.entryCount) +
                                 " entries of " + options.main);
                }
                if (!text.empty()) text += '\n';
                char word[DictFile::kReferenceWordBytes] = {};
                StressedHeadword(main, splitter, number, word);
                text += word;
                // Each number adds exactly four raw bytes, so two keys are equal only if the lists
                // have the same numbers in the same order. The numbers 1, 2 and 2, 1 make
                // different entries.
                entry.key += record.substr(headwordEnd + 1 + 4 * j, 4);
            }
        } else if (reverse) {
            if (headwordEnd != std::string::npos && record[headwordEnd] == kRecordHeadwordEnd) {
                text = CleanDefinition(record.substr(headwordEnd + 1), true);
            }
        } else if (headwordEnd != std::string::npos && record[headwordEnd] == kRecordHeadwordEnd) {
            // Splits the record into headword, grammar codes, definition and stress. The call
            // passes the size of shown alone, so the other buffers must be large enough by
            // themselves; they start out as zeros and are read back as C strings.
            std::vector<char> shown(record.size() + 4, 0), grammarCodes(51, 0),
                definition(record.size() + 1, 0), stress(11, 0);
            splitter.SplitEntryRecord(record.c_str(), shown.data(), grammarCodes.data(),
                                      definition.data(), stress.data(),
                                      static_cast<int>(shown.size()));
            headword = shown.data();
            if (russianMain) {
                // Two bytes more than the headword leave room for one added byte and the closing
                // zero.
                std::vector<char> marked(headword.size() + 2, 0);
                headword.copy(marked.data(), headword.size());
                MarkStress(marked.data(), static_cast<int>(marked.size()), stress.data());
                // The byte at the headword's old length is zero unless MarkStress made the word
                // longer. For a word of 5 bytes that is index 5: still zero means that no mark was
                // put in, and the line with the stressed headword is left out.
                if (marked[headword.size()] != 0) text = std::string(marked.data()) + "\n";
                const char* described =
                    grammarCodes[0] != 0 ? grammar.Describe(grammarCodes.data()) : "";
                if (described[0] != 0) text += std::string(described) + "\n";
            }
            text += CleanDefinition(definition.data(), false);
        }
        entry.word = headwords.Decode(headword);
        // Such an entry is reported and passed over, which is no fault. After this an index into
        // entries can be lower than the record's number in the file.
        if (entry.word.empty()) {
            std::fprintf(stderr, "%s: an empty headword; not exported\n", where.c_str());
            continue;
        }
        entry.text = (references ? headwords : bodies).Decode(text);
        while (!entry.text.empty() && entry.text.back() == '\n') entry.text.pop_back();
        entries.push_back(std::move(entry));
    }

    // One StarDict entry per distinct reference list; the others point at it from the .syn.
    std::vector<size_t> owner(entries.size());
    // heads lists the entries that get a place in the .idx. owner gives for each entry the one
    // whose text it uses, which is itself for a head.
    std::vector<size_t> heads;
    std::map<std::string, size_t> firstOfKey;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (references) {
            // emplace keeps the entry already stored under an equal key. If entries 3 and 8 have
            // the same list, entry 8 finds 3 there, gets it as its owner and is not added to
            // heads.
            auto [at, fresh] = firstOfKey.emplace(entries[k].key, k);
            owner[k] = at->second;
            if (!fresh) continue;
        } else {
            owner[k] = k;
        }
        heads.push_back(k);
    }
    // StarDict readers search the .idx by halving, so it must be in this order. Only the list of
    // indexes is sorted, so the values in owner stay valid, and identical words keep their order
    // from the file.
    std::stable_sort(heads.begin(), heads.end(), [&](size_t a, size_t b) {
        return StardictCompare(entries[a].word, entries[b].word) < 0;
    });
    std::string dict, idx;
    std::vector<uint64_t> position(entries.size());
    // Turns an entry's index into its place in the sorted .idx. Places are filled in for heads
    // alone, so other entries must be looked up through their owner.
    for (size_t slot = 0; slot < heads.size(); ++slot) position[heads[slot]] = slot;
    std::vector<std::pair<uint64_t, uint64_t>> placed(heads.size());
    for (size_t slot = 0; slot < heads.size(); ++slot) {
        const Exported& entry = entries[heads[slot]];
        // The offset is taken before the text is appended: texts of 10 and 5 bytes get 0 with 10,
        // then 10 with 5.
        placed[slot] = {dict.size(), entry.text.size()};
        dict += entry.text;
    }
    // Offsets of 4 bytes reach up to UINT32_MAX. In a larger .dict they take 8 bytes, and the .ifo
    // must then say so with idxoffsetbits=64 and version 3.0.0; the sizes stay at 4 bytes.
    const bool wide = dict.size() > UINT32_MAX;
    for (size_t slot = 0; slot < heads.size(); ++slot) {
        idx += entries[heads[slot]].word;
        idx += '\0';
        PutBe(idx, placed[slot].first, wide ? 8 : 4);
        PutBe(idx, placed[slot].second, 4);
    }
    std::vector<size_t> synonyms;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (owner[k] != k) synonyms.push_back(k);
    }
    // The .syn is searched like the .idx and needs the same order.
    std::stable_sort(synonyms.begin(), synonyms.end(), [&](size_t a, size_t b) {
        return StardictCompare(entries[a].word, entries[b].word) < 0;
    });
    std::string syn;
    for (size_t k : synonyms) {
        syn += entries[k].word;
        syn += '\0';
        // A synonym stores its owner's place in the .idx, counted from 0, not an offset in the
        // .dict. This is why the heads must be sorted before the synonyms are written.
        PutBe(syn, position[owner[k]], 4);
    }
    std::string name = options.name;
    if (name.empty()) {
        name = BaseName(options.input);
        // "french.dic" gives "french". A file called just ".dic" keeps its whole name, since the
        // result would be empty.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dic") == 0)
            name.resize(name.size() - 4);
    }
    std::string bookname;
    // Bytes outside printable ASCII become spaces. If nothing but spaces is left, the files' name
    // serves as the book name.
    for (char c : signature) bookname += (c >= 0x20 && c < 0x7F) ? c : ' ';
    if (bookname.find_first_not_of(' ') == std::string::npos) bookname = name;
    std::string ifo = "StarDict's dict ifo file\n";
    ifo += wide ? "version=3.0.0\n" : "version=2.4.2\n";
    ifo += "bookname=" + IfoValue(bookname) + "\n";
    ifo += "wordcount=" + std::to_string(heads.size()) + "\n";
    // The count goes in only when a .syn is written with the set.
    if (!synonyms.empty()) ifo += "synwordcount=" + std::to_string(synonyms.size()) + "\n";
    // Readers compare this with the real size of the .idx, so it has to be taken after the last
    // index entry was added.
    ifo += "idxfilesize=" + std::to_string(idx.size()) + "\n";
    if (wide) ifo += "idxoffsetbits=64\n";
    ifo += "sametypesequence=m\n";
    ifo += "description=" +
           IfoValue(std::string(pair->name) + (reverse ? " reverse" : " main") +
                    " dictionary exported by lexivant-dict from " + BaseName(options.input)) +
           "\n";

    std::error_code made;
    // This form reports through the error code instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(options.folder, made);
    if (made) return Fault(options.folder + ": cannot create the folder (" + made.message() + ")");
    const std::string base = options.folder + "/" + name;
    PendingFile dictFile, idxFile, synFile, ifoFile;
    // The whole set is written before the first file takes its final name, so a failed write
    // leaves the files of an earlier set in place.
    if (!dictFile.Write(base + ".dict", dict, error) || !idxFile.Write(base + ".idx", idx, error) ||
        (!synonyms.empty() && !synFile.Write(base + ".syn", syn, error)) ||
        !ifoFile.Write(base + ".ifo", ifo, error)) {
        return Fault(error);
    }
    // Readers find a set by its .ifo, so it takes its name last.
    if (!dictFile.Commit(error) || !idxFile.Commit(error) ||
        (!synonyms.empty() && !synFile.Commit(error)))
        return Fault(error);
    std::vector<std::string> stale = {base + ".dict.dz", base + ".idx.gz"};
    // A .syn left from an earlier set would point at places in an .idx that has since been
    // replaced.
    if (synonyms.empty()) stale.push_back(base + ".syn");
    for (const std::string& path : stale) {
        if (FileExists(path)) std::remove(path.c_str());
    }
    // The leftovers are gone by now, so a reader that finds the new .ifo does not meet them.
    if (!ifoFile.Commit(error)) return Fault(error);
    std::fprintf(stderr, "%s.ifo: %zu entries", base.c_str(), heads.size());
    if (!synonyms.empty()) std::fprintf(stderr, " and %zu synonyms", synonyms.size());
    std::fprintf(stderr, " from %s (%s %s)\n", options.input.c_str(), pair->name,
                 reverse ? "reverse" : "main");
    return kExitOk;
}
