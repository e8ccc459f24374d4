// lexivant-dict build --source stardict|dictd: another program's dictionary into ours.
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "DictWriter.h"
#include "ImportSource.h"
#include "Importer.h"
#include "Pairs.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "dict/HeadwordOrder.h"

namespace {

// The direction is main unless told otherwise. signatureGiven keeps an explicit --signature, even
// an empty one, apart from none at all.
struct ImportBuildOptions {
    std::string source, pair, direction = "main", main, signature, output, input;
    bool signatureGiven = false;
    bool dropLines = false;
};

bool ParseImportBuild(const Arguments& args, ImportBuildOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // the value as an option or a file name.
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
        } else if (arg == "--pair") {
            ok = value(options.pair);
        } else if (arg == "--direction") {
            ok = value(options.direction);
        } else if (arg == "--main") {
            ok = value(options.main);
        } else if (arg == "--signature") {
            ok = value(options.signature);
            options.signatureGiven = true;
        } else if (arg == "--drop-unholdable-lines") {
            options.dropLines = true;
        } else if (arg == "-o" || arg == "--output") {
            ok = value(options.output);
        } else if (arg == "--encoding" || arg == "--body-encoding") {
            // These options are known to build but refused here, with a message of their own
            // instead of "unknown option". Each codec's encoding follows from the pair and
            // direction.
            error = arg + " does not apply to --source " + options.source +
                    ": the encodings are --pair's";
            return false;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            error = "more than one source file";
            return false;
        }
        if (!ok) return false;
    }
    // The lookup may give nullptr. The order of the tests matters: the branches that read through
    // pair come after the one that has ruled nullptr out.
    const PairProfile* pair = FindPair(options.pair);
    if (options.pair.empty()) {
        error = "--source " + options.source + " needs --pair (" + PairNames() + ")";
    } else if (pair == nullptr) {
        error = "unknown --pair " + options.pair + " (" + PairNames() + ")";
    } else if (options.direction != "main" && options.direction != "reverse") {
        error = "--direction is main or reverse";
    } else if (options.output.empty()) {
        error = "-o OUT is required";
    } else if (options.input.empty()) {
        error = options.source == "stardict" ? "no FILE.ifo" : "no FILE.index";
    } else if (options.signature.size() > 63) {
        // Also keeps a given signature within the length that DefaultSignature cuts its own to.
        error = "the signature is longer than 63 bytes";
    } else if (options.signatureGiven && options.direction == "main" &&
               ProfileOfSignature(options.signature) != pair) {
        // Applies to main dictionaries, whose pair is later recognized by the signature. A
        // signature given for a reverse dictionary is taken as it is.
        error = "the signature of a " + options.pair + " main dictionary must contain " +
                PairSignature(*pair, false);
    } else if (options.direction == "reverse" && pair->reverseBodies == nullptr &&
               options.main.empty()) {
        error = "a " + options.pair +
                " reverse dictionary is made of references: it needs --main MAIN.dic";
    } else if (!options.main.empty() &&
               !(options.direction == "reverse" && pair->reverseBodies == nullptr)) {
        // Elsewhere the option is refused rather than silently ignored.
        error =
            "--main is only for a dictionary of references (--pair russian --direction reverse)";
    }
    return error.empty();
}

// "TAVIRONFC-Lexivant" and the book's name in printable ASCII, within the 63 bytes.
std::string DefaultSignature(const PairProfile& pair, bool reverse, const std::string& name) {
    // Other characters are dropped and runs of spaces shrink to one: "Mot  à mot" becomes "Mot
    // mot", because both bytes of the accented letter fall outside the range and the space after
    // it follows another space.
    std::string signature = PairSignature(pair, reverse);
    std::string ascii;
    for (char c : name) {
        if (c > 0x20 && c < 0x7F)
            ascii += c;
        else if (c == ' ' && !ascii.empty() && ascii.back() != ' ')
            ascii += c;
    }
    // Signatures name their pair with a word that begins like this. A book name containing it
    // could make the signature match a second pair, so the name is left out whole.
    if (ascii.find("TAVIRON") != std::string::npos) ascii.clear();
    while (!ascii.empty() && ascii.back() == ' ') ascii.pop_back();
    if (!ascii.empty()) signature += " " + ascii;
    // The pair's part stands in front, so the cut takes bytes from the end of the book name.
    return signature.substr(0, 63);
}

void PrintAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

