/*
 * Converts dictionary text between UTF-8 and the code pages cp1252, gbk, sjis and euckr. Open
 * picks the encoding and must come before any conversion. Characters are then looked up in a
 * built-in table where there is one, and go to iconv when the table defers or is switched off. In
 * marked mode, gbk text also carries stretches of CP1252 between an open and a close mark, encoded
 * through a second codec held in runs. Encoding stops at the first character that does not fit,
 * while decoding carries on and writes undecodable bytes as \x escapes.
 */
#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Utf8.h"
#include "text/TextEncoding.h"

namespace {

// Doubles as the list of supported encodings: Known and Open treat null as an unknown name.
const char* IconvName(const std::string& name) {
    if (name == "cp1252") return "CP1252";
    if (name == "gbk") return "GBK";
    if (name == "sjis") return "SHIFT_JIS";
    if (name == "euckr") return "EUC-KR";
    return nullptr;
}

// A table that is not marked present gives null, and the codec then relies on iconv for everything
// outside its ASCII shortcuts.
const platform::CodePageTable* BuiltInTable(const std::string& name) {
    const platform::CodePageTable* table = nullptr;
    if (name == "cp1252") table = &platform::kCp1252Table;
    if (name == "gbk") table = &platform::kGbkTable;
    if (name == "sjis") table = &platform::kShiftJisTable;
    if (name == "euckr") table = &platform::kEucKrTable;
    return table != nullptr && table->present ? table : nullptr;
}

// The value iconv_open returns on failure. It also stands for a converter not opened yet, so Ready
// tries again after a failure, and the destructor must not pass it to iconv_close.
const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
const char* const kHex = "0123456789abcdef";

void AppendEscape(uint8_t b, std::string& out) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

}  // namespace

// On failure i stays where it was, so the caller still knows where the malformed bytes begin.
bool NextCodePoint(const std::string& text, size_t& i, uint32_t& codePoint) {
    char32_t c;
    const size_t length = platform::DecodeUtf8(text, i, &c);
    if (length == 0) return false;
    i += length;
    codePoint = c;
    return true;
}

std::u16string WidePath(const std::string& path) {
    return platform::Utf16FromUtf8(path);
}

TextCodec::~TextCodec() {
    if (toBytes != kNone) iconv_close(toBytes);
    if (toUtf8 != kNone) iconv_close(toUtf8);
}

bool TextCodec::Known(const std::string& name) {
    return IconvName(name) != nullptr;
}

std::string TextCodec::ForSignature(const std::string& signature) {
    size_t at = signature.find("TAVIRON");
    // Without a character after the marker there is nothing to choose by, and reading it would
    // pass the end of the string.
    if (at == std::string::npos || at + 7 >= signature.size()) return "cp1252";
    switch (signature[at + 7]) {
        case 'J':
            return "sjis";
        case 'K':
            return "euckr";
        case 'R':
        case 'C':
            return "gbk";
        default:
            return "cp1252";
    }
}

// The iconv converters open on first use, so a run the tables answer never loads them.
bool TextCodec::Open(const std::string& encoding, bool markedRuns) {
    const char* iconvName = IconvName(encoding);
    if (iconvName == nullptr) return false;
    if (markedRuns) {
        if (encoding != "gbk") return false;
        runs = std::make_unique<TextCodec>();
        // Hands on a setting made before Open; UseIconvOnly itself passes on later changes.
        runs->iconvOnly = iconvOnly;
        if (!runs->Open("cp1252")) return false;
    }
    marked = markedRuns;
    name = encoding;
    table = BuiltInTable(encoding);
    // Remembered bytes hold for one encoding only.
    memo.clear();
    return true;
}

void TextCodec::UseIconvOnly(bool on) {
    iconvOnly = on;
    if (runs) runs->UseIconvOnly(on);
}

bool TextCodec::Ready(iconv_t& converter, bool towardBytes) {
    if (converter != kNone) return true;
    const char* iconvName = IconvName(name);
    if (iconvName == nullptr) return false;
    // UTF-32LE matches the four bytes, lowest first, that EncodeChar prepares; naming the byte
    // order leaves no need for a byte order mark.
    converter = towardBytes ? iconv_open(iconvName, "UTF-32LE") : iconv_open("UTF-8", iconvName);
    return converter != kNone;
}

