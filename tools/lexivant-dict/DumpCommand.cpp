#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "DictImage.h"
#include "Escapes.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "text/TextEncoding.h"

const char* const kDumpHelp =
    "usage: lexivant-dict dump FILE [--tsv] [--encoding E] [--body-encoding E]\n"
    "\n"
    "Prints the header fields, then one line per entry: its index, its headword and its record\n"
    "as readable UTF-8, control and undecodable bytes written as \\1 to \\5, \\n, \\t, \\\\, "
    "\\xHH.\n"
    "Records are shown up to their closing pair, at most 1280 bytes.\n"
    "\n"
    "  --tsv              only the entries, as headword, a tab and the body text (up to its\n"
    "                     first 0x02) in UTF-8, line marks as \\n: a tab file for other\n"
    "                     dictionary tools\n"
    "  --encoding E       headword encoding (cp1252, gbk, sjis, euckr); default from the\n"
    "                     signature's TAVIRON<X> letter: E, F cp1252; J sjis; K euckr; R, C gbk\n"
    "  --body-encoding E  body encoding (cp1252, gbk, sjis, euckr), default gbk; in a file\n"
    "                     whose signature has the marker \" mark\", gbk bodies are read with\n"
    "                     their CP1252 runs (shown between \\x0e and \\x0f; --tsv drops them)\n"
    "\n"
    "A damaged file is dumped as far as it can be read and the damage is reported.\n"
    "Exit codes: 0 dumped, 1 the file is missing or damaged, 2 bad usage.\n";

namespace {

constexpr uint64_t kShownRecordBytes = 1280;

struct DumpOptions {
    std::string path, encoding, bodyEncoding = "gbk";
    bool tsv = false;
};

bool ParseDump(const Arguments& args, DumpOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tsv") {
            options.tsv = true;
        } else if (arg == "--encoding" || arg == "--body-encoding") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            (arg == "--encoding" ? options.encoding : options.bodyEncoding) = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (options.path.empty()) {
            options.path = arg;
        } else {
            error = "expects one FILE";
            return false;
        }
    }
    if (options.path.empty())
        error = "no dictionary file";
    else if (!options.encoding.empty() && !TextCodec::Known(options.encoding))
        error = "unknown --encoding " + options.encoding;
    else if (!TextCodec::Known(options.bodyEncoding))
        error = "--body-encoding is cp1252, gbk, sjis or euckr";
    return error.empty();
}

void PrintHeader(const DictHeader& header, uint64_t size) {
    std::printf("file size: %llu\n", static_cast<unsigned long long>(size));
    std::printf("signature: %.63s\n", header.signature);
    std::printf("maxHeadwordLength: %u\nentryCount: %u\nlistCount: %u\n", header.maxHeadwordLength,
                header.entryCount, header.listCount);
    std::printf("unread fields: 64=%u 72=%u 80=%u\n", header.reserved64, header.reserved72,
                header.reserved80);
}

}  // namespace

int RunDump(const Arguments& args) {
    DumpOptions options;
    std::string error;
    if (!ParseDump(args, options, error)) return UsageError("dump", error);
    DictImage image;
    if (!image.Load(options.path, error)) {
        std::fprintf(stderr, "%s: cannot open\n", options.path.c_str());
        return kExitDataFault;
    }
    const DictHeader& header = image.Header();
    std::string signature(header.signature, strnlen(header.signature, sizeof(header.signature)));
    TextCodec headwords;
    TextCodec bodies;
    headwords.Open(options.encoding.empty() ? TextCodec::ForSignature(signature)
                                            : options.encoding);
    bodies.Open(options.bodyEncoding,
                options.bodyEncoding == "gbk" && SignatureMarksBodies(signature.c_str()));
    std::vector<std::string> damage;
    if (image.Size() < kDictHeaderSize)
        damage.push_back("the file is shorter than its 88-byte header");
    if (!options.tsv) PrintHeader(header, image.Size());

    uint64_t shown = std::min<uint64_t>(header.entryCount, image.SlotsInFile());
    if (shown < header.entryCount)
        damage.push_back("entryCount " + std::to_string(header.entryCount) +
                         " but the file holds " + std::to_string(shown) +
                         " offset slots; those are shown");
    std::vector<uint32_t> offsets;
    for (uint64_t i = 0; i < shown; ++i) offsets.push_back(image.Slot(i) & kDictOffsetMask);
    image.FrameRecords(offsets);
    for (uint64_t i = 0; i < shown; ++i) {
        const RecordFrame& frame = image.Frame(offsets[i]);
        std::string where = "entry " + std::to_string(i) + ": ";
        if (!frame.inFile) {
            damage.push_back(where + "offset " + std::to_string(offsets[i]) +
                             " lies past the end of the file");
            if (!options.tsv)
                std::printf("%llu\t\t(offset %u past the end)\n",
                            static_cast<unsigned long long>(i), offsets[i]);
            continue;
        }
        if (!frame.closed) damage.push_back(where + "no closing 0x02 0x02");
        uint64_t headwordEnd =
            std::min<uint64_t>(frame.headwordEnd, offsets[i] + uint64_t{kShownRecordBytes});
        std::string headword = image.Plain(offsets[i], headwordEnd);
        std::string record =
            image.Plain(offsets[i], std::min<uint64_t>(frame.end, offsets[i] + kShownRecordBytes));
        if (options.tsv) {
            std::string body = record.substr(std::min(record.size(), headword.size() + 1));
            body = body.substr(0, body.find(kRecordBodyEnd));
            std::string text = BodyText(body, bodies, "\\n");
            std::printf("%s\t%s\n", headwords.Decode(headword, true).c_str(), text.c_str());
        } else {
            std::string shownRecord =
                headwords.Decode(headword, true) + Escape(record.substr(headword.size()), bodies);
            std::printf("%llu\t%s\t%s%s\n", static_cast<unsigned long long>(i),
                        headwords.Decode(headword, true).c_str(), shownRecord.c_str(),
                        frame.end - offsets[i] > kShownRecordBytes ? " [cut]" : "");
        }
    }
    for (const std::string& d : damage)
        std::fprintf(stderr, "%s: %s\n", options.path.c_str(), d.c_str());
    return damage.empty() ? kExitOk : kExitDataFault;
}
