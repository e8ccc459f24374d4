/*
 * Turns the arguments of the build command into a dictionary file. RunBuild hands imports to
 * RunImportBuild before any parsing of its own; for the other sources ParseBuild fills a
 * BuildOptions, the encodings and the signature are settled, one source reader fills the entries,
 * and DictWriter writes them. The order matters because the signature carries the choices of
 * folding and marked runs: its markers must be added before the writer receives it. Wrong options
 * end in UsageError, and anything that fails later returns kExitDataFault.
 */
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "DictWriter.h"
#include "Sources.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "platform/Utf8.h"
#include "text/TextEncoding.h"

// One string joined from adjacent literals, so a printed line ends only where a \n stands; a
// literal without one runs on into the next, as after "raw ". A doubled backslash prints as one.
// The options and limits told here are checked by hand-written code in ParseBuild and RunBuild, so
// a change there needs the same change here.
const char* const kBuildHelp =
    "usage: lexivant-dict build --source tsv|cedict-en|cedict-zh|refs --signature TEXT\n"
    "                           [--encoding E] [--body-encoding E] [--main MAIN.dic] [--fold]\n"
    "                           [--frequency FILE] [--forms FILE] [--first-words FILE]\n"
    "                           [--no-marks] -o OUT SOURCE\n"
    "       lexivant-dict build --source stardict|dictd --pair P [--direction main|reverse]\n"
    "                           [--main MAIN.dic] [--signature TEXT] [--drop-unholdable-lines]\n"
    "                           -o OUT FILE.ifo|FILE.index\n"
    "\n"
    "Builds a dictionary file. Entries are sorted by the program's headword order over the\n"
    "first 31 bytes of each headword; the file is read back before it is kept.\n"
    "\n"
    "  --source tsv        one entry a line: headword, a tab, body (UTF-8). In both parts the\n"
    "                      escapes \\1 to \\5, \\n, \\t, \\\\ and \\xHH give control and raw "
    "bytes.\n"
    "                      Equal headwords are kept, in source order.\n"
    "  --source cedict-en  a CC-CEDICT file to an English-to-Chinese main dictionary\n"
    "  --source cedict-zh  a CC-CEDICT file to a Chinese-to-English reverse dictionary\n"
    "  --frequency FILE    cedict-en, cedict-zh: Chinese word weights (word<TAB>weight) that rank\n"
    "                      the words of an English headword and the readings of a Chinese one;\n"
    "                      without it CC-CEDICT's order and its characters' counts decide\n"
    "  --forms FILE        cedict-en: lines form<TAB>word (went<TAB>go); each form becomes a\n"
    "                      headword whose entry begins \"→ word\" and the word's first lines\n"
    "  --first-words FILE  cedict-en: lines english<TAB>chinese (sun<TAB>太阳); the Chinese word\n"
    "                      leads the headword's entry, whatever the ranking says\n"
    "  --source refs       lines chinese<TAB>headword1|headword2|...: a reverse dictionary whose\n"
    "                      bodies list entry numbers of --main MAIN.dic (its headwords looked up\n"
    "                      exactly, in MAIN.dic's headword encoding); a number whose bytes would\n"
    "                      close the record is dropped with a warning\n"
    "  --signature TEXT    the header's signature (at most 63 bytes), e.g. TAVIRONEC-Lexivant\n"
    "  --encoding E        headword encoding: cp1252, gbk, sjis or euckr. Default from the\n"
    "                      signature's TAVIRON<X> letter: E, F cp1252; J sjis; K euckr; R, C gbk;\n"
    "                      cp1252 when there is none. cedict-en always uses cp1252, cedict-zh "
    "gbk.\n"
    "  --body-encoding E   encoding of the body text: cp1252, gbk, sjis or euckr; default gbk,\n"
    "                      with marked CP1252 runs (see below).\n"
    "                      euckr gives hangul bodies for the Korean glyph font (the entry view\n"
    "                      draws the body of a Chinese-to-Korean entry with it), sjis kana and\n"
    "                      kanji for the Japanese one; other text is drawn as gbk or cp1252.\n"
    "  --fold              the folded headword order: case, accents, oe/ae and yo folded, digits\n"
    "                      after letters; fold-equal headwords stand together in byte order. The\n"
    "                      signature gets the marker \" fold=cp1252\" (cp1252 headwords) or\n"
    "                      \" fold=cyr\" (gbk headwords of GB2312 Cyrillic letters)\n"
    "  --no-marks          gbk bodies without CP1252 runs: a letter GBK lacks is refused\n"
    "  -o OUT              the file to write\n"
    "\n"
    "Marked bodies: gbk bodies (text sources) put the accented Latin letters (é, œ, Ÿ), and any\n"
    "other character GBK lacks but CP1252 holds, in runs of CP1252 bytes between the bytes\n"
    "0x0E (opens a run) and 0x0F (closes it); a run holds no control byte and closes before the\n"
    "next GBK character, so every other byte of 0x80 or above starts a GBK pair. The signature\n"
    "gets the marker \" mark\", which tells the program and dump, lookup and check to read runs.\n"
    "\n"
    "Importing another program's dictionary:\n"
    "  --source stardict   FILE.ifo with FILE.idx (or .idx.gz), FILE.dict (or .dict.dz) and\n"
    "                      FILE.syn when there is one: synonyms become further headwords of the\n"
    "                      same entry. Text fields (m, t, y, g, x, h ...) become lines: markup\n"
    "                      dropped, entities decoded, phonetics (t, y) a line in brackets;\n"
    "                      sounds, pictures and other binary fields are left out and counted.\n"
    "  --source dictd      FILE.index with FILE.dict (or .dict.dz); 00-database-* entries are\n"
    "                      skipped. A definition's first line that starts with the headword\n"
    "                      gives its case (the index may fold it); a line of the headword\n"
    "                      alone is dropped. Text not in UTF-8 is Latin-1 in a database\n"
    "                      without 00-database-utf8, and left out in one with it.\n"
    "  --pair P            english, french, japanese, korean or russian: the signature (the\n"
    "                      pair's TAVIRON<X>C-Lexivant, or TAVIRONC<X>-Lexivant for a reverse\n"
    "                      dictionary, and the book's name) and the pair's encodings\n"
    "  --direction D       main (foreign headwords, the default) or reverse (Chinese headwords)\n"
    "  --main MAIN.dic     russian reverse only: the main dictionary its entries refer to; each\n"
    "                      word of an entry's text (split at lines, commas and semicolons) must\n"
    "                      be a headword of MAIN.dic (numbering such as \"1)\" is dropped); a\n"
    "                      number whose bytes would close the record is dropped with a warning\n"
    "  --drop-unholdable-lines  a line of an entry's text the encodings cannot hold (say a\n"
    "                      line of IPA phonetics) is left out and reported, not the whole entry\n"
    "\n"
    "A main dictionary of the English, French and Russian pairs is written in the folded order,\n"
    "as the pairs' own are (see --fold). Equal headwords are merged, their texts joined by a\n"
    "line mark. A headword or text the pair's encodings cannot hold is reported with its name\n"
    "and left out, never written in part. Japanese and Korean main dictionaries are typed in\n"
    "kana or hangul: an entry keyed otherwise (kanji, hanja) takes a kana or hangul synonym, or\n"
    "a reading from a phonetic field, from its headword (\"あい【愛】\") or from its text's first\n"
    "line, and keeps its written form as a first line \"【愛】\"; without one it is left out and\n"
    "counted. Russian headwords lose their stress marks (U+0301) into the entry's stress field.\n"
    "A fault in a file's structure (a bad .ifo line, a wrong count, an offset past the data, a\n"
    "damaged dictzip header) names the file and the entry, and nothing is written.\n"
    "\n"
    "Refused, naming the line: a character the encoding cannot hold, an empty headword, a\n"
    "headword with a byte 0x00-0x05, a body holding 0x02 0x02 or a zero byte or ending in 0x02.\n"
    "Exit codes: 0 written, 1 a fault in the source, 2 bad usage.\n";