// Appends the character's bytes, or returns false and leaves out untouched; EncodeMarked relies on
// this when it tries one codec after the other. The table is asked first, then the memo of earlier
// iconv answers, then iconv.
bool TextCodec::EncodeChar(uint32_t codePoint, std::string& out) {
    if (codePoint < 0x80 && name != "sjis") {  // every page here but Shift_JIS keeps ASCII as is
        out += static_cast<char>(codePoint);
        return true;
    }
    if (table != nullptr && !iconvOnly) {
        // Stays at this value for a code point above 0xFFFF when the table says the encoding may
        // have such characters, so iconv decides.
        uint16_t e = platform::kAskIconv;
        if (codePoint < 0x10000) {
            e = table->Unit(static_cast<char16_t>(codePoint));
        } else if (!table->supplementaryEncodes) {
            e = platform::kNoCharacter;
        }
        if (e == platform::kNoCharacter) return false;
        if (e != platform::kAskIconv) {
            // A two-byte character is one number with its lead byte on top: 0xB0A1 is written as
            // B0 A1.
            if (e >= 0x100) out += static_cast<char>(e >> 8);
            out += static_cast<char>(e & 0xFF);
            return true;
        }
    }
    if (memo.empty()) memo.assign(0x10000, 0);
    // The memo covers code points below 0x10000. Higher ones bind to slot 0 merely to give the
    // reference a target, and the size tests keep them from reading or writing it. In a slot, 0
    // means not asked yet and 1 means refused; otherwise the low byte is the length and the bytes
    // follow upward, so B0 A1 is stored as 0x00A1B002.
    uint32_t& known = codePoint < memo.size() ? memo[codePoint] : memo[0];
    if (codePoint < memo.size() && known != 0) {
        if (known == 1) return false;
        uint32_t count = (known & 0xFF);
        for (uint32_t k = 0; k < count; ++k)
            out += static_cast<char>((known >> (8 + 8 * k)) & 0xFF);
        return true;
    }
    if (!Ready(toBytes, true)) return false;
    char in[4] = {static_cast<char>(codePoint & 0xFF), static_cast<char>((codePoint >> 8) & 0xFF),
                  static_cast<char>((codePoint >> 16) & 0xFF), static_cast<char>(codePoint >> 24)};
    char bytes[8];
    char* inPtr = in;
    size_t inLeft = 4;
    char* outPtr = bytes;
    size_t outLeft = sizeof(bytes);
    // Puts the converter back in its initial state, so nothing is carried over from an earlier
    // call.
    iconv(toBytes, nullptr, nullptr, nullptr, nullptr);
    bool ok = iconv(toBytes, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    size_t count = sizeof(bytes) - outLeft;
    // Success without output counts as a refusal, and three bytes are the most a memo slot can
    // hold beside the length.
    if (ok && count > 0 && count <= 3) {
        if (codePoint < memo.size()) {
            uint32_t value = static_cast<uint32_t>(count);
            for (size_t k = 0; k < count; ++k)
                value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])) << (8 + 8 * k);
            known = value;
        }
        out.append(bytes, count);
        return true;
    }
    if (codePoint < memo.size()) known = 1;
    return false;
}

// The letters that EncodeMarked puts in a CP1252 run even if the main encoding has them too. The
// two code points left out of the first range are the multiplication and division signs; the
// single cases are letters that CP1252 keeps in 0x80-0x9F.
bool IsRunLetter(uint32_t c) {
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    switch (c) {
        case 0x152:
        case 0x153:
        case 0x160:
        case 0x161:
        case 0x178:
        case 0x17D:
        case 0x17E:
        case 0x192:
            return true;
        default:
            return false;
    }
}

void AppendCp1252(const char* bytes, size_t length, std::string& out, bool escaping) {
    // 0x80-0x9F; 0 where the page defines nothing.
    static const char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        // Outside 0x80-0x9F a CP1252 byte equals its code point, so only that range needs the
        // table.
        const char32_t c = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
        if (c == 0) {
            AppendEscape(b, out);
        } else if (c == '\\' && escaping) {
            out += "\\\\";
        } else {
            platform::AppendUtf8(out, c);
        }
    }
}

