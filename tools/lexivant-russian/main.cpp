// lexivant-russian: builds the Russian profile's tables.
//
//   lexivant-russian grammar SOURCE -o Gramtabl.dic
//   lexivant-russian letters --cn CnRussian.txt --uni UniRussian.txt
//   lexivant-russian check-letters CnRussian.txt UniRussian.txt
//
// Exit codes: 0 written (or agreeing), 1 a fault in the source or the files, 2 bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "GrammarSource.h"
#include "LetterMaps.h"
#include "tools/common/OutputFiles.h"
#include "tools/common/TextInput.h"

namespace {

// Returns the bad-usage exit code, so a command can end with this call directly.
int Usage() {
    std::cerr << "usage: lexivant-russian grammar SOURCE -o Gramtabl.dic\n"
                 "       lexivant-russian letters --cn CnRussian.txt --uni UniRussian.txt\n"
                 "       lexivant-russian check-letters CnRussian.txt UniRussian.txt\n";
    return 2;
}

// Returns the fault exit code after printing, for the same use in a return statement.
int Fail(const std::string& message) {
    std::cerr << "lexivant-russian: " << message << "\n";
    return 1;
}

// Drops the reader's reason for a failure; callers word their own message.
bool ReadAll(const std::string& path, std::string* bytes) {
    std::string error;
    return ReadWholeFile(path, *bytes, error);
}

// Prints its own error, so callers return 1 rather than go through Fail, which would report the
// fault twice.
bool WriteAll(const std::string& path, const std::string& bytes) {
    std::string error;
    if (WriteFileSafely(path, bytes, error)) return true;
    std::cerr << "lexivant-russian: " << ShownPath(path) << ": " << error << "\n";
    return false;
}

// The output is written only after the whole source has parsed, so a bad line leaves an existing
// table untouched.
int Grammar(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "-o") return Usage();
    std::string text;
    std::string error;
    if (!ReadTextFile(args[0], text, error)) return Fail(error);
    std::vector<GrammarCode> codes;
    // The parser's error begins with the line number, so the joined message has the form path:12:
    // what.
    if (!ParseGrammarSource(text, &codes, &error)) return Fail(ShownPath(args[0]) + ":" + error);
    if (!WriteAll(args[2], GrammarTableBytes(codes))) return 1;
    std::cout << args[2] << ": " << codes.size() << " grammar codes\n";
    return 0;
}

// The options are matched by position: --cn must come first and --uni second.
int Letters(const std::vector<std::string>& args) {
    if (args.size() != 4 || args[0] != "--cn" || args[2] != "--uni") return Usage();
    std::string gb2312, utf16, error;
    if (!MakeLetterMaps(&gb2312, &utf16, &error)) return Fail(error);
    // The second file is not attempted when the first write fails.
    if (!WriteAll(args[1], gb2312) || !WriteAll(args[3], utf16)) return 1;
    // What was written is read back and checked, so a file that disagrees never ships.
    std::string cn, uni;
    if (!ReadAll(args[1], &cn) || !ReadAll(args[3], &uni)) return Fail("cannot read back");
    // Checks the bytes read from disk, not the strings in memory, so the success line speaks for
    // the files themselves.
    if (!CheckLetterMaps(cn, uni, &error)) return Fail(error);
    std::cout << args[1] << ", " << args[3] << ": " << kRussianLetters << " letters\n";
    return 0;
}

// Only reads the two files; a disagreement ends with exit code 1 and names the first letter that
// differs.
int CheckLetters(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage();
    std::string cn, uni, error;
    if (!ReadAll(args[0], &cn)) return Fail("cannot read " + ShownPath(args[0]));
    if (!ReadAll(args[1], &uni)) return Fail("cannot read " + ShownPath(args[1]));
    if (!CheckLetterMaps(cn, uni, &error)) return Fail(error);
    std::cout << "letter maps agree\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    // Skips the program name and the command; with nothing after them the list is empty, and each
    // command answers with the usage text.
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "grammar") return Grammar(args);
    if (command == "letters") return Letters(args);
    if (command == "check-letters") return CheckLetters(args);
    return Usage();
}
