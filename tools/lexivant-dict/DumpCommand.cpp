/*
 * Prints a dictionary file as text, either as a listing for reading or as TSV that a build can
 * take back. DumpDictionary parses the arguments, opens the file, sets up the codecs and calls
 * Dumper::Entry for the slots in index order; Entry frames a record, copies its bytes and writes
 * one line. Damage in the data does not end the dump: it is collected in a list, printed to stderr
 * after the entries, and turns the exit code into a data fault.
 */
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "Commands.h"
#include "DictStream.h"
#include "Escapes.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "text/TextEncoding.h"
#include "tools/common/TextInput.h"

const char* const kDumpHelp =
    "usage: lexivant-dict dump FILE [--tsv] [--encoding E] [--body-encoding E]\n"
    "\n"
    "Prints the header fields, then one line per entry: its index, its headword and its record\n"
    "as readable UTF-8, control and undecodable bytes written as \\1 to \\5, \\n, \\t, \\\\, "
    "\\xHH\n"
    "(a backslash of the text as \\\\, in headwords too). Records are shown up to their closing\n"
    "pair, at most 1280 bytes. The file is read where it lies, so a file of any size is dumped\n"
    "in little memory; only a regular file is read.\n"
    "\n"
    "  --tsv              only the entries, as headword, a tab and the whole body up to the\n"
    "                     closing pair, both with the escapes above: the TSV source that\n"
    "                     'build --source tsv' turns back into the same file, given the same\n"
    "                     signature and encodings (the accented letters of a marked file's\n"
    "                     CP1252 runs as text, without the marks, which the build puts back)\n"
    "  --encoding E       headword encoding (cp1252, gbk, sjis, euckr); default from the\n"
    "                     signature's TAVIRON<X> letter: E, F cp1252; J sjis; K euckr; R, C gbk\n"
    "  --body-encoding E  body encoding (cp1252, gbk, sjis, euckr), default gbk; in a file\n"
    "                     whose signature has the marker \" mark\", gbk bodies are read with\n"
    "                     their CP1252 runs (shown between \\x0e and \\x0f)\n"
    "\n"
    "A damaged file is dumped as far as it can be read and the damage is reported.\n"
    "Exit codes: 0 dumped, 1 the file is missing or damaged, 2 bad usage.\n";