// Marked text: runs of CP1252 letters open before their first letter and close after their
// last; the plain characters met inside a run wait, and go in the run only when another letter
// of the run follows.
bool TextCodec::EncodeMarked(const std::string& utf8, std::string& out, std::string* badChar) {
    out.clear();
    bool inRun = false;
    std::string waiting;  // plain characters after the run's last letter
    std::string bytes;
    // Writes the close mark before the waiting characters, so that plain text after the last
    // letter stays outside the run. For "é, à vous", the run holds "é, à" and " vous" follows the
    // close mark.
    auto close = [&]() {
        if (inRun) out += kRunClose;
        inRun = false;
        out += waiting;
        waiting.clear();
    };
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        uint32_t c = 0;
        if (!NextCodePoint(utf8, i, c)) {
            if (badChar != nullptr) *badChar = "malformed UTF-8";
            return false;
        }
        bytes.clear();
        if (c < 0x80) {
            // DecodeAppend ends a run at a control byte, so a run must not extend across one here.
            if (c < 0x20) close();
            (inRun ? waiting : out) += static_cast<char>(c);
            continue;
        }
        const bool letter = IsRunLetter(c) && runs->EncodeChar(c, bytes);
        if (!letter && EncodeChar(c, bytes)) {
            close();
            out += bytes;
            continue;
        }
        // Last resort for a character that is no run letter and is missing from the main encoding:
        // it goes in a run if CP1252 has it. If not, badChar receives the character itself.
        if (!letter && !runs->EncodeChar(c, bytes)) {
            if (badChar != nullptr) *badChar = utf8.substr(start, i - start);
            return false;
        }
        if (!inRun) {
            out += kRunOpen;
            inRun = true;
        }
        // Another run character has followed, so the plain ones held back belong inside the run
        // after all.
        out += waiting;
        waiting.clear();
        out += bytes;
    }
    close();
    return true;
}

bool TextCodec::Encode(const std::string& utf8, std::string& out, std::string* badChar) {
    if (marked) return EncodeMarked(utf8, out, badChar);
    // ASCII is its own bytes in every encoding here but Shift_JIS (most look-up keys are).
    if (name != "sjis" && std::all_of(utf8.begin(), utf8.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        })) {
        out = utf8;
        return true;
    }
    out.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        uint32_t c = 0;
        if (!NextCodePoint(utf8, i, c)) {
            if (badChar != nullptr) *badChar = "malformed UTF-8";
            return false;
        }
        if (!EncodeChar(c, out)) {
            if (badChar != nullptr) *badChar = utf8.substr(start, i - start);
            return false;
        }
    }
    return true;
}

std::string TextCodec::Decode(const std::string& bytes, bool escaping) {
    std::string out;
    DecodeAppend(bytes.data(), bytes.size(), out, escaping);
    return out;
}

void TextCodec::DecodeAppend(const char* bytes, size_t length, std::string& out, bool escaping) {
    if (!marked) return DecodePlain(bytes, length, out, escaping);
    // Runs open at the open mark and end at the close mark or a control byte; marks are dropped.
    size_t start = 0;
    bool inRun = false;
    // Goes one step past the end so that the last stretch is written by the same code as the
    // others.
    for (size_t i = 0; i <= length; ++i) {
        const uint8_t b = i < length ? static_cast<uint8_t>(bytes[i]) : 0;
        const bool mark =
            b == static_cast<uint8_t>(kRunOpen) || b == static_cast<uint8_t>(kRunClose);
        if (i < length && !mark && !(inRun && b < 0x20)) continue;
        if (inRun) {
            AppendCp1252(bytes + start, i - start, out, escaping);
        } else {
            DecodePlain(bytes + start, i - start, out, escaping);
        }
        inRun = b == static_cast<uint8_t>(kRunOpen);
        // A mark is skipped, but a control byte that ended a run is kept as the first byte of the
        // plain stretch after it.
        start = mark ? i + 1 : i;
    }
}