namespace {

// An empty string means that the option was not given, which the checks in ParseBuild rely on.
// Only bodyEncoding starts with a value, so it is checked against the known encodings even when
// the user names none, while an empty encoding is left for RunBuild to fill.
struct BuildOptions {
    std::string source, signature, encoding, bodyEncoding = "gbk", main, output, input;
    bool fold = false;
    // Only a wish: RunBuild also asks for gbk bodies and a source other than refs before it marks
    // anything.
    bool marks = true;
    CedictOptions cedict;
};

// Works in two stages: the loop only collects values, then the chain below judges them together,
// so options may come in any order. The result is error.empty(), so the caller must pass an empty
// error. An option given twice keeps its last value, but a second source file is refused.
bool ParseBuild(const Arguments& args, BuildOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i onto it, so that the loop does not read
        // it again as an option. The value is taken whatever it looks like: in "--main --fold" the
        // main dictionary is named "--fold" and folding stays off.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--source") {
            ok = value(options.source);
        } else if (arg == "--signature") {
            ok = value(options.signature);
        } else if (arg == "--encoding") {
            ok = value(options.encoding);
        } else if (arg == "--body-encoding") {
            ok = value(options.bodyEncoding);
        } else if (arg == "--main") {
            ok = value(options.main);
        } else if (arg == "--fold") {
            options.fold = true;
        } else if (arg == "--no-marks") {
            options.marks = false;
        } else if (arg == "--frequency") {
            ok = value(options.cedict.frequency);
        } else if (arg == "--forms") {
            ok = value(options.cedict.forms);
        } else if (arg == "--first-words") {
            ok = value(options.cedict.firstWords);
        } else if (arg == "-o" || arg == "--output") {
            ok = value(options.output);
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" is not treated as an option and goes on to be taken as the source name.
            error = "unknown option " + platform::ShownText(arg);
            return false;
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            error = "more than one source file";
            return false;
        }
        // Reached with ok false only when value ran out of arguments, and error is then already
        // set.
        if (!ok) return false;
    }
    const std::string& s = options.source;
    // The import sources are not listed because RunBuild has sent them elsewhere before this
    // point. The branches below report only the first fault, and the later ones can count on a
    // known source, a signature, an output and an input.
    if (s != "tsv" && s != "cedict-en" && s != "cedict-zh" && s != "refs") {
        error = s.empty() ? "--source is required" : "unknown --source " + platform::ShownText(s);
    } else if (options.signature.empty()) {
        error = "--signature is required";
    } else if (options.signature.size() > 63) {
        // The length is in bytes, not characters, so a letter outside ASCII counts more than once
        // in UTF-8. The markers that RunBuild adds are not yet included; it tests the sum again
        // for each one.
        error = "the signature is longer than 63 bytes";
    } else if (options.output.empty()) {
        error = "-o OUT is required";
    } else if (options.input.empty()) {
        error = "no source file";
    } else if (!options.cedict.frequency.empty() && s != "cedict-en" && s != "cedict-zh") {
        error = "--frequency is for --source cedict-en and cedict-zh";
    } else if (!options.cedict.forms.empty() && s != "cedict-en") {
        error = "--forms is for --source cedict-en";
    } else if (!options.cedict.firstWords.empty() && s != "cedict-en") {
        error = "--first-words is for --source cedict-en";
    } else if (s == "refs" && options.main.empty()) {
        // The main dictionary is needed here because the reader of refs looks up headwords in it.
        error = "--source refs needs --main MAIN.dic";
    } else if (!options.encoding.empty() && !TextCodec::Known(options.encoding)) {
        // An empty encoding passes, as it means that the signature decides.
        error = "unknown --encoding " + platform::ShownText(options.encoding);
    } else if (!TextCodec::Known(options.bodyEncoding)) {
        error = "--body-encoding is cp1252, gbk, sjis or euckr";
    }
    return error.empty();
}

}  // namespace