// Reads the foreign dictionary into a SourceDictionary, lets ImportEntries turn that into entries
// of the pair's encodings and hands them to DictWriter. The output is not touched before that last
// step, so the earlier failures can say that nothing was written. What was left out on the way is
// counted and reported at the end.
int RunImportBuild(const Arguments& args) {
    ImportBuildOptions options;
    // Looked up ahead of the real parsing because the parser's messages name the source, wherever
    // --source stands among the arguments.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--source") options.source = args[i + 1];
    }
    std::string error;
    if (!ParseImportBuild(args, options, error)) return UsageError("build", error);
    // The parser has already refused a pair that FindPair does not know. This has to stay a
    // reference to the found profile, not a copy, because the check of the main dictionary below
    // compares addresses.
    const PairProfile& pair = *FindPair(options.pair);
    const bool reverse = options.direction == "reverse";

    SourceDictionary source;
    bool read = options.source == "stardict" ? ReadStardict(options.input, source, error)
                                             : ReadDictd(options.input, source, error);
    if (!read) {
        std::fprintf(stderr, "%s\nlexivant-dict build: nothing written\n", error.c_str());
        return kExitDataFault;
    }

    TextCodec headwords, bodies;
    const std::string headwordEncoding = reverse ? "gbk" : pair.mainHeadwords;
    // A pair without reverseBodies has references instead of text on its reverse side; gbk then
    // stands in so that the codec can still be opened.
    const std::string bodyEncoding =
        reverse ? (pair.reverseBodies ? pair.reverseBodies : "gbk") : pair.mainBodies;
    if (!headwords.Open(headwordEncoding) || !bodies.Open(bodyEncoding)) {
        std::fprintf(stderr, "lexivant-dict build: iconv lacks %s or %s\n",
                     headwordEncoding.c_str(), bodyEncoding.c_str());
        return kExitDataFault;
    }
    // The import options get a pointer to this object, so it has to live until ImportEntries has
    // returned.
    DictFile main;
    ImportOptions import;
    import.pair = &pair;
    import.reverse = reverse;
    import.dropLines = options.dropLines;
    if (!options.main.empty()) {
        if (!main.Open(WidePath(options.main).c_str())) {
            std::fprintf(
                stderr,
                "%s: cannot open the main dictionary\nlexivant-dict build: nothing written\n",
                options.main.c_str());
            return kExitDataFault;
        }
        // The entry numbers in a reference list mean something in one main dictionary alone, so a
        // file of another pair is refused before the import starts.
        if (ProfileOfSignature(main.Signature()) != &pair) {
            std::fprintf(stderr,
                         "%s: not a %s main dictionary (its signature lacks %s)\nlexivant-dict "
                         "build: nothing written\n",
                         options.main.c_str(), pair.name, PairSignature(pair, false).c_str());
            return kExitDataFault;
        }
        import.main = &main;
        import.mainName = options.main;
    }

    std::vector<DictEntry> entries;
    ImportReport report;
    bool imported = ImportEntries(source, import, headwords, bodies, entries, report, error);
    // Printed before the result is tested, so that the messages about single entries are seen when
    // the import fails as well.
    PrintAll(source.unreadable);
    PrintAll(report.skipped);
    PrintAll(report.warnings);
    if (!imported) {
        std::fprintf(stderr, "%s: %s\nlexivant-dict build: nothing written\n",
                     options.input.c_str(), error.c_str());
        return kExitDataFault;
    }
    // A main dictionary of the Western and Russian pairs is searched, like the pair's own, in the
    // folded order (case, accents and yo forgiven).
    const char* fold = reverse                                    ? nullptr
                       : pair.letter == 'R'                       ? kFoldedCyrillicMarker
                       : pair.letter == 'E' || pair.letter == 'F' ? kFoldedWesternMarker
                                                                  : nullptr;
    std::string signature =
        options.signatureGiven ? options.signature : DefaultSignature(pair, reverse, source.name);
    // A signature that already names another order is left alone. Otherwise the marker goes at the
    // end, and the text before it is shortened so that both fit in 63 bytes: a marker of 10 bytes
    // would leave 53. Cutting after the marker was added could damage it, and the file would then
    // be searched in the wrong order.
    if (fold != nullptr && OrderOfSignature(signature.c_str()) == HeadwordOrder::kBytes) {
        signature = signature.substr(0, 63 - std::strlen(fold)) + fold;
    }
    // Counted before the writer gets the list, so the report does not depend on what the writer
    // does with it.
    const size_t written = entries.size();
    if (!DictWriter::Write(options.output, signature, entries, error)) {
        std::fprintf(stderr, "%s: %s\nlexivant-dict build: nothing written\n",
                     options.output.c_str(), error.c_str());
        return kExitDataFault;
    }

    std::fprintf(stderr, "%s: %zu entries written (%s %s, signature \"%s\") from %zu entries of %s",
                 options.output.c_str(), written, pair.name, options.direction.c_str(),
                 signature.c_str(), source.entries.size(), options.input.c_str());
    if (source.synonyms > 0) std::fprintf(stderr, " and %zu synonyms", source.synonyms);
    std::fprintf(stderr, "\n");
    // Prints a line of the report only when there is something to count, so an import without
    // losses stays short.
    auto count = [](size_t n, const char* what) {
        if (n > 0) std::fprintf(stderr, "  %zu %s\n", n, what);
    };
    count(report.merged, "headwords met an equal one: their texts were joined");
    count(report.readings,
          "entries were keyed by a kana or hangul reading instead of their headword");
    count(report.withoutReading, "entries had no kana or hangul headword or reading: left out");
    count(report.droppedSynonyms, "synonyms could not be typed on this pair's device: left out");
    count(report.cannotHold, "headwords or texts the pair's encodings cannot hold: left out");
    count(report.droppedLines,
          "lines the pair's encodings cannot hold were left out of entries kept");
    count(report.notInMain,
          "entries named words that are not headwords of the main dictionary: left out");
    count(source.unreadable.size(), "entries or synonyms could not be read as text: left out");
    count(source.withoutText, "entries had no text: left out");
    count(source.headerEntries, "00-database entries (the database's own information) skipped");
    // One line for each type of field, with the type's letter as StarDict uses it and a short
    // name; types not listed here are called "not text".
    for (const auto& [type, n] : source.skippedFields) {
        std::fprintf(stderr, "  %zu '%c' fields (%s) left out\n", n, type,
                     type == 'W'   ? "sound"
                     : type == 'P' ? "picture"
                     : type == 'r' ? "resource files"
                     : type == 'l' ? "text in an unnamed encoding"
                                   : "not text");
    }
    count(
        report.longRecords,
        "entries are longer than the 1280 bytes the device reads of one: their ends are not shown");
    // Entries left out and long records are reported but do not change the exit code.
    return kExitOk;
}
