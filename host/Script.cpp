/*
 * Turns one line of a headless script into a ScriptCommand. ParseScriptLine splits off the command
 * word and keeps the rest in two forms, verbatim and as blank-separated words; type and the file
 * commands take their value from the verbatim text, the others from the words. A command's kind is
 * set only after its arguments have passed, so a refused line leaves Kind::None, though other
 * fields may already be partly filled. No state is kept between lines.
 */
#include "host/Script.h"

#include <cctype>
#include <cstdlib>

#include "platform/Keyboard.h"
#include "platform/Types.h"
#include "platform/Utf8.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs of blanks count as one separator, and blanks at either end give no empty words.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Takes one to five decimal digits and nothing else, so a sign is refused and the largest value is
// 99999, which atoi cannot overflow on.
bool ParseCoordinate(const std::string& s, int* out) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *out = std::atoi(s.c_str());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A name the key table knows wins over the same text read as hex. *vk is written only on success.
bool ParseKey(const std::string& name, unsigned* vk) {
    if (const platform::Key* key = platform::KeyOfName(name)) {
        *vk = key->virtualKey;
        return true;
    }
    const std::string lower = Lower(name);
    // Otherwise a virtual-key code in hex, with or without 0x.
    std::string digits = lower.rfind("0x", 0) == 0 ? lower.substr(2) : lower;
    // A bare "0x" leaves no digits and is refused here; two digits at most keep the value within a
    // byte.
    if (digits.empty() || digits.size() > 2) return false;
    unsigned v = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return false;
        // "1b" gives 1, then 1 * 16 + 11 = 27.
        v = v * 16 + static_cast<unsigned>(d);
    }
    if (v == 0 || v == 0xFF) return false;
    *vk = v;
    return true;
}

// The rest of the line after the command word and one separating blank, verbatim.
std::string Argument(const std::string& line, size_t commandEnd) {
    // The command word ended the line, so there is no blank to step over.
    if (commandEnd >= line.size()) return "";
    return line.substr(commandEnd + 1);
}

}  // namespace

bool ParseScriptLine(const std::string& raw, ScriptCommand* command, std::string* error) {
    std::string line = raw;
    // ScriptReader cuts at the line feed only, so a script with CR LF line ends still carries the
    // CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    *command = ScriptCommand{};
    size_t start = line.find_first_not_of(" \t");
    // Succeeds with the command just reset, so the caller sees Kind::None and not the fields of an
    // earlier line.
    if (start == std::string::npos || line[start] == '#') return true;
    line = line.substr(start);
    size_t end = line.find_first_of(" \t");
    const std::string word = line.substr(0, end);
    const std::string argument = end == std::string::npos ? "" : Argument(line, end);
    const std::vector<std::string> args = Words(argument);
    using Kind = ScriptCommand::Kind;

    if (word == "type") {
        // The comma operator sets the error and then returns false; the other refusals below use
        // the same form.
        if (argument.empty()) return *error = "type needs text", false;
        size_t bad = 0;
        if (!platform::Utf16FromStrictUtf8(argument, &command->text, &bad)) {
            // start is the blanks cut from the front, end the length of the word; 2 adds the
            // separating blank and the count from 1. In "type " followed at once by a bad byte
            // that is 0 + 4 + 2 + 0 = column 6.
            const size_t column = start + end + 2 + bad;  // of the line as given, from 1
            return *error = "type text is not UTF-8 at column " + std::to_string(column), false;
        }
        command->kind = Kind::Type;
        return true;
    }
    if (word == "bytes") {
        std::string digits;
        // The words are joined before pairing, so "41 0d", "410d" and "4 10d" all give the bytes
        // 0x41 and 0x0D.
        for (const std::string& a : args) digits += a;
        if (digits.empty() || digits.size() % 2)
            return *error = "bytes needs pairs of hex digits", false;
        for (size_t i = 0; i < digits.size(); i += 2) {
            int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
            if (hi < 0 || lo < 0) return *error = "bytes needs hex digits", false;
            command->bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        command->kind = Kind::Bytes;
        return true;
    }
    if (word == "key") {
        if (args.size() != 1 || !ParseKey(args[0], &command->virtualKey))
            return *error = "key wants one key name or a hex virtual-key code", false;
        command->kind = Kind::Key;
        return true;
    }
    if (word == "ctrl") {
        if (args.size() != 1 || args[0].size() != 1 ||
            !std::isalpha(static_cast<unsigned char>(args[0][0])))
            return *error = "ctrl wants one letter", false;
        // The virtual-key code of a letter is its uppercase ASCII code, so "c" and "C" both give
        // 0x43.
        command->virtualKey =
            static_cast<unsigned>(std::toupper(static_cast<unsigned char>(args[0][0])));
        command->kind = Kind::Ctrl;
        return true;
    }
    if (word == "tap" || word == "down" || word == "up") {
        if (args.size() != 2 || !ParseCoordinate(args[0], &command->x) ||
            !ParseCoordinate(args[1], &command->y))
            return *error = word + " wants X Y in screen pixels", false;
        command->kind = word == "tap" ? Kind::Tap : word == "down" ? Kind::Down : Kind::Up;
        return true;
    }
    if (word == "shot" || word == "state") {
        if (args.empty()) return *error = word + " needs a file", false;
        // Only the outer blanks are trimmed, so a file name may contain blanks. args is not empty,
        // so both searches find something.
        size_t first = argument.find_first_not_of(" \t");
        size_t last = argument.find_last_not_of(" \t");
        command->file = argument.substr(first, last - first + 1);
        command->kind = word == "shot" ? Kind::Shot : Kind::State;
        return true;
    }
    if (word == "quit") {
        if (!args.empty()) return *error = "quit takes nothing", false;
        command->kind = Kind::Quit;
        return true;
    }
    *error = "unknown command '" + word + "'";
    return false;
}
