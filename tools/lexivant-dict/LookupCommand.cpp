/*
 * Looks up keys in a dictionary file from the command line and prints what the search finds.
 * RunLookup checks the arguments, opens the file, picks the encodings and then passes each key to
 * Looker::One. One turns the key into bytes, searches, and appends a result line, with the entry's
 * text if wanted, to a shared output buffer. That buffer goes to stdout when it is large enough,
 * before an error message, and when the Looker is destroyed. A key that fails does not stop the
 * run; the highest exit code met is returned.
 */
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Commands.h"
#include "Escapes.h"
#include "TextCodec.h"
#include "dict/DictFile.h"
#include "platform/FileApi.h"
#include "platform/Utf8.h"
#include "text/TextEncoding.h"
#include "tools/common/TextInput.h"

const char* const kLookupHelp =
    "usage: lexivant-dict lookup FILE [--hex] [--stdin] [--text] [--encoding E] [--body-encoding "
    "E] KEY...\n"
    "\n"
    "Searches FILE as the program does and prints, for each key, one line\n"
    "  index=N exact=0|1 headword=HEX\n"
    "N being the entry index the search stores (the exact match, or the nearest entry below the\n"
    "key) and HEX the headword read for N, in lowercase hex (empty when there is none).\n"
    "\n"
    "  --hex              keys are hex bytes (e.g. 414243); without it they are UTF-8 text\n"
    "                     converted to the file's headword encoding\n"
    "  --stdin            read one key a line from standard input instead of the arguments;\n"
    "                     after the line of a key that matched, the entry's text in UTF-8\n"
    "                     (its line marks as line breaks) and an empty line\n"
    "  --text             the entry's text after a matched key, for keys given as arguments too\n"
    "  --encoding E       headword encoding (cp1252, gbk, sjis, euckr); default from the\n"
    "                     signature's TAVIRON<X> letter: E, F cp1252; J sjis; K euckr; R, C gbk\n"
    "  --body-encoding E  encoding of the entry text for --stdin and --text (cp1252, gbk,\n"
    "                     sjis, euckr), default gbk, with its CP1252 runs where the file's\n"
    "                     signature has the marker \" mark\"\n"
    "\n"
    "Exit codes: 0 every key looked up, 1 the file cannot be opened or a key cannot be encoded,\n"
    "2 bad usage (also a hex key that is not whole bytes or holds 00).\n";

namespace {

// The size given to Lookup for the record; the buffer itself has one byte more.
constexpr uint32_t kRecordLimit = 65536;
// More argument keys than this make RunLookup read the file whole.
constexpr size_t kBufferedKeys = 16;
// Tested after a key's output is complete, so a write can be larger than this.
constexpr size_t kFlushSize = 1 << 16;

// "4a" gives the byte 4 * 16 + 10 = 74, in either case of the letter. An odd number of digits is
// refused, and empty text gives an empty key. After a failure out may hold the bytes read so far.
bool ParseHex(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i + k];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // The searches take the key as a C string, so a zero byte would end it early.
        if (value == 0) return false;
        out += static_cast<char>(value);
    }
    return true;
}

// Looks keys up one after the other into one output text, which goes out in large writes: no
// allocation and no conversion set-up per key once the first few keys have sized the buffers.
struct Looker {
    DictFile dict;
    TextCodec headwords;
    TextCodec bodies;
    bool hex = false;
    // Makes One call Lookup, which also fetches the record, instead of FindNearest.
    bool withText = false;
    // Not cleared on allocation; One reads it only after Lookup has reported an exact match.
    std::unique_ptr<char[]> record = std::make_unique_for_overwrite<char[]>(kRecordLimit + 1);
    std::string key;
    std::string out;
    // Takes a conversion result that is not read: the conversion serves as the check for valid
    // UTF-8. As a member it can reuse its storage from key to key.
    std::u16string ignored;

    // Writes out the remainder on whichever path RunLookup returns.
    ~Looker() { Flush(); }