void TextCodec::DecodePlain(const char* bytes, size_t length, std::string& out, bool escaping) {
    // ASCII stands for itself in every encoding here but Shift_JIS.
    size_t ascii = 0;
    if (name != "sjis") {
        while (ascii < length && static_cast<uint8_t>(bytes[ascii]) < 0x80) ++ascii;
    }
    // The leading ASCII is copied in one go, unless it holds a backslash that has to be doubled;
    // then the slower paths below handle it.
    if (!escaping || std::memchr(bytes, '\\', ascii) == nullptr) {
        out.append(bytes, ascii);
        bytes += ascii;
        length -= ascii;
    }
    if (length == 0) return;
    if (table != nullptr && !iconvOnly) {
        // Character by character while the table answers; iconv takes over from the first
        // character it cannot, which is where iconv's own pass would stand too.
        // The UTF-8 is put together in a buffer of its own and appended a piece at a time.
        const auto* b = reinterpret_cast<const uint8_t*>(bytes);
        char piece[512];
        size_t n = 0;
        auto flush = [&]() {
            out.append(piece, n);
            n = 0;
        };
        size_t i = 0;
        while (i < length) {
            // One character adds at most three bytes to the piece, so four free bytes are enough.
            if (n > sizeof piece - 4) flush();
            uint16_t e = table->Single(b[i]);
            size_t used = 1;
            // A byte with no meaning of its own may be the first of a pair. At the end of the
            // input there is no second byte, and it is escaped below.
            if (e == platform::kNoCharacter && i + 1 < length) {
                e = table->Pair(b[i], b[i + 1]);
                used = 2;
            }
            // Leaves i on this character, so iconv starts at its first byte.
            if (e == platform::kAskIconv) break;
            if (e == platform::kNoCharacter) {
                // The pending piece must go out first, or the escape would land ahead of earlier
                // text. Only one byte is given up, and the next is tried afresh.
                flush();
                AppendEscape(b[i], out);
                i += 1;
                continue;
            }
            // Tests the decoded character, not the raw byte, so a 0x5C that is the second half of
            // a pair is not doubled.
            if (e == '\\' && escaping) {
                piece[n++] = '\\';
                piece[n++] = '\\';
            } else if (e < 0x80) {
                piece[n++] = static_cast<char>(e);
            } else if (e < 0x800) {
                piece[n++] = static_cast<char>(0xC0 | (e >> 6));
                piece[n++] = static_cast<char>(0x80 | (e & 0x3F));
            } else if (e >= 0xD800 && e < 0xE000) {
                flush();
                platform::AppendUtf8(out, e);  // as the converter writes a lone surrogate
            } else {
                piece[n++] = static_cast<char>(0xE0 | (e >> 12));
                piece[n++] = static_cast<char>(0x80 | ((e >> 6) & 0x3F));
                piece[n++] = static_cast<char>(0x80 | (e & 0x3F));
            }
            i += used;
        }
        flush();
        bytes += i;
        length -= i;
        if (length == 0) return;
    }
    if (!Ready(toUtf8, false)) {  // no converter: every byte is one the text cannot decode
        for (size_t k = 0; k < length; ++k) AppendEscape(static_cast<uint8_t>(bytes[k]), out);
        return;
    }
    char chunk[1024];
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char* outPtr = chunk;
        size_t outLeft = sizeof(chunk);
        size_t result = iconv(toUtf8, &in, &inLeft, &outPtr, &outLeft);
        if (escaping) {
            // In UTF-8 the byte 0x5C occurs only as a backslash, so the output can be checked byte
            // by byte.
            for (char* c = chunk; c < outPtr; ++c) {
                if (*c == '\\') out += '\\';
                out += *c;
            }
        } else {
            out.append(chunk, static_cast<size_t>(outPtr - chunk));
        }
        // A full chunk is no error: iconv has moved in forward, and the next round continues with
        // an empty chunk. Other failures, an invalid or an incomplete sequence, cost one escaped
        // byte, after which the converter is reset and conversion resumes.
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        AppendEscape(static_cast<uint8_t>(*in), out);
        ++in;
        --inLeft;
        iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    }
}
