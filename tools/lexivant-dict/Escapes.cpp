/*
 * Converts between the raw bytes of dictionary records and readable UTF-8 with escapes. Escape and
 * AppendBodyText share DecodeRuns, which cuts the bytes at each control byte, decodes the text
 * between and asks a callback how to show the control byte; the two differ in that callback alone.
 * Unescape goes the other way, encoding the text between escapes and adding the escaped bytes
 * unconverted. MarkFault decodes nothing and checks the order of the run marks.
 */
#include "Escapes.h"

#include "TextCodec.h"
#include "text/TextEncoding.h"

namespace {

// Returns -1 for a character that is no hex digit, which Unescape tests before it uses the value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexByte(unsigned char b) {
    static const char* hex = "0123456789abcdef";
    return std::string("\\x") + hex[b >> 4] + hex[b & 15];
}

// Decodes the text runs between control bytes and renders each control byte with render(). In
// marked text the text after an open mark, up to the next control byte, is CP1252.
template <typename Render>
void DecodeRuns(const char* bytes, size_t length, TextCodec& codec, Render render,
                std::string& out) {
    size_t start = 0;
    bool inRun = false;
    // The extra turn at i == length writes out the text after the last control byte.
    for (size_t i = 0; i <= length; ++i) {
        // Without the cast a signed char from 0x80 up would be negative and pass for a control
        // byte.
        if (i < length && static_cast<unsigned char>(bytes[i]) >= 0x20) continue;
        if (i > start && inRun) AppendCp1252(bytes + start, i - start, out, true);
        if (i > start && !inRun) codec.DecodeAppend(bytes + start, i - start, out, true);
        if (i < length) out += render(static_cast<unsigned char>(bytes[i]));
        // Just the control byte directly before a text decides its encoding, so a run ends at the
        // next control byte whichever it is.
        inRun = codec.Marked() && i < length && bytes[i] == kRunOpen;
        start = i + 1;
    }
}

}  // namespace

bool Unescape(const std::string& field, TextCodec& codec, std::string& out, std::string& why) {
    out.clear();
    std::string text;
    std::string encoded;
    // Encodes the text gathered so far. It runs before each escape so that text and raw bytes keep
    // their order in out.
    auto flush = [&]() {
        std::string bad;
        if (!codec.Encode(text, encoded, &bad)) {
            why = bad == "malformed UTF-8" ? bad
                                           : "\"" + bad + "\" cannot be encoded in " + codec.Name();
            return false;
        }
        out += encoded;
        text.clear();
        return true;
    };
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (!flush()) return false;
        if (i + 1 >= field.size()) {
            why = "a backslash ends the field";
            return false;
        }
        char e = field[++i];
        if (e >= '1' && e <= '5') {
            out += static_cast<char>(e - '0');
        } else if (e == 'n') {
            out += '\n';
        } else if (e == 't') {
            out += '\t';
        } else if (e == '\\') {
            out += '\\';
        } else if (e == 'x' && i + 2 < field.size() && HexValue(field[i + 1]) >= 0 &&
                   HexValue(field[i + 2]) >= 0) {
            // For \x1f this gives 1 * 16 + 15 = 31. The index then rests on the last digit, and
            // the loop steps past it.
            out += static_cast<char>(HexValue(field[i + 1]) * 16 + HexValue(field[i + 2]));
            i += 2;
        } else {
            // A \x without two hex digits after it ends here too.
            why = std::string("unknown escape \\") + e;
            return false;
        }
    }
    return flush();
}

std::string Escape(const std::string& bytes, TextCodec& codec, bool showMarks) {
    std::string out;
    DecodeRuns(
        bytes.data(), bytes.size(), codec,
        [&](unsigned char b) -> std::string {
            // Without a marked codec 0x0E and 0x0F are ordinary control bytes and come out as \x0e
            // and \x0f.
            if (!showMarks && codec.Marked() && (b == kRunOpen || b == kRunClose)) return "";
            if (b >= 1 && b <= 5) return std::string("\\") + static_cast<char>('0' + b);
            if (b == '\n') return "\\n";
            if (b == '\t') return "\\t";
            return HexByte(b);
        },
        out);
    return out;
}

std::string BodyText(const std::string& body, TextCodec& codec, const std::string& lineBreak) {
    std::string out;
    AppendBodyText(body.data(), body.size(), codec, lineBreak, out);
    return out;
}

void AppendBodyText(const char* body, size_t length, TextCodec& codec, const std::string& lineBreak,
                    std::string& out) {
    DecodeRuns(
        body, length, codec,
        [&](unsigned char b) -> std::string {
            if (b == 0x05 || b == '\n') return lineBreak;
            if (b == 0x03 || b == 0x04) return "";
            if (codec.Marked() && (b == kRunOpen || b == kRunClose)) return "";
            if (b == '\t') return "\\t";
            return HexByte(b);
        },
        out);
}

std::string MarkFault(const char* body, size_t length) {
    bool inRun = false;
    for (size_t i = 0; i < length; ++i) {
        const char b = body[i];
        if (b != kRunOpen && b != kRunClose) {
            // Bytes from 0x20 up are text and pass; another control byte inside a run is a fault,
            // since decoding would end the run there.
            if (static_cast<unsigned char>(b) < 0x20 && inRun) return "leaves a CP1252 run open";
            continue;
        }
        if (b == kRunOpen && inRun) return "opens a CP1252 run inside another";
        if (b == kRunClose && !inRun) return "closes a CP1252 run it never opened";
        inRun = b == kRunOpen;
    }
    // The end of the body does not close a run.
    if (inRun) return "leaves a CP1252 run open";
    return {};
}