    // ASCII is valid UTF-8 as it stands, so One skips the strict check for it. Without the cast,
    // bytes from 0x80 up would be negative where char is signed and would pass for ASCII.
    static bool IsAscii(const std::string& text) {
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    void Flush() {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }

    // One key; an exit code above kExitOk when it cannot be turned into bytes (reported on stderr).
    int One(const std::string& text, const char* where, size_t number) {
        // Either branch fills key or returns before anything is added to out, so a failed key
        // leaves no result line. Each failure flushes first, so that earlier results are handed to
        // stdout before the message is written.
        if (hex) {
            if (!ParseHex(text, key)) {
                Flush();
                std::fprintf(stderr,
                             "lexivant-dict lookup: %s%zu: \"%s\" is not hex bytes without 00\n",
                             where, number, platform::ShownText(text).c_str());
                return kExitUsage;
            }
        } else {
            size_t badAt = 0;
            // badAt counts from 0, the message from 1.
            if (!IsAscii(text) && !platform::Utf16FromStrictUtf8(text, &ignored, &badAt)) {
                Flush();
                std::fprintf(stderr, "lexivant-dict lookup: %s%zu: byte %zu: not UTF-8 (%s)\n",
                             where, number, badAt + 1, platform::Utf8Fault(text, badAt).c_str());
                return kExitDataFault;
            }
            std::string bad;
            // A zero byte in the encoded key would cut the search short, so such a key is refused
            // as well.
            if (!headwords.Encode(text, key, &bad) || key.find('\0') != std::string::npos) {
                Flush();
                std::fprintf(stderr,
                             "lexivant-dict lookup: %s%zu: \"%s\" cannot be encoded in %s\n", where,
                             number, platform::ShownText(bad).c_str(), headwords.Name().c_str());
                return kExitDataFault;
            }
        }
        uint32_t index = 0;
        // Either call sets index, to the match or to the nearest entry below the key, so the line
        // below is printed in both cases.
        bool exact = withText ? dict.Lookup(key.c_str(), record.get(), kRecordLimit, &index)
                              : dict.FindNearest(key.c_str(), &index);
        // The line is put together in place and appended once.
        static const char digits[] = "0123456789abcdef";
        char line[32 + 2 * (kDictHeadwordLimit + 1)];
        std::memcpy(line, "index=", 6);
        char* at = std::to_chars(line + 6, line + 22, index).ptr;
        const char* flag = exact ? " exact=1 headword=" : " exact=0 headword=";
        // Both flag texts are 18 bytes long; this length and the step after it must change with
        // them.
        std::memcpy(at, flag, 18);
        at += 18;
        // Two digits a byte, so a headword AB read at index 7 after an exact match gives "index=7
        // exact=1 headword=4142". An empty headword leaves nothing after the equals sign.
        for (const char* h = dict.ReadHeadword(index); *h != 0; ++h) {
            *at++ = digits[static_cast<uint8_t>(*h) >> 4];
            *at++ = digits[static_cast<uint8_t>(*h) & 15];
        }
        *at++ = '\n';
        out.append(line, static_cast<size_t>(at - line));
        if (exact && withText) {
            // The text lies between the first kRecordHeadwordEnd and the next kRecordBodyEnd.
            // Without the first mark it is empty; without the second it runs to the terminating
            // zero, on which these searches rely.
            const char* start = std::strchr(record.get(), kRecordHeadwordEnd);
            start = start == nullptr ? record.get() + std::strlen(record.get()) : start + 1;
            const char* end = std::strchr(start, kRecordBodyEnd);
            AppendBodyText(start,
                           end == nullptr ? std::strlen(start) : static_cast<size_t>(end - start),
                           bodies, "\n", out);
            // The first break ends the text's last line, the second makes the empty line that
            // closes the entry.
            out += "\n\n";
        }
        if (out.size() >= kFlushSize) Flush();
        return kExitOk;
    }
};

}  // namespace