int RunBuild(const Arguments& args) {
    // Looks for an import source anywhere in the arguments before ParseBuild runs, since
    // ParseBuild would refuse import options such as --pair as unknown. The bound i + 1 keeps
    // args[i + 1] inside the list and also holds for an empty list, where size() - 1 would wrap
    // round.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--source" && (args[i + 1] == "stardict" || args[i + 1] == "dictd"))
            return RunImportBuild(args);
    }
    BuildOptions options;
    std::string error;
    if (!ParseBuild(args, options, error)) return UsageError("build", error);
    // An encoding named by the user wins over the one drawn from the signature. This is settled
    // before the folding block, which chooses its marker by it.
    std::string headwordEncoding =
        options.encoding.empty() ? TextCodec::ForSignature(options.signature) : options.encoding;
    // The two CC-CEDICT sources have fixed headword encodings, so these lines override even an
    // explicit --encoding.
    if (options.source == "cedict-en") headwordEncoding = "cp1252";
    if (options.source == "cedict-zh") headwordEncoding = "gbk";
    // The writer gets no folding flag, only the signature, so the marker is the one way this
    // choice travels on. Headwords in sjis or euckr have no marker and are refused.
    if (options.fold) {
        const char* marker = headwordEncoding == "cp1252" ? kFoldedWesternMarker
                             : headwordEncoding == "gbk"  ? kFoldedCyrillicMarker
                                                          : nullptr;
        if (marker == nullptr) return UsageError("build", "--fold needs cp1252 or gbk headwords");
        // With the 12 bytes of " fold=cp1252" the signature itself may have at most 51 bytes; with
        // the 9 bytes of " fold=cyr" it may have 54.
        if (options.signature.size() + std::strlen(marker) > 63) {
            return UsageError("build", "the signature and the folding marker pass 63 bytes");
        }
        // A signature that already names a folded order is left as it stands, so the marker is not
        // added twice.
        if (OrderOfSignature(options.signature.c_str()) == HeadwordOrder::kBytes)
            options.signature += marker;
    }
    // Text bodies in gbk mark their CP1252 runs; reference lists are numbers, not text.
    const bool marked = options.marks && options.bodyEncoding == "gbk" && options.source != "refs";
    // A signature that already carries the marker is not lengthened. Otherwise the test sees the
    // folding marker too: 46 bytes with " fold=cp1252" and " mark" make exactly 63 and pass, while
    // 47 are refused.
    if (marked && !SignatureMarksBodies(options.signature.c_str())) {
        if (options.signature.size() + std::strlen(kMarkedBodiesMarker) > 63) {
            return UsageError("build", "the signature and the marker \" mark\" pass 63 bytes");
        }
        options.signature += kMarkedBodiesMarker;
    }
    TextCodec headwords;
    TextCodec bodies;
    // Only the codec of the bodies is told about marks; headwords are never written with runs.
    // Both codecs are opened before the source is read, so an encoding that iconv lacks stops the
    // build before any work is done.
    if (!headwords.Open(headwordEncoding) || !bodies.Open(options.bodyEncoding, marked)) {
        std::fprintf(stderr, "lexivant-dict build: iconv lacks %s or %s\n",
                     headwordEncoding.c_str(), options.bodyEncoding.c_str());
        return kExitDataFault;
    }
    // Each reader below fills this list and returns true, or returns false with the reason in
    // error, so the code after the branches need not know which source was read.
    std::vector<DictEntry> entries;
    bool read = false;
    if (options.source == "tsv") {
        read = ReadTsvSource(options.input, headwords, bodies, entries, error);
    } else if (options.source == "cedict-en") {
        read = ReadCedictEnglish(options.input, options.cedict, headwords, bodies, entries, error);
    } else if (options.source == "cedict-zh") {
        read = ReadCedictChinese(options.input, options.cedict, headwords, bodies, entries, error);
    } else {
        // Only refs can arrive here, as ParseBuild has refused every other name. The main
        // dictionary stays open until the reader returns, because the reader searches it for each
        // headword.
        DictFile main;
        TextCodec mainHeadwords;
        if (!main.Open(WidePath(options.main).c_str())) {
            std::fprintf(stderr, "%s: cannot open the main dictionary\n", options.main.c_str());
            return kExitDataFault;
        }
        // The encoding comes from the main dictionary's own signature, not from this build's. The
        // two may differ, and a lookup has to use the bytes in which that file holds its
        // headwords.
        mainHeadwords.Open(TextCodec::ForSignature(main.Signature()));
        // The bodies codec is not passed on: these bodies list entry numbers, so there is no text
        // to encode.
        read = ReadRefsSource(options.input, headwords, main, mainHeadwords, entries, error);
    }
    if (!read) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitDataFault;
    }
    // The signature is complete by now, with any markers added above. The file must agree with it,
    // since programs that open the dictionary learn from it how the headwords are ordered and
    // whether the bodies hold runs.
    if (!DictWriter::Write(options.output, options.signature, entries, error)) {
        // The output path is put in front here, while a reader's error above is printed as it
        // came. ShownText limits the length of the path in the message.
        std::fprintf(stderr, "%s: %s\n", platform::ShownText(options.output, 200).c_str(),
                     error.c_str());
        return kExitDataFault;
    }
    return kExitOk;
}