namespace {

// Counted from the start of the record, so the headword uses up part of it. TSV output ignores
// this limit.
constexpr uint64_t kShownRecordBytes = 1280;

// An empty encoding means that the signature decides; bodyEncoding has a fixed default instead.
struct DumpOptions {
    std::string path, encoding, bodyEncoding = "gbk";
    bool tsv = false;
};

// A repeated option overrides the earlier one, and the argument after an encoding option is taken
// as its value even if it begins with a dash. error must be empty on entry, since the result at
// the end is simply whether it still is.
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

void PrintHeader(FILE* out, const DictHeader& header, uint64_t size) {
    std::fprintf(out, "file size: %llu\n", static_cast<unsigned long long>(size));
    // The precision stops the print after 63 bytes even if the signature has no terminating zero.
    std::fprintf(out, "signature: %.63s\n", header.signature);
    std::fprintf(out, "maxHeadwordLength: %u\nentryCount: %u\nlistCount: %u\n",
                 header.maxHeadwordLength, header.entryCount, header.listCount);
    std::fprintf(out, "unread fields: 64=%u 72=%u 80=%u\n", header.reserved64, header.reserved72,
                 header.reserved80);
}

// Bytes as text that the TSV source turns back into the same bytes: Escape's form, with each run
// between control bytes checked by reading it back; a run the encoding would not give back the
// same way (two codes for one character) is written byte by byte as \xHH. The text is decoded
// with `codec` and read back with `back`, the codec the build will use: for a marked file the
// marked one, which would put a letter decoded outside a run into a run of its own.
void AppendFaithful(const std::string& bytes, TextCodec& codec, TextCodec& back, std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    std::string escaped, readBack, why;
    size_t start = 0;
    // i goes one past the last byte so that the final run is handled too. The bytes of "ab", 0x05,
    // "cd" become two pieces, "ab" with its 0x05 and then "cd".
    for (size_t i = 0; i <= bytes.size(); ++i) {
        // The unsigned cast keeps bytes from 0x80 up from counting as control bytes. In the
        // double-byte encodings used here no second byte is below 0x20, so a cut never splits a
        // character.
        if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20) continue;
        // The run and the control byte after it, as Escape writes them.
        const std::string piece = bytes.substr(start, i - start + (i < bytes.size() ? 1 : 0));
        escaped = Escape(piece, codec);
        if (Unescape(escaped, back, readBack, why) && readBack == piece) {
            out += escaped;
        } else {
            // The whole piece goes to hex, not just the character that failed: 81 40 is written as
            // \x81\x40.
            for (unsigned char b : piece) {
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        start = i + 1;
    }
}

struct Dumper {
    // A marked body as the text a marked build turns back into the same bytes, when it does;
    // otherwise, and for other bodies, byte-faithful escapes.
    void AppendBody(const std::string& body) {
        // The round trip decides, not the encoding: the text is used only if reading it back gives
        // exactly the body. In the fallback plainBodies decodes while bodies still does the
        // reading back.
        if (bodies.Marked()) {
            std::string text = Escape(body, bodies, false), back, why;
            if (Unescape(text, bodies, back, why) && back == body) {
                line += text;
                return;
            }
            return AppendFaithful(body, plainBodies, bodies, line);
        }
        AppendFaithful(body, bodies, bodies, line);
    }

    // The references must outlive the Dumper. DumpDictionary fills these members by position, so a
    // change in their order or number has to be made there as well.
    DictStream& file;
    const DumpOptions& options;
    FILE* out;
    TextCodec headwords, bodies, plainBodies;  // plainBodies: the bodies' encoding without runs
    std::vector<std::string> damage;
    // Working buffers, emptied or overwritten for each entry and kept as members so that their
    // storage is reused.
    std::string line, headword, record;

    // Writes at most one line. A record that starts past the end of the file has nothing to show,
    // so it is noted as damage and left at once; in TSV mode it produces no line.
    void Entry(uint64_t i, uint32_t offset) {
        const FramedRecord frame = file.Frame(offset);
        const std::string where = "entry " + std::to_string(i) + ": ";
        line.clear();
        if (!frame.inFile) {
            damage.push_back(where + "offset " + std::to_string(offset) +
                             " lies past the end of the file");
            if (!options.tsv)
                std::printf("%llu\t\t(offset %u past the end)\n",
                            static_cast<unsigned long long>(i), offset);
            return;
        }
        // An unclosed record is noted but still printed, up to where its frame ends.
        if (!frame.closed) damage.push_back(where + "no closing 0x02 0x02");
        headword.clear();
        record.clear();
        if (options.tsv) {
            // The whole record: headword, its stop, the body up to the closing pair.
            file.AppendPlain(offset, frame.headwordEnd, headword);
            // frame.end lies behind the closing pair, so two bytes come off a closed record. With
            // the headword ending at 103 and a closed frame ending at 110, the body runs from 104
            // up to, but not including, 108.
            const uint64_t bodyEnd = frame.closed ? frame.end - 2 : frame.end;
            if (frame.headwordEnd + 1 < bodyEnd)
                file.AppendPlain(frame.headwordEnd + 1, bodyEnd, record);
            AppendFaithful(headword, headwords, headwords, line);
            line += '\t';
            AppendBody(record);
        } else {
            // For offset 1000 and a frame ending at 3000 this is 2280. The headword is held to the
            // same bound, so an overlong one cannot get past the limit.
            const uint64_t shownEnd = std::min<uint64_t>(frame.end, offset + kShownRecordBytes);
            file.AppendPlain(offset, std::min<uint64_t>(frame.headwordEnd, shownEnd), headword);
            // Starts right behind the headword bytes already copied, so it begins with the
            // headword's stop byte when that is within the bound.
            file.AppendPlain(offset + headword.size(), shownEnd, record);
            line = std::to_string(i) + "\t";
            const std::string shownHeadword = Escape(headword, headwords);
            // The headword appears twice, once as its own column and once as the start of the
            // record, because the record buffer holds only what follows it.
            line += shownHeadword + "\t" + shownHeadword + Escape(record, bodies);
            if (frame.end - offset > kShownRecordBytes) line += " [cut]";
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
};

}  // namespace

int RunDump(const Arguments& args) {
    return DumpDictionary(args, stdout);
}

// A usage error or a file that cannot be opened returns before any output. After that the dump
// runs as far as it can and the result depends on the damage list alone.
int DumpDictionary(const Arguments& args, FILE* out) {
    DumpOptions options;
    std::string error;
    if (!ParseDump(args, options, error)) return UsageError("dump", error);
    DictStream file;
    if (!file.Open(options.path, error)) {
        std::fprintf(stderr, "%s: %s\n", ShownPath(options.path).c_str(), error.c_str());
        return kExitDataFault;
    }
    const DictHeader& header = file.Header();
    // strnlen bounds the copy for a signature that fills its field without a zero.
    std::string signature(header.signature, strnlen(header.signature, sizeof(header.signature)));
    Dumper dumper{file, options, out, {}, {}, {}, {}, {}, {}, {}};
    dumper.headwords.Open(options.encoding.empty() ? TextCodec::ForSignature(signature)
                                                   : options.encoding);
    // Marked reading needs both gbk bodies and a signature that asks for it; plainBodies gets the
    // same encoding without the marks, for AppendBody's fallback.
    dumper.bodies.Open(options.bodyEncoding,
                       options.bodyEncoding == "gbk" && SignatureMarksBodies(signature.c_str()));
    dumper.plainBodies.Open(options.bodyEncoding);
    // Running out of memory becomes one more damage line, so the entries already written stay and
    // the exit code still tells of the failure.
    try {
        if (file.Size() < kDictHeaderSize)
            dumper.damage.push_back("the file is shorter than its 88-byte header");
        if (!options.tsv) PrintHeader(out, header, file.Size());
        // entryCount comes from the file and may be too large: with 500 stated and room for 200
        // slots, 200 are shown and the difference is reported.
        const uint64_t shown = std::min<uint64_t>(header.entryCount, file.SlotsInFile());
        if (shown < header.entryCount)
            dumper.damage.push_back("entryCount " + std::to_string(header.entryCount) +
                                    " but the file holds " + std::to_string(shown) +
                                    " offset slots; those are shown");
        // Checked before each entry, so the dump stops soon after a change instead of mixing two
        // states of the file.
        for (uint64_t i = 0; i < shown && !file.Changed(); ++i)
            dumper.Entry(i, file.Slot(i) & kDictOffsetMask);
        if (file.Changed()) dumper.damage.push_back("the file changed while it was read");
    } catch (const std::bad_alloc&) {
        dumper.damage.push_back("out of memory");
    }
    // Single writes are not checked. The flush pushes out what is still buffered, and ferror
    // remembers a failure of any earlier write to the stream.
    if (std::fflush(out) != 0 || std::ferror(out))
        dumper.damage.push_back("cannot write the dump: standard output failed");
    for (const std::string& d : dumper.damage)
        std::fprintf(stderr, "%s: %s\n", ShownPath(options.path).c_str(), d.c_str());
    return dumper.damage.empty() ? kExitOk : kExitDataFault;
}