// Arguments are read and checked in full before the file is touched, so a usage error comes
// without any output of results.
int RunLookup(const Arguments& args) {
    std::string path, encoding, bodyEncoding = "gbk";
    bool fromStdin = false;
    bool hex = false;
    bool text = false;
    std::vector<std::string> keys;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" each argument is a file name or key, even one that begins with two dashes. A
        // key with a single dash needs no such mark.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--hex") {
            hex = true;
        } else if (!optionsEnded && arg == "--stdin") {
            fromStdin = true;
        } else if (!optionsEnded && arg == "--text") {
            text = true;
        } else if (!optionsEnded && (arg == "--encoding" || arg == "--body-encoding")) {
            if (i + 1 >= args.size()) return UsageError("lookup", arg + " needs a value");
            (arg == "--encoding" ? encoding : bodyEncoding) = args[++i];
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            return UsageError("lookup", "unknown option " + arg);
        } else if (path.empty()) {
            // The first plain argument is the file, the later ones are keys; options may stand
            // between them.
            path = arg;
        } else {
            keys.push_back(arg);
        }
    }
    if (path.empty()) return UsageError("lookup", "no dictionary file");
    // Keys must come from exactly one of the two sources.
    if (fromStdin && !keys.empty())
        return UsageError("lookup", "keys come either from the arguments or from --stdin");
    if (!fromStdin && keys.empty()) return UsageError("lookup", "no key");
    if (!encoding.empty() && !TextCodec::Known(encoding))
        return UsageError("lookup", "unknown --encoding " + encoding);
    if (!TextCodec::Known(bodyEncoding))
        return UsageError("lookup", "--body-encoding is cp1252, gbk, sjis or euckr");

    Looker looker;
    looker.hex = hex;
    // Standard input implies the entry text; --text asks for it with argument keys.
    looker.withText = fromStdin || text;
    // A batch of keys reads the file whole once (a copy: a file changed meanwhile is not seen);
    // a few keys read only the pages they touch.
    if (fromStdin || keys.size() > kBufferedKeys) platform::SetWholeFileLimit(UINT64_MAX);
    std::u16string widePath;
    if (!platform::Utf16FromStrictUtf8(path, &widePath)) {
        std::fprintf(stderr, "lexivant-dict lookup: %s: the name is not UTF-8\n",
                     ShownPath(path).c_str());
        return kExitDataFault;
    }
    if (!looker.dict.Open(widePath.c_str())) {
        std::fprintf(stderr, "lexivant-dict lookup: %s: cannot open\n", ShownPath(path).c_str());
        return kExitDataFault;
    }
    // Needs the file open, since the default encoding comes from its signature. An encoding given
    // by the user takes precedence.
    looker.headwords.Open(encoding.empty() ? TextCodec::ForSignature(looker.dict.Signature())
                                           : encoding);
    // The second argument can be true only for gbk, and then only if the signature marks the
    // bodies.
    looker.bodies.Open(bodyEncoding,
                       bodyEncoding == "gbk" && SignatureMarksBodies(looker.dict.Signature()));
    int result = kExitOk;
    // Keeps the highest code, so a later key that succeeds does not hide an earlier failure.
    auto note = [&](int code) {
        if (code > result) result = code;
    };
    if (!fromStdin) {
        for (size_t k = 0; k < keys.size(); ++k) note(looker.One(keys[k], "key ", k + 1));
        return result;
    }
    char* line = nullptr;
    size_t capacity = 0;
    size_t lineNumber = 0;
    std::string key;
    // getline returns the length, and key takes that many bytes, so a zero byte inside a line
    // reaches One and is refused there. An empty line is not skipped but passed on as an empty
    // key.
    for (ssize_t got; (got = getline(&line, &capacity, stdin)) >= 0;) {
        ++lineNumber;
        key.assign(line, static_cast<size_t>(got));
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
        // A UTF-8 byte order mark can only stand at the start of the input; left in place it would
        // become part of the first key.
        if (lineNumber == 1 && key.compare(0, 3, "\xEF\xBB\xBF") == 0) key.erase(0, 3);
        note(looker.One(key, "standard input:", lineNumber));
    }
    // getline allocated the buffer and enlarged it as needed, so it is released once, after the
    // loop.
    free(line);
    return result;
}
